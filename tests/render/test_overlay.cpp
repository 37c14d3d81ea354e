// The forecast overlay's two walks on tables of cycles: projected starts, ovulation ovals,
// days of high and low chance and the sex pictograms, read back from painted months.

#include <QRegularExpression>
#include <map>

#include "core/properties.h"
#include "render/renderfixture.h"

namespace {

enum class Fill { None, Next, Ovul, High, Low, Start };

struct Mark {
  Fill fill = Fill::None;
  char sex = 0;  // 'b', 'g' or 0
  bool operator==(const Mark&) const = default;
  friend void PrintTo(const Mark& m, std::ostream* os) { *os << int(m.fill) << (m.sex ? m.sex : ' '); }
};
using Marks = std::map<int, Mark>;

// "7-8 L, 15 O, 29 N" and "7-14 g, 15-20 b" into marks by day of the month.
Marks expect(const QString& fills, const QString& sexes = QString()) {
  Marks m;
  static const QRegularExpression item(QStringLiteral("(\\d+)(?:-(\\d+))?\\s+(\\w)"));
  auto parse = [&](const QString& text, bool sex) {
    for (auto it = item.globalMatch(text); it.hasNext();) {
      const auto x = it.next();
      const int from = x.captured(1).toInt(), to = x.captured(2).isEmpty() ? from : x.captured(2).toInt();
      const QChar c = x.captured(3)[0];
      for (int d = from; d <= to; ++d) {
        if (sex) {
          m[d].sex = char(c.unicode());
        } else {
          m[d].fill = c == 'N' ? Fill::Next : c == 'O' ? Fill::Ovul : c == 'H' ? Fill::High : c == 'L' ? Fill::Low : Fill::Start;
        }
      }
    }
  };
  parse(fills, false);
  parse(sexes, true);
  return m;
}

std::string describe(const Marks& m) {
  std::string s;
  for (const auto& [d, k] : m) {
    static const char* names[] = {"-", "N", "O", "H", "L", "S"};
    s += std::to_string(d) + names[int(k.fill)] + (k.sex ? std::string(1, k.sex) : std::string()) + " ";
  }
  return s;
}

}  // namespace

class Overlay : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    useProbeColours();
    view.setAll(true);
    view.set(LegendBox::Today, false);
  }

  // Paints the month at grid position 1 and reads the mark of every day back.
  Marks paintAndRead(int year, int month, const char* artifact = nullptr) {
    gpMonHNum = 3;
    gpMonVNum = 3;
    gpFirstMon = VDate::fromFields(year, month, 1);
    const QImage img = paintMonth(1, 376, 362);
    if (artifact) saveArtifact(img, QString::fromLatin1(artifact));
    const Cells c = cellsFor(376, 362);
    Marks out;
    const QDate first(year, month, 1);
    for (QDate d = first; d.month() == month; d = d.addDays(1)) {
      const QRect cell = c.dayCell(d);
      const QRect box = cell.adjusted(2, 2, -2, -2);
      const unsigned probe = pixelRgb(img, box.center().x(), box.top() + 3);
      Mark k;
      if (probe == gpColMesNext.rgb) k.fill = Fill::Next;
      else if (probe == gpColOvul.rgb) k.fill = Fill::Ovul;
      else if (probe == gpColHighVer.rgb) k.fill = Fill::High;
      else if (probe == gpColLowVer.rgb) k.fill = Fill::Low;
      else if (probe == gpColMesBeg.rgb) k.fill = Fill::Start;
      // The oval leaves the box's corners free; a full cell does not.
      if (k.fill == Fill::Ovul) {
        EXPECT_NE(pixelRgb(img, box.left() + 1, box.bottom() - 1), gpColOvul.rgb);
      }
      const bool boy = countColour(img, cell, gpColBoy.rgb) > 0;
      const bool girl = countColour(img, cell, gpColGirl.rgb) > 0;
      EXPECT_FALSE(boy && girl) << d.day();
      if (boy) k.sex = 'b';
      if (girl) k.sex = 'g';
      if (k.fill != Fill::None || k.sex) out[d.day()] = k;
    }
    return out;
  }
};

TEST_F(Overlay, ProjectedCyclesAfterTheLastStart) {
  view.set(LegendBox::Boy, false);
  view.set(LegendBox::Girl, false);
  struct Case {
    const char* name;
    QVector<VDate> starts;
    QVector<int> ovul;
    int averCycle, averOvul;
    int year, month;
    const char* marks;
  } cases[] = {
      // Last start 20 March: projected starts 17 April, 15 May, 12 June.
      {"may", {dayOf("2012-03-20")}, {0}, 28, 14, 2012, 5,
       "1 O, 2-4 H, 5-6 L, 15 N, 21-22 L, 23-28 H, 29 O, 30-31 H"},
      // The open cycle of one start, then a projected start 28 days later.
      {"open", {dayOf("2012-03-01")}, {0}, 28, 14, 2012, 3, "7-8 L, 9-14 H, 15 O, 16-18 H, 19-20 L, 29 N"},
      // Years later: only the marks that fall in the month (projected starts 23 April and
      // 21 May 2015, 41 and 42 cycles after the start).
      {"later", {dayOf("2012-03-01")}, {0}, 28, 14, 2015, 5, "1-6 H, 7 O, 8-10 H, 11-12 L, 21 N, 27-28 L, 29-31 H"},
      // An average ovulation day not before the cycle's end: 14 days after each start.
      {"late ovulation", {dayOf("2012-03-01")}, {0}, 28, 30, 2012, 4, "4-5 L, 6-11 H, 12 O, 13-15 H, 16-17 L, 26 N"},
      // A month before the first start shows nothing.
      {"before", {dayOf("2012-03-01")}, {0}, 28, 14, 2012, 1, ""},
      // Cycles of one day: every day after the last start a projected start, and no oval.
      {"one day", {dayOf("2012-03-01")}, {0}, 1, 0, 2012, 3, "2-31 N"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    setCycles(k.starts, k.ovul, k.averCycle, k.averOvul);
    const Marks got = paintAndRead(k.year, k.month, (std::string("overlay_") + k.name + ".png").c_str());
    EXPECT_EQ(got, expect(QString::fromLatin1(k.marks))) << describe(got);
  }
}

TEST_F(Overlay, RecordedCycles) {
  view.set(LegendBox::Boy, false);
  view.set(LegendBox::Girl, false);
  struct Case {
    const char* name;
    QVector<VDate> starts;
    QVector<int> ovul;
    int averCycle, averOvul;
    int year, month;
    const char* marks;
  } cases[] = {
      // A 25-day cycle whose stored day 30 is past its end: the oval 11 days after its start.
      {"stored past the end", {dayOf("2012-03-01"), dayOf("2012-03-26")}, {30, 0}, 25, 14, 2012, 3,
       "4-5 L, 6-11 H, 12 O, 13-15 H, 16-17 L"},
      // The next start 5 days after the ovulation: three high days, one low, none on the start.
      {"short after", {dayOf("2012-03-01"), dayOf("2012-03-20")}, {14, 0}, 28, 14, 2012, 3,
       "7-8 L, 9-14 H, 15 O, 16-18 H, 19 L, 26-27 L, 28-31 H"},
      // The open cycle keeps a stored day before its end, and takes the fallback for one after it.
      {"open stored", {dayOf("2012-03-01")}, {12}, 28, 28, 2012, 3, "5-6 L, 7-12 H, 13 O, 14-16 H, 17-18 L, 29 N"},
      {"open past", {dayOf("2012-03-01")}, {30}, 28, 14, 2012, 3, "7-8 L, 9-14 H, 15 O, 16-18 H, 19-20 L, 29 N"},
      // A cycle crossing the year's end, on both months.
      {"december", {dayOf("2011-12-20")}, {0}, 28, 14, 2011, 12, "26-27 L, 28-31 H"},
      {"january", {dayOf("2011-12-20")}, {0}, 28, 14, 2012, 1, "1-2 H, 3 O, 4-6 H, 7-8 L, 17 N, 23-24 L, 25-30 H, 31 O"},
      // Among older and later cycles, the one from 26 February (stored day 16) marks March; the
      // next one's window begins in April.
      {"history", {dayOf("2011-01-01"), dayOf("2011-01-29"), dayOf("2011-02-26"), dayOf("2011-03-26"),
                   dayOf("2011-04-23")}, {0, 0, 16, 0, 0}, 28, 14, 2011, 3,
       "6-7 L, 8-13 H, 14 O, 15-17 H, 18-19 L"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    setCycles(k.starts, k.ovul, k.averCycle, k.averOvul);
    const Marks got = paintAndRead(k.year, k.month, (std::string("overlay_") + k.name + ".png").c_str());
    EXPECT_EQ(got, expect(QString::fromLatin1(k.marks))) << describe(got);
  }
}

TEST_F(Overlay, NothingWithoutAnAverageCycle) {
  setCycles({dayOf("2012-03-01")}, {0}, 0, 0);
  EXPECT_TRUE(paintAndRead(2012, 3).empty());
  setCycles({}, {}, 0, 0);
  EXPECT_TRUE(paintAndRead(2012, 3).empty());
}

TEST_F(Overlay, SexPictogramsOnEveryWindowDay) {
  setCycles({dayOf("2012-03-01")}, {0}, 28, 14);
  // Fewer than five intimacy days: girls before the ovulation date, boys from it on.
  addRecord(QStringLiteral("Sex"), QStringLiteral("2012-02-20"));
  Marks got = paintAndRead(2012, 3, "overlay_sex.png");
  EXPECT_EQ(got, expect(QStringLiteral("7-8 L, 9-14 H, 15 O, 16-18 H, 19-20 L, 29 N"), QStringLiteral("7-14 g, 15-20 b")))
      << describe(got);

  // Five or six of them move the boundary one day back.
  for (const char* d : {"2012-02-16", "2012-03-02", "2012-03-10", "2012-03-15"}) addRecord(QStringLiteral("Sex"), d);
  got = paintAndRead(2012, 3);
  EXPECT_EQ(got, expect(QStringLiteral("7-8 L, 9-14 H, 15 O, 16-18 H, 19-20 L, 29 N"), QStringLiteral("7-13 g, 14-20 b")))
      << describe(got);

  // The colour entries hidden: the pictograms stay, on cells without a colour.
  for (LegendBox b : {LegendBox::MesNext, LegendBox::Ovul, LegendBox::HighVer, LegendBox::LowVer}) view.set(b, false);
  got = paintAndRead(2012, 3);
  EXPECT_EQ(got, expect(QString(), QStringLiteral("7-13 g, 14-20 b"))) << describe(got);

  // Only the girl entry shown: no boy pictograms.
  view.set(LegendBox::Boy, false);
  got = paintAndRead(2012, 3);
  EXPECT_EQ(got, expect(QString(), QStringLiteral("7-13 g"))) << describe(got);
}

TEST_F(Overlay, ACycleStartCoversTheOvalOnIt) {
  // A one-day cycle puts its oval on the next start.
  setCycles({dayOf("2012-03-10"), dayOf("2012-03-11")}, {0, 0}, 28, 14);
  addRecord(QStringLiteral("Cycle"), QStringLiteral("2012-03-10"));
  addRecord(QStringLiteral("Cycle"), QStringLiteral("2012-03-11"));
  view.set(LegendBox::Boy, false);
  view.set(LegendBox::Girl, false);
  view.set(LegendBox::MesBeg, false);
  Marks got = paintAndRead(2012, 3);
  EXPECT_EQ(got[11].fill, Fill::Ovul) << describe(got);
  EXPECT_EQ(got.count(10), 0u) << describe(got);
  view.set(LegendBox::MesBeg, true);
  got = paintAndRead(2012, 3);
  EXPECT_EQ(got[11].fill, Fill::Start) << describe(got);
  EXPECT_EQ(got[10].fill, Fill::Start) << describe(got);
}
