/*
 * Turns a password or answer into salted hash text and checks typed text against stored text. The
 * shape of the stored value decides between hashing the typed text with the stored salt and
 * comparing plain text. Answers are normalised first on both paths. A hashing failure gives an
 * empty result, which counts as no match.
 */
#include "store/passwordform.h"

#include <sodium.h>

#include <QByteArray>
#include <QRegularExpression>

namespace {

constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
// crypto_pwhash is given no salt length and reads this many bytes, so a mismatch must stop the
// build.
static_assert(crypto_pwhash_SALTBYTES == kSaltBytes);

// The work factor of every stored hash: libsodium's interactive limits, Argon2id.
struct HashCost {
  // These costs are not written into the stored form; changing one makes existing hashes stop
  // matching.
  unsigned long long ops = crypto_pwhash_OPSLIMIT_INTERACTIVE;
  size_t mem = crypto_pwhash_MEMLIMIT_INTERACTIVE;
  int alg = crypto_pwhash_ALG_ARGON2ID13;
};
constexpr HashCost kCost{};

bool sodiumReady() {
  // sodium_init gives 0 at first, 1 when already done and -1 on failure.
  static const bool ok = sodium_init() >= 0;
  return ok;
}

QByteArray hashWith(const QByteArray& utf8, const QByteArray& salt) {
  QByteArray out(kHashBytes, '\0');
  if (!sodiumReady() ||
      crypto_pwhash(reinterpret_cast<unsigned char*>(out.data()), kHashBytes, utf8.constData(),
                    static_cast<unsigned long long>(utf8.size()), reinterpret_cast<const unsigned char*>(salt.constData()),
                    kCost.ops, kCost.mem, kCost.alg) != 0)
    return QByteArray();
  return out;
}

bool matchHashed(const QString& typed, const QString& stored) {
  const QByteArray salt = QByteArray::fromHex(stored.left(2 * kSaltBytes).toLatin1());
  // The colon is at index 32, so the hash digits start at 33.
  const QByteArray want = QByteArray::fromHex(stored.mid(2 * kSaltBytes + 1).toLatin1());
  const QByteArray got = hashWith(typed.toUtf8(), salt);
  // Sizes come first because the comparison reads 32 bytes from both sides.
  return got.size() == kHashBytes && want.size() == kHashBytes &&
         sodium_memcmp(got.constData(), want.constData(), kHashBytes) == 0;
}

}  // namespace

QString passwordForm(const QString& text) {
  if (!sodiumReady()) return QString();
  QByteArray salt(kSaltBytes, '\0');
  randombytes_buf(salt.data(), kSaltBytes);
  const QByteArray hash = hashWith(text.toUtf8(), salt);
  if (hash.isEmpty()) return QString();
  return QString::fromLatin1(salt.toHex()) + QLatin1Char(':') + QString::fromLatin1(hash.toHex());
}

bool isPasswordForm(const QString& stored) {
  static const QRegularExpression re(QStringLiteral("^[0-9a-f]{32}:[0-9a-f]{64}$"));
  // The length test also refuses a trailing newline, which $ alone would let through.
  return stored.size() == 97 && re.match(stored).hasMatch();
}

bool matchPassword(const QString& typed, const QString& stored) {
  if (isPasswordForm(stored)) return matchHashed(typed, stored);
  return typed == stored;
}

QString normaliseAnswer(const QString& typed) { return typed.trimmed().toLower(); }

QString answerForm(const QString& typed) {
  const QString n = normaliseAnswer(typed);
  // An answer of spaces only is stored as empty, not as a hash.
  return n.isEmpty() ? QString() : passwordForm(n);
}

bool matchAnswer(const QString& typed, const QString& stored) {
  const QString n = normaliseAnswer(typed);
  if (isPasswordForm(stored)) return matchHashed(n, stored);
  return n == normaliseAnswer(stored);
}
