#include "shell/updatecheck.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include "platform/paths.h"
#include "platform/services.h"
#include "shell/commands.h"
#include "shell/vlsapp.h"

QUrl versionFileUrl(const QString& home) {
  // Only a web address: a "file:" or any other scheme Qt could fetch is no vendor's site.
  if (!homePageUrl(home).isValid()) return QUrl();
  return QUrl(home.trimmed() + QStringLiteral("/version3.txt"));
}

std::optional<QString> fetchVersionText(const QUrl& url, int limitMs) {
  if (!isWebUrl(url)) return std::nullopt;
  // A client of its own for each check, gone when the check is over.
  QNetworkAccessManager net;
  QNetworkRequest request(url);
  request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Mozilla/3.0"));

  QNetworkReply* reply = net.get(request);
  reply->setReadBufferSize(kVersionBodyLimit + 1);

  QByteArray body;
  bool tooLong = false;
  const auto readSome = [&] {
    body += reply->read(kVersionBodyLimit + 1 - body.size());
    if (body.size() > kVersionBodyLimit && !tooLong) {
      tooLong = true;
      reply->abort();
    }
  };

  QEventLoop loop;
  QTimer limit;
  limit.setSingleShot(true);
  bool timedOut = false;
  QObject::connect(&limit, &QTimer::timeout, reply, [&] {
    timedOut = true;
    reply->abort();
  });
  QObject::connect(reply, &QNetworkReply::readyRead, reply, readSome);
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  limit.start(limitMs);
  // No user input meanwhile, so no menu command can run during the wait.
  if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
  limit.stop();
  if (!tooLong && !timedOut) readSome();

  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  const bool ok = !timedOut && !tooLong && reply->error() == QNetworkReply::NoError && status >= 200 && status < 300;
  delete reply;
  if (!ok) return std::nullopt;
  return QString::fromUtf8(body);
}

void gmCheckUpdate(int limitMs) {
  const std::optional<QString> reply = fetchVersionText(versionFileUrl(appsettings::homeUrl()), limitMs);
  // Only a reply of exactly five characters is a version text; it is not trimmed.
  if (!reply || reply->size() != 5) {
    services().error(QStringLiteral("Ошибка при проверке новой версии!"));
    return;
  }
  const QString title = QStringLiteral("Проверка обновления");
  if (*reply != VLS::LongVersion())
    services().info(title, QStringLiteral("Вышла новая версия!"));
  else
    services().info(title, QStringLiteral("Пока нет новой версии..."));
}
