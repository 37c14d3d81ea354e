// The about window: its version line, the dialog-open flag, and its four ways to close.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "core/menucommands.h"
#include "core/properties.h"
#include "platform/services.h"
#include "shell/about.h"
#include "shell/commands.h"
#include "shell/shelltest.h"
#include "shell/vlsapp.h"

namespace {

// Checks the wording of the version line and the life of the about window. aboutText is tried
// directly on sample labels; the AboutTest cases open wAbout through the mAbout command and find
// it again with existing<wAbout>(). The flag gpQNoteOpen is set while the window is up and cleared
// by closing it. The closed window is deleted later, through a posted event, so a test that
// reopens it has to run flushDeletes first.
TEST(AboutText, ReplacesTheFirstVersionWordByTheVersionLine) {
  struct Case {
    QString label, longVersion;
    int nonRelease;
    QString expected;
  };
  const Case cases[] = {
      {QStringLiteral("Велиста\rверсия"), QStringLiteral("3.0"), 7, QStringLiteral("Велиста\rверсия 3.0.7")},
      {QStringLiteral("Велиста\rверсия"), QStringLiteral("3.0"), 0, QStringLiteral("Велиста\rверсия 3.0.0")},
      {QStringLiteral("версия, версия"), QStringLiteral("1.0.0"), 12, QStringLiteral("версия 1.0.0.12, версия")},
      {QStringLiteral("Велиста"), QStringLiteral("1.0.0"), 1, QStringLiteral("Велиста")},
  };
  for (const Case& c : cases) EXPECT_EQ(aboutText(c.label, c.longVersion, c.nonRelease), c.expected) << c.label.toStdString();
}

class AboutTest : public ::testing::Test {
 protected:
  AboutTest() {
    pic::releaseAll();  // no picture kept from another test's folder
    // open() goes through the command table, which is empty until this call.
    registerMenuCommands(commands);
  }
  // Removes a window that a test left open, so the next test's existing<wAbout>() cannot find it.
  // This runs before `commands` and `env` are destroyed.
  void TearDown() override {
    if (wAbout* w = existing<wAbout>()) delete w;
  }
  // Gives null when the command made no window, so callers assert on the result.
  wAbout* open() {
    commands.runCommand(QStringLiteral("mAbout"));
    return existing<wAbout>();
  }
  static QString expectedLabel() {
    return QStringLiteral("Велиста\nверсия ") + VLS::LongVersion() + QLatin1Char('.') +
           QString::number(VLS::NonReleaseVersion());
  }

  TestEnv env;
  MenuCommands commands;
};

TEST_F(AboutTest, ShowsTitleAndVersionOnTwoLines) {
  wAbout* w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(w->isModal());
  EXPECT_TRUE(gpQNoteOpen);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("О программе"));
  EXPECT_EQ(w->size(), QSize(406, 190));
  EXPECT_EQ(w->stAbout->text(), expectedLabel());
  EXPECT_EQ(w->pbOK->text(), QStringLiteral("OK"));
  EXPECT_TRUE(w->pbOK->isDefault());
  EXPECT_EQ(w->pbOK->geometry(), QRect(259, 148, 80, 22));
  // A second command while it is up reaches the same window.
  commands.runCommand(QStringLiteral("mAbout"));
  EXPECT_EQ(existing<wAbout>(), w);
}

TEST_F(AboutTest, EveryWayOfClosingClearsTheFlagAndAReopenedWindowShowsOneVersionLine) {
  const std::pair<const char*, std::function<void(wAbout*)>> ways[] = {
      {"OK", [](wAbout* w) { QTest::mouseClick(w->pbOK, Qt::LeftButton); }},
      {"Return", [](wAbout* w) { QTest::keyClick(w, Qt::Key_Return); }},
      {"Esc", [](wAbout* w) { QTest::keyClick(w, Qt::Key_Escape); }},
      {"close box", [](wAbout* w) { w->close(); }},
  };
  for (const auto& [name, closeIt] : ways) {
    wAbout* w = open();
    ASSERT_NE(w, nullptr) << name;
    EXPECT_TRUE(gpQNoteOpen) << name;
    EXPECT_EQ(w->stAbout->text(), expectedLabel()) << name;
    // Guards against the version line being added again to a label that already has one.
    EXPECT_EQ(w->stAbout->text().count(QStringLiteral("версия")), 1) << name;
    closeIt(w);
    // The flag is checked before the deletion is run: closing must clear it, not the destructor.
    EXPECT_FALSE(gpQNoteOpen) << name;
    flushDeletes();
    EXPECT_EQ(existing<wAbout>(), nullptr) << name;
  }
}

TEST_F(AboutTest, PictureForALook) {
  // Must come before open(): it drops the pictures already loaded and fills the folder the
  // window's artwork is read from.
  copyBuiltPictures(env, {QStringLiteral("logo176.GIF"), QStringLiteral("logo176.png")});
  wAbout* w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->grab().toImage().save(artifactDir() + QStringLiteral("/about.png")));
}

}  // namespace
