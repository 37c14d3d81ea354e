#pragma once
// The synchronisation window "Синхронизация с мобильными устройствами": the computer connects
// to a mobile device (TCP, port 54321), shows the name it sends, and on "Выполнить" exchanges
// the current calendar's day records with it: it asks for the device's records, merges them with
// its own, sends the merged list, and once the device has stored it replaces the calendar's
// records with it when the device closes the exchange.
//
// Until that last step the replacement waits in memory, never as an open transaction that some
// other commit of the program could make durable; it is then written and committed in one go.
// Closing the window, a lost connection, a restart of the exchange or any unexpected reply
// discards it, so the calendar either takes the whole merged list or stays exactly as it was.

#include <QString>
#include <optional>

#include "platform/windows.h"

class MessageFramer;
class QButtonGroup;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTcpSocket;

class wSync : public SecondaryWindow {
  Q_OBJECT
 public:
  wSync();
  ~wSync() override;

  // Controls.
  QLabel* StaticText1 = nullptr;
  QLabel* lbIP = nullptr;
  QLineEdit* tfName = nullptr;  // the device's address, as typed
  QPushButton* pbConnect = nullptr;
  QLabel* lbDevice = nullptr;
  QLabel* lbDevName = nullptr;  // connection state, then the device's name (plain text)
  QFrame* Separator2 = nullptr;
  QLabel* stRewrite = nullptr;
  QRadioButton* rbRewr[2] = {nullptr, nullptr};  // 0 "Устройстве", 1 "Компьютере"
  QButtonGroup* rbRewrGroup = nullptr;
  QFrame* Separator1 = nullptr;
  QPushButton* pbSync = nullptr;
  QPushButton* pbCancel = nullptr;
  QTcpSocket* TCPSocket1 = nullptr;

  // Connected, and the device's name has not come yet.
  bool bConnect = false;
  // The last command sent: "GiveMeData", "YourData", "OKi" or "Close" (empty before the first).
  QString sS;
  // The merged list (or "111") between the merge and the store.
  QString snew;

  void pbConnect_Action();
  void pbSync_Action();
  void pbCancel_Action() { done(Rejected); }

  // The merged list of the device's reply and the current calendar's records, or "111" when
  // neither side holds one; nullopt (after its error message) when the computer's records cannot
  // be read or one of them cannot travel.
  std::optional<QString> mMergeData(const QString& deviceText);
  // Takes the list as the replacement of the current calendar's records, written and committed
  // when the device closes the exchange; false when there is no current calendar.
  bool mStoreMerged(const QString& list);

  // The device's port (54321); tests point the window at a device of their own.
  static void setDevicePort(quint16 port);
  static quint16 devicePort();
  // How long the device may pause inside one message, and the most one message may hold.
  static void setMessagePause(int ms);
  static void setMessageLimit(qsizetype bytes);
  // The longest device name shown.
  static constexpr int kNameShown = 64;

  static QString connectCaption() { return QStringLiteral("Соединиться"); }
  static QString noConnectionText() { return QStringLiteral("Нет соединения"); }
  static QString syncErrorText() { return QStringLiteral("Ошибка при синхронизации!"); }

 protected:
  void onOpen() override;
  void onClose() override;

 private:
  void TCPSocket1_Connected();
  void TCPSocket1_Error();
  void TCPSocket1_DataAvailable();
  // Runs the data rules for a whole message, once at a time.
  void messageArrived();
  void showDevName(const QString& text, bool connected);
  void send(const QString& text);
  // The device's reply did not follow the protocol: the exchange ends with an error.
  void failExchange(const QString& message);
  // The connection ends: socket closed, replacement undone, the window back to "not connected".
  void dropConnection();
  void discardStore();
  void finishExchange();

  // The merged list and the calendar it replaces, from the device's "Merged" to its "Close".
  struct PendingStore {
    QString list;
    int userId;
    int calenId;
  };

  MessageFramer* framer_ = nullptr;
  std::optional<PendingStore> pending_;
  bool handling_ = false;
  bool again_ = false;
};
