/*
 * Builds the main window and turns its events into changes of shared view state, above all
 * gpCurPos, gpFirstMon and the month counts gpMonHNum and gpMonVNum. Navigation shifts the months
 * and redraws the grid; a calendar switch opens the legend and recalculates before the redraw. A
 * resize lays the controls out at once, while fitting the month counts and storing the size wait
 * for a timer. The constructor registers the window as render view and engine view; eventOpen()
 * runs after it to fill the controls and start the forecast.
 */
#include "ui/main/wmain.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTabBar>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include "core/menucommands.h"
#include "core/pictures.h"
#include "core/properties.h"
#include "engine/engine.h"
#include "platform/surface.h"
#include "platform/textforms.h"
#include "platform/windows.h"
#include "render/monthgrid.h"
#include "store/dbinit.h"
#include "store/legend.h"
#include "store/userconfig.h"
#include "store/userload.h"
#include "ui/main/anchors.h"
#include "ui/main/legendpanel.h"
#include "ui/main/mainmenu.h"
#include "ui/main/maintoolbar.h"
#include "ui/main/tablets.h"
#include "ui/main/updownarrows.h"

namespace {

// The places given to anchors_ are measured in this area, which leaves out the menu bar. The
// constructor also applies it as the first logical size.
constexpr QSize kDesignSize(800, 550);
using A = Anchors;
constexpr int kLeftTop = A::Left | A::Top;

// Text size of the legend, the read-outs and the tab panel, in the design's pixels.
constexpr int kPanelTextSize = 11;

// Starts from the widget's own font, so a label made bold by makeLabel() stays bold when
// eventOpen() changes its size.
void setTextSize(QWidget* w, int size) {
  QFont f = w->font();
  f.setPixelSize(size);
  w->setFont(f);
}

// The grid position of the centre month, counted from 1: Int(N / 2 + 1).
int centrePosition() { return int(double(gpMonHNum) * double(gpMonVNum) / 2.0 + 1.0); }

// A month's first day moved by n months; the time of day is kept.
VDate monthsFrom(const VDate& first, int n) {
  // The day becomes 1 before the months are added, so a start on the 31st cannot meet a month that
  // has no such day.
  VDate d = first;
  d.setDay(1);
  return d.addMonths(n);
}

class NarrowTabsStyle : public QProxyStyle {
 public:
  // QProxyStyle takes ownership of the style it wraps, so it gets a new instance of the same kind.
  // Handing it the application's own style object would let this proxy delete it.
  NarrowTabsStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}
  int pixelMetric(PixelMetric m, const QStyleOption* o, const QWidget* w) const override {
    if (m == PM_TabBarTabHSpace) return 12;
    return QProxyStyle::pixelMetric(m, o, w);
  }
};

}  // namespace

wMain::wMain() {
  setObjectName(QStringLiteral("wMain"));
  setMenuBar(buildMainMenuBar(this));
  setWindowTitle(QStringLiteral("Велиста"));
  setMinimumSize(600, 500 + menuBarHeight());
  setMaximumSize(32000, 32000);
  // Has to precede setLogicalSize(), whose resize event already uses anchors_, cBack and
  // resizeEnd_. The menu bar comes earlier still, because menuBarHeight() enters both the minimum
  // and the logical size.
  buildControls();
  setLogicalSize(kDesignSize.width(), kDesignSize.height());
  setRenderView(this);
  setEngineView(this);
}

wMain::~wMain() {
  // Another window may have registered itself since; its registration is then left alone. Without
  // the reset, the render and engine code would keep a pointer to a destroyed window.
  if (renderView() == this) setRenderView(nullptr);
  if (engineView() == this) setEngineView(nullptr);
}

// ---------------------------------------------------------------------------------------------
// Building the window

void wMain::buildControls() {
  auto* central = new QWidget(this);
  central->setObjectName(QStringLiteral("wMainArea"));
  setCentralWidget(central);
  // Created ahead of the controls, because the build functions and makeLabel() register their
  // places with it.
  anchors_ = new Anchors(central, kDesignSize);

  cBack = new GridCanvas(central);
  cBack->setObjectName(QStringLiteral("cBack"));
  cBack->installEventFilter(this);
  anchors_->add(cBack, QRect(2, 1, 568, 547), A::Left | A::Top | A::Right | A::Bottom);

  tMain1 = new tMain(this);
  addToolBar(Qt::TopToolBarArea, tMain1);
  connect(tMain1, &tMain::Action, this, &wMain::tMain1_Action);
  connect(tMain1, &tMain::DropDownMenuAction, this, &wMain::tMain1_DropDownMenuAction);

  buildNavigation();
  buildDisplay();
  connectDayActions();

  tTablets = new QTimer(this);
  tTablets->setObjectName(QStringLiteral("tTablets"));
  tTablets->setInterval(10000);
  connect(tTablets, &QTimer::timeout, this, &tTablets_Action);

  resizeEnd_ = new QTimer(this);
  resizeEnd_->setSingleShot(true);
  resizeEnd_->setInterval(kResizeEndMs);
  connect(resizeEnd_, &QTimer::timeout, this, &wMain::eventResized);
}

void wMain::buildNavigation() {
  QWidget* central = centralWidget();
  gbNavi = new QGroupBox(QStringLiteral("Навигация"), central);
  gbNavi->setObjectName(QStringLiteral("gbNavi"));
  anchors_->add(gbNavi, QRect(575, 1, 220, 174), A::Top | A::Right);

  // Makes one picture button of the navigation group. The design place is in window coordinates,
  // not the group's: bbUp at x 612 lies 37 pixels inside a group that starts at 575. If the
  // picture is missing, the button stays without an icon but keeps its tool tip.
  auto bevel = [this](const char* name, const char* icon, const char* help, QRect design) {
    auto* b = new QToolButton(gbNavi);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(QString::fromUtf8(help));
    b->setIconSize(QSize(24, 24));
    const QPixmap pm = picture(QString::fromLatin1(icon));
    if (!pm.isNull()) b->setIcon(QIcon(pm));
    anchors_->add(b, design, kLeftTop, gbNavi);
    return b;
  };
  bbUp = bevel("bbUp", "up24", "Назад", QRect(612, 22, 30, 30));
  bbLeft = bevel("bbLeft", "left24", "На месяц назад", QRect(582, 52, 30, 30));
  bbToday = bevel("bbToday", "today24", "Сегодня", QRect(612, 52, 30, 30));
  bbRight = bevel("bbRight", "right24", "На месяц вперед", QRect(642, 52, 30, 30));
  bbDown = bevel("bbDown", "down24", "Вперёд", QRect(612, 82, 30, 30));

  pmGoMon = new QComboBox(gbNavi);
  pmGoMon->setObjectName(QStringLiteral("pmGoMon"));
  for (int m = 0; m < 12; ++m) pmGoMon->addItem(gpMonNames.value(m));
  anchors_->add(pmGoMon, QRect(684, 22, 105, 20), kLeftTop, gbNavi);

  tfGoYear = new QLineEdit(gbNavi);
  tfGoYear->setObjectName(QStringLiteral("tfGoYear"));
  // The year comes from eventOpen() and the year arrows rather than from typing, so bbGo_Action()
  // and the arrow handlers read back a number they can calculate with.
  tfGoYear->setReadOnly(true);
  tfGoYear->setMaxLength(4);
  tfGoYear->setAlignment(Qt::AlignCenter);
  {
    QPalette p = tfGoYear->palette();
    p.setColor(QPalette::Base, Qt::white);
    tfGoYear->setPalette(p);
  }
  anchors_->add(tfGoYear, QRect(712, 52, 56, 23), kLeftTop, gbNavi);

  UDYear = new UpDownArrows(gbNavi);
  UDYear->setObjectName(QStringLiteral("UDYear"));
  anchors_->add(UDYear, QRect(776, 52, 13, 23), kLeftTop, gbNavi);

  bbGo = bevel("bbGo", "go_mon24", "Перейти", QRect(712, 82, 77, 30));

  Separator2 = new QFrame(gbNavi);
  Separator2->setObjectName(QStringLiteral("Separator2"));
  Separator2->setFrameShape(QFrame::HLine);
  Separator2->setFrameShadow(QFrame::Sunken);
  anchors_->add(Separator2, QRect(582, 124, 207, 4), kLeftTop, gbNavi);

  pmCalMon = new QComboBox(gbNavi);
  pmCalMon->setObjectName(QStringLiteral("pmCalMon"));
  anchors_->add(pmCalMon, QRect(582, 140, 207, 20), kLeftTop, gbNavi);

  connect(bbUp, &QToolButton::clicked, this, &wMain::bbUp_Action);
  connect(bbLeft, &QToolButton::clicked, this, &wMain::bbLeft_Action);
  connect(bbToday, &QToolButton::clicked, this, &wMain::bbToday_Action);
  connect(bbRight, &QToolButton::clicked, this, &wMain::bbRight_Action);
  connect(bbDown, &QToolButton::clicked, this, &wMain::bbDown_Action);
  connect(bbGo, &QToolButton::clicked, this, &wMain::bbGo_Action);
  connect(UDYear, &UpDownArrows::up, this, &wMain::UDYear_Up);
  connect(UDYear, &UpDownArrows::down, this, &wMain::UDYear_Down);
  // The year field is read-only: Up and Down in it act as the year arrows beside it.
  tfGoYear->installEventFilter(this);
  // The keyboard goes through the panel from top to bottom, each row from the left.
  QWidget* order[] = {bbUp, pmGoMon, bbLeft, bbToday, bbRight, tfGoYear, bbDown, bbGo, pmCalMon};
  // setTabOrder() links two widgets at a time, so nine controls need eight calls. UDYear is left
  // out, since its buttons take no focus.
  for (size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
  // Choosing a month only moves the focus on to the year; "Перейти" moves the view.
  connect(pmGoMon, &QComboBox::activated, tfGoYear, [this] { tfGoYear->setFocus(); });
  connect(pmCalMon, &QComboBox::currentIndexChanged, this, [this](int row) {
    // Emptying the chooser is no calendar switch, and neither is the row already current.
    if (row < 0 || row == chooserRow_) return;
    // Set before the handler runs, because currentCalendar() reads chooserRow_ and not the box's
    // own index. In the other order, a query made during the switch would still get the previous
    // calendar.
    chooserRow_ = row;
    pmCalMon_Change();
  });
}

void wMain::buildDisplay() {
  QWidget* central = centralWidget();
  gbDates = new QGroupBox(QStringLiteral("Отображение"), central);
  gbDates->setObjectName(QStringLiteral("gbDates"));
  anchors_->add(gbDates, QRect(575, 178, 220, 370), A::Top | A::Right | A::Bottom);


  tpLegend = new QTabWidget(gbDates);
  tpLegend->setObjectName(QStringLiteral("tpLegend"));
  tpLegend->setUsesScrollButtons(false);
  {
    // Four tabs share the panel's 206 pixels: narrower side padding than the style's.
    auto* style = new NarrowTabsStyle;
    // QWidget::setStyle() does not take ownership, so the tab bar is made the parent and deletes
    // the style with itself.
    style->setParent(tpLegend->tabBar());
    tpLegend->tabBar()->setStyle(style);
  }
  // The pages have no parent yet; addTab() gives them to the tab widget. The order of the addTab()
  // calls sets the indices, and eventOpen() relies on the forecast page having index 3.
  pageDays = new QWidget;
  pageSigns = new QWidget;
  pageInfo = new QWidget;
  pageProgn = new QWidget;
  tpLegend->addTab(pageDays, QStringLiteral("Дни"));
  tpLegend->addTab(pageSigns, QStringLiteral("Знаки"));
  tpLegend->addTab(pageInfo, QStringLiteral("Инфо"));
  tpLegend->addTab(pageProgn, QStringLiteral("Прогн."));
  anchors_->add(tpLegend, QRect(583, 196, 206, 340), A::Top | A::Right | A::Bottom, gbDates);

  buildInfoTab();
  buildForecastTab();

  LegendHooks hooks;
  // The callbacks read the window's state at the moment of the call, so after a switch they answer
  // for the new calendar. With no row chosen the answer is an empty optional.
  hooks.currentCalendar = [this] { return currentCalendar(); };
  hooks.redrawGrid = [this] { gridRedraw(); };
  hooks.forecastIsToday = [this] { return forecastFollowsToday(); };
  hooks.fillDayForecast = [](const VDate& day) { gmFillDayProgn(day); };
  legend = new LegendPanel(pageDays, pageSigns, std::move(hooks), this);

  // The group captions are bold: a style sheet's font stays with the group, its contents keep
  // the window's font.
  for (QGroupBox* g : {gbNavi, gbDates}) g->setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; }"));
  // The style sheet rule above stops at the group captions, so the chooser needs a bold font of
  // its own.
  QFont bold = pmCalMon->font();
  bold.setBold(true);
  pmCalMon->setFont(bold);
}

QLabel* wMain::makeLabel(QWidget* page, QRect design, const QString& text, Qt::Alignment align, bool bold,
                         bool multiLine) {
  // Wrapped labels start at the top of their place, single-line ones are centred vertically. The
  // text is set to black explicitly, the same colour rbTodMouse_Action() returns to after a
  // forecast value has been coloured.
  auto* l = new QLabel(text, page);
  l->setAlignment(align | (multiLine ? Qt::AlignTop : Qt::AlignVCenter));
  l->setWordWrap(multiLine);
  l->setTextInteractionFlags(Qt::NoTextInteraction);
  setTextColor(l, Color(0x000000));
  if (bold) {
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
  }
  anchors_->add(l, design, kLeftTop, tpLegend);
  return l;
}

void wMain::buildInfoTab() {
  stCurDay = makeLabel(pageInfo, QRect(589, 229, 193, 20), QStringLiteral("?"), Qt::AlignHCenter, true);
  stCurDay->setObjectName(QStringLiteral("stCurDay"));
  stTemp = makeLabel(pageInfo, QRect(589, 256, 193, 20), QStringLiteral("Температура,ºC = "), Qt::AlignHCenter);
  stTemp->setObjectName(QStringLiteral("stTemp"));
  stCervData = makeLabel(pageInfo, QRect(589, 281, 193, 42), QStringLiteral("?"), Qt::AlignHCenter, false, true);
  stCervData->setObjectName(QStringLiteral("stCervData"));
  stSimpData = makeLabel(pageInfo, QRect(589, 327, 193, 46), QStringLiteral("?"), Qt::AlignHCenter, false, true);
  stSimpData->setObjectName(QStringLiteral("stSimpData"));

  taNote = new QPlainTextEdit(pageInfo);
  taNote->setObjectName(QStringLiteral("taNote"));
  taNote->setReadOnly(true);
  taNote->setToolTip(QStringLiteral("Заметка"));
  taNote->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  taNote->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  taNote->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  taNote->setFrameShape(QFrame::Box);
  {
    QPalette p = taNote->palette();
    p.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0x00));
    p.setColor(QPalette::Text, Qt::black);
    taNote->setPalette(p);
  }
  anchors_->add(taNote, QRect(589, 377, 193, 152), A::Top | A::Right | A::Bottom, tpLegend);
}

void wMain::buildForecastTab() {
  rbTodMouseGroup = new QButtonGroup(this);
  const char* captions[2] = {"Сегодня", "Где курсор"};
  const QRect places[2] = {QRect(589, 228, 83, 20), QRect(684, 228, 98, 20)};
  for (int i = 0; i < 2; ++i) {
    rbTodMouse[i] = new QRadioButton(QString::fromUtf8(captions[i]), pageProgn);
    rbTodMouse[i]->setObjectName(QStringLiteral("rbTodMouse%1").arg(i));
    rbTodMouseGroup->addButton(rbTodMouse[i], i);
    anchors_->add(rbTodMouse[i], places[i], kLeftTop, tpLegend);
  }
  // Checked before the signal is connected, because rbTodMouse_Action() writes to labels that are
  // created further down. eventOpen() runs the handler later through selectForecastToday().
  rbTodMouse[0]->setChecked(true);
  connect(rbTodMouseGroup, &QButtonGroup::idToggled, this, [this](int id, bool on) {
    // A switch raises idToggled twice, once for the button going off and once for the one going
    // on. The test lets the handler run once, with the id of the newly chosen button: 0 for today,
    // 1 for the day under the cursor.
    if (on) rbTodMouse_Action(id);
  });

  stCurDay1 = makeLabel(pageProgn, QRect(589, 258, 193, 20), QStringLiteral("?"), Qt::AlignHCenter, true);
  stCurDay1->setObjectName(QStringLiteral("stCurDay1"));

  struct Row {
    QLabel** caption;
    const char* captionName;
    const char* text;
    QLabel** value;
    const char* valueName;
    int top;
  };
  // The rows hold the addresses of the label members, since the labels do not exist yet: the loop
  // creates them and stores them through these pointers.
  const Row rows[] = {
      {&stCycleDayName, "stCycleDayName", "День цикла:", &stCycleDay, "stCycleDay", 285},
      {&stNextCycleText, "stNextCycleText", "След. цикл:", &stNextCycle, "stNextCycle", 310},
      {&stNextOvulText, "stNextOvulText", "След. овуляция:", &stNextOvul, "stNextOvul", 335},
      {&stVeroyatText, "stVeroyatText", "Вер-сть зачатия:", &stVeroyat, "stVeroyat", 360},
      {&stBirhDayText, "stBirhDayText", "Возм. дата родов:", &stBirhDay, "stBirhDay", 385},
  };
  // The values are bold at the panel's text size (eventOpen). Where a date with a five-digit year
  // would not fit them, they start further left, short of their captions, and keep their right edge.
  QFont valueFont = font();
  valueFont.setBold(true);
  valueFont.setPixelSize(kPanelTextSize);
  // The extra width is held between 0 and 10 pixels. A date 76 pixels wide gives 6: the value
  // starts at 706 instead of 712 and is 76 wide, so its right edge stays at 782. At the limit of
  // 10 it starts at 702, still clear of the captions, which end at 700.
  const int extra = qBound(0, longestShortDateWidth(QFontMetrics(valueFont)) - 70, 10);
  for (const Row& r : rows) {
    *r.caption = makeLabel(pageProgn, QRect(589, r.top, 111, 20), QString::fromUtf8(r.text), Qt::AlignRight);
    (*r.caption)->setObjectName(QString::fromLatin1(r.captionName));
    *r.value =
        makeLabel(pageProgn, QRect(712 - extra, r.top, 70 + extra, 20), QStringLiteral("?"), Qt::AlignLeft, true);
    (*r.value)->setObjectName(QString::fromLatin1(r.valueName));
  }
  stGender = makeLabel(pageProgn, QRect(712 - extra, 411, 70 + extra, 20), QStringLiteral("?"), Qt::AlignLeft, true);
  stGender->setObjectName(QStringLiteral("stGender"));
}

// ---------------------------------------------------------------------------------------------
// Opening, keys, closing, hiding

void wMain::eventOpen() {
  // 1. The tab panel one pixel to the left.
  anchors_->moveDesign(tpLegend, -1, 0);
  // 2. The legend, the read-outs and the tab panel in the smaller text size.
  const QList<QWidget*> smaller = {stTemp,          stCurDay,       stCervData,    stSimpData,     tpLegend,
                                   taNote,          rbTodMouse[0],  rbTodMouse[1], stCycleDayName, stCycleDay,
                                   stCurDay1,       stNextCycleText, stNextCycle,  stNextOvulText, stNextOvul,
                                   stVeroyatText,   stVeroyat,      stBirhDayText, stBirhDay,      stGender};
  for (QWidget* w : smaller)
    setTextSize(w, kPanelTextSize);
  for (const LegendEntry& e : legendEntries())
    if (QCheckBox* box = legend->checkBox(QLatin1String(e.name))) setTextSize(box, kPanelTextSize);
  // The month titles' font until the user's own is loaded: the window's.
  gpsCurMonFont = font().family();
  // 3. The tool bar as the setting says.
  tMain1->setVisible(gpTBVisible);
  // 4. The first month of the grid, k - 1 months before the centre month.
  gpFirstMon = monthsFrom(gpCurPos, -(centrePosition() - 1));
  // 5, 6. The month canvases and their frames.
  mDrawMons();
  mDrawMonRect();
  // 7. The go-to controls on today.
  pmGoMon->setCurrentIndex(qBound(0, gpCurDay.month() - 1, 11));
  tfGoYear->setText(QString::number(gpCurDay.year()));
  // 8. The fitting (skipped while the settings loader sizes the window).
  mNormalWH();
  // 9. The forecast tab in front.
  tpLegend->setCurrentIndex(3);
  // 10. The information read-outs.
  resetInfoReadouts();
  // 11. The forecast for today.
  selectForecastToday();
}

// Used when the window opens and when the program hides it, so the day details of one session do
// not show in the next.
void wMain::resetInfoReadouts() {
  stTemp->setText(dayhover::unknownTemperature());
  stCurDay->setText(QStringLiteral("?"));
  stCervData->setText(QStringLiteral("?"));
  stSimpData->setText(QStringLiteral("?"));
  taNote->clear();
}

void wMain::keyPressEvent(QKeyEvent* event) {
  // Esc quits at once: no close events, nothing stored.
  if (event->key() == Qt::Key_Escape) QCoreApplication::exit(0);
  // exit() asks the event loop to end and then returns, so this line runs after Esc too.
  event->ignore();
}

void wMain::closeEvent(QCloseEvent* event) {
  // The position is stored here because moving the window stores nothing by itself. The size needs
  // no such step: eventResized() writes it after a resize by the user.
  mSaveXY();
  event->accept();
  QCoreApplication::exit(0);
}

void wMain::hideEvent(QHideEvent* event) {
  QMainWindow::hideEvent(event);
  // Minimising hides the window spontaneously; only a hide by the program ends a session.
  if (event->spontaneous()) return;
  resetInfoReadouts();
  // A resize may still be waiting for its end. Left running, the timer would fit the grid and
  // write settings after the session is over.
  resizeEnd_->stop();
}

void wMain::setUserTitle(const QString& userName) { setWindowTitle(QStringLiteral("Велиста - ") + userName); }

void wMain::showWindow() {
  show();
  raise();
  activateWindow();
}

void wMain::hideWindow() { hide(); }

// Starting a timer that already runs restarts its interval, so after a call with true the next
// tick is a full ten seconds away.
void wMain::setReminderEnabled(bool on) {
  if (on)
    tTablets->start();
  else
    tTablets->stop();
}

bool wMain::reminderEnabled() const { return tTablets->isActive(); }

// ---------------------------------------------------------------------------------------------
// Grid, fitting and geometry

void wMain::mDrawMons() { ::mDrawMons(*cBack); }

// The leading :: names the drawing function outside the class. Without it the lookup would stop at
// this member, which takes no argument.
void wMain::mDrawMonRect() { ::mDrawMonRect(*cBack); }

void wMain::gridRedraw() { cBack->refresh(); }

// Gives 0 when the bar takes no room in the window: absent, hidden, or shown by the desktop as a
// native menu. Otherwise the height is worked out for the current width rather than read from the
// bar's geometry, which may not have been laid out since the last resize. A negative
// heightForWidth() means that the height does not depend on the width, and the size hint is used.
int wMain::menuBarHeight() const {
  QMenuBar* mb = qobject_cast<QMenuBar*>(menuWidget());
  if (!mb || mb->isHidden() || mb->isNativeMenuBar()) return 0;
  int h = mb->heightForWidth(qMax(width(), mb->minimumWidth()));
  if (h < 0) h = mb->sizeHint().height();
  return h;
}

// Stored sizes, the fitting in mNormalWH() and the size setters work without the menu bar. With a
// bar of 22 pixels, a logical height of 550 is a window height of 572.
int wMain::logicalHeight() const { return height() - menuBarHeight(); }

void wMain::setLogicalSize(int w, int h) {
  const QSize old = size();
  resize(w, h + menuBarHeight());
  // Read back after resize(), because the minimum and maximum size may have changed the request.
  // The value marks the size as the program's own, and it must be in place before applySizeNow()
  // leads to resizeEvent(), which compares against it.
  codeSize_ = QSize(logicalWidth(), logicalHeight());
  applySizeNow(old);
}

void wMain::applySizeNow(QSize old) {
  // A hidden window gets its resize event only when shown; the loader's sizes must lay the grid
  // out at once.
  if (isVisible() || old == size()) return;
  // sendEvent() runs resizeEvent() before it returns, so the controls and months are laid out by
  // the time setLogicalSize() ends. A visible window needs no such help, and an unchanged size
  // needs no layout.
  QResizeEvent e(size(), old);
  QCoreApplication::sendEvent(this, &e);
}

void wMain::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // The first different size means that somebody else resized the window, and the mark is dropped
  // for good. If the program set 800 by 550 and the user drags to 810 and back to 800, the final
  // size is therefore stored although it equals the program's.
  if (codeSize_ && *codeSize_ != QSize(logicalWidth(), logicalHeight())) codeSize_.reset();
  eventResizing();
  // Qt reports no end of a resize: it has ended when no step followed for a moment.
  resizeEnd_->start();
}

void wMain::eventResizing() {
  // The anchors go first because they size cBack, the canvas the months are drawn on. Drawn
  // earlier, the months would be laid out for the previous size.
  anchors_->applyAll();
  mDrawMons();
  mDrawMonRect();
  update();
}

void wMain::eventResized() {
  // A size the code applied (the settings loader's, shown late by Qt) is not the user's resize.
  if (codeSize_ && *codeSize_ == QSize(logicalWidth(), logicalHeight())) return;
  // Left until the resize has ended, because the fitting can take months off the grid and stores
  // the result. Done during a drag, it would lose months to a small size that was merely passed
  // through.
  mNormalWH();
  // The flag holds back both halves: mNormalWH() has just returned early on the same test, and the
  // size is not written either.
  if (gpwMainResize) return;
  writeUserSetting(gpCurUser, QStringLiteral("wMain_W"), textform::writeWhole(logicalWidth()));
  writeUserSetting(gpCurUser, QStringLiteral("wMain_H"), textform::writeWhole(logicalHeight()));
  gmCommit();
}

bool wMain::eventFilter(QObject* watched, QEvent* event) {
  if (watched == tfGoYear && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
      if (key == Qt::Key_Up)
        UDYear_Up();
      else
        UDYear_Down();
      // The key is used up here, so the line edit does not handle it as well.
      return true;
    }
  }
  // The grid area also changes size without the window doing so (the tool bar shown or hidden).
  if (watched == cBack && event->type() == QEvent::Resize) {
    mDrawMons();
    mDrawMonRect();
  }
  return QMainWindow::eventFilter(watched, event);
}

void wMain::mNormalWH() {
  // Below this test the month counts can go down but are not raised: enlarging the window brings
  // no months back. Whatever remains is stored at the end as the user's setting.
  if (gpwMainResize) return;
  // The measure: one week of two-digit day numbers on the first month canvas.
  QFont f = Surface::makeFont(QString(), gpDayFonSize, false, false, false);
  // Before the first canvas exists, or after it has been deleted and its QPointer has become null,
  // the font made from gpDayFonSize serves as the measure.
  if (!gpcCal.isEmpty() && gpcCal[0]) f = gpcCal[0]->font();
  const QFontMetricsF fm(f);
  const double sw = fm.horizontalAdvance(QStringLiteral("21222324252627"));
  const int th = QFontMetrics(f).height();
  auto minW = [sw](int h) { return int(double(h) * (sw * 2.5) + 250.0); };
  auto minH = [th](int v) { return int(double(v) * double(th * 8) * 1.75); };

  const int w = logicalWidth(), h = logicalHeight();
  // Takes columns off one by one until the width suffices. With sw at 80, three columns need 850
  // and two need 650, so a width of 800 ends with two. The loop variable counts the steps and
  // allows one fewer than there are columns, so one column stays even if the window is too narrow
  // for it.
  if (w < minW(gpMonHNum) && gpMonHNum > 1)
    for (int i = gpMonHNum - 1; i > 0; --i) {
      --gpMonHNum;
      if (minW(gpMonHNum) <= w) break;
    }
  // The rows follow the same pattern. With th at 15 a month needs 210, so a height of 550 turns
  // three rows (630) into two (420).
  if (h < minH(gpMonVNum) && gpMonVNum > 1)
    for (int i = gpMonVNum - 1; i > 0; --i) {
      --gpMonVNum;
      if (minH(gpMonVNum) <= h) break;
    }

  // Comes between the new counts and the drawing, because the first month and the size of the
  // canvas list both depend on the counts.
  prepareGrid();
  mDrawMons();
  mDrawMonRect();
  update();

  writeUserSetting(gpCurUser, QStringLiteral("Calens_H"), textform::writeWhole(gpMonHNum));
  writeUserSetting(gpCurUser, QStringLiteral("Calens_V"), textform::writeWhole(gpMonVNum));
  gmCommit();
}

void wMain::prepareGrid() {
  // All canvases are hidden first, so that those beyond a reduced count do not stay on the screen.
  // The test skips canvases that have been deleted.
  for (const QPointer<QWidget>& c : gpcCal)
    if (c) c->hide();
  const int n = gpMonHNum * gpMonVNum;
  // The list has one entry more than there are months, seven for a grid of 3 by 2. It grows when
  // needed and is not cut, so a smaller grid keeps the canvases it already has.
  if (gpcCal.size() < n + 1) gpcCal.resize(n + 1);
  // The centre position changes with the counts, so the first month is derived again from
  // gpCurPos. In a grid of 3 by 2 the centre is position 4: with June in the centre, the first
  // month is March.
  gpFirstMon = monthsFrom(gpCurPos, -(centrePosition() - 1));
}

void wMain::mSaveXY() {
  writeUserSetting(gpCurUser, QStringLiteral("wMain_X"), textform::writeWhole(x()));
  writeUserSetting(gpCurUser, QStringLiteral("wMain_Y"), textform::writeWhole(y()));
  gmCommit();
}

void wMain::setToolbarVisible(bool visible) { tMain1->setVisible(visible); }

void wMain::setMinHeight(int height) { setMinimumHeight(height + menuBarHeight()); }

// Width and height both go through setLogicalSize(), so eventResized() takes the result for the
// program's size and does not store it again.
void wMain::setWindowWidth(int w) { setLogicalSize(w, logicalHeight()); }

void wMain::setWindowHeight(int h) { setLogicalSize(logicalWidth(), h); }

void wMain::setWindowLeft(int x) { move(x, y()); }

void wMain::setWindowTop(int y) { move(x(), y); }

// ---------------------------------------------------------------------------------------------
// Navigation

bool wMain::canGoBack() const { return gpFirstMon.year() > 1900; }

// Both limits test the first month before the step, so a step may reach into the limit year. From
// December 2049 one more month leads to January 2050, and there this turns false.
bool wMain::canGoForward() const { return gpFirstMon.year() < 2050; }

void wMain::moveView(int months) {
  // Both dates move by the same number of months, which keeps the centre month in its cell. Moving
  // gpFirstMon alone would not last, because prepareGrid() derives it from gpCurPos.
  gpFirstMon = monthsFrom(gpFirstMon, months);
  gpCurPos = monthsFrom(gpCurPos, months);
  gridRedraw();
}

void wMain::bbLeft_Action() {
  if (canGoBack()) moveView(-1);
}

void wMain::bbRight_Action() {
  if (canGoForward()) moveView(1);
}

void wMain::bbUp_Action() {
  if (canGoBack()) moveView(-gpMonHNum);
}

void wMain::bbDown_Action() {
  if (canGoForward()) moveView(gpMonHNum);
}

void wMain::bbToday_Action() {
  const VDate now = VDate::now();
  // The clock is read at each press, so the button follows a change of month while the program is
  // running.
  gpCurPos = VDate::fromFields(now.year(), now.month(), 1);
  gpFirstMon = monthsFrom(gpCurPos, -(centrePosition() - 1));
  gridRedraw();
}

void wMain::bbGo_Action() {
  // The list counts from 0 and the date from 1, hence m + 1 below: index 5 is June.
  const int m = pmGoMon->currentIndex();
  const int y = textform::whole(tfGoYear->text());
  // The chosen month in the centre cell, the first cell k - 1 months before it.
  gpCurPos = VDate::fromFields(y, m + 1, 1);
  gpFirstMon = monthsFrom(gpCurPos, -(centrePosition() - 1));
  gridRedraw();
}

void wMain::UDYear_Down() {
  const int y = textform::whole(tfGoYear->text());
  // The lowest year is 1901: there y - 1 is 1900, the test fails and the text stays.
  if (y - 1 > 1900) tfGoYear->setText(QString::number(y - 1));
}

void wMain::UDYear_Up() {
  const int y = textform::whole(tfGoYear->text());
  // The highest year is 2049, as y + 1 has to stay below 2050.
  if (y + 1 < 2050) tfGoYear->setText(QString::number(y + 1));
}

void wMain::wheelEvent(QWheelEvent* event) {
  event->accept();
  if (!gpMouseIn) {
    // Away from the grid, a partly collected notch is dropped. Otherwise it would add to the first
    // movement after the pointer comes back.
    wheelRest_ = 0;
    return;
  }
  // One row per notch (120 units); a touchpad's small steps add up to it, and a sideways
  // swipe with no vertical movement moves nothing. Scrolling down (negative in Qt) moves on.
  const int dy = event->angleDelta().y();
  if (dy == 0) return;
  // A change of direction starts from zero. With -90 collected, a step of +30 gives 30; without
  // the reset it would give -60 and the new direction would answer late.
  if ((dy > 0) != (wheelRest_ > 0) && wheelRest_ != 0) wheelRest_ = 0;
  wheelRest_ += dy;
  // A large step can cover several rows. With -100 collected and -150 arriving, the sum of -250
  // moves down two rows and leaves -10 for the next event.
  while (wheelRest_ <= -120) {
    wheelRest_ += 120;
    bbDown_Action();
  }
  while (wheelRest_ >= 120) {
    wheelRest_ -= 120;
    bbUp_Action();
  }
}

// ---------------------------------------------------------------------------------------------
// The calendar chooser

void wMain::chooserClear() {
  const QSignalBlocker block(pmCalMon);
  pmCalMon->clear();
  chooserRow_ = -1;
}

void wMain::chooserAdd(const QString& text) {
  // Adding the first item to an empty box makes Qt select it. With the signal blocked this is not
  // taken for a choice, and chooserRow_ stays at -1 until chooserSelect() or the user picks a row.
  const QSignalBlocker block(pmCalMon);
  pmCalMon->addItem(text);
}

// The tag is the calendar number that currentCalendar() returns, so it has to be set before the
// row is selected. A row without a tag reads as 0.
void wMain::chooserSetTag(int row, int calenId) { pmCalMon->setItemData(row, calenId); }

void wMain::chooserSelect(int row) {
  if (row < 0 || row >= pmCalMon->count() || row == chooserRow_) return;
  {
    // Qt may already show this row, having selected the first item by itself, and would then raise
    // no signal. The signal is therefore blocked and the handler called directly, which makes it
    // run exactly once either way.
    const QSignalBlocker block(pmCalMon);
    pmCalMon->setCurrentIndex(row);
  }
  chooserRow_ = row;
  pmCalMon_Change();
}

std::optional<int> wMain::currentCalendar() const {
  if (chooserRow_ < 0) return std::nullopt;
  return pmCalMon->itemData(chooserRow_).toInt();
}

// Here 0 stands for no calendar chosen. Code that must tell this apart from a row without a tag
// has to use currentCalendar().
int wMain::mGetCalenID() const { return currentCalendar().value_or(0); }

QString wMain::mGetCalenName() const { return chooserRow_ < 0 ? QString() : pmCalMon->itemText(chooserRow_); }

void wMain::mLoadCalens() { gmLoadUserCalendars(); }

void wMain::pmCalMon_Change() {
  // The cycle index belongs to the calendar being left, so it is reset before anything is
  // calculated for the new one.
  gpCycleIndex = -1;
  gmOpenUserLegend();
  gmCalcDays();
  gmCalcOvul();
  // Redrawn after the legend and both calculations; earlier, the grid would be painted from the
  // previous calendar's results.
  gridRedraw();
  // A combo box with the focus changes its row on the arrow keys. With the focus on the year
  // field, Up and Down change the year instead of switching the calendar again.
  tfGoYear->setFocus();
}

// ---------------------------------------------------------------------------------------------
// The forecast tab

void wMain::selectForecastToday() {
  // Selecting the button that is already on raises nothing in Qt: run the handler then.
  if (rbTodMouse[0]->isChecked())
    rbTodMouse_Action(0);
  else
    rbTodMouse[0]->setChecked(true);
}

void wMain::rbTodMouse_Action(int index) {
  const VDate today = VDate::today();
  if (index == 0) {
    stCurDay1->setText(today.longDate());
    gmFillDayProgn(today);
    return;
  }
  // For the day under the cursor nothing is known until the pointer is over one, so today's values
  // are replaced by question marks. The colours go back to black as well, because
  // setForecastColor() may have changed them.
  for (QLabel* l : {stCurDay1, stCycleDay, stNextCycle, stNextOvul, stVeroyat}) l->setText(QStringLiteral("?"));
  setTextColor(stVeroyat, Color(0x000000));
  stBirhDay->setText(QStringLiteral("?"));
  stGender->setText(QStringLiteral("?"));
  setTextColor(stGender, Color(0x000000));
}

// ---------------------------------------------------------------------------------------------
// The legend and the engine's read-outs

void wMain::setLegendShown(const QString& legName, bool shown) { legend->setShown(legName, shown); }

void wMain::repaintLegendSwatch(const QString& legName) { legend->repaintSwatch(legName); }

void wMain::setLegendRectColor(const QString& legName, Color c) { legend->setRectColor(legName, c); }

bool wMain::legendChecked(LegendBox box) const {
  // The value of the enumerator is the index, so the names must keep the order of LegendBox; a
  // swapped pair would report the state of the wrong box. A new box needs its name here too, since
  // missing ones leave null pointers at the end of the array.
  static const char* const names[kLegendBoxCount] = {"Today", "MesBeg", "MesNext", "Ovul", "HighVer",
                                                     "LowVer", "Menstr", "Bazal", "Note", "Boy",
                                                     "Girl", "Sex", "Cervik", "Simpto"};
  return legend->isShown(QLatin1String(names[size_t(box)]));
}

bool wMain::forecastFollowsToday() const { return rbTodMouse[0]->isChecked(); }

bool wMain::boyShown() const { return legend->isShown(QStringLiteral("Boy")); }

bool wMain::girlShown() const { return legend->isShown(QStringLiteral("Girl")); }

QLabel* wMain::forecastLabel(ForecastLabel label) const {
  switch (label) {
    case ForecastLabel::CycleDay: return stCycleDay;
    case ForecastLabel::NextCycle: return stNextCycle;
    case ForecastLabel::NextOvul: return stNextOvul;
    case ForecastLabel::Veroyat: return stVeroyat;
    case ForecastLabel::BirhDay: return stBirhDay;
    case ForecastLabel::Gender: return stGender;
  }
  // Reached for a value that is none of the enumerators; setForecastText() and setForecastColor()
  // then do nothing.
  return nullptr;
}

void wMain::setForecastText(ForecastLabel label, const QString& text) {
  if (QLabel* l = forecastLabel(label)) l->setText(text);
}

void wMain::setForecastColor(ForecastLabel label, Color colour) {
  if (QLabel* l = forecastLabel(label)) setTextColor(l, colour);
}

// ---------------------------------------------------------------------------------------------
// The tool bar

void wMain::tMain1_Action(const QString& itemName) {
  // Handled ahead of the lookup, so leaving the program works even when no command table is
  // current.
  if (itemName == QLatin1String("tiExit")) {
    QCoreApplication::exit(0);
    return;
  }
  // Tool items map to menu item names, so a button runs the same command as its menu item. The two
  // drop-down items are not here: their choices arrive by caption in tMain1_DropDownMenuAction().
  static const QHash<QString, QString> commands = {{QStringLiteral("tiPrefs"), QStringLiteral("mPrefs")},
                                                   {QStringLiteral("tiChUser"), QStringLiteral("mChUser")},
                                                   {QStringLiteral("tiCalens"), QStringLiteral("mCalens")}};
  const auto it = commands.constFind(itemName);
  if (it == commands.cend()) return;
  if (MenuCommands* table = MenuCommands::current()) table->runCommand(*it);
}

void wMain::tMain1_DropDownMenuAction(const QString& caption) {
  // Each caption opens the window of the menu item that bears the same caption.
  static const QList<QPair<QString, QString>> items = {
      {QStringLiteral("&Заметка..."), QStringLiteral("mNotes")},
      {QStringLiteral("&Температура..."), QStringLiteral("mTemp")},
      {QStringLiteral("&Близость..."), QStringLiteral("mZachat")},
      {QStringLiteral("&Менструация..."), QStringLiteral("mMens")},
      {QStringLiteral("&Цикл..."), QStringLiteral("mCycle")},
      {QStringLiteral("Статистика по &циклам"), QStringLiteral("mCycleStat")},
      {QStringLiteral("Цервикальные &данные..."), QStringLiteral("mCervik")},
      {QStringLiteral("&Симптотерм. данные..."), QStringLiteral("mSimpto")},
      {QStringLiteral("Статистика по &сексу"), QStringLiteral("mSexAct")},
      {QStringLiteral("&Графики"), QStringLiteral("mGraphs")},
      {QStringLiteral("День &рождения..."), QStringLiteral("mBirthDay")},
      {QStringLiteral("День &зачатия..."), QStringLiteral("mZachDay")},
      {QStringLiteral("Приём &лекарств..."), QStringLiteral("mLekar")},
  };
  // The comparison is exact, with the "&" and the dots. A caption changed in the tool bar's menus
  // has to be changed here as well, or choosing it finds no match and does nothing.
  for (const auto& [text, item] : items)
    if (caption == text) {
      if (MenuCommands* table = MenuCommands::current()) table->runCommand(item);
      return;
    }
}
