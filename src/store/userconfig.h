#pragma once
// Each user's settings rows of Users_Config and the all-user rows of Global_Config:
// the key table with its defaults, creating a new user's rows, reading and saving them.

#include <QString>
#include <QVector>
#include <optional>

enum class SettingForm { Whole, Boolean, Colour, FontName, Reminder };

struct SettingKey {
  const char* key;
  SettingForm form;
};

// The 33 keys of a user's settings, in creation order.
const QVector<SettingKey>& userSettingKeys();
// The default text of a key for a new user (computed defaults computed now).
QString defaultSettingText(const QString& key);

// Writes user `userId`'s 33 settings rows, the first calendar "Календарь без имени" and its
// legend, then commits (together with the caller's uncommitted Users row). False when the
// commit failed; nothing of it is then stored.
bool gmCreateUserConfig(int userId);

// Writes the settings globals back into the logged-in user's rows and the all-user Splash and
// Tray rows, then commits once. A missing row is inserted; a setting left as it was read keeps its
// stored bytes, also when they are not UTF-8. False when the commit failed.
bool gmSaveUserConfig();

// The first stored text of a user's key; nullopt when the row is missing.
std::optional<QString> readUserSetting(int userId, const QString& key);
// Sets the text of a user's key: the first row is updated, a missing row inserted. No commit.
// A text equal to the reading of stored bytes that are not UTF-8 leaves the row as it lies.
bool writeUserSetting(int userId, const QString& key, const QString& value);
// The first stored text of an all-user key; nullopt when the row is missing.
std::optional<QString> readGlobalSetting(const QString& key);
// Sets the text of an all-user key (the first row, or a new one), kept as writeUserSetting keeps
// it. No commit.
bool writeGlobalSetting(const QString& key, const QString& value);
