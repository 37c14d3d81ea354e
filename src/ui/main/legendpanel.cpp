#include "ui/main/legendpanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QPushButton>
#include <QWidget>

#include "core/properties.h"
#include "platform/services.h"
#include "platform/textforms.h"
#include "store/dbinit.h"
#include "store/legend.h"
#include "ui/main/legendswatch.h"

namespace {

// The window is designed at 800 x 550 with the tab panel at (583, 196), 206 x 340; the
// controls' places are given in window coordinates. A Qt tab page starts 2 pixels in and
// 30 pixels down from its tab panel (below the tab bar), 202 x 308 at the design size.
constexpr int kPageLeft = 583 + 2;
constexpr int kPageTop = 196 + 30;
constexpr int kPageBottom = kPageTop + 308;

constexpr int kFirstRowTop = 229;
constexpr int kRowStep = 23;
constexpr int kSwatchLeft = 589;
constexpr int kBoxLeft = 613;
constexpr int kBoxWidth = 167;
constexpr int kBoxHeight = 20;
constexpr int kResetLeft = 646;
constexpr int kResetTop = 512;
constexpr int kResetWidth = 80;
constexpr int kResetHeight = 22;
// The reset buttons keep their distance to the bottom of the page.
constexpr int kResetBottomGap = kPageBottom - (kResetTop + kResetHeight);

// Captions at text size 11, taken as pixels: the design's points are those of a 72-dpi
// screen, and the longest caption then fits its 167-pixel box.
constexpr int kCaptionPixelSize = 11;

const QStringList kDaysRows = {"Today", "MesBeg", "MesNext", "Ovul", "HighVer", "LowVer"};
const QStringList kSignsRows = {"Menstr", "Bazal", "Cervik", "Simpto", "Note", "Boy", "Girl", "Sex"};

// The reset of each tab puts the swatches back in one order and stores the rows in another.
const QStringList kDaysResetApply = kDaysRows;
const QStringList kDaysResetStore = kDaysRows;
const QStringList kSignsResetApply = {"Menstr", "Note", "Boy", "Girl", "Bazal", "Sex", "Cervik", "Simpto"};
const QStringList kSignsResetStore = {"Menstr", "Bazal", "Note", "Boy", "Girl", "Sex", "Cervik", "Simpto"};

}  // namespace

QPoint LegendPanel::designPosition(int row, bool checkBox) {
  return QPoint((checkBox ? kBoxLeft : kSwatchLeft) - kPageLeft, kFirstRowTop + kRowStep * row - kPageTop);
}

LegendPanel::LegendPanel(QWidget* daysPage, QWidget* signsPage, LegendHooks hooks, QObject* parent)
    : QObject(parent), hooks_(std::move(hooks)), daysPage_(daysPage), signsPage_(signsPage) {
  buildPage(daysPage, kDaysRows);
  pbReset = daysPage->findChild<QPushButton*>(QStringLiteral("pbReset"), Qt::FindDirectChildrenOnly);
  buildPage(signsPage, kSignsRows);
  pbReset1 = signsPage->findChild<QPushButton*>(QStringLiteral("pbReset1"), Qt::FindDirectChildrenOnly);

  auto box = [this](const char* k) { return checkBox(QLatin1String(k)); };
  auto can = [this](const char* k) { return canvas(QLatin1String(k)); };
  auto rec = [this](const char* k) { return rectSwatch(QLatin1String(k)); };
  cmToday = box("Today"), cmMesBeg = box("MesBeg"), cmMesNext = box("MesNext"), cmOvul = box("Ovul");
  cmHighVer = box("HighVer"), cmLowVer = box("LowVer");
  cToday = can("Today"), cOvul = can("Ovul");
  rColMesBeg = rec("MesBeg"), rColMesNext = rec("MesNext"), rColHighVer = rec("HighVer"), rColLowVer = rec("LowVer");
  cmMenstr = box("Menstr"), cmBazal = box("Bazal"), cmCervik = box("Cervik"), cmSimpto = box("Simpto");
  cmNote = box("Note"), cmBoy = box("Boy"), cmGirl = box("Girl"), cmSex = box("Sex");
  cMenstr = can("Menstr"), cBazal = can("Bazal"), cCervik = can("Cervik"), cSimpto = can("Simpto");
  cNote = can("Note"), cBoy = can("Boy"), cGirl = can("Girl"), cSex = can("Sex");

  connect(pbReset, &QPushButton::clicked, this, [this] { resetColours(kDaysResetApply, kDaysResetStore); });
  connect(pbReset1, &QPushButton::clicked, this, [this] { resetColours(kSignsResetApply, kSignsResetStore); });
}

void LegendPanel::buildPage(QWidget* page, const QStringList& keys) {
  for (int i = 0; i < keys.size(); ++i) {
    const LegendEntry* e = legendEntry(keys[i]);
    Row r;
    r.entry = e;
    const QString key = QLatin1String(e->name);
    QWidget* sw;
    if (e->swatch == SwatchKind::Canvas)
      sw = r.canvas = new LegendCanvas(*e, page);
    else
      sw = r.rect = new LegendRect(*e, page);
    sw->move(designPosition(i, false));

    r.box = new QCheckBox(QString::fromUtf8(e->caption), page);
    r.box->setObjectName(QStringLiteral("cm") + key);
    QFont f = r.box->font();
    f.setPixelSize(kCaptionPixelSize);
    r.box->setFont(f);
    r.box->setGeometry(QRect(designPosition(i, true), QSize(kBoxWidth, kBoxHeight)));
    // Ticked as designed, before the action is connected: building the panel stores nothing.
    r.box->setChecked(true);
    rows_ << r;
  }

  auto* reset = new QPushButton(QStringLiteral("Сбросить"), page);
  reset->setObjectName(page == daysPage_ ? QStringLiteral("pbReset") : QStringLiteral("pbReset1"));
  // The design's text size, whatever size the tab panel's own text takes.
  QFont rf = reset->font();
  rf.setPointSizeF(QApplication::font().pointSizeF());
  reset->setFont(rf);
  reset->setAutoDefault(false);
  reset->setDefault(false);
  reset->setGeometry(kResetLeft - kPageLeft, kResetTop - kPageTop, kResetWidth, kResetHeight);
  // Anchored to the page's bottom from the page's first layout on.
  if (page->testAttribute(Qt::WA_Resized)) placeResetButton(page);
  page->installEventFilter(this);

  // The actions of the page's rows, each finding its row by key when it runs.
  for (const Row& r : rows_) {
    if (r.box->parentWidget() != page) continue;
    const QString key = QLatin1String(r.entry->name);
    connect(r.box, &QCheckBox::toggled, this, [this, key](bool on) { shownChanged(*row(key), on); });
    auto press = [this, key] { swatchPressed(*row(key)); };
    if (r.canvas) connect(r.canvas, &LegendCanvas::pressed, this, press);
    if (r.rect) connect(r.rect, &LegendRect::pressed, this, press);
  }
}

const LegendPanel::Row* LegendPanel::row(const QString& legName) const {
  for (const Row& r : rows_)
    if (legName == QLatin1String(r.entry->name)) return &r;
  return nullptr;
}

QCheckBox* LegendPanel::checkBox(const QString& legName) const {
  const Row* r = row(legName);
  return r ? r->box : nullptr;
}

QWidget* LegendPanel::swatch(const QString& legName) const {
  const Row* r = row(legName);
  if (!r) return nullptr;
  return r->canvas ? static_cast<QWidget*>(r->canvas) : static_cast<QWidget*>(r->rect);
}

LegendCanvas* LegendPanel::canvas(const QString& legName) const {
  const Row* r = row(legName);
  return r ? r->canvas : nullptr;
}

LegendRect* LegendPanel::rectSwatch(const QString& legName) const {
  const Row* r = row(legName);
  return r ? r->rect : nullptr;
}

bool LegendPanel::isShown(const QString& legName) const {
  const Row* r = row(legName);
  return r && r->box->isChecked();
}

void LegendPanel::setShown(const QString& legName, bool shown) {
  if (const Row* r = row(legName)) r->box->setChecked(shown);
}

void LegendPanel::repaintSwatch(const QString& legName) {
  if (QWidget* w = swatch(legName)) w->update();
}

void LegendPanel::setRectColor(const QString& legName, Color c) {
  if (LegendRect* r = rectSwatch(legName)) r->setFillColor(c);
}

bool LegendPanel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize && (watched == daysPage_ || watched == signsPage_))
    placeResetButton(static_cast<QWidget*>(watched));
  return QObject::eventFilter(watched, event);
}

void LegendPanel::placeResetButton(QWidget* page) {
  auto* b = page->findChild<QPushButton*>(page == daysPage_ ? QStringLiteral("pbReset") : QStringLiteral("pbReset1"),
                                          Qt::FindDirectChildrenOnly);
  if (b) b->move(b->x(), page->height() - kResetBottomGap - kResetHeight);
}

LegendPanel::Store LegendPanel::storeLegendColumn(const QString& legName, const QString& column,
                                                  const QVariant& value) {
  const std::optional<int> calen = hooks_.currentCalendar ? hooks_.currentCalendar() : std::nullopt;
  if (!calen || !gpDB) return Store::NoRow;
  // The first row of the entry, should a damaged file hold several.
  gpRSDB = gpDB->select(QStringLiteral("select rowid, %1 from Users_Legend where UserID=? and CalenID=? and "
                                       "Leg_Name=? order by rowid limit 1")
                            .arg(column),
                        {gpCurUser, *calen, legName});
  if (!gpRSDB.isValid()) return Store::Failed;
  if (gpRSDB.rowCount() == 0) return Store::NoRow;  // a damaged calendar without the row: nothing to store
  gpRSDB.moveFirst();
  gpRSDB.edit();
  gpRSDB.setField(column, value);
  gpRSDB.update();  // a failure is rolled back and reported by the commit
  return Store::Written;
}

void LegendPanel::finishStore(bool written, bool failed) {
  // A failed write is reported by the commit; a query that failed, once, when nothing else was.
  const bool committed = !written || gmCommit();
  if (failed && committed) services().error(dbWriteErrorText());
}

void LegendPanel::shownChanged(const Row& r, bool shown) {
  const QString key = QLatin1String(r.entry->name);
  const Store s = storeLegendColumn(key, QStringLiteral("Leg_Check"), shown ? 1 : 0);
  finishStore(s == Store::Written, s == Store::Failed);

  if (!gpNoRefresh && hooks_.redrawGrid) hooks_.redrawGrid();

  // The sex read-out follows the Boy and Girl flags at once, even during a legend load.
  if (key == QLatin1String("Boy") || key == QLatin1String("Girl")) {
    if (hooks_.forecastIsToday && hooks_.forecastIsToday() && hooks_.fillDayForecast)
      hooks_.fillDayForecast(VDate::today());
  }
}

void LegendPanel::swatchPressed(const Row& r) {
  QWidget* sw = r.canvas ? static_cast<QWidget*>(r.canvas) : static_cast<QWidget*>(r.rect);
  // The picker starts on black, whatever colour the entry has.
  const std::optional<Color> chosen = services().pickColor(sw->window(), Color(0x000000), QStringLiteral("Выберете цвет"));
  if (!chosen) return;

  if (r.rect) {
    r.rect->setFillColor(*chosen);
    *r.entry->colour = *chosen;
  } else {
    *r.entry->colour = *chosen;
    r.canvas->update();
  }
  const Store s =
      storeLegendColumn(QLatin1String(r.entry->name), QStringLiteral("Leg_Color"), textform::writeColor(*chosen));
  finishStore(s == Store::Written, s == Store::Failed);
  if (hooks_.redrawGrid) hooks_.redrawGrid();
}

void LegendPanel::resetColours(const QStringList& applyOrder, const QStringList& storeOrder) {
  if (!services().ask(QStringLiteral("Сбросить цвета на стандартные?"))) return;

  for (const QString& key : applyOrder) {
    const Row* r = row(key);
    if (!r) continue;
    if (r->canvas) {
      *r->entry->colour = r->entry->defaultColor;
      r->canvas->update();
    } else {
      r->rect->setFillColor(r->entry->defaultColor);
      *r->entry->colour = r->entry->defaultColor;
    }
  }
  bool failed = false;
  for (const QString& key : storeOrder) {
    const Row* r = row(key);
    if (r && storeLegendColumn(key, QStringLiteral("Leg_Color"), textform::writeColor(*r->entry->colour)) ==
                 Store::Failed)
      failed = true;
  }
  // One commit for the tab, even when no colour changed.
  finishStore(true, failed);
  if (hooks_.redrawGrid) hooks_.redrawGrid();
}
