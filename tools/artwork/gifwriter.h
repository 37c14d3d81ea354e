#pragma once
// A small GIF89a writer (Qt reads GIF but does not write it).

#include <QColor>
#include <QImage>
#include <QString>

namespace art {

// Reduces an image to at most 255 colours (median cut, with error diffusion) plus one
// transparent index for pixels under half opacity; partly transparent pixels are laid over
// `matte` first. The result is an indexed image whose colour table the GIF file will carry.
QImage toGifPalette(const QImage& image, const QColor& matte);

// Writes an indexed image (at most 256 colours; a colour with alpha 0 is the transparent one)
// as a GIF file with LZW-compressed pixels. False when the file cannot be written.
bool writeGif(const QImage& indexed, const QString& path);

}  // namespace art
