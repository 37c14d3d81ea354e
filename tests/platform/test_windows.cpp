// Single-instance windows and the secondary-window base: open handler once per creation,
// close handler exactly once however the window closes, the dialog-open flag, deletion.

#include <gtest/gtest.h>

#include <QMainWindow>
#include <QPointer>
#include <QTest>

#include <functional>

#include "platform/windows.h"

namespace {

// The counters live outside any window object, so a test can still read them after the window is
// deleted. Assigning a fresh Counts() zeroes all three and also sets allowClose back to true.
struct Counts {
  int created = 0, opened = 0, closed = 0;
  bool allowClose = true;
};

// Passing true to the base makes this window raise and lower the dialog-open flag; QuietWindow
// passes false for the opposite case.
class ProbeWindow : public SecondaryWindow {
 public:
  static inline Counts counts;
  ProbeWindow() : SecondaryWindow(true) { ++counts.created; }

 protected:
  void onOpen() override { ++counts.opened; }
  bool canClose() override { return counts.allowClose; }
  void onClose() override { ++counts.closed; }
};

// A window that leaves the dialog-open flag alone (the user-data window, for instance).
class QuietWindow : public SecondaryWindow {
 public:
  static inline int closed = 0;
  QuietWindow() : SecondaryWindow(false) {}

 protected:
  void onClose() override { ++closed; }
};

// A window whose open handler puts it where an earlier showing left it.
class KeptGeometry : public SecondaryWindow {
 protected:
  // The handler's geometry has to survive showWindow(), which otherwise centres a window over the
  // main one.
  void onOpen() override { setGeometry(QRect(50, 60, 300, 200)); }
};

// A long-lived window with an open handler of its own.
class LongLived : public QMainWindow {
 public:
  static inline int opened = 0;
  // There is no SecondaryWindow base here, so instance() is expected to reach the handler through
  // this method, once per creation.
  void eventOpen() { ++opened; }
};

// No event loop runs between the steps of a test, so deleteLater() requests would stay queued.
// Naming the event type delivers them now, for every object, since the receiver is null.
void processDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

class WindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ProbeWindow::counts = Counts();
    QuietWindow::closed = 0;
    SecondaryWindow::bindDialogOpenFlag(&flag);
  }
  void TearDown() override {
    // Removes windows that a failed assertion left open. A missing window gives null, which delete
    // accepts. The casts give the list one element type; other window types must be cleaned up by
    // their own test.
    for (SecondaryWindow* w : {static_cast<SecondaryWindow*>(existing<ProbeWindow>()),
                               static_cast<SecondaryWindow*>(existing<QuietWindow>())})
      delete w;
    // Windows already closed but still awaiting deletion go here, while the flag is still bound.
    processDeferredDeletes();
    // The flag is a member of the fixture, so the static binding must end before the fixture is
    // destroyed.
    SecondaryWindow::bindDialogOpenFlag(nullptr);
  }

  bool flag = false;
};

TEST_F(WindowsTest, InstanceCreatesOnceAndRunsTheOpenHandlerOncePerCreation) {
  EXPECT_EQ(existing<ProbeWindow>(), nullptr);
  ProbeWindow* w = instance<ProbeWindow>();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(ProbeWindow::counts.created, 1);
  EXPECT_EQ(ProbeWindow::counts.opened, 1);
  EXPECT_TRUE(flag);
  EXPECT_EQ(instance<ProbeWindow>(), w);
  EXPECT_EQ(existing<ProbeWindow>(), w);
  w->showWindow();
  EXPECT_EQ(instance<ProbeWindow>(), w);
  EXPECT_EQ(ProbeWindow::counts.opened, 1);
  EXPECT_EQ(ProbeWindow::counts.created, 1);

  w->accept();
  // A reference after the close gives a fresh window, even before the old one is deleted.
  ProbeWindow* fresh = instance<ProbeWindow>();
  // The closed window is still allocated, as its deletion is only queued, so the new one cannot
  // have reused its address and the comparison means something.
  EXPECT_NE(fresh, w);
  EXPECT_EQ(ProbeWindow::counts.created, 2);
  EXPECT_EQ(ProbeWindow::counts.opened, 2);
  EXPECT_TRUE(flag);
  processDeferredDeletes();
  // The late deletion of the old window must not drop the registration of its successor.
  EXPECT_EQ(instance<ProbeWindow>(), fresh);

  LongLived* main = instance<LongLived>();
  EXPECT_EQ(instance<LongLived>(), main);
  EXPECT_EQ(LongLived::opened, 1);
  delete main;
}

TEST_F(WindowsTest, EveryWayOfClosingRunsTheCloseHandlerOnceAndDeletesTheWindow) {
  struct Way {
    const char* name;
    std::function<void(SecondaryWindow*)> close;
  };
  const Way ways[] = {
      {"accept", [](SecondaryWindow* w) { w->accept(); }},
      {"reject", [](SecondaryWindow* w) { w->reject(); }},
      {"Esc", [](SecondaryWindow* w) { QTest::keyClick(w, Qt::Key_Escape); }},
      {"close box", [](SecondaryWindow* w) { w->close(); }},
      {"done", [](SecondaryWindow* w) { w->done(7); }},
  };
  // Two visibility states times five ways give ten passes; closing a window that was never shown
  // must still run the handler.
  for (bool shown : {true, false}) {
    for (const Way& way : ways) {
      SCOPED_TRACE(std::string(way.name) + (shown ? " (shown)" : " (never shown)"));
      // Resetting on each pass lets the checks below expect exactly 1 instead of a running total.
      ProbeWindow::counts = Counts();
      // QPointer turns null when the window is destroyed, which is how the deletion is observed; a
      // raw pointer would dangle.
      QPointer<ProbeWindow> w = instance<ProbeWindow>();
      if (shown) {
        w->showWindow();
        EXPECT_TRUE(w->isVisible());
      }
      EXPECT_TRUE(flag);
      EXPECT_FALSE(w->isClosing());
      way.close(w);
      EXPECT_EQ(ProbeWindow::counts.closed, 1);
      // The flag drops with the close itself, before the queued deletion is processed.
      EXPECT_FALSE(flag);
      // Further closes of the closing window change nothing.
      if (w) {
        EXPECT_TRUE(w->isClosing());
        EXPECT_FALSE(w->isVisible());
        w->reject();
        w->close();
        // Showing a window that is already closing must not bring it back.
        w->showWindow();
        EXPECT_FALSE(w->isVisible());
      }
      EXPECT_EQ(ProbeWindow::counts.closed, 1);
      processDeferredDeletes();
      EXPECT_TRUE(w.isNull()) << "the window is deleted after its close";
      EXPECT_EQ(existing<ProbeWindow>(), nullptr);
    }
  }
}

TEST_F(WindowsTest, AWindowThatRefusesToCloseStaysOpen) {
  ProbeWindow::counts.allowClose = false;
  QPointer<ProbeWindow> w = instance<ProbeWindow>();
  w->showWindow();
  w->accept();
  w->reject();
  QTest::keyClick(w, Qt::Key_Escape);
  EXPECT_FALSE(w->close());
  // Flushing here proves that none of the refused closes queued a deletion.
  processDeferredDeletes();
  ASSERT_FALSE(w.isNull());
  EXPECT_TRUE(w->isVisible());
  EXPECT_FALSE(w->isClosing());
  EXPECT_EQ(ProbeWindow::counts.closed, 0);
  EXPECT_TRUE(flag);
  EXPECT_EQ(instance<ProbeWindow>(), w.data());

  // A refusal must leave nothing behind: the same window closes normally, and its handler runs
  // once, as soon as closing is allowed.
  ProbeWindow::counts.allowClose = true;
  w->accept();
  EXPECT_EQ(ProbeWindow::counts.closed, 1);
  EXPECT_FALSE(flag);
  processDeferredDeletes();
  EXPECT_TRUE(w.isNull());
}

TEST_F(WindowsTest, AWindowMadeWithFalseLeavesTheFlagAlone) {
  QPointer<QuietWindow> w = instance<QuietWindow>();
  EXPECT_FALSE(flag);
  w->showWindow();
  flag = true;  // raised by some other window
  w->reject();
  EXPECT_EQ(QuietWindow::closed, 1);
  // Closing must not lower a flag that this window did not raise.
  EXPECT_TRUE(flag);
  processDeferredDeletes();
  EXPECT_TRUE(w.isNull());
}

TEST_F(WindowsTest, SecondaryWindowsAreModalAndOpenOverTheMainWindow) {
  QMainWindow main;
  main.resize(800, 600);
  main.show();
  main.activateWindow();
  // The main window is shown, activated and its events handled first, because the new window's
  // parent is checked right after creation.
  QCoreApplication::processEvents();
  QPointer<ProbeWindow> w = instance<ProbeWindow>();
  EXPECT_EQ(w->parentWidget(), &main);
  EXPECT_EQ(w->windowModality(), Qt::ApplicationModal);
  w->resize(200, 100);
  w->showWindow();
  EXPECT_TRUE(w->isVisible());
  // QRect::center() rounds to whole pixels, so two pixels of slack are allowed. Without frames, a
  // 200 wide window centred on an 800 wide one starts 300 in, and both centres fall at 399.
  EXPECT_LE(std::abs(w->frameGeometry().center().x() - main.frameGeometry().center().x()), 2);
  EXPECT_LE(std::abs(w->frameGeometry().center().y() - main.frameGeometry().center().y()), 2);
  w->accept();
  processDeferredDeletes();
  EXPECT_TRUE(w.isNull());

  QPointer<KeptGeometry> kept = instance<KeptGeometry>();
  kept->showWindow();
  // Centring would put a 300 x 200 window 250 right and 200 down from the corner of the 800 x 600
  // main window, so an exact match shows that the handler's position won.
  EXPECT_EQ(kept->geometry(), QRect(50, 60, 300, 200));
  kept->accept();
  processDeferredDeletes();
  EXPECT_TRUE(kept.isNull());
}

}  // namespace
