#pragma once
// The update check: fetches the published version text from the vendor's web site and tells
// the user whether it differs from the running version.

#include <QString>
#include <QUrl>
#include <optional>

// The whole request, from sending to the last byte, may take at most this long.
constexpr int kUpdateCheckLimitMs = 10000;
// More of the body than this is never read: a version text is five characters.
constexpr int kVersionBodyLimit = 256;

// Address of the version file for the vendor's address ("<home>/version3.txt"); an empty
// QUrl unless the address is an http or https one with a host.
QUrl versionFileUrl(const QString& home);

// One GET of `url` (User-Agent "Mozilla/3.0"), waited for at most `limitMs` in a local event
// loop that takes no user input; only http and https are fetched. The body as text; nothing
// for another scheme, on a network error, a status other
// than 2xx, a body longer than kVersionBodyLimit bytes, or when the limit passes.
std::optional<QString> fetchVersionText(const QUrl& url, int limitMs = kUpdateCheckLimitMs);

// The menu command: checks and shows one of the three messages.
void gmCheckUpdate(int limitMs = kUpdateCheckLimitMs);
