#pragma once
// A program folder with a database and one user, the painters' and the engine's view without a
// main window, a fixed clock, colours that antialiased text never makes, and helpers that add
// day records, and read printed pages back as pictures and words.

#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include "platform/vdate.h"
#include "render/renderview.h"
#include "support/pdftools.h"
#include "support/statsfixture.h"
#include "support/testenv.h"
#include "support/uiinput.h"

class ReportsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  FakeServices& fake() { return env.services(); }
  // Adds a day record of the current user and calendar (date "YYYY-MM-DD") and commits.
  void addRecord(const QString& type, const QString& date, const QString& value = QString(), int calenId = 1);
  // Points the printer of the next confirmed print dialog at a PDF file of the test folder.
  QString printToPdf(const QString& name);
  // Deletes the windows that were closed.
  static void flushDeletes();

  TestEnv env;
  StaticViews view;
  int user = 0;
};

// "2012-03-01" -> that day at midnight.
VDate day(const char* sqlDate);

// Colour of a pixel as 0xRRGGBB.
unsigned pixelRgb(const QImage& img, int x, int y);
// Pixels of exactly this colour inside a rectangle.
int countColour(const QImage& img, const QRect& r, unsigned rgb);
// Whether a pixel near (x, y) (within `radius`) is within `tolerance` of the colour in each channel.
bool colourNear(const QImage& img, int x, int y, unsigned rgb, int radius = 1, int tolerance = 40);
// Saves a picture under the artifact folder.
void saveArtifact(const QImage& img, const QString& name);
