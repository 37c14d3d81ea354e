/*
 * Gathers socket bytes in one buffer and reports a message at a trailing line feed or, failing
 * that, when the pause timer runs out. Arrivals pass through append, which enforces the size
 * limit; take empties the buffer.
 */
#include "exchange/messageframer.h"

#include <QTcpSocket>

MessageFramer::MessageFramer(QTcpSocket* socket, int pauseMs, qsizetype limitBytes, QObject* parent)
    : QObject(parent), socket_(socket), limit_(limitBytes) {
  pause_.setSingleShot(true);
  pause_.setInterval(pauseMs);
  connect(&pause_, &QTimer::timeout, this, [this] {
    if (bytes_.isEmpty()) return;
    ready_ = true;
    emit messageReady();
  });
  connect(socket_, &QTcpSocket::readyRead, this, &MessageFramer::readSocket);
}

QByteArray MessageFramer::take() {
  pause_.stop();
  ready_ = false;
  QByteArray out;
  out.swap(bytes_);
  return out;
}

void MessageFramer::clear() { take(); }

bool MessageFramer::append(const QByteArray& more) {
  if (more.isEmpty()) return true;
  if (bytes_.size() + more.size() > limit_) {
    clear();
    emit overflow();
    return false;
  }
  bytes_ += more;
  // New bytes may extend a message already reported, so readSocket, the timer or drain must mark
  // it ready again.
  ready_ = false;
  return true;
}

void MessageFramer::readSocket() {
  if (!append(socket_->readAll()) || bytes_.isEmpty()) return;
  if (bytes_.endsWith('\n')) {
    pause_.stop();
    ready_ = true;
    emit messageReady();
  } else {
    // Starting a running timer restarts it, so the pause counts from the latest bytes.
    pause_.start();
  }
}

void MessageFramer::drain() {
  if (!append(socket_->readAll())) return;
  pause_.stop();
  // No signal is emitted here: the caller checks isReady() after draining.
  ready_ = !bytes_.isEmpty();
}
