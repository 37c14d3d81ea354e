#pragma once
// The user manual "VLS.pdf" in the program's folder, opened in the desktop's PDF viewer.

#include <QString>

// Opens the manual with the desktop's opener; shows the missing-manual message when the file
// is not there. Returns at once.
void gmHelp();

// Text of the missing-manual message for that path.
QString missingManualText(const QString& path);
