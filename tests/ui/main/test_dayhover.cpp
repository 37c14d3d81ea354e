// The hover read-out: the pointer moved over the painted months outlines the day under it,
// stores it in gpCurDay and shows its records on "Инфо" and, when asked, its forecast.
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QWindow>

#include "ui/main/dayhover.h"
#include "ui/main/daytest.h"

namespace {

using DayHover = DayTest;

TEST(DayHoverTexts, StoredValuesReadAsTheInfoTabShowsThem) {
  struct Case {
    const char* value;
    const char* temp;
    const char* mucus;
  };
  const Case cases[] = {
      {"366", "Температура,ºC = 36.6", "Выделения очень тягучие"},
      {"370", "Температура,ºC = 37.0", "Выделения очень тягучие"},
      {"0", "Температура,ºC = 0.0", "Влагалище сухое"},
      {"1", "Температура,ºC = 0.1", "Выделения прозрачные и текучие"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(dayhover::temperatureText(QString::fromLatin1(c.value)), QString::fromUtf8(c.temp));
    EXPECT_EQ(dayhover::mucusText(QString::fromLatin1(c.value)), QString::fromUtf8(c.mucus));
  }
  EXPECT_EQ(dayhover::mucusText(QStringLiteral("2")), QStringLiteral("Выделения очень тягучие"));
  EXPECT_EQ(dayhover::unknownTemperature(), QStringLiteral("Температура,ºC =  ?"));
  // The degree sign is the masculine ordinal U+00BA.
  EXPECT_TRUE(dayhover::unknownTemperature().contains(QChar(0x00BA)));

  const std::pair<const char*, const char*> sentences[] = {
      {"1;2;2;3", "Шейка матки мягкая, мокрая, высоко, раскрыта"},
      {"0;0;0;1", "Шейка матки плотная, сухая, низко, закрыта"},
      {"0;1;1;2", "Шейка матки плотная, влажная, поднимается, слегка открыта"},
      {"1;0;2;0", "Шейка матки мягкая, сухая, высоко, раскрыта"},   // opening 0
      {"2;5;-1;9", "Шейка матки мягкая, мокрая, высоко, раскрыта"},  // out-of-table codes
      {"1.9;1", "Шейка матки мягкая, влажная, низко, раскрыта"},     // truncated, missing fields 0
  };
  for (const auto& [v, s] : sentences) EXPECT_EQ(dayhover::cervixSentence(QString::fromLatin1(v)), QString::fromUtf8(s)) << v;
}

TEST_F(DayHover, PositionsOnAndOffTheDaysOfAPaintedMonth) {
  open();
  // January 2024 starts on a Monday; the canvas of December 2023 shows a month starting on a Friday.
  MonthCanvas* jan = canvasOf(day(2024, 1, 1));
  ASSERT_NE(jan, nullptr);
  const QRect r15 = *jan->dayOutline(15);
  const QRect r1 = *jan->dayOutline(1);
  MonthCanvas* dec = canvasOf(day(2023, 12, 1));
  ASSERT_NE(dec, nullptr);
  const QRect decFirst = *dec->dayOutline(1);

  struct Case {
    const char* what;
    MonthCanvas* canvas;
    QPoint pos;
    std::optional<VDate> day;
  };
  const Case cases[] = {
      {"middle of the 15th", jan, r15.center(), day(2024, 1, 15)},
      {"just inside the left border", jan, QPoint(r15.left() + 1, r15.center().y()), day(2024, 1, 15)},
      {"on the left border pixel", jan, QPoint(r15.left(), r15.center().y()), std::nullopt},
      {"on the right border pixel", jan, QPoint(r15.left() + r15.width(), r15.center().y()), std::nullopt},
      {"on the top border pixel", jan, QPoint(r15.center().x(), r15.top()), std::nullopt},
      {"in the gap between two rows", jan, QPoint(r15.center().x(), r15.top() - 1), std::nullopt},
      {"on the weekday header", jan, QPoint(r1.center().x(), 5), std::nullopt},
      {"the first day, Monday", jan, r1.center(), day(2024, 1, 1)},
      {"a cell after the 31st", jan, r15.center() + QPoint(0, 3 * (r15.height() + 2)), std::nullopt},
      {"day 1 on a Friday", dec, decFirst.center(), day(2023, 12, 1)},
      {"the Monday before it", dec, decFirst.center() - QPoint(4 * (decFirst.width() + 2), 0), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hoverAt(c.canvas, c.pos);
    if (c.day) {
      EXPECT_EQ(gpCurDay, *c.day);
      const QRect want = *c.canvas->dayOutline(c.day->day());
      EXPECT_EQ(c.canvas->outline(), std::optional<QRect>(want));
      EXPECT_EQ(QRect(QPoint(w->pa, w->pb), QPoint(w->pa1 - 1, w->pb1 - 1)), want);
      EXPECT_EQ(w->stCurDay->text(), c.day->longDate());
    } else {
      EXPECT_TRUE(dayhover::isNoDay(gpCurDay));
      EXPECT_EQ(c.canvas->outline(), std::nullopt);
      EXPECT_EQ(w->pa1, 0);
      EXPECT_EQ(w->pb1, 0);
      EXPECT_EQ(w->stCurDay->text(), QStringLiteral("?"));
    }
    // At most one outline on the whole grid.
    int outlined = 0;
    for (int p = 1; p <= gmGridCount(); ++p) outlined += w->cBack->canvas(p)->outline().has_value();
    EXPECT_EQ(outlined, c.day ? 1 : 0);
  }

  // Leaving the canvas takes the outline away and keeps the day and its read-out.
  hover(day(2024, 1, 20));
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(jan, &leave);
  EXPECT_EQ(jan->outline(), std::nullopt);
  EXPECT_EQ(w->pa1, 0);
  EXPECT_EQ(gpCurDay, day(2024, 1, 20));
  EXPECT_EQ(w->stCurDay->text(), QStringLiteral("20 января 2024 г."));
}

TEST_F(DayHover, TheInfoTabShowsTheDaysRecordsAndTheirAbsence) {
  const VDate full = day(2024, 1, 10), bare = day(2024, 1, 11), noteOnly = day(2024, 1, 12);
  addRecord("Note", full, QStringLiteral("<b>жирный</b> <img src=\"/etc/x.png\"> & заметка"));
  addRecord("Note", full, QStringLiteral("вторая заметка того же дня"));
  addRecord("Temp", full, QStringLiteral("366"));
  addRecord("Cervik", full, QStringLiteral("2"));
  addRecord("Simpto", full, QStringLiteral("1;2;2;3"));
  addRecord("Note", noteOnly, QStringLiteral("только заметка"));
  // Another user's and another calendar's records on the same day are not shown.
  const int other = env.addUser(QStringLiteral("Вера"));
  addRecord("Temp", bare, QStringLiteral("370"), other);
  addRecord("Temp", bare, QStringLiteral("371"), user, 2);
  open();
  w->tpLegend->setCurrentIndex(2);

  hover(full);
  EXPECT_EQ(w->stCurDay->text(), QStringLiteral("10 января 2024 г."));
  EXPECT_EQ(w->taNote->toPlainText(), QStringLiteral("<b>жирный</b> <img src=\"/etc/x.png\"> & заметка"));
  EXPECT_EQ(w->stTemp->text(), QStringLiteral("Температура,ºC = 36.6"));
  EXPECT_EQ(w->stCervData->text(), QStringLiteral("Выделения очень тягучие"));
  EXPECT_EQ(w->stSimpData->text(), QStringLiteral("Шейка матки мягкая, мокрая, высоко, раскрыта"));
  saveArtifactOf(w, "dayhover_info");

  // A gap between cells: no day, and the note stays.
  MonthCanvas* jan = canvasOf(full);
  const QRect r = *jan->dayOutline(10);
  hoverAt(jan, QPoint(r.center().x(), r.top() - 1));
  EXPECT_EQ(w->stCurDay->text(), QStringLiteral("?"));
  EXPECT_EQ(w->stTemp->text(), QStringLiteral("Температура,ºC =  ?"));
  EXPECT_EQ(w->stCervData->text(), QStringLiteral("?"));
  EXPECT_EQ(w->stSimpData->text(), QStringLiteral("?"));
  EXPECT_EQ(w->taNote->toPlainText(), QStringLiteral("<b>жирный</b> <img src=\"/etc/x.png\"> & заметка"));

  hover(noteOnly);
  EXPECT_EQ(w->taNote->toPlainText(), QStringLiteral("только заметка"));
  EXPECT_EQ(w->stTemp->text(), QStringLiteral("Температура,ºC =  ?"));

  // A day without records empties the note.
  hover(bare);
  EXPECT_EQ(w->stCurDay->text(), QStringLiteral("11 января 2024 г."));
  EXPECT_TRUE(w->taNote->toPlainText().isEmpty());
  EXPECT_EQ(w->stTemp->text(), QStringLiteral("Температура,ºC =  ?"));
  EXPECT_EQ(w->stCervData->text(), QStringLiteral("?"));
  EXPECT_EQ(w->stSimpData->text(), QStringLiteral("?"));
}

TEST_F(DayHover, TheForecastFollowsThePointerOncePerDayOnlyWhenAskedTo) {
  addRecord("Cycle", day(2023, 12, 20), QStringLiteral("0"));
  addRecord("Cycle", day(2024, 1, 17), QStringLiteral("0"));
  open();
  const QString today = w->stCurDay1->text();
  ASSERT_EQ(today, QStringLiteral("15 января 2024 г."));

  // "Сегодня": the forecast labels are left alone.
  hover(day(2024, 1, 25));
  EXPECT_EQ(w->stCurDay1->text(), today);

  w->rbTodMouse[1]->click();
  hover(day(2024, 1, 25));
  EXPECT_EQ(w->stCurDay1->text(), QStringLiteral("25 января 2024 г."));
  EXPECT_EQ(w->stCycleDay->text(), QStringLiteral("9"));
  EXPECT_EQ(w->stNextCycle->text(), day(2024, 1, 17).addDays(gpAverCycle).shortDate());

  // Moving within the day works nothing out again.
  w->stCycleDay->setText(QStringLiteral("marker"));
  MonthCanvas* jan = canvasOf(day(2024, 1, 25));
  hoverAt(jan, jan->dayOutline(25)->center() + QPoint(2, 1));
  EXPECT_EQ(w->stCycleDay->text(), QStringLiteral("marker"));

  // A gap: every forecast label "?", the coloured ones in black.
  const QRect r = *jan->dayOutline(25);
  hoverAt(jan, QPoint(r.left(), r.center().y()));
  for (QLabel* l : {w->stCurDay1, w->stCycleDay, w->stNextCycle, w->stNextOvul, w->stVeroyat, w->stBirhDay, w->stGender})
    EXPECT_EQ(l->text(), QStringLiteral("?")) << qPrintable(l->objectName());
  EXPECT_EQ(w->stVeroyat->palette().color(QPalette::WindowText), QColor(Qt::black));
  EXPECT_EQ(w->stGender->palette().color(QPalette::WindowText), QColor(Qt::black));

  // Back on the same day: worked out again.
  hover(day(2024, 1, 25));
  EXPECT_EQ(w->stCycleDay->text(), QStringLiteral("9"));
  // A day before the first start has no cycle.
  hover(day(2023, 12, 5));
  EXPECT_EQ(w->stCurDay1->text(), QStringLiteral("5 декабря 2023 г."));
  EXPECT_EQ(w->stCycleDay->text(), QStringLiteral("?"));
}

TEST_F(DayHover, AForecastDateInTheYear10000FitsItsLabel) {
  // A start typed in late 9999 closes a cycle of eight thousand years; the next ovulation lies past it.
  addRecord("Cycle", day(2024, 1, 1), QStringLiteral("-10"));
  addRecord("Cycle", day(9999, 12, 25), QStringLiteral("-14"));
  open();
  ASSERT_EQ(w->stNextOvul->text(), QStringLiteral("08.01.10000"));
  const int advance = w->stNextOvul->fontMetrics().horizontalAdvance(w->stNextOvul->text());
  for (QLabel* l : {w->stCycleDay, w->stNextCycle, w->stNextOvul, w->stVeroyat, w->stBirhDay, w->stGender}) {
    SCOPED_TRACE(l->objectName().toStdString());
    EXPECT_GE(l->width(), advance);
    // One column, short of the captions, inside the page.
    EXPECT_EQ(l->x(), w->stNextOvul->x());
    EXPECT_GT(l->x(), w->stNextOvulText->geometry().right());
    EXPECT_TRUE(l->parentWidget()->rect().contains(l->geometry()));
  }
  w->tpLegend->setCurrentIndex(3);
  saveArtifactOf(w->tpLegend, "forecast_10000");
}

TEST_F(DayHover, WhileADialogIsOpenThePointerChangesNothing) {
  addRecord("Temp", day(2024, 1, 9), QStringLiteral("368"));
  open();
  hover(day(2024, 1, 8));
  MonthCanvas* jan = canvasOf(day(2024, 1, 8));
  const auto outline = jan->outline();
  ASSERT_TRUE(outline.has_value());
  gpQNoteOpen = true;
  hover(day(2024, 1, 9));
  EXPECT_EQ(gpCurDay, day(2024, 1, 8));
  EXPECT_EQ(jan->outline(), outline);
  EXPECT_EQ(w->stCurDay->text(), QStringLiteral("8 января 2024 г."));
  EXPECT_EQ(w->stTemp->text(), QStringLiteral("Температура,ºC =  ?"));
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(jan, &leave);
  EXPECT_EQ(jan->outline(), outline);
  gpQNoteOpen = false;
  hover(day(2024, 1, 9));
  EXPECT_EQ(w->stTemp->text(), QStringLiteral("Температура,ºC = 36.8"));
}

TEST_F(DayHover, AnotherDayCostsOneQueryAndNoMonthRepaintTheSameDayNone) {
  addRecord("Temp", day(2024, 1, 9), QStringLiteral("368"));
  open();
  waitResizeEnd();  // the window's own settings are stored by then
  w->rbTodMouse[1]->click();
  hover(day(2024, 1, 8));
  QCoreApplication::processEvents();
  MonthCanvas* jan = canvasOf(day(2024, 1, 8));
  MonthCanvas* feb = canvasOf(day(2024, 2, 8));
  const int janPaints = jan->monthPaints(), febPaints = feb->monthPaints();

  auto statementsOf = [](const std::function<void()>& moves) {
    const qint64 before = Database::statementCount();
    moves();
    QCoreApplication::processEvents();  // the outline's repaint included
    return Database::statementCount() - before;
  };
  EXPECT_EQ(statementsOf([&] { hover(day(2024, 1, 9)); }), 1);
  EXPECT_EQ(w->stTemp->text(), QStringLiteral("Температура,ºC = 36.8"));
  EXPECT_EQ(statementsOf([&] {
              for (int i = 0; i < 5; ++i) hoverAt(jan, jan->dayOutline(9)->center() + QPoint(i - 2, 1));
            }),
            0);
  // Onto the next month's canvas: the old canvas loses the outline, the new one gains it.
  EXPECT_EQ(statementsOf([&] {
              QEvent leave(QEvent::Leave);
              QCoreApplication::sendEvent(jan, &leave);
              hover(day(2024, 2, 8));
            }),
            1);
  EXPECT_EQ(jan->monthPaints(), janPaints);
  EXPECT_EQ(feb->monthPaints(), febPaints);
  // A change of the stored data is read at the next move, even on the same day.
  addRecord("Temp", day(2024, 2, 8), QStringLiteral("371"));
  EXPECT_EQ(statementsOf([&] { hoverAt(feb, feb->dayOutline(8)->center() + QPoint(1, 0)); }), 1);
  EXPECT_EQ(w->stTemp->text(), QStringLiteral("Температура,ºC = 37.1"));
}

TEST_F(DayHover, TheOutlineOnTheScreenRunsAroundTheDayAndLeavesNoTrace) {
  open();
  MonthCanvas* jan = canvasOf(day(2024, 1, 15));
  const QRect r = *jan->dayOutline(15);
  auto screen = [&] {
    QCoreApplication::processEvents();
    // What the window shows, repaints of parts of the canvas included.
    const QPoint at = jan->mapTo(jan->window(), QPoint(0, 0));
    return jan->window()->windowHandle()->screen()->grabWindow(jan->window()->winId(), at.x(), at.y(),
                                                               jan->width(), jan->height()).toImage();
  };
  // The pointer on the grid but on no day: the frames in their colours for a pointer inside.
  const QPoint header(r.center().x(), 5);
  hoverAt(jan, header);
  const QImage before = screen();
  ASSERT_EQ(before.size(), jan->size());
  const QRgb act = gpMonRectColAct.toQColor().rgb();

  hover(day(2024, 1, 15));
  const QImage on = screen();
  EXPECT_EQ(on.pixel(r.topLeft()), act);
  EXPECT_EQ(on.pixel(r.bottomRight()), act);
  EXPECT_EQ(on.pixel(r.left(), r.center().y()), act);
  // The ring only: the day's own pixels just inside it are those of the month as painted.
  EXPECT_EQ(on.pixel(r.topLeft() + QPoint(1, 1)), before.pixel(r.topLeft() + QPoint(1, 1)));
  EXPECT_EQ(on.pixel(r.center()), before.pixel(r.center()));
  EXPECT_EQ(on.pixel(r.topLeft() - QPoint(1, 1)), before.pixel(r.topLeft() - QPoint(1, 1)));

  hover(day(2024, 1, 16));
  const QImage moved = screen();
  for (const QPoint p : {r.topLeft(), r.bottomRight(), QPoint(r.left(), r.center().y())})
    EXPECT_EQ(moved.pixel(p), before.pixel(p));
  EXPECT_EQ(moved.pixel(jan->dayOutline(16)->topLeft()), act);

  hoverAt(jan, header);
  EXPECT_EQ(screen(), before);
}

}  // namespace
