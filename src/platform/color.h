/*
 * Packs three 8-bit channels into one integer, unpacks them by shifting, and converts to and from
 * QColor, dropping its alpha.
 */
#pragma once
// A 24-bit RGB colour, written 0xRRGGBB.

#include <QColor>
#include <cstdint>

struct Color {
  std::uint32_t rgb = 0;

  constexpr Color() = default;
  // Bits above the low 24 are cleared, so 0xFF123456 compares equal to 0x123456.
  constexpr explicit Color(std::uint32_t v) : rgb(v & 0xFFFFFFu) {}
  // Channels wrap instead of clamping: 256 becomes 0.
  static constexpr Color fromRgb(int r, int g, int b) {
    return Color((std::uint32_t(r & 0xFF) << 16) | (std::uint32_t(g & 0xFF) << 8) | std::uint32_t(b & 0xFF));
  }
  static Color fromQColor(const QColor& c) { return fromRgb(c.red(), c.green(), c.blue()); }

  constexpr int red() const { return int((rgb >> 16) & 0xFF); }
  constexpr int green() const { return int((rgb >> 8) & 0xFF); }
  constexpr int blue() const { return int(rgb & 0xFF); }
  QColor toQColor() const { return QColor(red(), green(), blue()); }

  friend constexpr bool operator==(Color a, Color b) { return a.rgb == b.rgb; }
  friend constexpr bool operator!=(Color a, Color b) { return a.rgb != b.rgb; }
};
