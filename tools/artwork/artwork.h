#pragma once
// Paints one picture of the catalogue by its name.

#include <QImage>
#include <QString>

namespace art {

// The picture as painted (premultiplied ARGB), or a null image for a name it does not know.
// Masks are not painted here: they are cut from their icon's alpha when the files are written.
QImage paint(const QString& name);

// The logos and large pictures.
QImage paintLarge(const QString& name);

}  // namespace art
