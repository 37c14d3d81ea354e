// The update check against an HTTP server of the test's own on 127.0.0.1.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include "core/menucommands.h"
#include "platform/paths.h"
#include "shell/commands.h"
#include "shell/shelltest.h"
#include "shell/updatecheck.h"
#include "shell/vlsapp.h"

namespace {

// Content-Length is the body's size in bytes, so "1.2.3" announces 5. Connection: close matches
// the server, which hangs up after its answer.
QByteArray httpResponse(int status, const QByteArray& reason, const QByteArray& body) {
  return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\nContent-Type: text/plain\r\nContent-Length: " +
         QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// Answers every request with one fixed response; or never answers; or answers with a header
// line that it keeps sending a byte at a time, every 20 ms, and never ends.
class LocalHttpServer : public QObject {
 public:
  // Answer sends response_ and hangs up, Stall records the request and stays silent, Trickle
  // starts a header that never ends. The last two ignore response_.
  enum class Mode { Answer, Stall, Trickle };
  explicit LocalHttpServer(QByteArray response, Mode mode = Mode::Answer)
      : response_(std::move(response)), mode_(mode) {
    // No port is given, so the system picks a free one; home() reads it back.
    server_.listen(QHostAddress::LocalHost);
    QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
      // One newConnection signal can stand for several waiting connections, so the loop takes them
      // until none is left.
      while (QTcpSocket* s = server_.nextPendingConnection()) {
        // A request may arrive in pieces, so each connection gathers its bytes in a buffer of its
        // own, freed when the socket is destroyed.
        auto* buffer = new QByteArray;
        QObject::connect(s, &QObject::destroyed, [buffer] { delete buffer; });
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, buffer] {
          *buffer += s->readAll();
          // The blank line ends the header, and a GET has no body, so the request is complete
          // here. Until then the handler waits for more bytes.
          const qsizetype end = buffer->indexOf("\r\n\r\n");
          if (end < 0) return;
          // The stored text stops before the blank line, so its last header line has no line break
          // after it.
          requests << buffer->left(end);
          buffer->clear();
          if (mode_ == Mode::Stall) return;
          if (mode_ == Mode::Trickle) {
            s->write("HTTP/1.1 200 OK\r\nX-Pad: ");
            // The timer is the socket's child and stops with it, so no byte is written to a socket
            // that is gone.
            auto* drip = new QTimer(s);
            QObject::connect(drip, &QTimer::timeout, s, [s] { s->write("a"); });
            drip->start(20);
            return;
          }
          s->write(response_);
          // Qt sends what is still waiting to be written before it closes the connection, so the
          // answer is not cut short.
          s->disconnectFromHost();
        });
        // Deleting the socket also frees its buffer, through the destroyed handler above.
        QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
      }
    });
  }
  QString home() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }

  QList<QByteArray> requests;

 private:
  QTcpServer server_;
  QByteArray response_;
  Mode mode_;
};

const QString kNewVersion = QStringLiteral("Вышла новая версия!");
const QString kNoNewVersion = QStringLiteral("Пока нет новой версии...");
const QString kCheckFailed = QStringLiteral("Ошибка при проверке новой версии!");

class UpdateCheckTest : public ::testing::Test {
 protected:
  // The check builds its address from this setting plus /version3.txt, so it must be set before
  // gmCheckUpdate runs.
  void setHome(const QString& home) {
    ASSERT_TRUE(appsettings::setValue(QStringLiteral("Web/Home"), home));
  }
  // The one box the check showed.
  FakeServices::Box onlyBox() {
    EXPECT_EQ(env.services().boxes.size(), 1);
    // value(0) gives a default box when the list is empty, so a check that showed nothing fails
    // the test without a crash.
    return env.services().boxes.value(0);
  }

  TestEnv env;
};

// The check compares for equality and not for order: 0.9.9 counts as new just as 1.2.3 does. A
// text of any length but five is an error, so the running version plus a line break, six bytes,
// fails. The status counts too: "Error" has five characters but comes with a 404.
TEST_F(UpdateCheckTest, AnswersFromTheServer) {
  const QByteArray own = VLS::LongVersion().toUtf8();
  ASSERT_EQ(own.size(), 5);  // only a five-character version can ever match
  struct Case {
    const char* name;
    QByteArray response;
    QString text;
  };
  const Case cases[] = {
      {"the running version", httpResponse(200, "OK", own), kNoNewVersion},
      {"another version", httpResponse(200, "OK", "1.2.3"), kNewVersion},
      {"an older version", httpResponse(200, "OK", "0.9.9"), kNewVersion},
      {"version and a line break", httpResponse(200, "OK", own + "\n"), kCheckFailed},
      {"a blank before the version", httpResponse(200, "OK", " " + own), kCheckFailed},
      {"an empty body", httpResponse(200, "OK", ""), kCheckFailed},
      {"404 with a long page", httpResponse(404, "Not Found", "<html><body>Not Found</body></html>"), kCheckFailed},
      {"404 with five characters", httpResponse(404, "Not Found", "Error"), kCheckFailed},
      {"500 with the running version", httpResponse(500, "Internal Server Error", own), kCheckFailed},
      {"a body of 100 kB", httpResponse(200, "OK", QByteArray(100000, 'x')), kCheckFailed},
  };
  for (const Case& c : cases) {
    // All cases share one env, so the box of the case before must go or onlyBox() would count two.
    env.services().boxes.clear();
    LocalHttpServer server(c.response);
    setHome(server.home());
    // The server lives on this same thread, so it can answer only because the check runs the event
    // loop while it waits.
    gmCheckUpdate();
    const FakeServices::Box box = onlyBox();
    EXPECT_EQ(box.text, c.text) << c.name;
    if (c.text == kCheckFailed) {
      EXPECT_EQ(box.kind, BoxKind::Error) << c.name;
      EXPECT_EQ(box.title, QStringLiteral("Ошибка")) << c.name;
    } else {
      EXPECT_EQ(box.kind, BoxKind::Info) << c.name;
      EXPECT_EQ(box.title, QStringLiteral("Проверка обновления")) << c.name;
    }
    // One request per check: neither an error status nor a bad body leads to a second try.
    ASSERT_EQ(server.requests.size(), 1) << c.name;
    const QByteArray request = server.requests.first();
    EXPECT_TRUE(request.startsWith("GET /version3.txt HTTP/1.1\r\n")) << c.name << request.toStdString();
    EXPECT_TRUE(request.contains("\r\nUser-Agent: Mozilla/3.0\r\n")) << c.name << request.toStdString();
  }
}

TEST_F(UpdateCheckTest, NoListenerGivesTheErrorAtOnce) {
  QString home;
  {
    QTcpServer probe;  // a free port, closed again
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    // The port is read while the probe still listens; after the block nothing listens there and
    // the connection is refused.
    home = QStringLiteral("http://127.0.0.1:%1").arg(probe.serverPort());
  }
  setHome(home);
  QElapsedTimer clock;
  clock.start();
  gmCheckUpdate();
  EXPECT_LT(clock.elapsed(), kUpdateCheckLimitMs);
  EXPECT_EQ(onlyBox().text, kCheckFailed);
}

TEST_F(UpdateCheckTest, AStalledServerGivesTheErrorWhenTheLimitPasses) {
  LocalHttpServer server(QByteArray(), LocalHttpServer::Mode::Stall);
  setHome(server.home());
  QElapsedTimer clock;
  clock.start();
  gmCheckUpdate(300);
  const qint64 took = clock.elapsed();
  // The lower bound shows that the check waited for its limit and did not fail early for another
  // reason; the upper one leaves room for a slow machine.
  EXPECT_GE(took, 200);  // Qt timers may fire a little early
  EXPECT_LT(took, 5000);
  EXPECT_EQ(server.requests.size(), 1);
  EXPECT_EQ(onlyBox().text, kCheckFailed);
}

TEST_F(UpdateCheckTest, AServerThatTricklesIsCutOffByTheWholeRequestLimit) {
  // Bytes keep coming, so an inactivity limit would never end this request.
  LocalHttpServer server(QByteArray(), LocalHttpServer::Mode::Trickle);
  setHome(server.home());
  QElapsedTimer clock;
  clock.start();
  // At one byte every 20 ms, about 15 bytes arrive within the 300 ms.
  gmCheckUpdate(300);
  const qint64 took = clock.elapsed();
  EXPECT_GE(took, 200);  // Qt timers may fire a little early
  EXPECT_LT(took, 5000);
  EXPECT_EQ(onlyBox().text, kCheckFailed);
}

TEST_F(UpdateCheckTest, WithoutAnAddressTheCheckFails) {
  for (const QString& home : {QString(), QStringLiteral("not an address")}) {
    env.services().boxes.clear();
    setHome(home);
    gmCheckUpdate();
    EXPECT_EQ(onlyBox().text, kCheckFailed) << home.toStdString();
  }
}

TEST_F(UpdateCheckTest, OnlyWebAddressesAreFetched) {
  // A version text that a local file would give: it must never be read.
  const QString dir = env.file(QStringLiteral("site"));
  ASSERT_TRUE(QDir().mkpath(dir));
  QFile f(dir + QStringLiteral("/version3.txt"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // Five characters, so if this file were read the check would show a version answer and not the
  // error.
  f.write("1.0.0");
  f.close();
  // The capitals test that the scheme is matched without regard to case. The # in the data address
  // turns the added /version3.txt into a fragment, so the address would still yield 1.0.0.
  for (const QString& home : {QStringLiteral("file://") + dir, QStringLiteral("FILE://") + dir,
                              QStringLiteral("qrc:/site"), QStringLiteral("data:text/plain,1.0.0#"),
                              QStringLiteral("ftp://127.0.0.1")}) {
    env.services().boxes.clear();
    setHome(home);
    gmCheckUpdate(2000);
    EXPECT_EQ(onlyBox().text, kCheckFailed) << home.toStdString();
    // Asks the fetch directly as well, so the refusal is shown to lie there and not just in how
    // the check judges the text.
    EXPECT_FALSE(fetchVersionText(QUrl(home + QStringLiteral("/version3.txt")), 2000)) << home.toStdString();
  }
}

TEST_F(UpdateCheckTest, TheMenuCommandRunsTheCheck) {
  LocalHttpServer server(httpResponse(200, "OK", "7.7.7"));
  setHome(server.home());
  MenuCommands commands;
  registerMenuCommands(commands);
  // runCommand returns false here although the command ran, as the box below proves.
  EXPECT_FALSE(commands.runCommand(QStringLiteral("mUpdate")));
  EXPECT_EQ(onlyBox().text, kNewVersion);
}

}  // namespace
