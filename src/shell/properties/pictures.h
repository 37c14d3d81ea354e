#pragma once
// The picture catalogue: every picture of the interface is a file in the "Resources" folder,
// loaded at its first successful use and shared afterwards.

#include <QPixmap>
#include <QString>

// The picture of that name, or a null pixmap when its file did not load.
QPixmap picture(const QString& name);
