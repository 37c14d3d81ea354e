// The main road through the program: start, splash, log-in window, a new user, log-in, the
// calendar window, and out again through its close box.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "core/properties.h"
#include "platform/windows.h"
#include "shell/splash.h"
#include "shell/startup.h"
#include "shell/vlsapp.h"
#include "support/testenv.h"
#include "ui/main/wmain.h"
#include "ui/users/login.h"
#include "ui/users/newuser.h"

// The program's own application object, as the program runs with it.
QApplication* makeTestApplication(int& argc, char** argv) { return new VLS(argc, argv); }

namespace {
// Sends each character as the text of a key event with no real key code. QTest::keyClicks works
// through Latin-1 characters and could not type the Cyrillic names and passwords used here.
void typeText(QWidget* w, const QString& text) {
  for (const QChar ch : text) QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}
}  // namespace

TEST(Program, ANewUserGoesFromTheSplashToTheCalendar) {
  TestEnv env;
  env.services().setNow(QDateTime(QDate(2026, 3, 17), QTime(9, 15)));
  QStringList seen;
  // Fires once the event loop inside runProgram is turning, and drives the windows from there.
  // Each early return leaves the list short and the program running, so the run then ends through
  // the timer below and both checks on the result fail.
  QTimer::singleShot(0, [&seen] {
    wSplash* splash = existing<wSplash>();
    if (!splash) return;
    QTest::mouseClick(splash, Qt::LeftButton);
    wLogin* login = existing<wLogin>();
    if (!login || !login->isVisible()) return;
    seen << login->windowTitle() << login->pbOK->text();

    QTest::mouseClick(login->pbOK, Qt::LeftButton);
    wNewUser* editor = existing<wNewUser>();
    if (!editor) return;
    typeText(editor->tfUser, QStringLiteral("Анна"));
    typeText(editor->tfPass, QStringLiteral("пароль"));
    typeText(editor->tfPass1, QStringLiteral("пароль"));
    QTest::keyClick(editor->tfPass1, Qt::Key_Return);

    // The same log-in window is read a second time: the new user must now be selected and the
    // button changed from creating to logging in.
    seen << login->pmUser->currentText() << login->pbOK->text();
    typeText(login->tfPass, QStringLiteral("пароль"));
    QTest::keyClick(login->tfPass, Qt::Key_Return);
    wMain* main = existing<wMain>();
    if (!main) return;
    seen << main->windowTitle() << main->pmCalMon->currentText()
         << QString::number(main->isVisible()) << QString::number(login->isVisible());
    main->close();  // stores the position and quits
  });
  // Ends a run that got stuck; 7 differs from the expected 0, so the test fails instead of
  // hanging.
  QTimer::singleShot(10000, [] { QCoreApplication::exit(7); });

  // Blocks until the program quits, so both timers have to be set before it. The last two strings
  // checked next are "1" for the main window being visible and "0" for the log-in window being
  // hidden.
  EXPECT_EQ(runProgram(*App()), 0);
  EXPECT_EQ(seen, (QStringList{"Вход в Велиста", "Создать", "Анна", "Войти", "Велиста - Анна",
                               "Календарь без имени", "1", "0"}));
  EXPECT_EQ(env.services().texts(BoxKind::Notice), QStringList{"Новый пользователь успешно создан!"});
  EXPECT_TRUE(env.services().texts(BoxKind::Error).isEmpty());
}
