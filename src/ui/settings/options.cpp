/*
 * Builds the settings window, fills its controls from the global settings when it opens, and
 * writes those globals back on OK. The three font groups share one set of helpers: kGroups holds
 * names and captions, groupSettings holds the addresses of the globals, and groups_ holds the
 * widgets, all under the same index 0 to 2. The constructor builds the tabs before it chains the
 * focus and connects the reminder box, and onOpen counts on that connection. On OK the data goes
 * from controls to globals, then to the store, and last to the calendar window if one exists.
 */
#include "ui/settings/options.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>

#include "core/properties.h"
#include "engine/engine.h"
#include "platform/services.h"
#include "platform/textforms.h"
#include "store/dbinit.h"
#include "store/userconfig.h"
#include "ui/main/anchors.h"
#include "ui/main/colorrect.h"
#include "ui/main/updownarrows.h"
#include "ui/main/wmain.h"
#include "ui/settings/fontsample.h"

namespace {

constexpr int kPlaced = Anchors::Left | Anchors::Top;

const QString kMonthsHelp =
    QStringLiteral("*Если все месяцы непоместятся, то их количество будет уменьшено автоматически");

// The settings of one font group, in the globals.
struct GroupSettings {
  // These point at the live globals, so a write through them takes effect at once. Only
  // pbOK_Action writes; onOpen just reads, which is why a cancel has nothing to restore.
  QString* font;
  int* size;
  bool* bold;
  bool* italic;
  bool* underline;
  Color* first;
  Color* second;
  // Used by the reset alone, which puts these two colours into the swatches and not into the
  // globals.
  Color firstDefault;
  Color secondDefault;
};

// The values are matched to the struct's fields by position, so a new field must be added to all
// three lists. The second colour is the title background in group 0 and the weekend text in the
// other two.
GroupSettings groupSettings(int i) {
  switch (i) {
    case 0:
      return {&gpsCurMonFont, &gpMonFonSize,  &gpbCurMonBold,  &gpbCurMonItal, &gpbCurMonUnder,
              &gpMonColorFont, &gpMonColorBack, Color(0x000000), Color(0xB9DCFF)};
    case 1:
      return {&gpsWeekFont, &gpWeekFonSize, &gpbWeekBold,     &gpbWeekItal,    &gpbWeekUnder,
              &gpWeekCFont, &gpWeekHCFont,  Color(0x000000), Color(0xFF0000)};
    // Index 2, the day numbers, lands here, as would any index other than 0 or 1.
    default:
      return {&gpsDayFont, &gpDayFonSize, &gpbDayBold,      &gpbDayItal,     &gpbDayUnder,
              &gpDayCFont, &gpDayHCFont,  Color(0x000000), Color(0xFF0000)};
  }
}

// Names and captions of the three font groups' controls.
struct GroupDesign {
  const char* fontLabel;
  const char* fontCaption;
  const char* popup;
  const char* size;
  const char* arrows;
  const char* bold;
  const char* italic;
  const char* underline;
  const char* firstLabel;
  const char* firstCaption;
  const char* first;
  const char* secondLabel;
  const char* secondCaption;
  const char* second;
};

// The rows must stay in the order of groupSettings, because one index picks both. The strings are
// also positional: each label name is followed by its caption and then by the control it
// describes.
const GroupDesign kGroups[3] = {
    {"stMonFont", "Шрифт названий месяцев:", "pmFontMonExamp", "tfMonFonSize", "UDFonMonSize", "pbB", "pbI", "pbU",
     "stMonCFont", "Цвет шрифта названий месяцев:", "rMonCFont", "stMonCBack", "Цвет фона названий месяцев:",
     "rMonCBack"},
    {"stWeekFont", "Шрифт названий дней недель:", "pmFontWeek", "tfWeekFonSize", "UDFonMonSize1", "pbBW", "pbIW",
     "pbUW", "stWeekCFont", "Цвет шрифта дней недель:", "rWeekCFont", "stWeekHCFont", "Цвет шрифта выходных дней:",
     "rWeekHCFont"},
    {"stDayFont", "Шрифт дней месяца:", "pmFontDay", "tfDayFonSize", "UDFonMonSize11", "pbBD", "pbID", "pbUD",
     "stDayCFont", "Цвет шрифта дней месяца:", "rDayCFont", "stDayHCFont", "Цвет шрифта выходных дней:",
     "rDayHCFont"},
};

// A whole number below `low` becomes `to`.
int atLeast(const QString& text, int low, int to) {
  // There is no upper limit. With low 1 and to 1, "0" gives 1; with low 1 and to 0, "0" stays 0;
  // "28" passes unchanged in both cases.
  const int v = textform::whole(text);
  return v < low ? to : v;
}

// A tab panel with one new page per caption, in order.
QTabWidget* tabPanel(QWidget* parent, const char* name, std::initializer_list<std::pair<QWidget**, const char*>> tabs) {
  // Each page is written through the caller's pointer, so the window's page members are set when
  // this returns. The order of the list fixes the tab indexes, which have to agree with the enums
  // that the reset compares them with.
  auto* t = new QTabWidget(parent);
  t->setObjectName(QString::fromLatin1(name));
  for (const auto& [page, caption] : tabs) {
    *page = new QWidget;
    t->addTab(*page, QString::fromUtf8(caption));
  }
  return t;
}

// The reminder time of a date-time as the time field shows it.
QString reminderText(const VDate& t) { return gmTime24(t.shortTime()); }

}  // namespace

QString gmTime24(const QString& shortTime) {
  // Text with neither "am" nor "pm" is taken as 24-hour text already and comes back merely in
  // lower case.
  QString t = shortTime.toLower();
  // The lambda holds t by reference, so it reads the hours from the text as it stands at the call,
  // after the suffix has been cut off.
  const auto hoursText = [&t] { return t.left(t.indexOf(QLatin1Char(':'))); };
  if (t.contains(QLatin1String("am"))) {
    t = t.remove(QLatin1String("am")).trimmed();
    // Only the hour after midnight changes: "12:40 am" becomes "12:40", its hours are "12", and
    // "0" plus ":40" gives "0:40". "8:05 am" simply loses its suffix.
    if (hoursText().trimmed() == QLatin1String("12")) t = QStringLiteral("0") + t.mid(t.indexOf(QLatin1Char(':')));
    return t;
  }
  if (t.contains(QLatin1String("pm"))) {
    t = t.remove(QLatin1String("pm")).trimmed();
    const QString h = hoursText();
    const int hours = textform::whole(h);
    // Noon keeps its 12, the other hours move by 12: "12:40 pm" gives "12:40", and "8:05 pm" gives
    // 8 + 12, so "20:05".
    const int to = hours == 12 ? 12 : hours + 12;
    // The colon is part of the search so that the hours are matched and not the same digits in the
    // minutes. Text without a colon is not found and is returned with just the suffix removed.
    const int at = t.indexOf(h + QLatin1Char(':'));
    if (at >= 0) t.replace(at, h.size() + 1, QString::number(to) + QLatin1Char(':'));
    return t;
  }
  return t;
}

// ---------------------------------------------------------------------------------------------
// Building the window

wOptions::wOptions() : SecondaryWindow(true) {
  setObjectName(QStringLiteral("wOptions"));
  setWindowTitle(QStringLiteral("Настройки"));
  setWindowFlag(Qt::WindowMinimizeButtonHint, false);
  setWindowFlag(Qt::WindowMaximizeButtonHint, false);
  setFixedSize(459, 283);
  // Created before any control, because the lines below and all the tab builders register their
  // controls with it.
  anchors_ = new Anchors(this, size());

  tbOptions = tabPanel(this, "tbOptions",
                       {{&pageMain, "Основные"}, {&pageFonts, "Шрифты и цвета"}, {&pageReminder, "Напоминания"}});
  anchors_->add(tbOptions, QRect(0, 0, 459, 229), kPlaced);

  auto button = [this](const char* name, int x, const char* caption) {
    auto* b = placeControl<QPushButton>(this, name, x, 241, 80, 22);
    b->setText(QString::fromUtf8(caption));
    // Without this a button that gets the focus could become the default one, and Enter would no
    // longer mean OK.
    b->setAutoDefault(false);
    return b;
  };
  pbOK = button("pbOK", 18, "OK");
  pbOK->setDefault(true);
  pbReset = button("pbReset", 262, "Сбросить");
  pbCancel = button("pbCancel", 357, "Отмена");

  // The builders must run before the focus chain and the connections below, since both use the
  // control pointers that the builders set.
  buildMainTab();
  buildFontTabs();
  buildReminderTab();

  // Keyboard focus: the buttons, then each tab's fields in their order.
  const QList<QWidget*> chain = {pbOK,     pbCancel,        pbReset,      tbOptions,     cbTBVis,
                                 tfMonHor, tfMonVer,        tfLenCycle,   cbSplash,      cbTray,
                                 tbFont_Color, pmFontMonExamp, tfMonFonSize, pmFontWeek, tfWeekFonSize,
                                 pmFontDay, tfDayFonSize,   cbTablets,    tfTabTime};
  // Each call puts one widget right after its predecessor, so the pairs have to be set from the
  // front of the chain to its end.
  for (int i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);

  connect(pbOK, &QPushButton::clicked, this, [this] { pbOK_Action(); });
  connect(pbReset, &QPushButton::clicked, this, [this] { pbReset_Action(); });
  connect(pbCancel, &QPushButton::clicked, this, [this] { pbCancel_Action(); });
  // The toggled signal also comes when code changes the tick, and onOpen and the reset rely on
  // that to run the handler. It does not come when the tick already has the wanted state.
  connect(cbTablets, &QCheckBox::toggled, this, [this](bool on) { cbTablets_Action(on); });
}

namespace {

QLabel* label(QWidget* page, const char* name, int x, int y, const char* text, int h = 20) {
  auto* l = placeControl<QLabel>(page, name, x, y, 233, h);
  l->setTextFormat(Qt::PlainText);
  l->setText(QString::fromUtf8(text));
  l->setTextInteractionFlags(Qt::NoTextInteraction);
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, Qt::black);
  l->setPalette(p);
  return l;
}

// Black text on white while the field is enabled; disabled, it keeps the style's disabled look.
void blackOnWhite(QLineEdit* f) {
  QPalette p = f->palette();
  for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
    p.setColor(g, QPalette::Base, Qt::white);
    p.setColor(g, QPalette::Text, Qt::black);
  }
  f->setPalette(p);
}

// The field accepts digits only, so no sign can be typed, and the digit count limits typed input:
// one digit reaches 9, two reach 99. It may also be left empty while editing, so the reader of the
// field has to apply the lower bound.
QLineEdit* field(QWidget* page, const char* name, int x, int y, int digits, const QString& text) {
  auto* f = placeControl<QLineEdit>(page, name, x, y, 29, 23);
  f->setAlignment(Qt::AlignCenter);
  f->setMaxLength(digits);
  f->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), f));
  blackOnWhite(f);
  f->setText(text);
  return f;
}

ColorRect* swatch(QWidget* page, const char* name, int x, int y) {
  return placeControl<ColorRect>(page, name, x, y, 45, 20);
}

// The first letter of the caption picks the style the button shows on itself, so "B" is drawn
// bold, "I" italic and "U" underlined. Another letter would give a plain button.
QToolButton* toggle(QWidget* page, const char* name, int x, const char* caption) {
  auto* b = placeControl<QToolButton>(page, name, x, 98, 22, 22);
  b->setText(QString::fromLatin1(caption));
  b->setCheckable(true);
  // A click on a toggle leaves the keyboard focus where it was, and the toggles stay out of the
  // Tab order.
  b->setFocusPolicy(Qt::NoFocus);
  QFont f = b->font();
  f.setBold(caption[0] == 'B');
  f.setItalic(caption[0] == 'I');
  f.setUnderline(caption[0] == 'U');
  b->setFont(f);
  return b;
}

QCheckBox* checkBox(QWidget* page, const char* name, int x, int y, int w, const char* caption) {
  auto* c = placeControl<QCheckBox>(page, name, x, y, w, 20);
  c->setText(QString::fromUtf8(caption));
  return c;
}

}  // namespace

void wOptions::buildMainTab() {
  QWidget* p = pageMain;
  cbSplash = checkBox(p, "cbSplash", 18, 34, 233, "Показывать заставку");
  cbSplash->setChecked(true);
  cbTray = checkBox(p, "cbTray", 262, 34, 190, "Сворачивать в трей");
  cbTBVis = checkBox(p, "cbTBVis", 18, 66, 310, "Отображать панель инструментов");
  cbTBVis->setChecked(true);

  stMonHor = label(p, "stMonHor", 18, 98, "Кол-во месяцев по горизонтали:");
  tfMonHor = field(p, "tfMonHor", 263, 97, 1, QStringLiteral("1"));
  tfMonHor->setToolTip(kMonthsHelp);
  UDMonHor = placeControl<UpDownArrows>(p, "UDMonHor", 295, 97, 13, 23);
  stMonVer = label(p, "stMonVer", 18, 130, "Кол-во месяцев по вертикали:");
  tfMonVer = field(p, "tfMonVer", 263, 129, 1, QStringLiteral("1"));
  tfMonVer->setToolTip(kMonthsHelp);
  UDMonVer = placeControl<UpDownArrows>(p, "UDMonVer", 295, 129, 13, 23);

  StaticText1 = placeControl<QLabel>(p, "StaticText1", 320, 97, 118, 119);
  StaticText1->setTextFormat(Qt::PlainText);
  StaticText1->setText(kMonthsHelp);
  StaticText1->setWordWrap(true);
  StaticText1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  StaticText1->setTextInteractionFlags(Qt::NoTextInteraction);
  {
    // 9 points of the design's 72-dpi screen.
    QFont f = StaticText1->font();
    f.setPixelSize(9);
    StaticText1->setFont(f);
  }

  stMonCBackFill = label(p, "stMonCBackFill", 18, 164, "Цвет фона календаря:");
  rMonCBackFill = swatch(p, "rMonCBackFill", 263, 164);

  stLenCycle = label(p, "stLenCycle", 18, 196, "Размер цикла по-умолчанию:");
  tfLenCycle = field(p, "tfLenCycle", 263, 196, 2, QStringLiteral("28"));
  tfLenCycle->setToolTip(
      QStringLiteral("Если отмечена только одна дата цикла,\nто длительностью циклов будет это число."));
  UDMonVer1 = placeControl<UpDownArrows>(p, "UDMonVer1", 295, 196, 13, 23);

  // Registers every direct child of the page at its present geometry, so a control placed after
  // this loop would be left out.
  for (QWidget* w : p->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    anchors_->add(w, w->geometry(), kPlaced, tbOptions);

  // The ranges match the field lengths: 1 to 9 for the one-digit month counts and 1 to 99 for the
  // two-digit cycle length.
  connect(UDMonHor, &UpDownArrows::up, this, [this] { UD_Step(tfMonHor, +1, 1, 9); });
  connect(UDMonHor, &UpDownArrows::down, this, [this] { UD_Step(tfMonHor, -1, 1, 9); });
  connect(UDMonVer, &UpDownArrows::up, this, [this] { UD_Step(tfMonVer, +1, 1, 9); });
  connect(UDMonVer, &UpDownArrows::down, this, [this] { UD_Step(tfMonVer, -1, 1, 9); });
  connect(UDMonVer1, &UpDownArrows::up, this, [this] { UD_Step(tfLenCycle, +1, 1, 99); });
  connect(UDMonVer1, &UpDownArrows::down, this, [this] { UD_Step(tfLenCycle, -1, 1, 99); });
  connect(rMonCBackFill, &ColorRect::pressed, this, [this] { r_MouseDown(rMonCBackFill); });
}

// All three groups get the same layout, and only names and captions differ. The result is returned
// by value, which is enough because it holds nothing but pointers to the widgets.
wOptions::FontGroup wOptions::buildFontGroup(QWidget* page, int index) {
  const GroupDesign& d = kGroups[index];
  FontGroup g;
  g.fontLabel = label(page, d.fontLabel, 25, 66, d.fontCaption, 19);
  g.popup = placeControl<FontSample>(page, d.popup, 270, 66, 118, 20);
  g.size = field(page, d.size, 270, 98, 2, QStringLiteral("0"));
  g.arrows = placeControl<UpDownArrows>(page, d.arrows, 300, 98, 13, 23);
  g.bold = toggle(page, d.bold, 320, "B");
  g.italic = toggle(page, d.italic, 343, "I");
  g.underline = toggle(page, d.underline, 366, "U");
  g.firstLabel = label(page, d.firstLabel, 25, 133, d.firstCaption);
  g.first = swatch(page, d.first, 270, 133);
  g.secondLabel = label(page, d.secondLabel, 25, 165, d.secondCaption);
  g.second = swatch(page, d.second, 270, 165);
  return g;
}

void wOptions::buildFontTabs() {
  // The order of these pages has to follow SubTab, because the reset uses the sub-tab's index
  // directly as a font group index.
  tbFont_Color = tabPanel(pageFonts, "tbFont_Color",
                          {{&pageMonths, "Названия месяцев"},
                           {&pageWeek, "Дни недель"},
                           {&pageDays, "Дни месяцев"},
                           {&pageFrames, "Рамки"}});
  anchors_->add(tbFont_Color, QRect(10, 33, 436, 185), kPlaced, tbOptions);

  QWidget* pages[3] = {pageMonths, pageWeek, pageDays};
  for (int i = 0; i < 3; ++i) groups_[i] = buildFontGroup(pages[i], i);
  // The named members point to the same widgets as groups_. They must be filled here because the
  // focus chain in the constructor reads several of them.
  const FontGroup& m = groups_[0];
  stMonFont = m.fontLabel, pmFontMonExamp = m.popup, tfMonFonSize = m.size, UDFonMonSize = m.arrows;
  pbB = m.bold, pbI = m.italic, pbU = m.underline;
  stMonCFont = m.firstLabel, rMonCFont = m.first, stMonCBack = m.secondLabel, rMonCBack = m.second;
  const FontGroup& w = groups_[1];
  stWeekFont = w.fontLabel, pmFontWeek = w.popup, tfWeekFonSize = w.size, UDFonMonSize1 = w.arrows;
  pbBW = w.bold, pbIW = w.italic, pbUW = w.underline;
  stWeekCFont = w.firstLabel, rWeekCFont = w.first, stWeekHCFont = w.secondLabel, rWeekHCFont = w.second;
  const FontGroup& d = groups_[2];
  stDayFont = d.fontLabel, pmFontDay = d.popup, tfDayFonSize = d.size, UDFonMonSize11 = d.arrows;
  pbBD = d.bold, pbID = d.italic, pbUD = d.underline;
  stDayCFont = d.firstLabel, rDayCFont = d.first, stDayHCFont = d.secondLabel, rDayHCFont = d.second;

  stMonCRectAct = label(pageFrames, "stMonCRectAct", 25, 66, "Цвет активной рамки:");
  rMonCRectAct = swatch(pageFrames, "rMonCRectAct", 270, 66);
  stMonCRectOff = label(pageFrames, "stMonCRectOff", 25, 98, "Цвет неактивной рамки:");
  rMonCRectOff = swatch(pageFrames, "rMonCRectOff", 270, 98);

  for (QWidget* page : {pageMonths, pageWeek, pageDays, pageFrames})
    for (QWidget* c : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      anchors_->add(c, c->geometry(), kPlaced, tbFont_Color);

  // Runs after groups_ is filled, and passes the elements themselves and not copies, because the
  // handlers keep references to them.
  for (const FontGroup& g : groups_) connectFontGroup(g);
  for (ColorRect* r : {rMonCRectAct, rMonCRectOff})
    connect(r, &ColorRect::pressed, this, [this, r] { r_MouseDown(r); });
}

void wOptions::connectFontGroup(const FontGroup& g) {
  // The lambdas capture g by reference, so g must be an element of groups_, which lives as long as
  // the window; a local group would leave them dangling. The range starts at 0 because that size
  // means the default one.
  connect(g.arrows, &UpDownArrows::up, this, [this, &g] { UD_Step(g.size, +1, 0, 24, g.popup); });
  connect(g.arrows, &UpDownArrows::down, this, [this, &g] { UD_Step(g.size, -1, 0, 24, g.popup); });
  for (ColorRect* r : {g.first, g.second}) connect(r, &ColorRect::pressed, this, [this, r] { r_MouseDown(r); });
  // This signal also comes when code changes the row, so code that fills or sets the list blocks
  // it first.
  connect(g.popup, &QComboBox::currentIndexChanged, this, [this, &g] { pmFont_Change(g.popup); });
  // Unlike toggled, clicked does not come from setChecked. Code that sets these buttons must
  // therefore set the sample's style itself, as onOpen and resetFontGroup do.
  for (QToolButton* t : {g.bold, g.italic, g.underline})
    connect(t, &QToolButton::clicked, this, [this, &g, t] { pbStyle_Action(g, t); });
}

void wOptions::buildReminderTab() {
  cbTablets = checkBox(pageReminder, "cbTablets", 18, 34, 324, "Ежедневно напоминать о приёме таблеток в:");
  tfTabTime = placeControl<QLineEdit>(pageReminder, "tfTabTime", 367, 34, 60, 22);
  tfTabTime->setAlignment(Qt::AlignCenter);
  // Two digits, a colon that stays in place, two digits; a digit left out reads as 0.
  tfTabTime->setInputMask(QStringLiteral("00:00"));
  tfTabTime->setText(QString());
  blackOnWhite(tfTabTime);
  // Matches the unticked box: no toggled signal comes for the starting state, so the field has to
  // be disabled by hand.
  tfTabTime->setEnabled(false);
  for (QWidget* w : {static_cast<QWidget*>(cbTablets), static_cast<QWidget*>(tfTabTime)})
    anchors_->add(w, w->geometry(), kPlaced, tbOptions);
}

// ---------------------------------------------------------------------------------------------
// Opening: the controls take the current settings

void wOptions::onOpen() {
  // The user cannot change this box, but it still shows gpTray, and OK writes its state back, so
  // the setting survives unless the reset clears it.
  cbTray->setEnabled(false);
  cbTBVis->setChecked(gpTBVisible);
  cbSplash->setChecked(gpShowSplash);
  cbTray->setChecked(gpTray);

  // Kept so that OK can tell whether the hour or minute was really changed.
  pTTPrev = gpTabTime;
  if (gpTabTime.totalSeconds() > 0) {
    // The tick has to come before the text, because its handler fills the field with the present
    // time. With 20:05 stored and the window opened at 9:30, the field gets 9:30 first and then
    // 20:05.
    cbTablets->setChecked(true);  // the switch-on step: pTabTime now, the field on
    tfTabTime->setText(reminderText(gpTabTime));
  }

  tfLenCycle->setText(QString::number(gpLenCycle));

  const QStringList families = QFontDatabase::families();
  for (const FontGroup& g : groups_) {
    // Clearing and filling the list moves the current row, and each move would otherwise run
    // pmFont_Change and change the sample's font. The blocker ends with each pass of the loop.
    const QSignalBlocker block(g.popup);
    g.popup->clear();
    g.popup->addItems(families);
  }
  for (int i = 0; i < 3; ++i) {
    const int row = families.indexOf(*groupSettings(i).font);
    // A stored font that is not in the list gives -1 and selects the first row instead.
    selectFontRow(groups_[i].popup, row < 0 ? 0 : row);
  }
  for (int i = 0; i < 3; ++i) {
    // The sample starts in the stored face, also when that font is no longer installed.
    const GroupSettings s = groupSettings(i);
    FontSample* pm = groups_[i].popup;
    // Has to follow the row selection above, which puts the selected row's font into the sample.
    pm->setTextFont(*s.font);
    pm->setBold(*s.bold);
    pm->setItalic(*s.italic);
    pm->setUnderline(*s.underline);
  }
  for (int i = 0; i < 3; ++i) {
    const int size = *groupSettings(i).size;
    groups_[i].size->setText(QString::number(size));
    // The field and the sample are set separately, since a change of the field's text is not
    // connected to the sample.
    groups_[i].popup->setTextSize(size);
  }
  for (int i = 0; i < 3; ++i) {
    const GroupSettings s = groupSettings(i);
    // Sets the buttons only; the sample already has its styles from the loop above.
    groups_[i].bold->setChecked(*s.bold);
    groups_[i].italic->setChecked(*s.italic);
    groups_[i].underline->setChecked(*s.underline);
  }

  tfMonHor->setText(QString::number(gpMonHNum));
  tfMonVer->setText(QString::number(gpMonVNum));

  rMonCBackFill->setFillColor(gpMonColorBackFill);
  for (int i = 0; i < 3; ++i) {
    const GroupSettings s = groupSettings(i);
    groups_[i].first->setFillColor(*s.first);
    groups_[i].second->setFillColor(*s.second);
  }
  rMonCRectAct->setFillColor(gpMonRectColAct);
  rMonCRectOff->setFillColor(gpMonRectColOff);
}

void wOptions::selectFontRow(FontSample* popup, int row) {
  {
    // With the signal blocked, the call below is the only run of the handler. Left to the signal
    // alone, it would not run when the row is already the current one, and the sample would keep
    // its old font.
    const QSignalBlocker block(popup);
    popup->setCurrentIndex(row);
  }
  pmFont_Change(popup);
}

void wOptions::cbTablets_Action(bool on) {
  if (!on) {
    // Switching off empties everything the tick had set, including a focus request still waiting
    // for the window to become active.
    tfTabTime->setText(QString());
    tfTabTime->setEnabled(false);
    pTabTime = VDate();
    reminderFocusDue_ = false;
    return;
  }
  tfTabTime->setEnabled(true);
  // Supplies the date for the time that OK stores, and also the first proposal for the field.
  pTabTime = VDate::now();
  tfTabTime->setText(reminderText(pTabTime));
  // While the window is opening it is not active yet, and focus given now would be taken over on
  // activation, so the request is left for event().
  if (isActiveWindow())
    focusReminderField();
  else
    reminderFocusDue_ = true;
}

void wOptions::focusReminderField() {
  // The call may come from the event queue, and the box may have been unticked in the meantime.
  if (!tfTabTime->isEnabled()) return;
  tfTabTime->setFocus();
  tfTabTime->selectAll();
}

bool wOptions::event(QEvent* e) {
  // The flag is cleared before the call is queued, so later activations do not pull the focus back
  // to the field.
  if (e->type() == QEvent::WindowActivate && reminderFocusDue_) {
    reminderFocusDue_ = false;
    // After the activation has given the focus to the window's first control.
    QMetaObject::invokeMethod(this, [this] { focusReminderField(); }, Qt::QueuedConnection);
  }
  // The event goes on to the base class in every case, as the code above just observes it.
  return SecondaryWindow::event(e);
}

// ---------------------------------------------------------------------------------------------
// OK: the controls into the globals, stored, and the calendar laid out and redrawn

void wOptions::reminderOff() {
  // The stored time is cleared as well as the running reminder, since onOpen decides by this time
  // whether to tick the box.
  gpTabTime = VDate();
  if (wMain* w = existing<wMain>()) w->setReminderEnabled(false);
}

void wOptions::pbOK_Action() {
  // Null when there is no calendar window. The settings are then still taken over and stored, and
  // just the steps on that window are skipped.
  wMain* w = existing<wMain>();

  gpTBVisible = cbTBVis->isChecked();
  if (w) w->applyToolbar(gpTBVisible);
  gpShowSplash = cbSplash->isChecked();
  gpTray = cbTray->isChecked();

  if (cbTablets->isChecked()) {
    // The input mask keeps the colon in the text, so the hours and minutes come as two parts;
    // value() gives an empty string for a part that is not there.
    const QStringList parts = tfTabTime->text().split(QLatin1Char(':'));
    const int hours = textform::whole(parts.value(0));
    const int minutes = textform::whole(parts.value(1));
    // The mask checks for digits, not for a valid time, so "24:00" or "12:75" can be typed. Such a
    // time switches the reminder off, while "23:59" is accepted.
    if (hours > 23 || minutes > 59) {
      reminderOff();
    } else {
      // Takes the day from the moment the box was ticked and the time from the field: ticked at
      // 9:30 with "20:05" typed, it gives 20:05 on that same day.
      VDate t = pTabTime.midnight();
      t.setHour(hours);
      t.setMinute(minutes);
      gpTabTime = t;
      if (w) w->setReminderEnabled(true);
      // A new time makes today's reminder due again; a reminder that was off is new as well.
      if (pTTPrev.isNull() || hours != pTTPrev.hour() || minutes != pTTPrev.minute()) gpTabsShown = false;
    }
  } else {
    reminderOff();
  }

  // An entry of "0" becomes 1 here, so neither the cycle length nor the grid's two counts can be
  // stored below 1.
  gpLenCycle = atLeast(tfLenCycle->text(), 1, 1);
  gpMonHNum = atLeast(tfMonHor->text(), 1, 1);
  gpMonVNum = atLeast(tfMonVer->text(), 1, 1);
  // Here 0 is a valid value, the default size, so anything below 1 becomes 0 and not 1.
  for (int i = 0; i < 3; ++i) *groupSettings(i).size = atLeast(groups_[i].size->text(), 1, 0);

  gpMonColorBackFill = rMonCBackFill->fillColor();
  for (int i = 0; i < 3; ++i) {
    const GroupSettings s = groupSettings(i);
    *s.first = groups_[i].first->fillColor();
    *s.second = groups_[i].second->fillColor();
  }
  gpMonRectColAct = rMonCRectAct->fillColor();
  gpMonRectColOff = rMonCRectOff->fillColor();

  // The styles are read from the samples and not from the buttons, so each change of a button must
  // also reach its sample.
  for (int i = 0; i < 3; ++i) {
    const GroupSettings s = groupSettings(i);
    const FontSample* pm = groups_[i].popup;
    *s.font = pm->currentText();
    *s.bold = pm->isBold();
    *s.italic = pm->isItalic();
    *s.underline = pm->isUnderline();
  }

  // Takes no arguments, so the new month counts and fonts must be in the globals before this call.
  if (w) w->prepareGrid();

  // A failed save is reported but stops nothing: the new values stay in the globals for this run,
  // and the window closes as usual.
  if (!gmSaveUserConfig()) services().error(dbWriteErrorText());
  // Comes after gpLenCycle is set and runs even without a calendar window.
  gmCalcDays();

  // The window closes before the calendar is redrawn. The steps after this use only the local w
  // and none of the window's controls.
  accept();

  if (w) {
    w->mDrawMons();
    w->mDrawMonRect();
    w->mNormalWH();
    w->gridRedraw();
  }
}

// ---------------------------------------------------------------------------------------------
// Reset and cancel

void wOptions::resetFontGroup(const FontGroup& g, Color first, Color second) {
  // Changes nothing but controls, so a cancel after a reset still leaves the settings as they
  // were. Selecting the row also gives the sample that row's font.
  selectFontRow(g.popup, 0);
  g.popup->setTextSize(0);
  g.popup->setBold(false);
  g.popup->setItalic(false);
  g.popup->setUnderline(false);
  g.size->setText(QStringLiteral("0"));
  // No clicked signal comes from these calls, which is why the sample's styles are cleared
  // separately above.
  for (QToolButton* t : {g.bold, g.italic, g.underline}) t->setChecked(false);
  g.first->setFillColor(first);
  g.second->setFillColor(second);
}

void wOptions::pbReset_Action() {
  switch (tbOptions->currentIndex()) {
    case TabMain:
      cbTBVis->setChecked(true);
      cbTray->setChecked(false);
      cbSplash->setChecked(true);
      // The default grid is three by three; the "1" that buildMainTab puts into these fields lasts
      // only until onOpen fills them.
      tfMonHor->setText(QStringLiteral("3"));
      tfMonVer->setText(QStringLiteral("3"));
      rMonCBackFill->setFillColor(Color(0xFFFFFF));
      tfLenCycle->setText(QStringLiteral("28"));
      break;
    case TabFonts: {
      const int sub = tbFont_Color->currentIndex();
      if (sub == SubFrames) {
        rMonCRectAct->setFillColor(Color(0xFF7F00));
        rMonCRectOff->setFillColor(Color(0x007FFF));
      } else if (sub >= SubMonths && sub <= SubDays) {
        // The range check above keeps sub within 0 to 2, the valid indexes of groups_.
        const GroupSettings s = groupSettings(sub);
        resetFontGroup(groups_[sub], s.firstDefault, s.secondDefault);
      }
      break;
    }
    case TabReminder:
      // If the box was ticked, the toggled handler empties and disables the time field; if not,
      // nothing happens. The stored reminder stays until OK.
      cbTablets->setChecked(false);
      break;
    default:
      break;
  }
}

void wOptions::pbCancel_Action() { reject(); }

// ---------------------------------------------------------------------------------------------
// The editing controls

void wOptions::UD_Step(QLineEdit* field, int delta, int lo, int hi, FontSample* sample) {
  // Only the bound the step moves towards is tested: a typed value outside the range moves
  // one step towards it.
  const int n = textform::whole(field->text()) + delta;
  // A step past the bound is dropped, not cut to it: in 1 to 9, up from 9 gives 10 and the field
  // keeps 9. With 30 typed in a 0 to 24 field, down gives 29 and is taken, while up gives 31 and
  // is refused.
  if (delta > 0 ? n > hi : n < lo) return;
  field->setText(QString::number(n));
  // Only the font-size arrows pass a sample; the other pairs leave it null.
  if (sample) sample->setTextSize(n);
}

bool wOptions::r_MouseDown(ColorRect* swatch) {
  // When the dialog returns no colour, the swatch keeps the one it has. The connected handlers
  // ignore the return value.
  if (const auto c = services().pickColor(this, Color(0x000000), QStringLiteral("Выберете цвет")))
    swatch->setFillColor(*c);
  return false;
}

void wOptions::pmFont_Change(FontSample* popup) { popup->setTextFont(popup->currentText()); }

void wOptions::pbStyle_Action(const FontGroup& g, QToolButton* toggle) {
  // By the time clicked arrives the button has already changed over, so this is the new state. The
  // comparisons below find out which of the group's three buttons it was.
  const bool on = toggle->isChecked();
  if (toggle == g.bold) g.popup->setBold(on);
  if (toggle == g.italic) g.popup->setItalic(on);
  if (toggle == g.underline) g.popup->setUnderline(on);
}
