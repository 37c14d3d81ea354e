/*
 * Turns a table of names into a menu bar: a table row becomes a menu, and an item name becomes
 * either a separator or an action from makeMenuAction. The names alone tie an entry to its caption
 * and command, so renaming one here without its registration breaks that link.
 */
#include "ui/main/mainmenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "core/menucommands.h"

const QVector<MainMenu>& mainMenus() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // for callers.
  static const QVector<MainMenu> menus = {
      {"mFile",
       {"mChUser", "UntitledSeparator5", "mBackup", "mRestore", "mImport", "mSync", "UntitledSeparator1", "mPrint",
        "UntitledSeparator7", "mExit"}},
      {"mRedak", {"mCalens", "UntitledSeparator2", "mEditUser", "mDelUser", "UntitledSeparator0", "mPrefs"}},
      {"mEditDates",
       {"mCycle", "mMens", "mZachat", "UntitledSeparator3", "mTemp", "mCervik", "mSimpto", "UntitledSeparator4",
        "mNotes", "UntitledSeparator8", "mLekar"}},
      {"mReports", {"mCycleStat", "mSexAct", "mGraphs", "UntitledSeparator6", "mBirthDay", "mZachDay"}},
      {"mSpravka", {"mHelp", "mUpdate", "mHome", "UntitledSeparator", "mAbout"}},
  };
  return menus;
}

QMenuBar* buildMainMenuBar(QWidget* parent) { return buildMenuBar(QStringLiteral("mMain"), mainMenus(), parent); }

QMenuBar* buildMenuBar(const QString& name, const QVector<MainMenu>& menus, QWidget* parent) {
  auto* bar = new QMenuBar(parent);
  bar->setObjectName(name);
  for (const MainMenu& m : menus) {
    const QString menuName = QString::fromLatin1(m.name);
    QMenu* menu = bar->addMenu(menuCaption(menuName));
    menu->setObjectName(menuName);
    for (const QString& item : m.items) {
      // Only the prefix is tested, so both "UntitledSeparator" and "UntitledSeparator5" match; the
      // differing endings keep the object names distinct.
      if (item.startsWith(QLatin1String("UntitledSeparator"))) {
        menu->addSeparator()->setObjectName(item);
        continue;
      }
      QAction* a = makeMenuAction(item, menu);
      // Without this, Qt on macOS may move entries such as preferences or exit into the
      // application menu, judging by their text.
      a->setMenuRole(QAction::NoRole);
      // F1 works wherever the focus is in the window, not only while the menu bar has it.
      a->setShortcutContext(Qt::WindowShortcut);
      menu->addAction(a);
    }
  }
  return bar;
}
