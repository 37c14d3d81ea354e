#pragma once
// The fourteen legend entries of every calendar: their keys, default colours and shown flags,
// the colour global of each, and the captions and places of their controls.

#include <QString>
#include <array>

#include "platform/color.h"

enum class SwatchKind { Canvas, Rectangle };

struct LegendEntry {
  const char* name;      // Leg_Name
  Color defaultColor;
  bool defaultShown;
  Color* colour;         // the entry's colour global
  const char* caption;   // the check box caption
  SwatchKind swatch;
  const char* tab;       // the legend tab holding the entry
};

// The entries in creation and load order.
const std::array<LegendEntry, 14>& legendEntries();
// The entry of a key, or nullptr.
const LegendEntry* legendEntry(const QString& name);

// Inserts the fourteen legend rows of a calendar with their defaults; does not commit.
// False when an insert failed.
bool gmCreateUserLegend(int userId, int calenId);
