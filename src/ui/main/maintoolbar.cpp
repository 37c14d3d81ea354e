/*
 * Fills a fixed tool bar with named buttons and reports the user's choices through two signals. A
 * plain button emits Action with its item name, while an entry of a drop-down menu emits
 * DropDownMenuAction with its caption. The constructor builds both menus before the buttons,
 * because addButton needs the finished menu to attach it.
 */
#include "ui/main/maintoolbar.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

#include "core/pictures.h"

tMain::tMain(QWidget* parent) : QToolBar(parent) {
  setObjectName(QStringLiteral("tMain1"));
  setMovable(false);
  setFloatable(false);
  setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  setIconSize(QSize(24, 24));
  toggleViewAction()->setVisible(false);  // no context menu that hides the bar behind the user's setting

  // The two drop-down menus repeat the menus "&События" and "&Отчёты" item for item.
  records_ = buildMenu("records", {{"&Цикл...", "cycle16"},
                                   {"&Менструация...", "mens16"},
                                   {"&Близость...", "sex16"},
                                   {"-", ""},
                                   {"&Температура...", "temp16"},
                                   {"Цервикальные &данные...", "cervik16"},
                                   {"&Симптотерм. данные...", "simpto16"},
                                   {"-", ""},
                                   {"&Заметка...", "note16"},
                                   {"-", ""},
                                   {"Приём &лекарств...", "lekar16"}});
  reports_ = buildMenu("reports", {{"Статистика по &циклам", "cycle_stat16"},
                                   {"Статистика по &сексу", "sexstat16"},
                                   {"&Графики", "graphs16"},
                                   {"-", ""},
                                   {"День &рождения...", "baby16"},
                                   {"День &зачатия...", "zachday16"}});

  addButton("tiChUser", "Сменить", "Смена полльзователя программы", "user_change24");
  addSeparator("ToolItem4");
  addButton("tiCalens", "Календари", "Календари пользователя", "calens24");
  addButton("tiEditDates", "События", "Управление событиями", "edit_dates24", records_);
  addButton("tiStat", "Отчёты", "Различные отчёты", "stat24", reports_);
  addSeparator("ToolItem2");
  addButton("tiPrefs", "Настройки", "Настройки программы", "prefs24");
  addSeparator("ToolItem6");
  addButton("tiExit", "Выход", "Выход из программы", "exit24");
}

// The bar owns the menu and the menu owns its entries. A "-" caption becomes a separator, and its
// icon name is never looked up.
QMenu* tMain::buildMenu(const char* name, const QVector<QPair<const char*, const char*>>& items) {
  auto* menu = new QMenu(this);
  menu->setObjectName(QString::fromLatin1(name));
  for (const auto& [caption, icon] : items) {
    if (qstrcmp(caption, "-") == 0) {
      menu->addSeparator();
      continue;
    }
    const QString text = QString::fromUtf8(caption);
    QAction* a = menu->addAction(text);
    // The caption as given is what the choice is told apart by, whatever a theme makes of "&".
    a->setData(text);
    // A picture that comes back null leaves the entry with text only.
    const QPixmap pm = picture(QString::fromLatin1(icon));
    if (!pm.isNull()) a->setIcon(QIcon(pm));
    // The caption is captured by value, since the loop's own copy is gone by the time the entry is
    // chosen.
    connect(a, &QAction::triggered, this, [this, text] { emit DropDownMenuAction(text); });
  }
  return menu;
}

void tMain::addButton(const char* name, const char* caption, const char* help, const char* icon, QMenu* menu) {
  const QString itemName = QString::fromLatin1(name);
  auto* a = new QAction(QString::fromUtf8(caption), this);
  a->setObjectName(itemName);
  a->setToolTip(QString::fromUtf8(help));
  const QPixmap pm = picture(QString::fromLatin1(icon));
  if (!pm.isNull()) a->setIcon(QIcon(pm));
  // QAction::setMenu does not take ownership; the menu stays a child of the bar.
  if (menu) a->setMenu(menu);
  addAction(a);
  // The bar creates the button inside addAction, so it can be looked up only after that call.
  if (auto* b = qobject_cast<QToolButton*>(widgetForAction(a))) {
    b->setObjectName(itemName);
    // A press opens the menu at once instead of triggering the button's action, which is why
    // Action is connected only for buttons without a menu.
    if (menu) b->setPopupMode(QToolButton::InstantPopup);
  }
  if (!menu) connect(a, &QAction::triggered, this, [this, itemName] { emit Action(itemName); });
}

// The base class must be named here, because this overload hides QToolBar::addSeparator.
void tMain::addSeparator(const char* name) { QToolBar::addSeparator()->setObjectName(QString::fromLatin1(name)); }

// Searches the bar's own actions, not the entries of the drop-down menus. A separator's name such
// as "ToolItem4" is found, but its widget is no QToolButton, so the cast gives nullptr, the same
// result as for an unknown name.
QToolButton* tMain::item(const QString& name) const {
  for (QAction* a : actions())
    if (a->objectName() == name) return qobject_cast<QToolButton*>(widgetForAction(a));
  return nullptr;
}
