// The program's folder, the files in it and the values of "VLS.ini".

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include "paths.h"
#include "platformtest.h"

namespace {

class PathsTest : public ::testing::Test {
 protected:
  void SetUp() override { apppaths::setAppDir(tmp.path()); }
  void TearDown() override { apppaths::setAppDir(QString()); }
  void writeIni(const QByteArray& text) {
    ASSERT_TRUE(platformtest::writeBytes(tmp.filePath(QStringLiteral("VLS.ini")), text));
  }

  QTemporaryDir tmp;
};

TEST_F(PathsTest, SetAppDirMovesEveryPath) {
  const QString dir = QDir(tmp.path()).absolutePath();
  EXPECT_EQ(apppaths::appDir(), dir);
  EXPECT_EQ(apppaths::resourceDir(), dir + QStringLiteral("/Resources"));
  EXPECT_EQ(apppaths::dbPath(), dir + QStringLiteral("/VLS.dat"));
  EXPECT_EQ(apppaths::manualPath(), dir + QStringLiteral("/VLS.pdf"));
  EXPECT_EQ(apppaths::iniPath(), dir + QStringLiteral("/VLS.ini"));
  EXPECT_EQ(apppaths::lockPath(), dir + QStringLiteral("/VLS.dat.lock"));
  EXPECT_EQ(apppaths::nativePath(apppaths::dbPath()), QDir::toNativeSeparators(dir + QStringLiteral("/VLS.dat")));

  // A relative folder is made absolute; an empty one puts the default back.
  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(tmp.path()));
  apppaths::setAppDir(QStringLiteral("sub"));
  EXPECT_EQ(apppaths::appDir(), dir + QStringLiteral("/sub"));
  QDir::setCurrent(before);
  EXPECT_EQ(apppaths::dbPath(), dir + QStringLiteral("/sub/VLS.dat"));

  apppaths::setAppDir(QString());
  const QString env = qEnvironmentVariable("VLS_APP_DIR");
  EXPECT_EQ(apppaths::appDir(), env.isEmpty() ? QCoreApplication::applicationDirPath() : QDir(env).absolutePath());
  EXPECT_NE(apppaths::dbPath(), dir + QStringLiteral("/VLS.dat"));
}

TEST_F(PathsTest, IniValuesReadBackWhole) {
  writeIni("[Database]\nKey=Silver Meadows Lanterns\n\n[Web]\nHome=https://example.org\n");
  EXPECT_EQ(appsettings::databaseKey(), QStringLiteral("Silver Meadows Lanterns"));
  EXPECT_EQ(appsettings::homeUrl(), QStringLiteral("https://example.org"));
  EXPECT_EQ(appsettings::value(QStringLiteral("Web/Home")), QStringLiteral("https://example.org"));
  EXPECT_EQ(appsettings::value(QStringLiteral("Web/Missing")), QString());
  EXPECT_EQ(appsettings::value(QStringLiteral("Web/Missing"), QStringLiteral("fallback")), QStringLiteral("fallback"));
}

TEST_F(PathsTest, AMissingKeyOrFileGivesAnEmptyText) {
  EXPECT_EQ(appsettings::databaseKey(), QString()) << "no VLS.ini at all";
  EXPECT_EQ(appsettings::homeUrl(), QString());
  writeIni("[Web]\nHome=\n");
  EXPECT_EQ(appsettings::databaseKey(), QString());
  EXPECT_EQ(appsettings::homeUrl(), QString());
  EXPECT_FALSE(QFileInfo::exists(apppaths::dbPath())) << "reading settings creates nothing";
}

TEST_F(PathsTest, KeysWrittenBySettingsReadBackExactly) {
  for (const QString& key : {QStringLiteral("Серебряные луга, фонари; \"кавычки\" и \\ черта"),
                             QStringLiteral("  blanks around  "), QStringLiteral("a,b")}) {
    {
      QSettings ini(apppaths::iniPath(), QSettings::IniFormat);
      ini.setValue(QStringLiteral("Database/Key"), key);
    }
    EXPECT_EQ(appsettings::databaseKey(), key);
  }
}

}  // namespace
