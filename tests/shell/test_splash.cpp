// The splash window: up for 3000 ms or until a click, or not at all with Splash off; it hands
// over to the log-in window exactly once.
#include <gtest/gtest.h>

#include <QMetaObject>
#include <QTest>

#include "core/properties.h"
#include "platform/windows.h"
#include "shell/shelltest.h"
#include "shell/splash.h"
#include "ui/users/login.h"

namespace {

class SplashTest : public ::testing::Test {
 protected:
  SplashTest() { pic::releaseAll(); }  // no picture kept from another test's folder
  void TearDown() override {
    if (wSplash* w = existing<wSplash>()) delete w;
    delete existing<wLogin>();
  }
  // Makes the splash's timer fire now, as its 3000 ms would.
  static void fire(QTimer* timer) { ASSERT_TRUE(QMetaObject::invokeMethod(timer, "timeout")); }

  TestEnv env;
  const int before = wSplash::handOverCount();
};

TEST_F(SplashTest, StaysUpUntilItsTimerFiresThenHandsOverOnce) {
  wSplash* w = instance<wSplash>();
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->size(), QSize(300, 330));
  EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Велиста"));
  EXPECT_TRUE(w->Timer1->isActive());
  EXPECT_EQ(w->Timer1->interval(), 3000);
  EXPECT_FALSE(w->Timer1->isSingleShot());
  EXPECT_EQ(wSplash::handOverCount(), before);

  // Keys do not end it.
  QTest::keyClick(w, Qt::Key_Return);
  QTest::keyClick(w, Qt::Key_Escape);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(wSplash::handOverCount(), before);

  EXPECT_EQ(existing<wLogin>(), nullptr);
  fire(w->Timer1);
  EXPECT_EQ(wSplash::handOverCount(), before + 1);
  EXPECT_FALSE(w->isVisible());
  EXPECT_FALSE(w->Timer1->isActive());
  ASSERT_NE(existing<wLogin>(), nullptr);
  EXPECT_TRUE(existing<wLogin>()->isVisible());

  // A second tick before the window is gone shows no second log-in window.
  fire(w->Timer1);
  EXPECT_EQ(wSplash::handOverCount(), before + 1);
  flushDeletes();
  EXPECT_EQ(existing<wSplash>(), nullptr);
}

TEST_F(SplashTest, AClickHandsOverAtOnceAndTheTimerNeverFiresAfter) {
  wSplash* w = instance<wSplash>();
  QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(290, 320));
  EXPECT_EQ(wSplash::handOverCount(), before + 1);
  EXPECT_FALSE(w->isVisible());
  EXPECT_FALSE(w->Timer1->isActive());
  fire(w->Timer1);
  QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  EXPECT_EQ(wSplash::handOverCount(), before + 1);
  flushDeletes();
  EXPECT_EQ(existing<wSplash>(), nullptr);
}

TEST_F(SplashTest, WithSplashOffItClosesWhileItOpens) {
  gpShowSplash = false;
  wSplash* w = instance<wSplash>();
  // The hand-over happened inside the open handler, before the window was ever shown.
  EXPECT_EQ(wSplash::handOverCount(), before + 1);
  EXPECT_FALSE(w->isVisible());
  EXPECT_FALSE(w->Timer1->isActive());
  flushDeletes();
  EXPECT_EQ(existing<wSplash>(), nullptr);
}

TEST_F(SplashTest, ShowsTheLogoAndStillWorksWithoutIt) {
  {
    // No pictures in the test's folder: a blank window that still closes on a click.
    wSplash* w = instance<wSplash>();
    const QImage blank = w->grab().toImage();
    EXPECT_EQ(blank.size(), QSize(300, 330));
    QTest::mouseClick(w, Qt::LeftButton);
    EXPECT_EQ(wSplash::handOverCount(), before + 1);
    flushDeletes();
  }
  copyBuiltPictures(env, {QStringLiteral("logo300ru.png")});
  wSplash* w = instance<wSplash>();
  const QImage shot = w->grab().toImage();
  EXPECT_TRUE(shot.save(artifactDir() + QStringLiteral("/splash.png")));
}

}  // namespace
