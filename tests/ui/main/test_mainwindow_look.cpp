// Pictures of the main window for a look: build/artifacts/mainwindow*.png.
#include <QImage>

#include "mainwintest.h"

namespace {

using MainWindowLook = MainWindowTest;

TEST_F(MainWindowLook, DefaultWindow) {
  wMain* w = logIn(user);
  QTest::qWait(50);
  const QImage img = w->grab().toImage();
  ASSERT_FALSE(img.isNull());
  EXPECT_TRUE(img.save(artifactDir() + QStringLiteral("/wmain_default.png")));
}

}  // namespace
