#include "ui/users/logout.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include "core/properties.h"
#include "platform/services.h"
#include "store/dbinit.h"
#include "ui/users/login.h"
#include "ui/users/mainlink.h"

namespace {

// What both ways out do to the main window and the reminder.
void leaveMainWindow() {
  MainLink* link = mainLink();
  link->hideMain();
  gpMainOpen = false;
  link->setReminderTimer(false);
  gpTabsShown = false;
}

}  // namespace

void gmChUser(bool savePosition) {
  if (savePosition) mainLink()->saveXY();
  leaveMainWindow();

  wLogin* login = loginWindow();
  login->tfPass->clear();
  login->pmUser->setFocus();
  if (gpNeedUserRefr) {
    // Names may have changed: rebuild the list and select the same row again.
    const int row = login->pmUser->currentIndex();
    if (login->refillUserList()) login->selectUserRow(row < login->pmUser->count() ? row : 0);
  }
  login->show();
  login->activateWindow();
}

void gmDelCurUser() {
  if (!services().ask(QStringLiteral("Вы уверены, что хотите удалить текущего пользователя и все его данные?")))
    return;

  bool ok = true;
  for (const char* table : {"Users", "Users_Config", "Users_Calendars", "Users_Dates", "Users_Legend"})
    ok = ok && gpDB->execute(QStringLiteral("delete from %1 where UserID=?").arg(QLatin1String(table)), {gpCurUser});
  if (!ok) {
    gpDB->rollback();
    services().error(dbWriteErrorText());
    return;
  }
  // A failed commit leaves the user and their data in place, still logged in.
  if (!gmCommit()) return;
  services().notice(QStringLiteral("Пользователен успешно удалён!"));

  leaveMainWindow();
  wLogin* login = loginWindow();
  // When the others cannot be read, only the deleted user leaves the list.
  if (!login->refillUserList()) {
    const int row = login->pmUser->findData(gpCurUser);
    const QSignalBlocker block(login->pmUser);
    if (row > 0) login->pmUser->removeItem(row);
  }
  login->selectUserRow(0);
  login->tfPass->clear();
  login->pmUser->setFocus();
  login->show();
  login->activateWindow();
}
