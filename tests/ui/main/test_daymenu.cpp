// The day context menu: its items for days with and without each kind of record and on an
// ovulation day, and its delete actions and the date item through to the stored rows.
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTimer>

#include "core/pictures.h"
#include "engine/cyclestats.h"
#include "ui/main/dayhover.h"
#include "ui/main/daymenu.h"
#include "ui/main/daytest.h"

namespace {

using DayMenu = DayTest;

// The menu of a day without records and without ovulation, as the user sees it.
QStringList bareMenu(const VDate& d) {
  // The layout is fixed and other tests index into it: the date sits at 0, a separator at 1, and
  // the add item of kind k at 2 + 2 * k, so the note item, k = 6, is at 14. The order of the kinds
  // here must match the order of the case tables below.
  return {d.longDate(),
          QStringLiteral("-"),
          QStringLiteral("Добавить цикл"),
          QStringLiteral("-"),
          QStringLiteral("Добавить менструацию"),
          QStringLiteral("-"),
          QStringLiteral("Добавить день близости"),
          QStringLiteral("-"),
          QStringLiteral("Добавить температуру"),
          QStringLiteral("-"),
          QStringLiteral("Добавить цервикальные данные"),
          QStringLiteral("-"),
          QStringLiteral("Добавить симптотермальные данные"),
          QStringLiteral("-"),
          QStringLiteral("Добавить заметку")};
}

// Two missing pictures would compare equal, so a null picture or a null icon counts as a mismatch.
// The comparison is by pixels at size 16, because an icon does not hand back the pixmap object it
// was made from.
bool sameIcon(const QAction* a, const char* picName) {
  const QPixmap want = picture(QString::fromLatin1(picName));
  return !want.isNull() && !a->icon().isNull() && a->icon().pixmap(16).toImage() == want.toImage();
}

TEST_F(DayMenu, ADayWithoutRecordsOffersTheSevenAddItems) {
  open();
  hover(day(2024, 1, 5));
  const std::unique_ptr<QMenu> m = w->dayMenu();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(texts(*m), bareMenu(day(2024, 1, 5)));
  const QList<QAction*> a = m->actions();
  EXPECT_TRUE(sameIcon(a[0], "date_cell16"));
  const char* icons[] = {"cycle_add16",  "mens_add16",   "users_add16", "temp_add16",
                         "cervik_add16", "simpto_add16", "note_add16"};
  // The step of two skips the separators: i = 0 reads action 2 and i = 6 reads action 14.
  for (int i = 0; i < 7; ++i) EXPECT_TRUE(sameIcon(a[2 + 2 * i], icons[i])) << icons[i];
}

// Each kind gets its own day, and the expected list is the bare menu with just that kind's entry
// changed, so a change in a neighbouring group fails the comparison too. Records are not removed
// between rounds, which is why the days must differ.
TEST_F(DayMenu, EachKindOnTheDayTurnsItsAddIntoEditAndDelete) {
  struct Case {
    const char* type;
    int rows;
    const char* edit;
    const char* del;
    const char* editIcon;
    const char* delIcon;
  };
  const Case cases[] = {
      {"Cycle", 1, "Редактировать цикл", "Удалить цикл", "cycle_edit16", "cycle_del16"},
      {"Mens", 1, "Редактироавть менструацию", "Удалить менструацию", "mens_edit16", "mens_del16"},
      {"Sex", 2, "Редактировать день близости", "Удалить день близости", "users_edit16", "users_del16"},
      {"Temp", 1, "Редактировать температуру", "Удалить температуру", "temp_edit16", "temp_delete16"},
      {"Cervik", 1, "Редактировать цервикальные данные", "Удалить цервикальные данные", "cervik_edit16",
       "cervik_del16"},
      {"Simpto", 2, "Редактировать симптотермальные данные", "Удалить симптотермальные данные", "simpto_edit16",
       "simpto_del16"},
      {"Note", 1, "Редактировать заметку", "Удалить заметку", "note_edit16", "note_delete16"},
  };
  open();
  const int other = env.addUser(QStringLiteral("Вера"));
  for (int k = 0; k < 7; ++k) {
    const Case& c = cases[k];
    SCOPED_TRACE(c.type);
    // The seven kinds fall on 2 to 8 January. The cycle start of 2 January has the value -9, which
    // puts its ovulation on 11 January, outside these days and also not on the 20th used at the
    // end.
    const VDate d = day(2024, 1, 2 + k);
    // A cycle start fixed by hand with its ovulation day on none of the days looked at.
    const QString v = QLatin1String(c.type) == QLatin1String("Cycle") ? QStringLiteral("-9") : QStringLiteral("1");
    // Sex and Simpto get two rows on the day, and the menu must still show a single edit and
    // delete pair for them.
    for (int i = 0; i < c.rows; ++i) addRecord(c.type, d, v);
    // Another user's or calendar's record of another kind on the day changes nothing.
    addRecord(cases[(k + 1) % 7].type, d, QStringLiteral("1"), other);
    // The neighbouring kind is used because a record of the same kind would be hidden by the
    // user's own one; with another kind, a query that forgets the user or the calendar would show
    // an extra edit item.
    addRecord(cases[(k + 1) % 7].type, d, QStringLiteral("1"), user, 2);
    hover(d);
    const std::unique_ptr<QMenu> m = w->dayMenu();
    ASSERT_NE(m, nullptr);
    QStringList want = bareMenu(d);
    // The edit text replaces the add text and the delete text is inserted after it, pushing the
    // rest down by one. For Temp, k = 3, edit is at 8, delete at 9 and the separator moves from 9
    // to 10.
    const int at = 2 + 2 * k;
    want[at] = QString::fromUtf8(c.edit);
    want.insert(at + 1, QString::fromUtf8(c.del));
    EXPECT_EQ(texts(*m), want);
    EXPECT_TRUE(sameIcon(item(*m, QString::fromUtf8(c.edit)), c.editIcon));
    EXPECT_TRUE(sameIcon(item(*m, QString::fromUtf8(c.del)), c.delIcon));
  }

  // A day holding every kind: every group has its edit and delete items.
  const VDate all = day(2024, 1, 20);
  for (const Case& c : cases)
    addRecord(c.type, all, QLatin1String(c.type) == QLatin1String("Cycle") ? QStringLiteral("-9") : QStringLiteral("1"));
  hover(all);
  const std::unique_ptr<QMenu> m = w->dayMenu();
  QStringList want{all.longDate(), QStringLiteral("-")};
  for (const Case& c : cases) want << QString::fromUtf8(c.edit) << QString::fromUtf8(c.del) << QStringLiteral("-");
  // The loop puts a separator after every group, but the menu does not end with one.
  want.removeLast();
  EXPECT_EQ(texts(*m), want);
}

TEST_F(DayMenu, NoMenuOffADayOrWhileADialogIsOpen) {
  open();
  MonthCanvas* jan = canvasOf(day(2024, 1, 10));
  const QRect r = *jan->dayOutline(10);
  // The point is on the left edge of the outline of day 10, which must not count as hovering the
  // day. Only the x coordinate matters here, as y is the middle of the cell.
  hoverAt(jan, QPoint(r.left(), r.center().y()));
  QMenu base;
  // Both ways in are checked: the construction reports false and adds nothing to the menu it was
  // given, and dayMenu returns null instead of an empty menu.
  EXPECT_FALSE(w->cOrigCal_ConstructContextualMenu(&base));
  EXPECT_TRUE(base.actions().isEmpty());
  EXPECT_EQ(w->dayMenu(), nullptr);
  hover(day(2024, 1, 10));
  // The hovered day stays the same while the flag is switched on and off, so the flag alone must
  // account for the missing menu. It is a global and has to be put back to false.
  gpQNoteOpen = true;
  EXPECT_EQ(w->dayMenu(), nullptr);
  gpQNoteOpen = false;
  EXPECT_NE(w->dayMenu(), nullptr);
}

// A start's own nonzero value wins, taken without its sign, even when it exceeds the average cycle
// (12 with a cycle of 10). Zero or an empty value takes the average ovulation day if it is below
// the average cycle, so 14 of 28 gives 14. Otherwise the average cycle decides: 28 gives 14 and 21
// gives 7, while 20 and 19 both give 10.
TEST(DayMenuOvulation, TheOffsetOfACycleStart) {
  struct Case {
    const char* value;
    int averCycle, averOvul, offset;
  };
  const Case cases[] = {
      {"-16", 28, 14, 16}, {"16", 28, 14, 16}, {"0", 28, 14, 14}, {"0", 28, 28, 14}, {"0", 21, 25, 7},
      {"0", 20, 22, 10},   {"0", 19, 19, 10},  {"", 30, 15, 15},  {"12", 10, 30, 12},
  };
  for (const Case& c : cases)
    EXPECT_EQ(daymenu::ovulationOffset(QString::fromLatin1(c.value), c.averCycle, c.averOvul), c.offset)
        << c.value << " " << c.averCycle << " " << c.averOvul;
}

TEST_F(DayMenu, TheOvulationItemOnTheOvulationDayOfARecordedStart) {
  open();
  // The records are written after the engine ran, so their values stay as written here.
  addRecord("Cycle", day(2023, 12, 1), QStringLiteral("-16"));
  // 10 December plus 20 days is 30 December, the same day that the next start reaches with 14.
  addRecord("Cycle", day(2023, 12, 10), QStringLiteral("20"));
  addRecord("Cycle", day(2023, 12, 16), QStringLiteral("14"));  // also on 30 December, stored later
  addRecord("Cycle", day(2024, 1, 2), QStringLiteral("5"), 0, 1, QStringLiteral("10:00:00"));
  addRecord("Cycle", day(2024, 1, 25), QStringLiteral("0"));
  gpAverCycle = 28;
  gpAverOvul = 14;
  // A date that no record has, so that any write to gpNearCycle by the menu can be seen.
  const VDate untouched = VDate::fromFields(2000, 1, 1, 12, 0, 0);

  struct Case {
    VDate day;
    std::optional<VDate> start;
  };
  const Case cases[] = {
      {day(2023, 12, 17), day(2023, 12, 1)},   // hand-fixed -16
      {day(2023, 12, 30), day(2023, 12, 10)},  // two starts meet: the one stored first
      {day(2024, 2, 8), day(2024, 1, 25)},     // 0: the average 14, into the next month
      {day(2024, 1, 7), std::nullopt},         // the start stored at 10:00 never meets a day
      {day(2023, 12, 18), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(qPrintable(c.day.shortDate()));
    // Reset for every case; otherwise the start found by the previous case could pass for this
    // one's result, or look like a write where none took place.
    gpNearCycle = untouched;
    hover(c.day);
    const std::unique_ptr<QMenu> m = w->dayMenu();
    ASSERT_NE(m, nullptr);
    const QStringList t = texts(*m);
    if (c.start) {
      ASSERT_GE(t.size(), 4);
      EXPECT_EQ(t[2], QStringLiteral("Изменить дату овуляции"));
      EXPECT_EQ(t[3], QStringLiteral("-"));
      EXPECT_TRUE(sameIcon(m->actions()[2], "ovul_edit16"));
      // Building the menu has a side effect: it leaves the start whose ovulation day was hit in
      // gpNearCycle.
      EXPECT_EQ(gpNearCycle, *c.start);
    } else {
      EXPECT_FALSE(t.contains(QStringLiteral("Изменить дату овуляции")));
      EXPECT_EQ(gpNearCycle, untouched);
    }
  }
  // The average not below the average cycle: the fallback of the average cycle.
  gpAverOvul = 30;
  // 30 is not below 28, so the fallback gives 14 and the start of 25 January still reaches 8
  // February.
  hover(day(2024, 2, 8));
  EXPECT_TRUE(texts(*w->dayMenu()).contains(QStringLiteral("Изменить дату овуляции")));
  // With a cycle of 21 the fallback drops to 7 and the ovulation moves to 1 February. The hover is
  // unchanged, so the next check also shows that each menu is worked out from the current
  // averages.
  gpAverCycle = 21;
  EXPECT_FALSE(texts(*w->dayMenu()).contains(QStringLiteral("Изменить дату овуляции")));
  hover(day(2024, 2, 1));
  EXPECT_TRUE(texts(*w->dayMenu()).contains(QStringLiteral("Изменить дату овуляции")));
}

// Each kind goes through the same round: rows that must go, rows that must stay, a cancelled
// delete, then a confirmed one. The rows that stay each differ from the deleted ones in one
// respect only: the day, the kind, the user or the calendar.
TEST_F(DayMenu, EveryDeleteAsksThenRemovesTheDaysRowsOfItsKindOnly) {
  struct Case {
    const char* type;
    const char* del;
    const char* question;
    const char* value;
  };
  const Case cases[] = {
      {"Cycle", "Удалить цикл", "Вы уверены, что хотите удалить дату начала цикла \"%1\"?", "-3"},
      {"Mens", "Удалить менструацию", "Вы уверены, что хотите удалить дату менструации за \"%1\"?", "3"},
      {"Sex", "Удалить день близости", "Вы уверены, что хотите удалить дату близости за \"%1\"?", ""},
      {"Temp", "Удалить температуру", "Вы уверены, что хотите удалить температуру за \"%1\"?", "367"},
      {"Cervik", "Удалить цервикальные данные", "Вы уверены, что хотите удалить цервикальные данные за \"%1\"?",
       "1"},
      {"Simpto", "Удалить симптотермальные данные",
       "Вы уверены, что хотите удалить симптотермальные данные за \"%1\"?", "1;1;1;2"},
      {"Note", "Удалить заметку", "Вы уверены, что хотите удалить заметку за \"%1\"?", "заметка"},
  };
  const int other = env.addUser(QStringLiteral("Вера"));
  open();
  w->tpLegend->setCurrentIndex(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const VDate d = day(2024, 1, 10), next = day(2024, 1, 11);
    // The bystander must be of a different kind, so Temp, the usual choice, gives way to Note when
    // Temp itself is being deleted.
    const char* otherKind = QLatin1String(c.type) == QLatin1String("Temp") ? "Note" : "Temp";
    addRecord(c.type, d, QString::fromUtf8(c.value));
    addRecord(c.type, d, QString::fromUtf8(c.value));  // two rows of the kind on the day
    addRecord(c.type, next, QString::fromUtf8(c.value));
    addRecord(otherKind, d, QStringLiteral("365"));
    addRecord(c.type, d, QString::fromUtf8(c.value), other);
    addRecord(c.type, d, QString::fromUtf8(c.value), user, 2);
    // The rows were added directly, so the statistics are brought up to date by hand before the
    // menu is used.
    gmCalcDays();
    hover(d);
    env.services().questions.clear();

    // Cancel: nothing asked for is done, not even a commit or the recalculation.
    env.services().askAnswers = {false};
    const qint64 before = Database::statementCount();
    const QString tempShown = w->stTemp->text(), noteShown = w->taNote->toPlainText();
    ASSERT_TRUE(choose(QString::fromUtf8(c.del)));
    EXPECT_EQ(Database::statementCount() - before, 2);  // the menu's own two reads only
    EXPECT_EQ(count(c.type, d), 2);
    EXPECT_EQ(w->stTemp->text(), tempShown);
    EXPECT_EQ(w->taNote->toPlainText(), noteShown);

    // OK: both rows of the day go, nothing else.
    env.services().askAnswers = {true};
    ASSERT_TRUE(choose(QString::fromUtf8(c.del)));
    const QString question = QString::fromUtf8(c.question).arg(QStringLiteral("10.01.2024"));
    // The question appears twice because the list was cleared before the cancelled attempt and
    // both attempts ask the same thing.
    EXPECT_EQ(env.services().questions, QStringList({question, question}));
    EXPECT_EQ(count(c.type, d), 0);
    EXPECT_EQ(count(c.type, next), 1);
    EXPECT_EQ(count(otherKind, d), 1);
    EXPECT_EQ(count(c.type, d, other), 1);
    EXPECT_EQ(count(c.type, d, user, 2), 1);
    EXPECT_FALSE(gpDB->inTransaction());  // committed
    if (QLatin1String(c.type) == QLatin1String("Temp")) {
      EXPECT_EQ(w->stTemp->text(), QStringLiteral("Температура,ºC =  ?"));
    }
    if (QLatin1String(c.type) == QLatin1String("Note")) {
      EXPECT_TRUE(w->taNote->toPlainText().isEmpty());
    }
    if (QLatin1String(c.type) == QLatin1String("Cycle")) {
      // gpDD is keyed by the start's total seconds, so the missing key shows that the statistics
      // were recalculated after the delete.
      EXPECT_FALSE(gpDD.contains(d.totalSeconds()));
    }
    // The menu now offers the kind's add item again.
    hover(d);
    // The pointer difference is the kind's index in the table, which leads to its add item: Temp
    // is 3, hence position 8.
    EXPECT_TRUE(texts(*w->dayMenu()).contains(bareMenu(d)[2 + 2 * int(&c - cases)]));
    // The rows that survived would otherwise add to the next round's counts, such as the Temp
    // bystander that is expected exactly once.
    ASSERT_TRUE(gpDB->execute(QStringLiteral("delete from Users_Dates")));
    ASSERT_TRUE(gpDB->commit());
  }
  EXPECT_TRUE(env.services().boxes.isEmpty());
}

TEST_F(DayMenu, AnyItemEndsWithTheCommitTheRecalculationAndTheGridRedrawn) {
  open();
  waitResizeEnd();
  hover(day(2024, 1, 12));
  // Repaints still pending from the opening and the hover are let through first, so that the paint
  // count taken below grows only through the chosen item.
  QCoreApplication::processEvents();
  // A start stored behind the engine's back: the statistics do not know it yet.
  addRecord("Cycle", day(2024, 1, 3), QStringLiteral("0"));
  ASSERT_TRUE(gpDD.isEmpty());
  MonthCanvas* jan = canvasOf(day(2024, 1, 12));
  const int paints = jan->monthPaints();
  ASSERT_TRUE(choose(day(2024, 1, 12).longDate()));  // the date item
  QCoreApplication::processEvents();
  // The date item changes no record itself, yet the start of 3 January is now known, so the
  // recalculation ran.
  EXPECT_EQ(gpDD.size(), 1);
  EXPECT_GT(jan->monthPaints(), paints);
  EXPECT_FALSE(gpDB->inTransaction());
  EXPECT_TRUE(env.services().boxes.isEmpty());
  // The hover outline goes with the old picture.
  EXPECT_EQ(jan->outline(), std::nullopt);
}

TEST_F(DayMenu, ARightClickShowsTheMenuOfTheHoveredDayAndRunsTheChosenItem) {
  addRecord("Temp", day(2024, 1, 18), QStringLiteral("369"));
  addRecord("Note", day(2024, 1, 18), QStringLiteral("Заметка дня"));
  open();
  w->tpLegend->setCurrentIndex(2);
  hover(day(2024, 1, 18));
  MonthCanvas* jan = canvasOf(day(2024, 1, 18));
  const QPoint at = jan->dayOutline(18)->center();

  QStringList shown;
  bool outlinedWhileOpen = false;
  // The right click does not return until the menu is closed, so the work on the open menu is
  // queued beforehand and runs in the menu's own event loop. Set up after the event, it would
  // never see the menu.
  QTimer::singleShot(0, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // A failed assertion here leaves only the lambda, not the test; the check that shown is not
    // empty catches that case afterwards.
    ASSERT_NE(menu, nullptr);
    shown = texts(*menu);
    outlinedWhileOpen = jan->outline().has_value();
    // The window with the menu open over it, for a look.
    QImage shot = w->grab().toImage();
    {
      QPainter p(&shot);
      // Drawn where the click was: the offscreen screen is smaller than the window.
      p.drawPixmap(jan->mapTo(w, at), menu->grab());
    }
    shot.save(artifactDir() + QStringLiteral("/daymenu_open.png"));
    // Making the item active and pressing Return chooses it as a user would, and also closes the
    // menu so that sendEvent can return.
    menu->setActiveAction(item(*menu, QStringLiteral("Удалить температуру")));
    QTest::keyClick(menu, Qt::Key_Return);
  });
  QContextMenuEvent e(QContextMenuEvent::Mouse, at, jan->mapToGlobal(at));
  QCoreApplication::sendEvent(jan, &e);

  ASSERT_FALSE(shown.isEmpty());
  EXPECT_TRUE(outlinedWhileOpen);
  EXPECT_EQ(shown[0], QStringLiteral("18 января 2024 г."));
  EXPECT_TRUE(shown.contains(QStringLiteral("Редактировать заметку")));
  EXPECT_EQ(env.services().questions,
            QStringList{QStringLiteral("Вы уверены, что хотите удалить температуру за \"18.01.2024\"?")});
  EXPECT_EQ(count("Temp", day(2024, 1, 18)), 0);
  EXPECT_EQ(count("Note", day(2024, 1, 18)), 1);
  EXPECT_EQ(w->stTemp->text(), QStringLiteral("Температура,ºC =  ?"));
  // The note belongs to the same day, so its text must still be displayed after the temperature is
  // gone and the window has been refreshed.
  EXPECT_EQ(w->taNote->toPlainText(), QStringLiteral("Заметка дня"));
}

}  // namespace
