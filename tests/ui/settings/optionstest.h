#pragma once
// A logged-in user's main window and the options window opened over it as the menu opens it,
// with helpers that drive the window as a user would and read back the stored settings.

#include <QCheckBox>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include "platform/textforms.h"
#include "ui/main/colorrect.h"
#include "ui/main/mainwintest.h"
#include "ui/main/updownarrows.h"
#include "ui/settings/fontsample.h"
#include "ui/settings/options.h"

class OptionsTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // Wide and tall enough for the stored 3 x 3 grid at any font size the tests use.
    setSetting("wMain_W", QStringLiteral("1400"));
    setSetting("wMain_H", QStringLiteral("1000"));
    main = logIn(user);
  }

  void TearDown() override {
    if (wOptions* o = existing<wOptions>()) o->close();
    flushDeletes();
    MainWindowTest::TearDown();
  }

  // Opens the window as "Настройки..." does and waits until it is on screen.
  wOptions* open() {
    wOptions* o = instance<wOptions>();
    o->showWindow();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(o));
    return o;
  }

  static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  // A click on a push button, then the closed window is gone.
  static void click(QAbstractButton* b) {
    QTest::mouseClick(b, Qt::LeftButton);
    flushDeletes();
  }
  static void ok(wOptions* o) { click(o->pbOK); }

  // Shows a tab (and on "Шрифты и цвета" a sub-tab) by clicking its tab.
  static void showTab(wOptions* o, int tab, int sub = -1) {
    clickTab(o->tbOptions, tab);
    if (sub >= 0) clickTab(o->tbFont_Color, sub);
  }
  static void clickTab(QTabWidget* t, int i) {
    QTabBar* bar = t->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(i).center());
    QCoreApplication::processEvents();
  }

  // Replaces a field's text by typing, as a user selecting all and typing over it.
  static void type(QLineEdit* f, const QString& text) {
    f->setFocus();
    f->selectAll();
    QTest::keyClick(f, Qt::Key_Delete);
    QTest::keyClicks(f, text);
  }

  static void press(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5)); }
  static void pressUp(UpDownArrows* a) { QTest::mouseClick(a->upButton(), Qt::LeftButton); }
  static void pressDown(UpDownArrows* a) { QTest::mouseClick(a->downButton(), Qt::LeftButton); }

  // Every stored settings row, user's and all-user, to see that nothing changed.
  static QStringList storedSettings() {
    QStringList rows;
    for (const char* q : {"select UserID, parameter, value from Users_Config order by rowid",
                          "select parameter, value from Global_Config order by rowid"}) {
      for (ResultSet rs = gpDB->select(QString::fromLatin1(q)); !rs.eof(); rs.next()) {
        QStringList f;
        for (int c = 1; c <= rs.columnCount(); ++c) f << rs.field(c).stringValue();
        rows << f.join(QLatin1Char('|'));
      }
    }
    return rows;
  }
  static QString global(const char* key) {
    return readGlobalSetting(QString::fromLatin1(key)).value_or(QStringLiteral("<none>"));
  }

  // What every control of the window holds, by control name: field texts, box and toggle
  // states, swatch colours, each pop-up's row and sample face.
  static QMap<QString, QString> controls(wOptions* o) {
    QMap<QString, QString> m;
    for (QLineEdit* f : o->findChildren<QLineEdit*>())
      m[f->objectName()] = f->text() + (f->isEnabled() ? QString() : QStringLiteral(" (disabled)"));
    for (QCheckBox* c : o->findChildren<QCheckBox*>()) m[c->objectName()] = c->isChecked() ? "on" : "off";
    for (QToolButton* t : o->findChildren<QToolButton*>())
      if (t->isCheckable()) m[t->objectName()] = t->isChecked() ? "on" : "off";
    for (ColorRect* r : o->findChildren<ColorRect*>()) m[r->objectName()] = textform::writeColor(r->fillColor());
    for (FontSample* pm : o->findChildren<FontSample*>())
      m[pm->objectName()] = QStringLiteral("%1 %2 %3 %4%5%6")
                                .arg(pm->currentIndex())
                                .arg(pm->textFont())
                                .arg(pm->textSize())
                                .arg(pm->isBold() ? "B" : "-", pm->isItalic() ? "I" : "-", pm->isUnderline() ? "U" : "-");
    return m;
  }

  wMain* main = nullptr;
};
