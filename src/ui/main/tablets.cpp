#include "ui/main/tablets.h"

#include <QLabel>
#include <QPushButton>

#include "core/pictures.h"
#include "core/properties.h"
#include "platform/services.h"
#include "platform/windows.h"

namespace {
// The day the tick last set gpTabsShown on.
VDate gShownOn;
}  // namespace

wTablets::wTablets() : SecondaryWindow(false) {
  setObjectName(QStringLiteral("wTablets"));
  setWindowTitle(QStringLiteral("Напоминание"));
  setWindowFlag(Qt::WindowMinimizeButtonHint, false);
  setWindowFlag(Qt::WindowMaximizeButtonHint, false);
  setFixedSize(400, 70);

  Canvas1 = placeControl<QLabel>(this, "Canvas1", 5, 0, 70, 70);
  Canvas1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Canvas1->setPixmap(picture(QStringLiteral("warning64")));

  stTabWarn = placeControl<QLabel>(this, "stTabWarn", 78, 7, 278, 57);
  stTabWarn->setText(QStringLiteral("Не забудьте сегодня принять таблетку!"));
  stTabWarn->setAlignment(Qt::AlignCenter);
  stTabWarn->setWordWrap(true);
  // 16 points of the design's 72-dpi screen.
  QFont f = font();
  f.setPixelSize(16);
  f.setBold(true);
  stTabWarn->setFont(f);
  setTextColor(stTabWarn, Color(0xFF0000));

  pbOK = placeControl<QPushButton>(this, "pbOK", 320, 48, 80, 22);
  pbOK->setText(QStringLiteral("OK"));
  pbOK->setDefault(true);
  connect(pbOK, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
}

void wTablets::onOpen() {
  flagBefore_ = gpQNoteOpen;
  gpQNoteOpen = true;
  // Centred on the main screen.
  const QSize screen = services().mainScreenSize();
  move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
}

void wTablets::onClose() { gpQNoteOpen = flagBefore_; }

ReminderStep reminderTick(const VDate& tabTime, const VDate& now, bool& shown, VDate& shownOn) {
  if (tabTime.isNull()) return ReminderStep::None;
  const int N = now.hour() * 100 + now.minute();
  const int T = tabTime.hour() * 100 + tabTime.minute();
  const VDate today = now.midnight();
  if (shown) {
    // The first tick of another day clears the flag, also when no tick fell within 00:00; a
    // reminder at 00:00 thus comes once that minute.
    if (shownOn.isNull() ? N == 0 : shownOn != today) {
      shown = false;
      return ReminderStep::Clear;
    }
    shownOn = today;
    return ReminderStep::None;
  }
  if (N < T) return ReminderStep::None;
  // Marked shown before the pop-up is up, so that no later tick shows it again meanwhile.
  shown = true;
  shownOn = today;
  return ReminderStep::Show;
}

void tTablets_Action() {
  if (reminderTick(gpTabTime, VDate::now(), gpTabsShown, gShownOn) == ReminderStep::Show)
    instance<wTablets>()->showWindow();
}
