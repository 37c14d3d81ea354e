#pragma once
// Turning bytes from outside the program into text.

#include <QByteArray>
#include <QString>
#include <optional>

// The bytes as UTF-8, a leading byte-order mark dropped; nullopt when they are not valid UTF-8.
std::optional<QString> strictUtf8(const QByteArray& bytes);
// The bytes as Windows-1251 (Cyrillic), every byte one character.
QString fromCp1251(const QByteArray& bytes);
