// The ovulation-day editor: the mode it opens in, what OK stores in each mode, the dates it
// refuses, and the recalculation on every way of closing it.
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "engine/cyclestats.h"
#include "ui/main/daytest.h"
#include "ui/main/wovul.h"

namespace {

// Opens the ovulation-day editor on two known cycles and checks what it shows, what each answer
// writes and what closing it recalculates. A cycle record holds a day offset from its start:
// negative for a day fixed by hand, zero or positive in automatic mode. cycles() stores the starts
// and sets up a log of changed values, openEditor() shows the window for one of them, and writes()
// and errors() report the outcome. Tests that loop over cases call reset() after each, so that
// records and log start empty.
class OvulEditor : public DayTest {
 protected:
  // The starts lie 28 days apart, which gives the average that cycles() expects and makes 29
  // January the first day outside the first cycle.
  const VDate s1 = day(2024, 1, 1), s2 = day(2024, 1, 29);

  // Starts on 1 and 29 January 2024, written after the log-in's engine run so that their
  // values stay as given; the statistics know them (average cycle 28 days).
  void cycles(const QString& first, const QString& second = QStringLiteral("0")) {
    open();
    addRecord("Cycle", s1, first);
    addRecord("Cycle", s2, second);
    gmCalcDays();
    ASSERT_EQ(gpDD.size(), 2);
    ASSERT_EQ(gpAverCycle, 28);
    // Every value written to a day record from now on, in order.
    ASSERT_TRUE(gpDB->execute(QStringLiteral("create temp table if not exists writes(v text)")));
    // Being temporary, the table and the trigger belong to this connection and outlast reset(),
    // hence "if not exists". The trigger fires on updates, not on inserted rows.
    ASSERT_TRUE(gpDB->execute(QStringLiteral(
        "create temp trigger if not exists logWrites after update of Value on main.Users_Dates begin "
        "insert into writes(v) values(new.Value); end")));
    ASSERT_TRUE(gpDB->commit());
  }

  // Back to no window and no records, for the next case of a table.
  void reset() {
    QCoreApplication::processEvents();
    delete existing<wMain>();
    ASSERT_TRUE(gpDB->execute(QStringLiteral("delete from Users_Dates")));
    ASSERT_TRUE(gpDB->execute(QStringLiteral("delete from temp.writes")));
    ASSERT_TRUE(gpDB->commit());
  }

  QStringList writes() const {
    QStringList out;
    for (ResultSet r = gpDB->select(QStringLiteral("select v from writes order by rowid")); !r.eof(); r.next())
      out << r.field(1).stringValue();
    return out;
  }

  // Both globals are set before the window is made, as it takes the cycle's start from gpNearCycle
  // and the day to show from gpCurDay.
  wEditOvul* openEditor(const VDate& start, const VDate& shown) {
    gpNearCycle = start;
    gpCurDay = shown;
    wEditOvul* e = instance<wEditOvul>();
    e->showWindow();
    QCoreApplication::processEvents();
    return e;
  }

  // The user selects the field's text and types the digits of a date.
  static void type(QLineEdit* f, const QString& digits) {
    // Selecting first makes the digits replace the old date; the field supplies the dots, so
    // 01022024 reads 01.02.2024.
    f->selectAll();
    QTest::keyClicks(f, digits);
  }

  // A click on a mode's button, where its round box is.
  static void chooseMode(wEditOvul* e, int mode) {
    // Without a position mouseClick() aims at the widget's middle, which may lie beyond the part
    // of a radio button that reacts. Mode 0 is automatic, 1 by hand.
    QTest::mouseClick(e->rbSelOvul[mode], Qt::LeftButton, {}, QPoint(6, e->rbSelOvul[mode]->height() / 2));
  }

  QStringList errors() { return env.services().texts(BoxKind::Error); }
};

TEST_F(OvulEditor, TheWindowAsDesigned) {
  cycles(QStringLiteral("0"));
  wEditOvul* e = openEditor(s1, s1.addDays(14));
  EXPECT_EQ(e->windowTitle(), QStringLiteral("Изменение даты овуляции"));
  EXPECT_EQ(e->size(), QSize(332, 218));
  EXPECT_EQ(e->minimumSize(), e->maximumSize());
  EXPECT_TRUE(e->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(e->isModal());
  EXPECT_EQ(e->stOvDateText->text(), QStringLiteral("Дата овуляции:"));
  EXPECT_EQ(e->stCycleText->text(), QStringLiteral("Дата начала цикла:"));
  EXPECT_EQ(e->stSelOvul->text(), QStringLiteral("Выберете тип расчета овуляции:"));
  EXPECT_EQ(e->rbSelOvul[0]->text(), QStringLiteral("Автоматически"));
  EXPECT_EQ(e->rbSelOvul[1]->text(), QStringLiteral("Вручную:"));
  EXPECT_EQ(e->pbOK->text(), QStringLiteral("OK"));
  EXPECT_EQ(e->pbCancel->text(), QStringLiteral("Отмена"));
  EXPECT_TRUE(e->pbOK->isDefault());
  EXPECT_EQ(e->tfNewOvul->geometry(), QRect(222, 141, 90, 22));
  EXPECT_EQ(e->pbCancel->geometry(), QRect(227, 175, 80, 22));
  EXPECT_TRUE(e->stCurOvul->font().bold());
  EXPECT_TRUE(e->tfNewOvul->font().bold());
  EXPECT_EQ(e->stCurOvul->palette().color(QPalette::WindowText), gpColOvul.toQColor());
  EXPECT_EQ(e->stCurCycle->palette().color(QPalette::WindowText), gpColMesBeg.toQColor());
  // The keyboard's order: OK, Cancel, the two modes, the date.
  QList<QWidget*> chain;
  // Walks the circular focus chain from OK and keeps the widgets Tab can stop at. It asks only for
  // the focus policy, so the date field counts although automatic mode disables it.
  QWidget* f = e->pbOK;
  do {
    if (f->focusPolicy() & Qt::TabFocus) chain << f;
    f = f->nextInFocusChain();
  } while (f != e->pbOK && chain.size() < 10);
  EXPECT_EQ(chain, (QList<QWidget*>{e->pbOK, e->pbCancel, e->rbSelOvul[0], e->rbSelOvul[1], e->tfNewOvul}));
  saveArtifactOf(e, "wovul_automatic");
}

TEST_F(OvulEditor, OpensInTheModeTheStoredValueGives) {
  struct Case {
    const char* value;
    bool manual;
  };
  for (const Case c : {Case{"-5", true}, Case{"0", false}, Case{"12", false}}) {
    SCOPED_TRACE(c.value);
    cycles(QString::fromLatin1(c.value));
    // The sign decides the mode and the size gives the day: -5 opens by hand on 6 January, 12
    // opens as automatic on 13 January, and 0 as automatic on the start itself.
    const VDate shown = s1.addDays(qAbs(QByteArray(c.value).toInt()));
    wEditOvul* e = openEditor(s1, shown);
    EXPECT_TRUE(gpQNoteOpen);
    EXPECT_EQ(e->stCurOvul->text(), shown.shortDate());
    EXPECT_EQ(e->stCurCycle->text(), QStringLiteral("01.01.2024"));
    EXPECT_EQ(e->tfNewOvul->text(), shown.shortDate());
    EXPECT_EQ(e->rbSelOvul[1]->isChecked(), c.manual);
    EXPECT_EQ(e->rbSelOvul[0]->isChecked(), !c.manual);
    EXPECT_EQ(e->tfNewOvul->isEnabled(), c.manual);
    if (c.manual) {
      EXPECT_EQ(e->focusWidget(), e->tfNewOvul);
      saveArtifactOf(e, "wovul_manual");
    }
    e->pbCancel->click();
    reset();
  }
}

TEST_F(OvulEditor, OkStoresTheChoiceOrRefusesADateOutsideTheCycle) {
  struct Case {
    const char* what;
    const char* stored;
    bool onLast;      // the editor is opened on the last cycle (start 29 January)
    int shownOffset;  // gpCurDay: the cycle's start plus this many days
    int mode;         // the mode chosen before OK
    const char* typed;  // digits typed into the field, or nullptr to keep the shown day
    const char* written;  // the value OK writes, or nullptr when it writes nothing
    const char* error;    // the error shown instead
    int averCycle = 28;
  };
  // The number written is the day minus the cycle's start: 28 January is 27 days after the 1st, so
  // by hand it becomes -27; automatic mode writes the offset without the minus. The start and the
  // next start are both refused. The last cycle has no next start, so the average sets its end: 29
  // January + 28 is 26 February, refused, while 25 February gives -27. With an average of 0 even
  // 30 January is refused.
  const Case cases[] = {
      {"an automatic day fixed as shown", "7", false, 7, 1, nullptr, "-7", nullptr},
      {"no day found, the menu's day fixed", "0", false, 14, 1, nullptr, "-14", nullptr},
      {"a hand-fixed day back to automatic", "-5", false, 5, 0, nullptr, "5", nullptr},
      {"automatic kept automatic", "9", false, 9, 0, nullptr, "9", nullptr},
      {"the day after the start", "0", false, 14, 1, "02012024", "-1", nullptr},
      {"the day before the next start", "0", false, 14, 1, "28012024", "-27", nullptr},
      {"the start itself", "0", false, 14, 1, "01012024", nullptr, "Дата должна быть в пределах текущего цикла!"},
      {"the next start", "0", false, 14, 1, "29012024", nullptr, "Дата должна быть в пределах текущего цикла!"},
      {"a date that is none", "0", false, 14, 1, "31022024", nullptr, "Неверный формат даты!"},
      {"a half-typed date", "0", false, 14, 1, "1203", nullptr, "Неверный формат даты!"},
      {"last cycle, average less a day", "0", true, 14, 1, "25022024", "-27", nullptr},
      {"last cycle, the average itself", "0", true, 14, 1, "26022024", nullptr,
       "Дата должна быть в пределах текущего цикла!"},
      {"last cycle with no average", "0", true, 14, 1, "30012024", nullptr,
       "Дата должна быть в пределах текущего цикла!", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cycles(QString::fromLatin1(c.onLast ? "0" : c.stored), QString::fromLatin1(c.onLast ? c.stored : "0"));
    // Set after cycles(), whose recalculation has just made it 28, and before the editor needs it
    // as the last cycle's length.
    gpAverCycle = c.averCycle;
    const VDate start = c.onLast ? s2 : s1;
    wEditOvul* e = openEditor(start, start.addDays(c.shownOffset));
    // The mode comes before the typing, as the field is disabled in automatic mode.
    chooseMode(e, c.mode);
    if (c.typed) type(e->tfNewOvul, QString::fromLatin1(c.typed));
    const QString typedText = e->tfNewOvul->text();
    env.services().boxes.clear();
    QTest::mouseClick(e->pbOK, Qt::LeftButton);
    QCoreApplication::processEvents();
    if (c.error) {
      EXPECT_EQ(errors(), QStringList{QString::fromUtf8(c.error)});
      EXPECT_TRUE(writes().isEmpty());
      ASSERT_NE(existing<wEditOvul>(), nullptr);
      EXPECT_TRUE(gpQNoteOpen);
      EXPECT_EQ(e->focusWidget(), e->tfNewOvul);
      EXPECT_EQ(e->tfNewOvul->text(), typedText);
      e->pbCancel->click();
    } else {
      EXPECT_TRUE(errors().isEmpty());
      ASSERT_FALSE(writes().isEmpty());
      // The first write is the one OK makes; the recalculation after it may write further values.
      EXPECT_EQ(writes().first(), QString::fromLatin1(c.written));
      EXPECT_EQ(existing<wEditOvul>(), nullptr);
      EXPECT_FALSE(gpQNoteOpen);
      // A day fixed by hand is left alone by the recalculation.
      if (c.written[0] == '-') {
        EXPECT_EQ(value("Cycle", start), QString::fromLatin1(c.written));
      }
    }
    reset();
  }
}

// The stored -5 opens the editor in manual mode, so the field takes typing at once. 1 February is
// past the next start and is refused; 4 January is three days after the start and becomes -3.
// Key_Enter is the keypad's key, so both keys are covered.
TEST_F(OvulEditor, ReturnInTheFieldIsOkAndACorrectedDateGoesThroughAfterAnError) {
  cycles(QStringLiteral("-5"));
  wEditOvul* e = openEditor(s1, s1.addDays(5));
  type(e->tfNewOvul, QStringLiteral("01022024"));
  QTest::keyClick(e->tfNewOvul, Qt::Key_Return);
  EXPECT_EQ(errors(), QStringList{QStringLiteral("Дата должна быть в пределах текущего цикла!")});
  EXPECT_EQ(e->tfNewOvul->text(), QStringLiteral("01.02.2024"));
  type(e->tfNewOvul, QStringLiteral("04012024"));
  QTest::keyClick(e->tfNewOvul, Qt::Key_Enter);
  QCoreApplication::processEvents();
  EXPECT_EQ(existing<wEditOvul>(), nullptr);
  EXPECT_EQ(writes().value(0), QStringLiteral("-3"));
  EXPECT_EQ(value("Cycle", s1), QStringLiteral("-3"));
}

TEST_F(OvulEditor, EveryWayOfClosingRecalculatesAndRepaintsWithoutStoring) {
  const std::pair<const char*, std::function<void(wEditOvul*)>> ways[] = {
      {"Esc", [](wEditOvul* e) { QTest::keyClick(e, Qt::Key_Escape); }},
      {"Отмена", [](wEditOvul* e) { QTest::mouseClick(e->pbCancel, Qt::LeftButton); }},
      {"the close box", [](wEditOvul* e) { e->close(); }},
  };
  for (const auto& [what, closeIt] : ways) {
    SCOPED_TRACE(what);
    cycles(QStringLiteral("-5"));
    // A resize still under way could repaint January later and pass for the repaint on closing.
    waitResizeEnd();
    wEditOvul* e = openEditor(s1, s1.addDays(5));
    // Leaves an unsaved change in the editor: had closing stored it, a 5 would stand in the log.
    chooseMode(e, 0);
    // A start stored meanwhile shows that the statistics were worked out again.
    addRecord("Cycle", day(2024, 2, 26), QStringLiteral("0"));
    MonthCanvas* jan = canvasOf(s1);
    const int paints = jan->monthPaints();
    closeIt(e);
    QCoreApplication::processEvents();
    EXPECT_EQ(existing<wEditOvul>(), nullptr);
    EXPECT_FALSE(gpQNoteOpen);
    EXPECT_EQ(value("Cycle", s1), QStringLiteral("-5"));
    EXPECT_FALSE(writes().contains(QStringLiteral("5")));
    // The third start was added with the editor already open, so it is known only if closing ran
    // the calculation again.
    EXPECT_EQ(gpDD.size(), 3);
    EXPECT_GT(jan->monthPaints(), paints);
    reset();
  }
}

TEST_F(OvulEditor, OpenedFromTheMenuOfTheOvulationDay) {
  // Stored before open(), unlike in cycles(), so the log-in's own run works them out: -5 makes 6
  // January the ovulation day, whose menu offers the editor.
  addRecord("Cycle", s1, QStringLiteral("-5"));
  addRecord("Cycle", s2, QStringLiteral("0"));
  open();
  hover(day(2024, 1, 6));
  ASSERT_TRUE(choose(QStringLiteral("Изменить дату овуляции")));
  wEditOvul* e = existing<wEditOvul>();
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(e->isVisible());
  EXPECT_TRUE(gpQNoteOpen);
  EXPECT_EQ(gpNearCycle, s1);
  EXPECT_EQ(e->stCurCycle->text(), QStringLiteral("01.01.2024"));
  EXPECT_EQ(e->tfNewOvul->text(), QStringLiteral("06.01.2024"));
  EXPECT_TRUE(e->rbSelOvul[1]->isChecked());
  // While it is open the grid is inert.
  hover(day(2024, 1, 10));
  EXPECT_EQ(gpCurDay, day(2024, 1, 6));
  EXPECT_EQ(w->dayMenu(), nullptr);
  type(e->tfNewOvul, QStringLiteral("16012024"));
  QTest::mouseClick(e->pbOK, Qt::LeftButton);
  QCoreApplication::processEvents();
  // 16 January is 15 days after the start: the record keeps -15 for a day fixed by hand, while
  // gpDDO holds the plain distance.
  EXPECT_EQ(value("Cycle", s1), QStringLiteral("-15"));
  EXPECT_EQ(gpDDO.value(0), 15);
  // The 16th now offers the menu entry, so the open grid has taken over the new day.
  hover(day(2024, 1, 16));
  EXPECT_TRUE(texts(*w->dayMenu()).contains(QStringLiteral("Изменить дату овуляции")));
}

}  // namespace
