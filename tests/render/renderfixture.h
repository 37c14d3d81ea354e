#pragma once
// Shared set-up of the rendering tests: a temporary program folder with a database and one
// user, pinned fonts, a fixed clock, a legend view without a main window, and helpers that
// add day records and paint months into images.

#include <gtest/gtest.h>

#include <QDate>
#include <QImage>
#include <QString>

#include "engine/engineview.h"
#include "platform/vdate.h"
#include "render/renderview.h"
#include "support/statsfixture.h"
#include "support/testenv.h"

using TestViews = StaticViews;

// "2012-03-08" -> that day at midnight.
VDate dayOf(const char* sqlDate);

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Adds a day record of the current user and calendar (date "YYYY-MM-DD") and commits.
  void addRecord(const QString& type, const QString& date, const QString& value = QString());
  // Paints grid position p into an image of w x h pixels in screen mode.
  QImage paintMonth(int p, int w = 188, int h = 181);
  // Legend colours that antialiased text and outlines never produce, so a colour found in an
  // image belongs to its mark alone.
  static void useProbeColours();
  // Saves an image under the artifact folder.
  static void saveArtifact(const QImage& img, const QString& name);

  TestEnv env;
  TestViews view;
  int user = 0;
};

// The day-cell geometry the tests expect, from the weekday font's height on an image.
struct Cells {
  int hh, top, cw, rh;
  QRect cell(int col, int row, int x0 = 0, int y0 = 0) const {
    return QRect(x0 + col * cw, y0 + top + row * rh, cw, rh);
  }
  // The cell of a day of a month (columns from Monday).
  QRect dayCell(const QDate& d) const;
};
Cells cellsFor(int W, int H);

class QScreen;
// The test application's screens beside the main one ("1-main"): "2-ratio2" (pixel ratio 2) and
// "3-dpi144" (144 dots per inch); nullptr when the platform has no such screen.
QScreen* testScreen(const char* name);

// Colour of a pixel as 0xRRGGBB.
unsigned pixelRgb(const QImage& img, int x, int y);
// Number of pixels of exactly this colour inside a rectangle.
int countColour(const QImage& img, const QRect& r, unsigned rgb);
