#include "exchange/wsync.h"

#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTcpSocket>
#include <QTimer>
#include <utility>

#include "core/properties.h"
#include "engine/engineview.h"
#include "exchange/calendarlink.h"
#include "exchange/exchangecontrols.h"
#include "exchange/messageframer.h"
#include "exchange/synccodec.h"
#include "exchange/syncstore.h"
#include "exchange/textdecode.h"
#include "platform/services.h"
#include "platform/vdate.h"
#include "store/dbinit.h"

namespace {

quint16 gPort = 54321;
int gPauseMs = 300;
qsizetype gLimit = 64 * 1024 * 1024;

const Color kRed(0xFF0000);
const Color kGreen(0x007F00);

// A short reply compared after blanks, tabs, CR and LF around it are removed.
QString trimmedReply(const QString& s) {
  qsizetype a = 0, b = s.size();
  const auto blank = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
  while (a < b && blank(s[a])) ++a;
  while (b > a && blank(s[b - 1])) --b;
  return s.mid(a, b - a);
}

// A device name as one line of plain text of bounded length.
QString shownName(const QString& raw) {
  QString s;
  s.reserve(qMin<qsizetype>(raw.size(), wSync::kNameShown + 1));
  for (const QChar c : raw) {
    if (s.size() > wSync::kNameShown) break;
    s += (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format) ? QChar(u' ') : c;
  }
  s = s.trimmed();
  if (s.size() > wSync::kNameShown) s = s.left(wSync::kNameShown) + QChar(0x2026);
  return s;
}

QString dayText(const QString& date) {
  const auto d = VDate::parseSql(date.left(10));
  return d ? d->shortDate() : date;
}

}  // namespace

void wSync::setDevicePort(quint16 port) { gPort = port; }
quint16 wSync::devicePort() { return gPort; }
void wSync::setMessagePause(int ms) { gPauseMs = ms; }
void wSync::setMessageLimit(qsizetype bytes) { gLimit = bytes; }

wSync::wSync() : SecondaryWindow(true) {
  setObjectName(QStringLiteral("wSync"));
  setWindowTitle(QStringLiteral("Синхронизация с мобильными устройствами"));
  setWindowFlag(Qt::WindowMinimizeButtonHint, true);
  setWindowFlag(Qt::WindowMaximizeButtonHint, false);
  setFixedSize(431, 248);

  // The warning is allowed two lines: at 10 points bold it does not fit one.
  StaticText1 = placeControl<QLabel>(this, "StaticText1", 20, 8, 391, 34);
  StaticText1->setText(QStringLiteral("Не забудьте перед синхронизацией сделать резервную копию базы!"));
  StaticText1->setAlignment(Qt::AlignCenter);
  StaticText1->setWordWrap(true);
  QFont warn = StaticText1->font();
  warn.setBold(true);
  warn.setPointSize(10);
  StaticText1->setFont(warn);
  setTextColor(StaticText1, kRed);

  // Wider than its design width of 128, which cuts the colon off in this font.
  lbIP = placeControl<QLabel>(this, "lbIP", 20, 46, 140, 20);
  lbIP->setText(QStringLiteral("IP-адрес устройства:"));
  tfName = placeControl<QLineEdit>(this, "tfName", 160, 45, 128, 22);
  tfName->setMaxLength(15);
  tfName->setAlignment(Qt::AlignCenter);
  pbConnect = placeControl<QPushButton>(this, "pbConnect", 311, 44, 100, 22);
  pbConnect->setText(connectCaption());

  lbDevice = placeControl<QLabel>(this, "lbDevice", 20, 78, 128, 20);
  lbDevice->setText(QStringLiteral("Устройство:"));
  lbDevName = placeControl<QLabel>(this, "lbDevName", 160, 78, 251, 20);
  // The name comes from the device: never read as markup.
  lbDevName->setTextFormat(Qt::PlainText);
  lbDevName->setTextInteractionFlags(Qt::NoTextInteraction);

  Separator2 = placeSeparator(this, "Separator2", 0, 110, 431);

  stRewrite = placeControl<QLabel>(this, "stRewrite", 20, 126, 391, 20);
  stRewrite->setText(QStringLiteral("При совпадении дат событий данные главнее на:"));
  stRewrite->setAlignment(Qt::AlignCenter);
  rbRewrGroup = placeSideChoice(this, rbRewr, QRect(20, 158, 96, 20), QStringLiteral("Устройстве"),
                                QRect(297, 158, 114, 20), QStringLiteral("Компьютере"));

  Separator1 = placeSeparator(this, "Separator1", 0, 190, 431);

  pbSync = placeControl<QPushButton>(this, "pbSync", 20, 206, 80, 22);
  pbSync->setText(QStringLiteral("Выполнить"));
  pbSync->setEnabled(false);
  pbCancel = placeControl<QPushButton>(this, "pbCancel", 331, 206, 80, 22);
  pbCancel->setText(QStringLiteral("Отмена"));
  // No default button: Return presses nothing; Esc cancels.
  for (QPushButton* b : {pbConnect, pbSync, pbCancel}) b->setAutoDefault(false);

  setTabOrder(pbCancel, tfName);
  setTabOrder(tfName, pbConnect);
  setTabOrder(pbConnect, rbRewr[0]);
  setTabOrder(rbRewr[0], rbRewr[1]);
  setTabOrder(rbRewr[1], pbSync);

  TCPSocket1 = new QTcpSocket(this);
  TCPSocket1->setReadBufferSize(gLimit);
  framer_ = new MessageFramer(TCPSocket1, gPauseMs, gLimit, this);
  connect(TCPSocket1, &QTcpSocket::connected, this, [this] { TCPSocket1_Connected(); });
  connect(TCPSocket1, &QTcpSocket::errorOccurred, this, [this] { TCPSocket1_Error(); });
  // Messages are handled from the event loop, never inside the socket's own signal.
  connect(framer_, &MessageFramer::messageReady, this, [this] { messageArrived(); }, Qt::QueuedConnection);
  connect(framer_, &MessageFramer::overflow, this, [this] {
    // The stream cannot be followed once a message was dropped: the connection ends.
    dropConnection();
    services().error(syncErrorText());
  });

  connect(pbConnect, &QPushButton::clicked, this, [this] { pbConnect_Action(); });
  connect(pbSync, &QPushButton::clicked, this, [this] { pbSync_Action(); });
  connect(pbCancel, &QPushButton::clicked, this, [this] { pbCancel_Action(); });

  showDevName(noConnectionText(), false);
}

wSync::~wSync() = default;

void wSync::onOpen() { tfName->setFocus(); }

void wSync::onClose() {
  // No error box for a connection the window itself ends.
  TCPSocket1->disconnect(this);
  framer_->disconnect(this);
  TCPSocket1->abort();
  discardStore();
}

void wSync::showDevName(const QString& text, bool connected) {
  lbDevName->setText(text);
  setTextColor(lbDevName, connected ? kGreen : kRed);
}

void wSync::send(const QString& text) { TCPSocket1->write((text + QLatin1Char('\n')).toUtf8()); }

void wSync::pbConnect_Action() {
  if (tfName->text().isEmpty()) {
    services().error(QStringLiteral("Не указан IP-адрес!"), tfName);
    return;
  }
  framer_->clear();
  {
    const QSignalBlocker quiet(TCPSocket1);
    TCPSocket1->abort();
  }
  TCPSocket1->connectToHost(tfName->text(), gPort);
  pbConnect->setEnabled(false);
  pbConnect->setText(QStringLiteral("Ждите..."));
}

void wSync::pbSync_Action() {
  // A new round: whatever an earlier round was about to store is given up first.
  discardStore();
  sS = QStringLiteral("GiveMeData");
  send(sS);
}

void wSync::TCPSocket1_Connected() {
  bConnect = true;
  showDevName(QStringLiteral("?"), true);
  pbConnect->setText(connectCaption());
}

void wSync::TCPSocket1_Error() {
  // What the device sent before the connection ended is its last message.
  framer_->drain();
  if (framer_->isReady()) messageArrived();
  if (isClosing()) return;
  dropConnection();
  services().error(QStringLiteral("Нет связи с устройством!"));
}

void wSync::dropConnection() {
  {
    const QSignalBlocker quiet(TCPSocket1);
    TCPSocket1->abort();
  }
  framer_->clear();
  discardStore();
  pbConnect->setEnabled(true);
  pbConnect->setText(connectCaption());
  pbSync->setEnabled(false);
  showDevName(noConnectionText(), false);
  bConnect = false;
}

void wSync::messageArrived() {
  // A box shown by one message runs an event loop of its own: a message arriving meanwhile
  // waits until this one is done.
  if (handling_) {
    again_ = true;
    return;
  }
  handling_ = true;
  do {
    again_ = false;
    if (framer_->isReady() && !isClosing()) TCPSocket1_DataAvailable();
  } while (again_ && !isClosing());
  handling_ = false;
}

void wSync::TCPSocket1_DataAvailable() {
  if (bConnect) {
    const QByteArray bytes = framer_->take();
    showDevName(shownName(QString::fromUtf8(bytes)), true);
    pbSync->setEnabled(true);
    bConnect = false;
    return;
  }
  // Before the first command nothing is read: the data waits for the reply it comes with.
  if (sS.isEmpty()) return;

  const auto text = strictUtf8(framer_->take());
  if (!text) {
    failExchange(syncErrorText());
    return;
  }
  if (sS == QLatin1String("GiveMeData")) {
    const auto merged = mMergeData(*text);
    if (!merged) return;
    snew = *merged;
    if (snew == synctext::kNothing) {
      services().error(QStringLiteral("Нет данных!"));
      return;
    }
    sS = QStringLiteral("YourData");
    send(sS);
    return;
  }
  // After "GiveMeData" the device answers each command with one word; any other ends the exchange.
  const QString expected = sS == QLatin1String("YourData") ? QStringLiteral("OKi")
                           : sS == QLatin1String("OKi")    ? QStringLiteral("Merged")
                                                           : QStringLiteral("Close");
  if (trimmedReply(*text) != expected) {
    failExchange(syncErrorText());
    return;
  }
  if (sS == QLatin1String("YourData")) {
    sS = QStringLiteral("OKi");
    send(snew);
  } else if (sS == QLatin1String("OKi")) {
    if (!mStoreMerged(snew)) {
      failExchange(dbWriteErrorText());
      return;
    }
    sS = QStringLiteral("Close");
    send(QStringLiteral("Merged"));
  } else {
    finishExchange();
  }
}

std::optional<QString> wSync::mMergeData(const QString& deviceText) {
  const auto calenId = engineCalendar();
  const auto rows = calenId ? readCalendarRows(gpCurUser, *calenId) : std::nullopt;
  if (!rows) {
    // Without the computer's records no merge can be trusted: nothing is sent.
    failExchange(syncErrorText());
    return std::nullopt;
  }
  for (const synctext::DayRecord& row : *rows) {
    if (synctext::survivesTextForm(row)) continue;
    failExchange(syncErrorText() + QStringLiteral("\rЗапись «%1» за %2 не может быть передана на устройство.")
                                       .arg(row.kind, dayText(row.date)));
    return std::nullopt;
  }
  const auto side = rbRewr[1]->isChecked() ? synctext::Side::Computer : synctext::Side::Device;
  return synctext::mergeLists(deviceText, *rows, side);
}

bool wSync::mStoreMerged(const QString& list) {
  discardStore();
  const auto calenId = engineCalendar();
  if (!calenId) return false;
  pending_ = PendingStore{list, gpCurUser, *calenId};
  return true;
}

void wSync::discardStore() { pending_.reset(); }

void wSync::failExchange(const QString& message) {
  discardStore();
  sS.clear();
  snew.clear();
  framer_->clear();
  services().error(message);
}

void wSync::finishExchange() {
  // A transaction left open by other code is not this exchange's to commit.
  if (!pending_ || gpDB->inTransaction()) {
    failExchange(syncErrorText());
    return;
  }
  const PendingStore store = *std::exchange(pending_, std::nullopt);
  // Written and committed in one go: nothing else runs in between.
  if (!storeList(store.list, store.userId, store.calenId)) {
    gpDB->rollback();
    failExchange(dbWriteErrorText());
    return;
  }
  if (!gpDB->commit()) {
    failExchange(dbWriteErrorText());
    return;
  }
  done(Accepted);
  recomputeCalendar();
  services().notice(QStringLiteral("Данные успешно синхронизированы!"));
}
