#pragma once
// The picture catalogue: every picture of the interface is a file in the "Resources" folder,
// loaded at its first successful use and shared afterwards. A load that fails gives a null
// pixmap, keeps nothing and is tried again at the next use. The 43 masked 16-pixel icons take
// their transparency from their mask picture, applied once when the icon loads.
//
// Mask convention, per pixel: black is opaque, white is transparent, a grey g keeps
// (255 - g) / 255 of the icon's own alpha. A mask pixel that is itself transparent counts as white.
// Icon pixels outside the mask's area keep their own alpha; an icon whose mask does not load
// is shown with its own alpha.

#include <QPixmap>
#include <QString>
#include <span>

namespace pic {

// One accessor per picture, named as the picture: pic::note16(), pic::logo176(), ...
#define VLS_PICTURE(name, file) QPixmap name();
#define VLS_MASKED(name, file, mask) QPixmap name();
#include "core/picturelist.h"
#undef VLS_PICTURE
#undef VLS_MASKED

struct Entry {
  const char* name;
  const char* file;  // exact file name in the "Resources" folder, letter case included
  const char* mask;  // name of the mask picture, or nullptr
  QPixmap (*get)();
};

// The 143 pictures in catalogue order.
std::span<const Entry> entries();

// Drops every cached picture; run at the end of the program (and between tests).
void releaseAll();

}  // namespace pic

// The picture of that name, or a null pixmap when its file did not load or the name is unknown.
QPixmap picture(const QString& name);
