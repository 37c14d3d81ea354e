#pragma once
// The calendar's legend on the main window's tabs "Дни" and "Знаки": per entry a check box
// (the entry's shown flag, stored per calendar at every change) and a colour swatch (a
// press chooses the entry's colour), and a reset button per tab that puts the tab's colours
// back to their defaults.

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "platform/color.h"
#include "platform/vdate.h"

class QCheckBox;
class QPushButton;
class QWidget;
class LegendCanvas;
class LegendRect;
struct LegendEntry;

// What the legend needs of the main window.
struct LegendHooks {
  // The current calendar's id (mGetCalenID); nullopt while the chooser has no selection.
  std::function<std::optional<int>()> currentCalendar;
  // The grid redraw: cBack refreshed with its background erased.
  std::function<void()> redrawGrid;
  // True while the forecast tab follows today (rbTodMouse(0) "Сегодня" selected).
  std::function<bool()> forecastIsToday;
  // Refills the forecast tab for a day (gmFillDayProgn); called with today at 00:00:00.
  std::function<void(const VDate& day)> fillDayForecast;
};

class LegendPanel : public QObject {
  Q_OBJECT
 public:
  // Creates the rows of tab "Дни" on `daysPage` and those of tab "Знаки" on `signsPage`,
  // each with its reset button, all boxes ticked.
  LegendPanel(QWidget* daysPage, QWidget* signsPage, LegendHooks hooks, QObject* parent = nullptr);

  // The controls by legend key (Leg_Name); nullptr for an unknown key or the other kind.
  QCheckBox* checkBox(const QString& legName) const;
  QWidget* swatch(const QString& legName) const;
  LegendCanvas* canvas(const QString& legName) const;
  LegendRect* rectSwatch(const QString& legName) const;

  // The entry's shown flag: the state of its check box.
  bool isShown(const QString& legName) const;

  // What the legend loader sets: a check box's value (a change runs its action, which stores
  // it), a canvas swatch painted again, a rectangle swatch's fill colour.
  void setShown(const QString& legName, bool shown);
  void repaintSwatch(const QString& legName);
  void setRectColor(const QString& legName, Color c);

  // Where the pages' controls sit, in page coordinates, at the design size.
  static QPoint designPosition(int row, bool checkBox);

  // Tab "Дни".
  QCheckBox* cmToday = nullptr;
  QCheckBox* cmMesBeg = nullptr;
  QCheckBox* cmMesNext = nullptr;
  QCheckBox* cmOvul = nullptr;
  QCheckBox* cmHighVer = nullptr;
  QCheckBox* cmLowVer = nullptr;
  LegendCanvas* cToday = nullptr;
  LegendRect* rColMesBeg = nullptr;
  LegendRect* rColMesNext = nullptr;
  LegendCanvas* cOvul = nullptr;
  LegendRect* rColHighVer = nullptr;
  LegendRect* rColLowVer = nullptr;
  QPushButton* pbReset = nullptr;

  // Tab "Знаки".
  QCheckBox* cmMenstr = nullptr;
  QCheckBox* cmBazal = nullptr;
  QCheckBox* cmCervik = nullptr;
  QCheckBox* cmSimpto = nullptr;
  QCheckBox* cmNote = nullptr;
  QCheckBox* cmBoy = nullptr;
  QCheckBox* cmGirl = nullptr;
  QCheckBox* cmSex = nullptr;
  LegendCanvas* cMenstr = nullptr;
  LegendCanvas* cBazal = nullptr;
  LegendCanvas* cCervik = nullptr;
  LegendCanvas* cSimpto = nullptr;
  LegendCanvas* cNote = nullptr;
  LegendCanvas* cBoy = nullptr;
  LegendCanvas* cGirl = nullptr;
  LegendCanvas* cSex = nullptr;
  QPushButton* pbReset1 = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Row {
    const LegendEntry* entry = nullptr;
    QCheckBox* box = nullptr;
    LegendCanvas* canvas = nullptr;
    LegendRect* rect = nullptr;
  };

  void buildPage(QWidget* page, const QStringList& keys);
  const Row* row(const QString& legName) const;
  void placeResetButton(QWidget* page);

  // cm<key>_Action: stores the changed flag, then the redraws.
  void shownChanged(const Row& r, bool shown);
  // The swatch press: the colour picker, then the colour applied, stored and drawn.
  void swatchPressed(const Row& r);
  // pbReset_Action / pbReset1_Action.
  void resetColours(const QStringList& applyOrder, const QStringList& storeOrder);

  // Selects the entry's row of the current user and calendar into gpRSDB and writes one
  // column of it (uncommitted).
  enum class Store { Written, NoRow, Failed };
  Store storeLegendColumn(const QString& legName, const QString& column, const QVariant& value);
  // Commits what was written and shows a failure.
  void finishStore(bool written, bool failed);

  LegendHooks hooks_;
  QList<Row> rows_;
  QWidget* daysPage_ = nullptr;
  QWidget* signsPage_ = nullptr;
};
