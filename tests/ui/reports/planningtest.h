#pragma once
// A logged-in main window whose first calendar holds the cycle starts and intimacy days a test
// writes, the program's menu commands, and the typing of dates and the clicks as a user does them.

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

#include "core/menucommands.h"
#include "shell/commands.h"
#include "support/uiinput.h"
#include "ui/main/maintoolbar.h"
#include "ui/main/mainwintest.h"

class PlanningTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    registerMenuCommands(commands);
  }
  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* s = qobject_cast<SecondaryWindow*>(w)) delete s;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    MainWindowTest::TearDown();
  }

  // A day record of the first calendar at midnight of `date` ("YYYY-MM-DD").
  void record(const char* date, const char* type, const QString& value = QString()) {
    ASSERT_TRUE(gpDB->execute(
        QStringLiteral("insert into Users_Dates (UserID, CalenID, Date, Type, Value) values (?, 1, ?, ?, ?)"),
        {user, QString::fromLatin1(date) + QStringLiteral(" 00:00:00"), QString::fromLatin1(type), value}));
  }
  // A cycle start; a negative ovulation day is one fixed by hand, which the engine keeps.
  void cycle(const char* date, int ovulDay = 0) { record(date, "Cycle", QString::number(ovulDay)); }
  void intimacy(const char* date) { record(date, "Sex"); }
  // Every 28 days from 9 January to 29 May 2013: the last start is 29 May, the averages 28 and 14.
  void cyclesOf2013() {
    for (const char* d : {"2013-01-09", "2013-02-06", "2013-03-06", "2013-04-03", "2013-05-01", "2013-05-29"}) cycle(d);
  }

  // Logs in with what was written: the engine runs on the first calendar.
  wMain* start() {
    EXPECT_TRUE(gpDB->commit());
    wMain* w = logIn(user);
    w->activateWindow();
    return w;
  }

  // Chooses the item of the "&Отчёты" menu, as a user does.
  void choose(wMain* w, const char* item) {
    auto* action = w->menuBar()->findChild<QAction*>(QString::fromLatin1(item));
    ASSERT_NE(action, nullptr) << item;
    action->trigger();
    QCoreApplication::processEvents();
  }

  // The item of the tool bar's reports drop-down with this caption, or nullptr.
  static QAction* toolBarItem(wMain* w, const QString& caption) {
    QAction* found = nullptr;
    for (QAction* a : w->tMain1->reportsMenu()->actions())
      if (a->text() == caption) found = a;
    return found;
  }
  // Chooses the item of the tool bar's reports drop-down by its caption.
  void chooseOnToolBar(wMain* w, const QString& caption) {
    QAction* found = toolBarItem(w, caption);
    ASSERT_NE(found, nullptr) << caption.toStdString();
    found->trigger();
    QCoreApplication::processEvents();
  }

  // Types a date (or any text) into a masked field over what it holds.
  static void typeInto(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    field->home(false);
    QTest::keyClicks(field, text);
  }

  static QStringList texts(std::initializer_list<QLabel*> labels) {
    QStringList out;
    for (QLabel* l : labels) out << l->text();
    return out;
  }

  QStringList errors() { return env.services().texts(BoxKind::Error); }

  // The window W is gone, also from the screen, and the dialog-open flag is down again.
  template <class W>
  static void expectClosed() {
    EXPECT_FALSE(gpQNoteOpen);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(existing<W>(), nullptr);
    for (QWidget* tl : QApplication::topLevelWidgets()) EXPECT_EQ(qobject_cast<W*>(tl), nullptr);
  }

  MenuCommands commands;  // the application object's table in the program
};
