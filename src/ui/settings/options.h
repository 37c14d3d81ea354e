#pragma once
// The options window "Настройки": the logged-in user's calendar grid (months across and down,
// background colour), the font, size, style and colours of the month titles, the weekday
// header and the day numbers, the colours of the month frames, the default cycle length, the
// tool bar, the splash window and the daily medication reminder. Every edit stays in the
// controls until "OK", which stores the settings and applies them to the calendar; "Отмена"
// and the close box drop them, and "Сбросить" puts the tab in view back to the defaults.

#include <QString>

#include "platform/color.h"
#include "platform/vdate.h"
#include "platform/windows.h"

class Anchors;
class ColorRect;
class FontSample;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class UpDownArrows;

// A short time text ("8:05 pm", "12:40 am", "20:05") as 24-hour text ("20:05", "0:40", "20:05").
QString gmTime24(const QString& shortTime);

class wOptions : public SecondaryWindow {
  Q_OBJECT
 public:
  wOptions();

  // One font group: its pop-up and sample, size field and arrows, bold, italic and underline
  // toggles and its two colour swatches (text and background, or weekdays and weekend).
  struct FontGroup {
    QLabel* fontLabel = nullptr;
    FontSample* popup = nullptr;
    QLineEdit* size = nullptr;
    UpDownArrows* arrows = nullptr;
    QToolButton* bold = nullptr;
    QToolButton* italic = nullptr;
    QToolButton* underline = nullptr;
    QLabel* firstLabel = nullptr;
    ColorRect* first = nullptr;
    QLabel* secondLabel = nullptr;
    ColorRect* second = nullptr;
  };
  // The tabs of tbOptions and the sub-tabs of tbFont_Color, numbered as the reset reads them.
  enum Tab { TabMain = 0, TabFonts = 1, TabReminder = 2 };
  enum SubTab { SubMonths = 0, SubWeek = 1, SubDays = 2, SubFrames = 3 };

  QTabWidget* tbOptions = nullptr;
  QWidget* pageMain = nullptr;      // "Основные"
  QWidget* pageFonts = nullptr;     // "Шрифты и цвета"
  QWidget* pageReminder = nullptr;  // "Напоминания"
  QTabWidget* tbFont_Color = nullptr;
  QWidget* pageMonths = nullptr;    // "Названия месяцев"
  QWidget* pageWeek = nullptr;      // "Дни недель"
  QWidget* pageDays = nullptr;      // "Дни месяцев"
  QWidget* pageFrames = nullptr;    // "Рамки"

  QPushButton* pbOK = nullptr;
  QPushButton* pbReset = nullptr;
  QPushButton* pbCancel = nullptr;

  // "Основные"
  QCheckBox* cbSplash = nullptr;
  QCheckBox* cbTray = nullptr;
  QCheckBox* cbTBVis = nullptr;
  QLabel* stMonHor = nullptr;
  QLineEdit* tfMonHor = nullptr;
  UpDownArrows* UDMonHor = nullptr;
  QLabel* stMonVer = nullptr;
  QLineEdit* tfMonVer = nullptr;
  UpDownArrows* UDMonVer = nullptr;
  QLabel* StaticText1 = nullptr;
  QLabel* stMonCBackFill = nullptr;
  ColorRect* rMonCBackFill = nullptr;
  QLabel* stLenCycle = nullptr;
  QLineEdit* tfLenCycle = nullptr;
  UpDownArrows* UDMonVer1 = nullptr;

  // "Названия месяцев"
  QLabel* stMonFont = nullptr;
  FontSample* pmFontMonExamp = nullptr;
  QLineEdit* tfMonFonSize = nullptr;
  UpDownArrows* UDFonMonSize = nullptr;
  QToolButton* pbB = nullptr;
  QToolButton* pbI = nullptr;
  QToolButton* pbU = nullptr;
  QLabel* stMonCFont = nullptr;
  ColorRect* rMonCFont = nullptr;
  QLabel* stMonCBack = nullptr;
  ColorRect* rMonCBack = nullptr;

  // "Дни недель"
  QLabel* stWeekFont = nullptr;
  FontSample* pmFontWeek = nullptr;
  QLineEdit* tfWeekFonSize = nullptr;
  UpDownArrows* UDFonMonSize1 = nullptr;
  QToolButton* pbBW = nullptr;
  QToolButton* pbIW = nullptr;
  QToolButton* pbUW = nullptr;
  QLabel* stWeekCFont = nullptr;
  ColorRect* rWeekCFont = nullptr;
  QLabel* stWeekHCFont = nullptr;
  ColorRect* rWeekHCFont = nullptr;

  // "Дни месяцев"
  QLabel* stDayFont = nullptr;
  FontSample* pmFontDay = nullptr;
  QLineEdit* tfDayFonSize = nullptr;
  UpDownArrows* UDFonMonSize11 = nullptr;
  QToolButton* pbBD = nullptr;
  QToolButton* pbID = nullptr;
  QToolButton* pbUD = nullptr;
  QLabel* stDayCFont = nullptr;
  ColorRect* rDayCFont = nullptr;
  QLabel* stDayHCFont = nullptr;
  ColorRect* rDayHCFont = nullptr;

  // "Рамки"
  QLabel* stMonCRectAct = nullptr;
  ColorRect* rMonCRectAct = nullptr;
  QLabel* stMonCRectOff = nullptr;
  ColorRect* rMonCRectOff = nullptr;

  // "Напоминания"
  QCheckBox* cbTablets = nullptr;
  QLineEdit* tfTabTime = nullptr;

  // The moment the reminder box was last switched on (0 while it is off): the date of a new
  // reminder time. The reminder time as it was when the window opened.
  VDate pTabTime;
  VDate pTTPrev;

  // The three font groups: month titles, weekday header, day numbers.
  const FontGroup& group(int i) const { return groups_[i]; }

  // Handlers of the window's own buttons and of the reminder box.
  void pbOK_Action();
  void pbReset_Action();
  void pbCancel_Action();
  void cbTablets_Action(bool on);

  // Handlers of the editing controls, shared by the controls of one kind: one press of an
  // arrow (a step of +1 or -1 within lo..hi; a font-size pair also sizes its sample), a press
  // on a colour swatch, a change of a font pop-up's row, a click on a style toggle.
  void UD_Step(QLineEdit* field, int delta, int lo, int hi, FontSample* sample = nullptr);
  bool r_MouseDown(ColorRect* swatch);
  void pmFont_Change(FontSample* popup);
  void pbStyle_Action(const FontGroup& g, QToolButton* toggle);

 protected:
  void onOpen() override;
  bool event(QEvent* e) override;

 private:
  void buildMainTab();
  void buildFontTabs();
  void buildReminderTab();
  FontGroup buildFontGroup(QWidget* page, int index);
  void connectFontGroup(const FontGroup& g);
  void resetFontGroup(const FontGroup& g, Color first, Color second);
  // Selects a row of a font pop-up from code and runs its change handler once.
  void selectFontRow(FontSample* popup, int row);
  void reminderOff();
  // The reminder field takes the keyboard focus with its text selected.
  void focusReminderField();

  Anchors* anchors_ = nullptr;
  // The reminder box was ticked while the window was not yet active (at its opening): the field
  // takes the focus once the window is.
  bool reminderFocusDue_ = false;
  FontGroup groups_[3];
};
