#pragma once
// The legend panel on a plain tab panel of four tabs, against a real database with two users
// (the first with two calendars), the hooks recording what the panel asks of the window.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QTabWidget>
#include <QTest>
#include <memory>

#include "core/properties.h"
#include "platform/db.h"
#include "store/legend.h"
#include "support/testenv.h"
#include "ui/main/legendpanel.h"
#include "ui/main/legendswatch.h"

// Remembers the colour each picker opened with.
class PickerSpy : public FakeServices {
 public:
  std::optional<Color> pickColor(QWidget* parent, Color initial, const QString& title) override {
    initials << initial;
    return FakeServices::pickColor(parent, initial, title);
  }
  QList<Color> initials;
};

class LegendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(env.openDatabase());
    user = env.addUser(QStringLiteral("Анна"));
    other = env.addUser(QStringLiteral("Вера"));
    ASSERT_TRUE(gmCreateUserLegend(user, 2));
    ASSERT_TRUE(gpDB->commit());
    gpCurUser = user;

    tabs = std::make_unique<QTabWidget>();
    tabs->resize(206, 340);
    QFont f = tabs->font();  // the tab panel's text size 11, as the main window sets it
    f.setPixelSize(11);
    tabs->setFont(f);
    days = new QWidget;
    signs = new QWidget;
    tabs->addTab(days, QStringLiteral("Дни"));
    tabs->addTab(signs, QStringLiteral("Знаки"));
    tabs->addTab(new QWidget, QStringLiteral("Инфо"));
    tabs->addTab(new QWidget, QStringLiteral("Прогн."));

    LegendHooks h;
    h.currentCalendar = [this] { return calendar; };
    h.redrawGrid = [this] {
      ++redraws;
      log << QStringLiteral("redraw");
      if (onRedraw) onRedraw();
    };
    h.forecastIsToday = [this] { return forecastToday; };
    h.fillDayForecast = [this](const VDate& d) { log << QStringLiteral("forecast ") + d.sqlDateTime(); };
    panel = std::make_unique<LegendPanel>(days, signs, h);
    tabs->show();
    QApplication::processEvents();
  }

  void TearDown() override {
    reader.reset();
    panel.reset();
    tabs.reset();
  }

  // A column of one legend row as another connection sees it: only what was committed.
  QVariant committed(int u, int calen, const QString& key, const char* column) {
    if (!reader) {
      reader = std::make_unique<Database>();
      reader->setFile(gpDB->file());
      reader->setKey(TestEnv::testKey());
      if (!reader->connect()) return QStringLiteral("no connection");
    }
    const ResultSet rs = reader->select(QStringLiteral("select %1 from Users_Legend where UserID=? and CalenID=? and "
                                                  "Leg_Name=? order by rowid")
                                       .arg(QLatin1String(column)),
                                   {u, calen, key});
    return rs.rowCount() ? rs.field(1).variant() : QVariant();
  }
  QVariant check(const QString& key, int calen = 1, int u = 0) {
    return committed(u ? u : user, calen, key, "Leg_Check");
  }
  QString colour(const QString& key, int calen = 1, int u = 0) {
    return committed(u ? u : user, calen, key, "Leg_Color").toString();
  }

  // A click on the check box's indicator, where Qt takes it whatever the caption's length.
  static void click(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(7, box->height() / 2)); }
  static void press(QWidget* swatch) {
    QTest::mousePress(swatch, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(swatch, Qt::LeftButton, {}, QPoint(10, 10));
  }

  // The tab panel as drawn, with the page of `tab` in front.
  QImage grabTab(int tab) {
    tabs->setCurrentIndex(tab);
    QApplication::processEvents();
    return tabs->grab().toImage();
  }

  TestEnv env;
  PickerSpy fake;  // in use from here on
  int user = 0, other = 0;
  std::optional<int> calendar = 1;
  bool forecastToday = false;
  int redraws = 0;
  std::function<void()> onRedraw;
  QStringList log;
  std::unique_ptr<QTabWidget> tabs;
  QWidget* days = nullptr;
  QWidget* signs = nullptr;
  std::unique_ptr<LegendPanel> panel;
  std::unique_ptr<Database> reader;  // a second connection: sees only committed rows
};
