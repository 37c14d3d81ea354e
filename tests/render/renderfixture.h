#pragma once
// Shared set-up of the rendering tests: a temporary program folder with a database and one
// user, pinned fonts, a fixed clock, a legend view without a main window, and helpers that
// add day records and paint months into images.

#include <gtest/gtest.h>

#include <QDate>
#include <QImage>
#include <QString>

#include "renderview.h"
#include "testenv.h"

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
  StaticRenderView view;
  int user = 0;
};

// Colour of a pixel as 0xRRGGBB.
unsigned pixelRgb(const QImage& img, int x, int y);
// Number of pixels of exactly this colour inside a rectangle.
int countColour(const QImage& img, const QRect& r, unsigned rgb);
