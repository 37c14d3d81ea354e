/*
 * Plays the device at the other end of a sync over a local TCP connection. It sends its name on
 * connecting, then onData cuts the input into lines and answers each command through reply.
 * Depending on the step, reply can stay silent, hang up or swap the bytes, and pump sends them one
 * at a time if asked. A normal exchange runs GiveMeData, YourData, the list, Merged.
 */
#include "exchange/fakedevice.h"

#include "exchange/synccodec.h"

FakeDevice::FakeDevice() {
  // Port 0 lets the system pick a free port.
  server_.listen(QHostAddress::LocalHost, 0);
  connect(&server_, &QTcpServer::newConnection, this, &FakeDevice::onConnection);
  drip_.setInterval(2);
  connect(&drip_, &QTimer::timeout, this, &FakeDevice::pump);
}

QByteArray FakeDevice::record(const QString& date, const QString& kind, const QString& value) {
  return (synctext::encodeRecord(date, kind, value) + synctext::kSeparator).toUtf8();
}

void FakeDevice::sendRaw(const QByteArray& bytes) {
  if (peer_) peer_->write(bytes);
}

void FakeDevice::onConnection() {
  while (QTcpSocket* s = server_.nextPendingConnection()) {
    ++connections;
    // One peer is served at a time: a new connection replaces the old one and starts with an empty
    // buffer.
    if (peer_) peer_->deleteLater();
    peer_ = s;
    in_.clear();
    expectList_ = false;
    connect(s, &QTcpSocket::readyRead, this, &FakeDevice::onData);
    reply(Step::Name, name);
  }
}

void FakeDevice::onData() {
  if (!peer_) return;
  in_ += peer_->readAll();
  // TCP keeps no message borders, so a read may hold several lines or end inside one; the
  // unfinished rest waits in in_.
  for (qsizetype lf = in_.indexOf('\n'); lf >= 0; lf = in_.indexOf('\n')) {
    const QByteArray msg = in_.left(lf);
    in_.remove(0, lf + 1);
    received << msg;
    // Tested before the commands, since the line after YourData is the list whatever its text.
    if (expectList_) {
      expectList_ = false;
      for (const QString& piece : synctext::splitList(QString::fromUtf8(msg)))
        if (const auto r = synctext::readRecord(piece)) stored << r->date + QLatin1Char('|') + r->kind + QLatin1Char('|') + r->value;
      reply(Step::Merged, "Merged");
    } else if (msg == "GiveMeData") {
      reply(Step::Records, records);
    } else if (msg == "YourData") {
      expectList_ = true;
      reply(Step::OKi, "OKi");
    } else if (msg == "Merged") {
      reply(Step::Close, "Close");
    }
  }
}

void FakeDevice::reply(Step step, QByteArray bytes) {
  if (!peer_) return;
  if (silentAt == step) return;
  if (disconnectAt == step) {
    peer_->disconnectFromHost();
    return;
  }
  if (replace.contains(step)) bytes = replace.value(step);
  if (lineFeed) bytes += '\n';
  if (beforeReply) beforeReply(step);
  closeWhenSent_ = disconnectAfter == step;
  if (!byteByByte) {
    peer_->write(bytes);
    peer_->flush();
    if (closeWhenSent_) peer_->disconnectFromHost();
    return;
  }
  out_ += bytes;
  drip_.start();
}

void FakeDevice::pump() {
  if (!peer_ || out_.isEmpty()) {
    drip_.stop();
    return;
  }
  peer_->write(out_.left(1));
  peer_->flush();
  out_.remove(0, 1);
  if (out_.isEmpty()) {
    drip_.stop();
    // Hanging up waits until the last byte has been written.
    if (closeWhenSent_) peer_->disconnectFromHost();
  }
}
