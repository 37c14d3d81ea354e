#pragma once
// The main window's menu bar mMain: five menus whose items each run the application object's
// command registered under the item's name.

#include <QStringList>
#include <QVector>

class QMenuBar;
class QWidget;

struct MainMenu {
  const char* name;     // mFile, mRedak, ...
  QStringList items;    // item names in order; separators are named "UntitledSeparator..."
};

// The menus in their order, each with its items in order.
const QVector<MainMenu>& mainMenus();

// A menu bar of the given menus: every menu and item a child object named as in the table, each
// item with its caption and icon, running the command of its name; F1 chooses "&Помощь".
QMenuBar* buildMenuBar(const QString& name, const QVector<MainMenu>& menus, QWidget* parent);
// mMain.
QMenuBar* buildMainMenuBar(QWidget* parent);
