/*
 * Ties menu items to commands through their names. A static table gives each name its caption and
 * icon, while a MenuCommands object holds the functions bound at run time. An action made here
 * stores only the item name and asks for the current table when it is triggered, so commands may
 * be bound or replaced after the menus are built. Tables form a stack through previous_, with
 * gCurrent as its top.
 */
#include "core/menucommands.h"

#include <QAction>
#include <QIcon>
#include <QKeySequence>

#include "core/pictures.h"

namespace {

MenuCommands* gCurrent = nullptr;

struct Caption {
  const char* name;
  const char* caption;
  const char* icon;  // nullptr for the menus themselves
};

// The menu items in registration order, then the menus.
constexpr Caption kCaptions[] = {
    {"mExit", "Вы&ход", "exit16"},
    {"mPrefs", "&Настройки...", "prefs16"},
    {"mAbout", "О програ&мме", "about116"},
    {"mDelUser", "&Удалить пользователя...", "user_delete16"},
    {"mEditUser", "&Изменить данные...", "user_edit16"},
    {"mChUser", "Смена &пользователя", "user_change16"},
    {"mCalens", "&Календари...", "calens16"},
    {"mNotes", "&Заметка...", "note16"},
    {"mTemp", "&Температура...", "temp16"},
    {"mZachat", "&Близость...", "sex16"},
    {"mMens", "&Менструация...", "mens16"},
    {"mCycle", "&Цикл...", "cycle16"},
    {"mCycleStat", "Статистика по &циклам", "cycle_stat16"},
    {"mCervik", "Цервикальные &данные...", "cervik16"},
    {"mSimpto", "&Симптотерм. данные...", "simpto16"},
    {"mImport", "&Импорт данных...", "import16"},
    {"mBackup", "&Создать копию базы...", "backup16"},
    {"mRestore", "&Восстановить базу...", "restore16"},
    {"mHome", "&Домашняя страница", "home16"},
    {"mUpdate", "Проверить &обновление", "update16"},
    {"mSexAct", "Статистика по &сексу", "sexstat16"},
    {"mGraphs", "&Графики", "graphs16"},
    {"mBirthDay", "День &рождения...", "baby16"},
    {"mZachDay", "День &зачатия...", "zachday16"},
    {"mPrint", "Печать &календаря...", "printer16"},
    {"mHelp", "&Помощь", "help16"},
    {"mLekar", "Приём &лекарств...", "lekar16"},
    {"mSync", "Синхронизация...", "sync16"},
    {"mFile", "&Файл", nullptr},
    {"mRedak", "&Редактировать", nullptr},
    {"mEditDates", "&События", nullptr},
    {"mReports", "&Отчёты", nullptr},
    {"mSpravka", "&Справка", nullptr},
};

// A linear search, exact in letter case; nullptr for an unknown name, which the callers turn into
// an empty string.
const Caption* findCaption(const QString& name) {
  for (const Caption& c : kCaptions)
    if (name == QLatin1String(c.name)) return &c;
  return nullptr;
}

}  // namespace

MenuCommands::MenuCommands() : previous_(gCurrent) { gCurrent = this; }

// Only the top table moves gCurrent, so tables must be destroyed in the reverse order of their
// creation; otherwise previous_ of a newer one would point to a destroyed table.
MenuCommands::~MenuCommands() {
  if (gCurrent == this) gCurrent = previous_;
}

MenuCommands* MenuCommands::current() { return gCurrent; }

void MenuCommands::registerCommand(const QString& itemName, std::function<void()> command) {
  // A name bound again keeps its first place in order_; only its function changes.
  if (!commands_.contains(itemName)) order_ << itemName;
  commands_.insert(itemName, std::move(command));
}

bool MenuCommands::runCommand(const QString& itemName) {
  const auto it = commands_.constFind(itemName);
  if (it != commands_.cend() && *it) {
    // A copy: the command may replace its own binding while it runs.
    const std::function<void()> command = *it;
    command();
  }
  return false;
}

QString menuCaption(const QString& name) {
  const Caption* c = findCaption(name);
  return c ? QString::fromUtf8(c->caption) : QString();
}

QString menuIconName(const QString& itemName) {
  const Caption* c = findCaption(itemName);
  return c && c->icon ? QString::fromUtf8(c->icon) : QString();
}

QStringList menuItemNames() {
  QStringList names;
  // A missing icon is what tells the five menus from the items, so an item added without an icon
  // name would drop out of this list.
  for (const Caption& c : kCaptions)
    if (c.icon) names << QString::fromUtf8(c.name);
  return names;
}

QAction* makeMenuAction(const QString& itemName, QObject* parent) {
  auto* action = new QAction(menuCaption(itemName), parent);
  action->setObjectName(itemName);
  const QString icon = menuIconName(itemName);
  if (!icon.isEmpty()) {
    const QPixmap pm = picture(icon);
    // A picture that did not load leaves the action with its caption only.
    if (!pm.isNull()) action->setIcon(QIcon(pm));
  }
  if (itemName == QLatin1String("mHelp")) action->setShortcut(QKeySequence(Qt::Key_F1));
  // The name is captured by value because the action outlives this call. With no table alive,
  // triggering does nothing.
  QObject::connect(action, &QAction::triggered, action, [itemName] {
    if (MenuCommands* table = MenuCommands::current()) table->runCommand(itemName);
  });
  return action;
}
