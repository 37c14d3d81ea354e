#pragma once
// The main window logged in with the program's artwork, day records written straight into the
// database, and the pointer moved over the painted grid as a user moves it.

#include <QMenu>
#include <QTest>

#include "render/calendar.h"
#include "render/monthgrid.h"
#include "ui/main/mainwintest.h"
#include "ui/main/wovul.h"

class DayTest : public MainWindowTest {
 protected:
  void SetUp() override {
    copyBuiltArtwork(env);
    MainWindowTest::SetUp();
    setSetting("wMain_W", QStringLiteral("1000"));
    setSetting("wMain_H", QStringLiteral("700"));
  }

  void TearDown() override {
    delete existing<wEditOvul>();
    MainWindowTest::TearDown();
  }

  wMain* open() {
    w = logIn(user);
    QCoreApplication::processEvents();
    return w;
  }

  static VDate day(int y, int m, int d) { return VDate::fromFields(y, m, d); }

  // One day record, committed.
  void addRecord(const char* type, const VDate& d, const QString& value = QString(), int userId = 0,
                 int calenId = 1, const QString& time = QStringLiteral("00:00:00")) {
    ASSERT_TRUE(gpDB->execute(
        QStringLiteral("insert into Users_Dates(UserID,CalenID,Date,Type,Value) values(?,?,?,?,?)"),
        {userId ? userId : user, calenId, d.sqlDate() + QLatin1Char(' ') + time, QString::fromLatin1(type), value}));
    ASSERT_TRUE(gpDB->commit());
  }

  // Rows of a kind on a day.
  int count(const char* type, const VDate& d, int userId = 0, int calenId = 1) const {
    const ResultSet rs = gpDB->select(
        QStringLiteral("select count(*) from Users_Dates where UserID=? and CalenID=? and Type=? and Date like ?"),
        {userId ? userId : user, calenId, QString::fromLatin1(type), d.sqlDate() + QLatin1Char('%')});
    return rs.field(1).integerValue();
  }

  QString value(const char* type, const VDate& d) const {
    const ResultSet rs = gpDB->select(
        QStringLiteral("select Value from Users_Dates where UserID=? and CalenID=1 and Type=? and Date like ? "
                       "order by rowid"),
        {user, QString::fromLatin1(type), d.sqlDate() + QLatin1Char('%')});
    return rs.field(1).stringValue();
  }

  // The month canvas that shows a day's month.
  MonthCanvas* canvasOf(const VDate& d) const {
    for (int p = 1; p <= gmGridCount(); ++p)
      if (gmInPositionMonth(p, d.month(), d.year())) return w->cBack->canvas(p);
    return nullptr;
  }

  // The pointer moved onto the middle of a day's cell, as the mouse moves it.
  void hover(const VDate& d) {
    MonthCanvas* c = canvasOf(d);
    ASSERT_NE(c, nullptr) << qPrintable(d.shortDate());
    const std::optional<QRect> r = c->dayOutline(d.day());
    ASSERT_TRUE(r.has_value());
    // Qt drops a move to where the pointer already is: come back one pixel aside.
    hoverAt(c, c->mapToGlobal(r->center()) == lastPointer_ ? r->center() + QPoint(1, 1) : r->center());
  }
  void hoverAt(MonthCanvas* c, QPoint pos) {
    lastPointer_ = c->mapToGlobal(pos);
    QTest::mouseMove(c, pos);
  }
  QPoint lastPointer_{-1, -1};

  // The texts of a menu's items, separators as "-".
  static QStringList texts(const QMenu& m) {
    QStringList out;
    for (const QAction* a : m.actions()) out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
  }
  static QAction* item(const QMenu& m, const QString& text) {
    for (QAction* a : m.actions())
      if (a->text() == text) return a;
    return nullptr;
  }

  // Chooses an item of the day menu of gpCurDay; false when there is no menu or no such item.
  bool choose(const QString& text) {
    const std::unique_ptr<QMenu> m = w->dayMenu();
    if (!m) return false;
    QAction* a = item(*m, text);
    if (!a) return false;
    EXPECT_TRUE(w->cOrigCal_ContextualMenuAction(a));
    return true;
  }

  // A picture of a widget in build/artifacts for a look.
  static void saveArtifactOf(QWidget* widget, const char* name) {
    QCoreApplication::processEvents();
    EXPECT_TRUE(widget->grab().save(artifactDir() + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png")));
  }

  wMain* w = nullptr;
};
