#pragma once
// Menu commands bound by menu-item name, and the menu actions that run them. The command table
// is the application object's; it sits this low so that the menu bars of the main and log-in
// windows can make their actions without reaching up to the shell.

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

class QAction;
class QObject;

// Menu-item name -> command. An item that stands in both menu bars runs the same command.
class MenuCommands {
 public:
  // The newest table is the one menu actions run from; destroying it puts the previous back.
  MenuCommands();
  virtual ~MenuCommands();
  MenuCommands(const MenuCommands&) = delete;
  MenuCommands& operator=(const MenuCommands&) = delete;

  // Binds `command` to the item (replacing an earlier binding); an empty command does nothing.
  void registerCommand(const QString& itemName, std::function<void()> command);
  // Runs the item's command, if any. Always false: the menu event is not reported as handled.
  bool runCommand(const QString& itemName);
  bool hasCommand(const QString& itemName) const { return commands_.contains(itemName); }
  // Item names in the order of their first registration.
  QStringList commandNames() const { return order_; }

  // The table menu actions run from (the application object's while the program runs).
  static MenuCommands* current();

 private:
  QHash<QString, std::function<void()>> commands_;
  QStringList order_;
  MenuCommands* previous_;
};

// Caption of a menu ("mFile" -> "&Файл") or of a menu item ("mExit" -> "Вы&ход"); the ampersand
// marks the mnemonic. Empty for an unknown name.
QString menuCaption(const QString& name);
// Catalogue name of an item's 16-pixel icon ("mExit" -> "exit16"); empty for an unknown name.
QString menuIconName(const QString& itemName);
// Every menu item name, in the order the commands are registered.
QStringList menuItemNames();

// A menu action for the item: its caption, its icon, F1 for "mHelp", the item name as object
// name. Triggering it runs the item's command from the current table.
QAction* makeMenuAction(const QString& itemName, QObject* parent);
