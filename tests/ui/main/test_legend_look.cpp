// How the legend looks: the pictograms' pixels, the rows' places, the reset buttons at the
// bottom of their pages, and pictures of both pages for a look.
#include "ui/main/legendfixture.h"

#include <QPainter>
#include <QPushButton>

namespace {

// What a probed pixel should show: the entry's own colour, the page behind the swatch, or a fixed
// colour. Black and NearBlack differ by one step in each channel and are kept apart because the
// comparison is exact.
enum class Px { Entry, Page, Black, NearBlack, Red };

}  // namespace

TEST_F(LegendTest, ThePictogramsPaintTheirShapesOverThePage) {
  struct Probe {
    const char* key;
    // Counted from the swatch's top left corner, within its 20 by 20 pixels.
    int x, y;
    Px expected;
  } probes[] = {
      {"Today", 8, 17, Px::Entry},      {"Today", 15, 3, Px::Page},   {"Today", 2, 17, Px::Page},
      {"Today", 0, 6, Px::Black},       {"Ovul", 10, 10, Px::Entry},  {"Ovul", 0, 0, Px::Page},
      {"Ovul", 19, 19, Px::Page},       {"Menstr", 8, 10, Px::Entry}, {"Menstr", 14, 10, Px::Page},
      {"Menstr", 4, 10, Px::Black},     {"Menstr", 13, 10, Px::Black}, // one pixel left of centre
      {"Bazal", 9, 15, Px::Red},        {"Bazal", 8, 7, Px::Red},     {"Bazal", 8, 3, Px::NearBlack},
      {"Bazal", 6, 8, Px::Entry},       {"Bazal", 4, 10, Px::NearBlack}, {"Bazal", 16, 10, Px::Page},
      {"Note", 10, 7, Px::Entry},       {"Note", 10, 5, Px::NearBlack}, {"Note", 10, 15, Px::NearBlack},
      {"Note", 2, 5, Px::Entry},        {"Note", 0, 10, Px::NearBlack}, {"Note", 19, 19, Px::NearBlack},
      {"Boy", 10, 5, Px::Entry},        {"Boy", 10, 13, Px::Entry},   {"Boy", 2, 18, Px::Page},
      {"Girl", 10, 5, Px::Entry},       {"Girl", 10, 17, Px::Entry},  {"Girl", 2, 12, Px::Page},
      {"Sex", 10, 10, Px::Entry},       {"Sex", 3, 10, Px::Page},     {"Sex", 10, 0, Px::Page},
      {"Simpto", 10, 10, Px::Page},     {"Simpto", 2, 10, Px::Page},  {"Simpto", 1, 10, Px::NearBlack},
      {"Simpto", 3, 10, Px::Entry},     {"Simpto", 5, 10, Px::Entry}, {"Simpto", 6, 10, Px::Page},
      {"Cervik", 9, 15, Px::Entry},     {"Cervik", 9, 5, Px::Entry},  {"Cervik", 2, 15, Px::Page},
      {"Cervik", 6, 15, Px::NearBlack}, {"Cervik", 4, 5, Px::NearBlack},
  };
  // Colours far from the page's grey and from each other.
  for (const LegendEntry& e : legendEntries()) *e.colour = Color(0x2080C0);
  // Each page is grabbed once, after the colours are set, and all of its probes are read from that
  // one picture.
  for (int tab : {0, 1}) {
    const QImage img = grabTab(tab);
    for (const Probe& p : probes) {
      QWidget* sw = panel->swatch(QLatin1String(p.key));
      // A swatch of the other page is not in this picture; its probes are taken in the other pass.
      if (sw->parentWidget() != tabs->widget(tab)) continue;
      SCOPED_TRACE(std::string(p.key) + " " + std::to_string(p.x) + "," + std::to_string(p.y));
      const QPoint at = sw->mapTo(tabs.get(), QPoint(p.x, p.y));
      // The page as it shows left of the swatch, on the same line.
      const QColor page = img.pixelColor(sw->mapTo(tabs.get(), QPoint(-2, p.y)));
      // The page's colour depends on the widget style, so it is measured beside the swatch and not
      // written down as a number.
      QColor want;
      switch (p.expected) {
        case Px::Entry: want = QColor(0x20, 0x80, 0xC0); break;
        case Px::Page: want = page; break;
        case Px::Black: want = QColor(0, 0, 0); break;
        case Px::NearBlack: want = QColor(1, 1, 1); break;
        case Px::Red: want = QColor(255, 0, 0); break;
      }
      // Comparing names, such as #2080c0, looks at red, green and blue and makes a failure easy to
      // read.
      EXPECT_EQ(img.pixelColor(at).name(), want.name());
    }
  }
}

TEST_F(LegendTest, TheRowsStandAtTheirPlacesWithTheirCaptionsWhole) {
  const QStringList days = {"Today", "MesBeg", "MesNext", "Ovul", "HighVer", "LowVer"};
  const QStringList signs = {"Menstr", "Bazal", "Cervik", "Simpto", "Note", "Boy", "Girl", "Sex"};
  // The loop goes over pointers so that the address tells which list is in hand, and with it which
  // page.
  for (const QStringList* keys : {&days, &signs}) {
    // The local lists hide the fixture's pages of the same names, hence the explicit this.
    QWidget* page = keys == &days ? this->days : this->signs;
    // The index is also the row number, so the order of the names in the lists above is the order
    // from top to bottom.
    for (int i = 0; i < keys->size(); ++i) {
      const QString key = keys->at(i);
      SCOPED_TRACE(key.toStdString());
      const LegendEntry* e = legendEntry(key);
      QCheckBox* box = panel->checkBox(key);
      QWidget* sw = panel->swatch(key);
      EXPECT_EQ(box->objectName(), QStringLiteral("cm") + key);
      // The prefix follows the kind of swatch, which gives names such as cOvul for a canvas and
      // rColMesBeg for a rectangle.
      EXPECT_EQ(sw->objectName(), (e->swatch == SwatchKind::Canvas ? QStringLiteral("c") : QStringLiteral("rCol")) + key);
      EXPECT_EQ(box->parentWidget(), page);
      EXPECT_EQ(sw->parentWidget(), page);
      EXPECT_EQ(box->text(), QString::fromUtf8(e->caption));
      // Ovul is row 3, so its swatch lies 3 * 23 = 69 pixels below that of Today.
      EXPECT_EQ(sw->geometry(), QRect(LegendPanel::designPosition(i, false), QSize(20, 20)));
      EXPECT_EQ(box->geometry(), QRect(LegendPanel::designPosition(i, true), QSize(167, 20)));
      // The size hint depends on the font in use, so this fails where a caption needs more than
      // the fixed 167 pixels.
      EXPECT_LE(box->sizeHint().width(), box->width());  // the caption is not cut
      EXPECT_EQ(sw->toolTip(), QStringLiteral("Кликните для изменения"));
      EXPECT_EQ(sw->focusPolicy(), Qt::NoFocus);
    }
  }
  // 23 pixels from row to row, the swatch 24 pixels left of its box, as designed.
  EXPECT_EQ(LegendPanel::designPosition(1, false) - LegendPanel::designPosition(0, false), QPoint(0, 23));
  // With a swatch 20 pixels wide, this leaves a gap of 4 pixels before the box.
  EXPECT_EQ(LegendPanel::designPosition(0, true) - LegendPanel::designPosition(0, false), QPoint(24, 0));
  EXPECT_EQ(panel->pbReset->text(), QStringLiteral("Сбросить"));
  EXPECT_EQ(panel->pbReset1->text(), QStringLiteral("Сбросить"));
  EXPECT_EQ(panel->pbReset->objectName(), QStringLiteral("pbReset"));
  EXPECT_EQ(panel->pbReset1->objectName(), QStringLiteral("pbReset1"));
  EXPECT_EQ(panel->pbReset->size(), QSize(80, 22));
}

TEST_F(LegendTest, TheResetButtonsFollowTheBottomOfTheirPages) {
  // The design height, then the tab panel of the smallest window, then a tall one.
  for (int height : {340, 240, 600}) {
    SCOPED_TRACE(height);
    tabs->resize(206, height);
    for (int tab : {0, 1}) {
      // The page is brought up through a grab before its geometry is read; the picture itself is
      // not needed.
      grabTab(tab);
      QWidget* page = tabs->widget(tab);
      QPushButton* b = tab == 0 ? panel->pbReset : panel->pbReset1;
      // QRect's bottom is y + height - 1. On a page 210 pixels high, a button of 22 pixels starts
      // at 188 and its bottom is 209, the last line of the page.
      EXPECT_EQ(b->geometry().bottom(), page->height() - 1);
      // The left edge stays at 61 at every height; the buttons move in the vertical direction
      // alone.
      EXPECT_EQ(b->x(), 646 - 585);
      // Below the last row, even at the smallest height.
      QWidget* last = panel->checkBox(tab == 0 ? QStringLiteral("LowVer") : QStringLiteral("Sex"));
      // Both rectangles are in the page's coordinates, so they can be compared directly; an equal
      // value would already mean an overlap.
      EXPECT_GT(b->y(), last->geometry().bottom());
    }
  }
}

TEST_F(LegendTest, PicturesOfBothPages) {
  gpColToday = Color(0xFF8000);
  const QString dir = artifactDir();
  for (int tab : {0, 1}) {
    const QImage img = grabTab(tab);
    // Stops before an empty picture is written for this page.
    ASSERT_FALSE(img.isNull());
    const QString name = dir + (tab == 0 ? QStringLiteral("/legend_days.png") : QStringLiteral("/legend_signs.png"));
    EXPECT_TRUE(img.save(name));
    // Fast scaling repeats pixels without blending, so each one becomes a sharp block of 3 by 3.
    // The larger picture of legend_days.png is saved as legend_days_x3.png.
    EXPECT_TRUE(img.scaled(img.size() * 3, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                    .save(QString(name).replace(QStringLiteral(".png"), QStringLiteral("_x3.png"))));
  }
}

TEST_F(LegendTest, APanelBuiltOnShownPagesAnchorsItsButtonsAtOnceAndNeedsNoHooks) {
  QTabWidget t;
  t.resize(206, 300);
  // Adding a page to the tab widget hands over its ownership, so neither page is deleted here.
  auto* a = new QWidget;
  auto* b = new QWidget;
  t.addTab(a, QStringLiteral("Дни"));
  t.addTab(b, QStringLiteral("Знаки"));
  // The pages get their final size before the panel exists. No later resize can be relied on to
  // place the buttons, so the constructor has to do it.
  t.show();
  QApplication::processEvents();
  // Declared after the tab widget, so it is destroyed first, while its pages still exist.
  LegendPanel p(a, b, LegendHooks{});
  EXPECT_EQ(p.pbReset->geometry().bottom(), a->height() - 1);
  click(p.cmOvul);  // no calendar to store for, no grid to redraw
  fake.colorAnswers = {Color(0x123456)};
  press(p.cSex);
  // The box and the colour in memory change even without hooks; the stored flag and colour below
  // must stay as they were.
  EXPECT_FALSE(p.cmOvul->isChecked());
  EXPECT_EQ(gpColSex, Color(0x123456));
  EXPECT_EQ(check(QStringLiteral("Ovul")).toInt(), 1);
  EXPECT_EQ(colour(QStringLiteral("Sex")), QStringLiteral("&h0080FF"));
}
