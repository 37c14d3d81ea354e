#pragma once
// The main calendar window: the grid of month calendars on the left; on the right the
// navigation group with the calendar chooser and the display group with the legend,
// information and forecast tabs; the tool bar above and the menu bar mMain. One window for the
// whole run: created by its first use (the settings loader at the first log-in), shown and
// hidden after that.

#include <QMainWindow>
#include <QSize>
#include <memory>
#include <optional>

#include "engine/engineview.h"
#include "render/renderview.h"
#include "store/storeview.h"
#include "ui/main/dayhover.h"

class Anchors;
class GridCanvas;
class LegendPanel;
class MonthCanvas;
class QAction;
class QButtonGroup;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
class QTimer;
class QToolButton;
class UpDownArrows;
class tMain;

class wMain : public QMainWindow, public StoreView, public RenderView, public EngineView {
  Q_OBJECT
 public:
  wMain();
  ~wMain() override;

  // The open handler, run once by instance<wMain>() when the window is created.
  void eventOpen();

  // --- Used by the log-in, the log-out and the user editor -------------------------------
  // Title "Велиста - " followed by the user's name.
  void setUserTitle(const QString& userName);
  // Shows the window and brings it to the front.
  void showWindow();
  // Hides the window (log-out, user deletion, restore); the information tab returns to its
  // opening read-outs.
  void hideWindow();
  // Switches the forecast tab to "Сегодня" and fills it for today, also when it already was.
  void selectForecastToday();
  // The medication reminder timer tTablets (10 s).
  void setReminderEnabled(bool on);
  bool reminderEnabled() const;

  // --- The grid ----------------------------------------------------------------------------
  // Lays the month canvases out over the grid canvas; draws the grid's frames.
  void mDrawMons();
  void mDrawMonRect();
  // Fits the grid to the window, re-centres it on gpCurPos, redraws and stores the counts.
  void mNormalWH();
  // Room for a grid of the current counts: every month canvas hidden until mDrawMons shows the
  // grid's, the canvas list long enough, and the first month k - 1 months before gpCurPos's
  // month, k the centre cell.
  void prepareGrid();
  // Stores the window's left and top for the logged-in user.
  void mSaveXY();
  // The grid redraw: the grid canvas and every month canvas on it painted again.
  void gridRedraw();

  // --- The calendar chooser: the one holder of the current calendar -----------------------
  int mGetCalenID() const;
  QString mGetCalenName() const;
  // Refills the chooser with the logged-in user's calendars and selects the first, which runs
  // the calendar switch before returning.
  void mLoadCalens();

  // The window's size as the rest of the program counts it: the menu bar, which Qt puts inside
  // the window, is not part of it; the tool bar is.
  int logicalWidth() const { return width(); }
  int logicalHeight() const;
  void setLogicalSize(int w, int h);

  // --- StoreView: what the settings and legend loaders set ---------------------------------
  void setToolbarVisible(bool visible) override;
  void setMinHeight(int height) override;
  void setWindowWidth(int w) override;
  void setWindowHeight(int h) override;
  void setWindowLeft(int x) override;
  void setWindowTop(int y) override;
  void normalWH() override { mNormalWH(); }
  void chooserClear() override;
  void chooserAdd(const QString& text) override;
  void chooserSetTag(int row, int calenId) override;
  void chooserSelect(int row) override;
  // The current calendar (also the engine's view of it).
  std::optional<int> currentCalendar() const override;
  void setLegendShown(const QString& legName, bool shown) override;
  void repaintLegendSwatch(const QString& legName) override;
  void setLegendRectColor(const QString& legName, Color c) override;

  // --- RenderView: what the painters read --------------------------------------------------
  bool legendChecked(LegendBox box) const override;
  int currentCalendarId() const override { return mGetCalenID(); }
  QString currentCalendarName() const override { return mGetCalenName(); }
  GridCanvas* gridCanvas() const override { return cBack; }

  // --- EngineView: the forecast mode, the sex boxes and the forecast read-out -------------
  bool forecastFollowsToday() const override;
  bool boyShown() const override;
  bool girlShown() const override;
  void setForecastText(ForecastLabel label, const QString& text) override;
  void setForecastColor(ForecastLabel label, Color colour) override;

  // --- The calendar's day actions (dayhover.cpp, daymenu.cpp) ------------------------------
  // The pointer moved over a month canvas (x, y in its coordinates), or left it.
  void cOrigCal_MouseMove(MonthCanvas* canvas, int x, int y);
  void cOrigCal_MouseExit(MonthCanvas* canvas);
  // Appends the day menu of gpCurDay to `base`; false, with nothing appended, when the
  // pointer is on no day or a dialog is open.
  bool cOrigCal_ConstructContextualMenu(QMenu* base);
  // Runs the chosen item of the day menu; always true.
  bool cOrigCal_ContextualMenuAction(QAction* item);
  // The day menu built for gpCurDay, or nullptr when none is to be shown.
  std::unique_ptr<QMenu> dayMenu();

  // --- Controls (other windows reach these by name) ---------------------------------------
  GridCanvas* cBack = nullptr;
  tMain* tMain1 = nullptr;

  QGroupBox* gbNavi = nullptr;
  QToolButton* bbUp = nullptr;
  QToolButton* bbLeft = nullptr;
  QToolButton* bbToday = nullptr;
  QToolButton* bbRight = nullptr;
  QToolButton* bbDown = nullptr;
  QComboBox* pmGoMon = nullptr;
  QLineEdit* tfGoYear = nullptr;
  UpDownArrows* UDYear = nullptr;
  QToolButton* bbGo = nullptr;
  QFrame* Separator2 = nullptr;
  QComboBox* pmCalMon = nullptr;

  QGroupBox* gbDates = nullptr;
  QTabWidget* tpLegend = nullptr;
  QWidget* pageDays = nullptr;   // "Дни"
  QWidget* pageSigns = nullptr;  // "Знаки"
  QWidget* pageInfo = nullptr;   // "Инфо"
  QWidget* pageProgn = nullptr;  // "Прогн."
  // The legend on the pages "Дни" and "Знаки": its check boxes are the shown flags.
  LegendPanel* legend = nullptr;

  // Tab "Инфо": the day under the pointer.
  QLabel* stCurDay = nullptr;
  QLabel* stTemp = nullptr;
  QLabel* stCervData = nullptr;
  QLabel* stSimpData = nullptr;
  QPlainTextEdit* taNote = nullptr;

  // Tab "Прогн.": the forecast mode and the forecast.
  QRadioButton* rbTodMouse[2] = {nullptr, nullptr};
  QButtonGroup* rbTodMouseGroup = nullptr;
  QLabel* stCurDay1 = nullptr;
  QLabel* stCycleDayName = nullptr;
  QLabel* stCycleDay = nullptr;
  QLabel* stNextCycleText = nullptr;
  QLabel* stNextCycle = nullptr;
  QLabel* stNextOvulText = nullptr;
  QLabel* stNextOvul = nullptr;
  QLabel* stVeroyatText = nullptr;
  QLabel* stVeroyat = nullptr;
  QLabel* stBirhDayText = nullptr;
  QLabel* stBirhDay = nullptr;
  QLabel* stGender = nullptr;

  QTimer* tTablets = nullptr;

  // The day-cell outline last drawn by the calendar hover.
  int pa = 0, pa1 = 0, pb = 0, pb1 = 0;

  // How long the window waits after the last resize step before it takes the resize as ended.
  static constexpr int kResizeEndMs = 250;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  void buildNavigation();
  void buildDisplay();
  void buildInfoTab();
  void buildForecastTab();
  QLabel* makeLabel(QWidget* page, QRect design, const QString& text, Qt::Alignment align, bool bold = false,
                    bool multiLine = false);

  // Event_Resizing (every step of a resize) and Event_Resized (once the resize has ended).
  void eventResizing();
  void eventResized();
  // Runs the resize handling of a size change made by code on the hidden window at once.
  void applySizeNow(QSize old);
  int menuBarHeight() const;

  // Navigation.
  void bbLeft_Action();
  void bbRight_Action();
  void bbUp_Action();
  void bbDown_Action();
  void bbToday_Action();
  void bbGo_Action();
  void UDYear_Down();
  void UDYear_Up();
  // Moves the view by n months (both gpFirstMon and gpCurPos) and redraws.
  void moveView(int months);
  bool canGoBack() const;
  bool canGoForward() const;

  // The calendar switch.
  void pmCalMon_Change();
  // The forecast mode (0 "Сегодня", 1 "Где курсор").
  void rbTodMouse_Action(int index);
  // The information tab's opening read-outs.
  void resetInfoReadouts();

  // The tool bar's handlers.
  void tMain1_Action(const QString& itemName);
  void tMain1_DropDownMenuAction(const QString& caption);
  QLabel* forecastLabel(ForecastLabel label) const;

  // The day actions.
  void connectDayActions();
  void drawHoverOutline(MonthCanvas* canvas, std::optional<QRect> outline);
  void showDay(const VDate& day);
  void showNoDay();
  void showDayMenu(QPoint globalPos);
  // Every day action but a cancelled delete ends here: commit, statistics, grid.
  void dayActionEnding();
  bool deleteDayAction(int kindIndex);

  Anchors* anchors_ = nullptr;
  QTimer* resizeEnd_ = nullptr;
  // The logical size that the code itself last applied: its resize is not the user's.
  std::optional<QSize> codeSize_;
  // The chooser row made current by the last calendar switch; -1 while none is selected.
  int chooserRow_ = -1;
  // Wheel movement not yet worth a whole row (touchpads send small steps).
  int wheelRest_ = 0;
  HoverMemory hover_;
  bool dayMenuOpen_ = false;
};
