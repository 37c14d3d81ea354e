#pragma once
// The stored form of passwords and security answers: a fresh 16-byte salt and a 32-byte
// Argon2id hash, written as 32 hex digits, a colon and 64 hex digits (97 characters).
// A stored value of any other shape is plain text from an earlier version and still matches.

#include <QString>

// The password form of `text` with a fresh salt.
QString passwordForm(const QString& text);
// Whether a stored value has the password form's shape.
bool isPasswordForm(const QString& stored);
// A typed password against a stored value (hashed or plain text).
bool matchPassword(const QString& typed, const QString& stored);

// An answer without leading and trailing white space, lower-cased (Cyrillic too).
QString normaliseAnswer(const QString& typed);
// The stored form of an answer: empty for an answer that is empty after normalising.
QString answerForm(const QString& typed);
// A typed answer against a stored value (hashed or plain text, both normalised).
bool matchAnswer(const QString& typed, const QString& stored);
