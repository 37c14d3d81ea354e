// Pictures of the record windows holding data, for a look: build/artifacts/records_*.png.
// Run under Xvfb with QT_QPA_PLATFORM=xcb, it also takes pictures of the whole screen.
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>

#include "ui/main/tablets.h"
#include "ui/records/medication.h"
#include "ui/records/notes.h"
#include "ui/records/observations.h"
#include "ui/records/recordsfixture.h"

namespace {

using Look = RecordsTest;

void save(QWidget* w, const char* name) {
  // Runs the event loop for a moment so that layout and painting settle before the picture is
  // taken.
  QTest::qWait(50);
  const QString base = artifactDir() + QStringLiteral("/records_") + QString::fromLatin1(name);
  EXPECT_TRUE(w->grab().toImage().save(base + QStringLiteral(".png")));
  // grab() paints only the widget itself. The screen picture also catches what lies around it,
  // such as a window frame or an open list, and whether it was saved is not checked.
  if (QGuiApplication::platformName() == QLatin1String("xcb"))
    QGuiApplication::primaryScreen()->grabWindow(0).save(base + QStringLiteral("_screen.png"));
}

// Every character of the window's texts has a glyph in the font it is drawn with.
void expectGlyphs(RecordWindow* w) {
  // Covers the title, the two captions, the OK button and, from the loop below, the column
  // headings.
  QStringList texts{w->windowTitle(), w->stList->text(), w->stDo->text(), w->pbOK->text()};
  for (int c = 0; c < w->records()->columnCount(); ++c)
    texts << w->records()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
  // One font, the window's own, stands for all the texts, so a label given another font would not
  // really be tested here.
  const QFontMetrics fm(w->font());
  for (const QString& t : texts)
    for (const QChar ch : t)
      if (!ch.isSpace()) {
        // An EXPECT lets the loop go on, so one run reports each missing character together with
        // the text it occurs in.
        EXPECT_TRUE(fm.inFont(ch)) << QString(ch).toStdString() << " of " << t.toStdString();
      }
}

TEST_F(Look, PicturesOfTheFourWindows) {
  const int temps[] = {363, 364, 362, 366, 368, 371, 372, 370, 369, 371, 373};
  // Tenths of a degree on days 1 to 11, so 363 is listed as 36.3.
  for (int i = 0; i < 11; ++i) store(RecordKind::Temp, sqlDay(1 + i), QString::number(temps[i]));
  // The formula runs from heavy to light: days 1 to 5 get 5, 4, 3, 2 and 1, so the picture shows
  // every pip pattern.
  for (int d = 1; d <= 5; ++d) store(RecordKind::Mens, sqlDay(d), QString::number(d <= 2 ? 4 + (d == 1) : 5 - d + 1));
  for (int d : {3, 8, 11, 12, 14}) store(RecordKind::Sex, sqlDay(d, 12, 2023), QString());
  // The starts lie 28, 29, 28 and 29 days apart.
  for (const char* date : {"2023-09-04", "2023-10-02", "2023-10-31", "2023-11-28", "2023-12-27"})
    store(RecordKind::Cycle, QString::fromLatin1(date) + QStringLiteral(" 00:00:00"), QStringLiteral("0"));

  wTemp* t = open<wTemp>();
  expectGlyphs(t);
  t->list->selectOnly(3);
  save(t, "temp");
  click(t->bbAdd);
  type(t, QStringLiteral("36.7"));
  save(t, "temp_editing");
  // Esc drops the new row, so the typed 36.7 is never stored and OK closes a window with no open
  // cell.
  key(t, Qt::Key_Escape);
  click(t->pbOK);
  flushDeletes();

  wMens* m = open<wMens>();
  expectGlyphs(m);
  m->list->selectOnly(1);
  save(m, "mens");
  click(m->pbOK);
  flushDeletes();

  wSex* s = open<wSex>();
  expectGlyphs(s);
  s->list->selectOnly(2);
  save(s, "sex");
  click(s->pbOK);
  flushDeletes();

  wCycle* c = open<wCycle>();
  expectGlyphs(c);
  c->list->selectOnly(4);
  save(c, "cycle");
  click(c->pbOK);
  flushDeletes();
}

TEST_F(Look, PicturesOfTheObservationNotesAndMedicationWindows) {
  const char* mucus[] = {"0", "0", "1", "1", "2", "2", "1", "0", "0", "0"};
  for (int i = 0; i < 10; ++i) store(RecordKind::Cervik, sqlDay(1 + i), QString::fromLatin1(mucus[i]));
  const char* cervix[] = {"0;0;0;1", "0;1;0;1", "1;1;1;2", "1;2;2;3", "1;2;2;3", "1;1;1;2", "0;0;0;1", "0;0;0;1"};
  // These begin on the 3rd and end on the 10th. Each value is four numbers joined by semicolons.
  for (int i = 0; i < 8; ++i) store(RecordKind::Simpto, sqlDay(3 + i), QString::fromLatin1(cervix[i]));
  // The line feed belongs to the note's text, so the picture shows a note of two lines.
  store(RecordKind::Note, sqlDay(2), QStringLiteral("Болит голова с утра.\nВечером лучше."));
  store(RecordKind::Note, sqlDay(7), QStringLiteral("Начала пить витамины."));
  store(RecordKind::Note, sqlDay(12), QStringLiteral("Приём у врача в 15:00, взять результаты анализов."));
  // In a medication value the line feed parts the name from how to take it. The first two entries
  // share a day but not a moment.
  store(RecordKind::Lekar, QStringLiteral("2024-01-03 08:15:00"), QStringLiteral("Витаминки\nПо одной таблетке три раза в день"));
  store(RecordKind::Lekar, QStringLiteral("2024-01-03 08:16:30"), QStringLiteral("Фолиевая кислота\nОдна таблетка утром"));
  store(RecordKind::Lekar, QStringLiteral("2024-01-10 21:00:00"), QStringLiteral("Магний B6\nДве таблетки вечером после еды"));

  wCervik* c = open<wCervik>();
  expectGlyphs(c);
  c->list->selectOnly(4);
  save(c, "cervik");
  click(c->bbRen);
  // Taken between the click on the edit button and any choice, and OK then closes the window with
  // the choice still pending.
  save(c, "cervik_choosing");
  click(c->pbOK);
  flushDeletes();

  wSimpto* s = open<wSimpto>();
  expectGlyphs(s);
  s->list->selectOnly(3);
  save(s, "simpto");
  click(s->pbOK);
  flushDeletes();

  wNotes* n = open<wNotes>();
  // The notes window is not a RecordWindow and has a list of its own, so clickCell() cannot serve
  // it and the click is aimed by hand in the same way.
  QTest::mouseClick(n->lbNoteDates->viewport(), Qt::LeftButton, Qt::NoModifier,
                    n->lbNoteDates->visualRect(n->records()->index(0, 0)).center());
  save(n, "notes");
  click(n->bbEdit);
  typeInto(n->taNote, QStringLiteral(" Выпила таблетку."));
  save(n, "notes_writing");
  // Set before OK is clicked, because a question about the text being written would be asked
  // during that click and needs its answer ready.
  fake().defaultAsk = true;
  click(n->pbOK);
  flushDeletes();

  wLekar* l = open<wLekar>();
  expectGlyphs(l);
  l->list->selectOnly(1);
  save(l, "lekar");
  click(l->pbOK);
  flushDeletes();

  // The time is put on the fixed today and the shown flag is cleared before the action runs, so
  // that neither is left to chance from earlier state.
  gpTabTime = VDate::fromFields(2024, 1, 15, 9, 0);
  gpTabsShown = false;
  tTablets_Action();
  QCoreApplication::processEvents();
  // The action opens this window by itself and returns nothing, so it has to be looked up. The
  // ASSERT stops the test before a missing window is used.
  wTablets* t = existing<wTablets>();
  ASSERT_NE(t, nullptr);
  save(t, "tablets");
  QTest::mouseClick(t->pbOK, Qt::LeftButton);
  flushDeletes();
}

}  // namespace
