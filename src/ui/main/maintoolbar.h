#pragma once
// The main window's tool bar: log-out, calendars, the records and reports drop-down menus,
// settings and exit.

#include <QToolBar>

class QMenu;
class QToolButton;

class tMain : public QToolBar {
  Q_OBJECT
 public:
  explicit tMain(QWidget* parent = nullptr);

  // The tool item of a name (tiChUser, tiCalens, tiEditDates, tiStat, tiPrefs, tiExit), or nullptr.
  QToolButton* item(const QString& name) const;
  // The drop-down menus of tiEditDates and tiStat.
  QMenu* recordsMenu() const { return records_; }
  QMenu* reportsMenu() const { return reports_; }

 signals:
  // A push button was pressed: its item name.
  void Action(const QString& itemName);
  // An item of a drop-down menu was chosen: its caption, "&" included.
  void DropDownMenuAction(const QString& caption);

 private:
  void addButton(const char* name, const char* caption, const char* help, const char* icon, QMenu* menu = nullptr);
  void addSeparator(const char* name);
  QMenu* buildMenu(const char* name, const QVector<QPair<const char*, const char*>>& items);

  QMenu* records_ = nullptr;
  QMenu* reports_ = nullptr;
};
