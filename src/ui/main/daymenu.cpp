#include "ui/main/daymenu.h"

#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <array>

#include "core/pictures.h"
#include "core/properties.h"
#include "engine/daymath.h"
#include "engine/engine.h"
#include "platform/services.h"
#include "platform/textforms.h"
#include "platform/windows.h"
#include "render/monthgrid.h"
#include "store/dbinit.h"
#include "ui/main/recordentries.h"
#include "ui/main/wmain.h"
#include "ui/main/wovul.h"

namespace {

constexpr std::array<DayKindItems, 7> kKinds = {{
    {RecordKind::Cycle, "Добавить цикл", "Редактировать цикл", "Удалить цикл", "cycle_add16", "cycle_edit16", "cycle_del16",
     "Вы уверены, что хотите удалить дату начала цикла "},
    {RecordKind::Mens, "Добавить менструацию", "Редактироавть менструацию", "Удалить менструацию", "mens_add16",
     "mens_edit16", "mens_del16", "Вы уверены, что хотите удалить дату менструации за "},
    {RecordKind::Sex, "Добавить день близости", "Редактировать день близости", "Удалить день близости", "users_add16",
     "users_edit16", "users_del16", "Вы уверены, что хотите удалить дату близости за "},
    {RecordKind::Temp, "Добавить температуру", "Редактировать температуру", "Удалить температуру", "temp_add16",
     "temp_edit16", "temp_delete16", "Вы уверены, что хотите удалить температуру за "},
    {RecordKind::Cervik, "Добавить цервикальные данные", "Редактировать цервикальные данные", "Удалить цервикальные данные",
     "cervik_add16", "cervik_edit16", "cervik_del16", "Вы уверены, что хотите удалить цервикальные данные за "},
    {RecordKind::Simpto, "Добавить симптотермальные данные", "Редактировать симптотермальные данные",
     "Удалить симптотермальные данные", "simpto_add16", "simpto_edit16", "simpto_del16",
     "Вы уверены, что хотите удалить симптотермальные данные за "},
    {RecordKind::Note, "Добавить заметку", "Редактировать заметку", "Удалить заметку", "note_add16", "note_edit16",
     "note_delete16", "Вы уверены, что хотите удалить заметку за "},
}};

// The statements' day match: the date texts from the day's SQL date up to the next day's, that
// is every row whose date text begins with the day's date, read through the index.
QVariantList dayRange(const VDate& day) {
  const VDate d = day.midnight();
  return {d.sqlDate(), d.addDays(1).sqlDate()};
}

QAction* addItem(QMenu* menu, const QString& caption, const char* icon) {
  const QPixmap pm = picture(QString::fromLatin1(icon));
  return menu->addAction(pm.isNull() ? QIcon() : QIcon(pm), caption);
}

QAction* addItem(QMenu* menu, const char* caption, const char* icon) {
  return addItem(menu, QString::fromUtf8(caption), icon);
}

}  // namespace

std::span<const DayKindItems> dayKindItems() { return kKinds; }

QString ovulationItemCaption() { return QStringLiteral("Изменить дату овуляции"); }

namespace daymenu {

int ovulationOffset(const QString& value, int averCycle, int averOvul) {
  const qint64 magnitude = qAbs(qint64(textform::whole(value)));
  if (magnitude != 0) return engine::clampDays(magnitude);
  return rules::projectedOvulDay(averCycle, averOvul);
}

std::optional<VDate> cycleOfOvulationDay(int userId, int calenId, const VDate& day) {
  if (!gpDB) return std::nullopt;
  const ResultSet rs = gpDB->select(
      QStringLiteral("select Date, Value from Users_Dates where UserID=? and CalenID=? and Type='Cycle' order by rowid"),
      {userId, calenId});
  for (ResultSet r = rs; !r.eof(); r.next()) {
    const std::optional<VDate> start = engine::parseRecordDate(r.field(1).stringValue());
    if (!start) continue;
    // The offset counts calendar days; the time of day of the start stays, so a start stored
    // at another time than midnight never meets a day.
    if (start->addDays(ovulationOffset(r.field(2).stringValue(), gpAverCycle, gpAverOvul)) == day) return start;
  }
  return std::nullopt;
}

std::optional<QSet<QString>> kindsOfDay(int userId, int calenId, const VDate& day) {
  if (!gpDB) return std::nullopt;
  // The kinds named, so that the kind-and-date index finds the day under each of them.
  QVariantList params{userId, calenId};
  QStringList marks;
  for (const DayKindItems& k : kKinds) {
    params << recordTypeCode(k.kind);
    marks << QStringLiteral("?");
  }
  params << dayRange(day);
  const ResultSet rs = gpDB->select(QStringLiteral("select distinct Type from Users_Dates where UserID=? and CalenID=? "
                                                   "and Type in (") +
                                        marks.join(QLatin1Char(',')) + QStringLiteral(") and Date>=? and Date<?"),
                                    params);
  if (!rs.isValid()) return std::nullopt;
  QSet<QString> kinds;
  for (ResultSet r = rs; !r.eof(); r.next()) kinds.insert(r.field(1).stringValue());
  return kinds;
}

QString deleteQuestion(const DayKindItems& kind, const VDate& day) {
  return QString::fromUtf8(kind.question) + QLatin1Char('"') + day.shortDate() + QLatin1Char('"') +
         QLatin1Char('?');
}

}  // namespace daymenu

// ---------------------------------------------------------------------------------------------
// The menu on the main window

void wMain::connectDayActions() {
  connect(cBack, &GridCanvas::dayMouseMoved, this, &wMain::cOrigCal_MouseMove);
  connect(cBack, &GridCanvas::dayMouseExited, this, &wMain::cOrigCal_MouseExit);
  connect(cBack, &GridCanvas::dayContextMenuRequested, this,
          [this](MonthCanvas*, QPoint, QPoint globalPos) { showDayMenu(globalPos); });
}

bool wMain::cOrigCal_ConstructContextualMenu(QMenu* base) {
  if (!base || dayhover::isNoDay(gpCurDay) || gpQNoteOpen) return false;
  const VDate day = gpCurDay;
  const int calenId = mGetCalenID();
  addItem(base, day.longDate(), "date_cell16");
  base->addSeparator();
  if (const std::optional<VDate> start = daymenu::cycleOfOvulationDay(gpCurUser, calenId, day)) {
    gpNearCycle = *start;
    addItem(base, ovulationItemCaption(), "ovul_edit16");
    base->addSeparator();
  }
  // A failed read offers every kind's add item.
  const QSet<QString> held = daymenu::kindsOfDay(gpCurUser, calenId, day).value_or(QSet<QString>());
  for (size_t i = 0; i < kKinds.size(); ++i) {
    const DayKindItems& k = kKinds[i];
    if (held.contains(recordTypeCode(k.kind))) {
      addItem(base, k.edit, k.editIcon);
      addItem(base, k.del, k.delIcon);
    } else {
      addItem(base, k.add, k.addIcon);
    }
    if (i + 1 < kKinds.size()) base->addSeparator();
  }
  return true;
}

std::unique_ptr<QMenu> wMain::dayMenu() {
  auto menu = std::make_unique<QMenu>(this);
  menu->setObjectName(QStringLiteral("dayMenu"));
  if (!cOrigCal_ConstructContextualMenu(menu.get())) return nullptr;
  return menu;
}

void wMain::showDayMenu(QPoint globalPos) {
  const std::unique_ptr<QMenu> menu = dayMenu();
  if (!menu) return;
  // The outline stays on the menu's day while the menu is up (the canvas is told that the
  // pointer left it when the menu opens).
  dayMenuOpen_ = true;
  QAction* chosen = menu->exec(globalPos);
  dayMenuOpen_ = false;
  if (chosen) {
    cOrigCal_ContextualMenuAction(chosen);
    return;
  }
  MonthCanvas* c = hover_.outlined.data();
  if (c && !c->rect().contains(c->mapFromGlobal(QCursor::pos()))) cOrigCal_MouseExit(c);
}

bool wMain::cOrigCal_ContextualMenuAction(QAction* item) {
  const QString caption = item ? item->text() : QString();
  const VDate day = gpCurDay;
  if (caption == ovulationItemCaption()) {
    instance<wEditOvul>()->showWindow();
  } else {
    for (size_t i = 0; i < kKinds.size(); ++i) {
      const DayKindItems& k = kKinds[i];
      // An add or an edit opens the kind's record window with the day's row in edit; the
      // window stores it when the user ends the edit.
      if (caption == QString::fromUtf8(k.add)) {
        beginAddingRecord(k.kind, day);
        break;
      }
      if (caption == QString::fromUtf8(k.edit)) {
        beginEditingRecord(k.kind, day);
        break;
      }
      // A cancelled delete changes nothing and ends nothing.
      if (caption == QString::fromUtf8(k.del)) {
        if (!deleteDayAction(int(i))) return true;
        break;
      }
    }
  }
  dayActionEnding();
  return true;
}

bool wMain::deleteDayAction(int kindIndex) {
  const DayKindItems& k = kKinds[size_t(kindIndex)];
  const VDate day = gpCurDay;
  if (!services().ask(daymenu::deleteQuestion(k, day))) return false;
  // A failed delete is rolled back and reported by the commit of the ending.
  if (!dayrecords::removeDay(RecordScope{gpCurUser, mGetCalenID(), k.kind}, day)) return true;
  if (k.kind == RecordKind::Temp) stTemp->setText(dayhover::unknownTemperature());
  if (k.kind == RecordKind::Note) taNote->clear();
  return true;
}

void wMain::dayActionEnding() {
  gmCommit();
  gmCalcDays();
  gmCalcOvul();
  gridRedraw();
}
