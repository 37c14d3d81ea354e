#pragma once
// A mobile device for the tests: a server on 127.0.0.1 (an ephemeral port) that speaks the
// synchronisation protocol from the device's side, and can be told to misbehave. It reads the
// computer's messages up to their line feed, keeps them, and parses the merged list by position
// as the computer does: nothing it receives is ever run.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <functional>
#include <optional>

class FakeDevice : public QObject {
  Q_OBJECT
 public:
  // The device's replies, in the order of the exchange.
  enum class Step { Name, Records, OKi, Merged, Close };

  FakeDevice();
  quint16 port() const { return server_.serverPort(); }

  // What it sends: its name, and its record list (or "NoData") for "GiveMeData".
  QByteArray name = "Телефон Анны";
  QByteArray records = "NoData";
  // Each reply ends with a line feed unless this is off.
  bool lineFeed = true;
  // Replies go out one byte at a time, a few milliseconds apart.
  bool byteByByte = false;
  // A reply replaced by other bytes.
  QMap<Step, QByteArray> replace;
  // No reply at this step (the device goes silent).
  std::optional<Step> silentAt;
  // The connection closed instead of this reply.
  std::optional<Step> disconnectAt;
  // The connection closed right after this reply went out.
  std::optional<Step> disconnectAfter;
  // Called just before a reply goes out.
  std::function<void(Step)> beforeReply;

  // What the computer sent, message by message, without the line feed.
  QList<QByteArray> received;
  // The records of the merged list the device stored, as "date|kind|value".
  QStringList stored;
  int connections = 0;

  // Sends bytes at once, outside the exchange.
  void sendRaw(const QByteArray& bytes);

  // Builds a record of the device's list.
  static QByteArray record(const QString& date, const QString& kind, const QString& value);

 private:
  void onConnection();
  void onData();
  void reply(Step step, QByteArray bytes);
  void pump();

  QTcpServer server_;
  QPointer<QTcpSocket> peer_;
  QByteArray in_;
  bool expectList_ = false;
  QByteArray out_;
  QTimer drip_;
  bool closeWhenSent_ = false;
};
