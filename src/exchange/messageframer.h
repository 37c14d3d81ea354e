#pragma once
// Collects what a peer sends over a socket until one message is whole: the bytes held end with
// a line feed, or no byte has come for a short pause. The bytes stay held until taken, so that
// a message its reader is not ready for is read together with the next one; nothing is decoded
// here.

#include <QByteArray>
#include <QObject>
#include <QTimer>

class QTcpSocket;

class MessageFramer : public QObject {
  Q_OBJECT
 public:
  MessageFramer(QTcpSocket* socket, int pauseMs, qsizetype limitBytes, QObject* parent = nullptr);

  bool isEmpty() const { return bytes_.isEmpty(); }
  // The bytes held form a whole message.
  bool isReady() const { return ready_; }
  // Hands over the bytes held and starts a new message.
  QByteArray take();
  // Drops what is held.
  void clear();
  // Reads what the socket still holds (when the connection ends); what was held then counts as
  // a whole message.
  void drain();

 signals:
  // The bytes held form a whole message (emitted again when more bytes join them).
  void messageReady();
  // More than the limit came without being taken; the bytes were dropped.
  void overflow();

 private:
  void readSocket();
  bool append(const QByteArray& more);

  QTcpSocket* socket_;
  QTimer pause_;
  QByteArray bytes_;
  qsizetype limit_;
  bool ready_ = false;
};
