// The program's folder, the files in it and the values of "VLS.ini".

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/paths.h"
#include "platform/platformtest.h"

namespace {

// Checks where the program looks for its files and how single values of its settings text are read
// and written. Each test starts with the application folder pointed at a fresh temporary
// directory, so the paths under test resolve inside it. writeIni puts exact bytes where the
// readers look, and the tests then compare what appsettings returns, or the bytes and mode it
// leaves on disk. The folder outlives a single test, so TearDown clears it for whatever runs next.
class PathsTest : public ::testing::Test {
 protected:
  void SetUp() override { apppaths::setAppDir(tmp.path()); }
  void TearDown() override { apppaths::setAppDir(QString()); }
  // A failed ASSERT returns from this helper only; the calling test records the failure and still
  // runs on.
  void writeIni(const QByteArray& text) {
    ASSERT_TRUE(platformtest::writeBytes(tmp.filePath(QStringLiteral("VLS.ini")), text));
  }

  // A new fixture object is built for each test, so each gets its own folder, removed after
  // TearDown has run.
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
  // The relative name is resolved against the current directory, so "sub" must become dir +
  // "/sub". That folder is never created, which shows that it need not exist.
  ASSERT_TRUE(QDir::setCurrent(tmp.path()));
  apppaths::setAppDir(QStringLiteral("sub"));
  EXPECT_EQ(apppaths::appDir(), dir + QStringLiteral("/sub"));
  QDir::setCurrent(before);
  // The current directory is already back here, so this holds only if the folder was fixed earlier
  // and is not resolved anew on each call.
  EXPECT_EQ(apppaths::dbPath(), dir + QStringLiteral("/sub/VLS.dat"));

  apppaths::setAppDir(QString());
  // The expected default is worked out from the environment: a non-empty VLS_APP_DIR wins,
  // otherwise it is the executable's folder. The test thus passes whether or not the variable is
  // set.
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
  // A name with nothing after "=" must read like a missing one. QString comparison treats null and
  // empty as equal, so these checks don't tell the two apart.
  writeIni("[Web]\nHome=\n");
  EXPECT_EQ(appsettings::databaseKey(), QString());
  EXPECT_EQ(appsettings::homeUrl(), QString());
  EXPECT_FALSE(QFileInfo::exists(apppaths::dbPath())) << "reading settings creates nothing";
}

TEST_F(PathsTest, AValueIsExactlyTheCharactersAfterItsNameOnItsLine) {
  // An INI library would cut at ";", split at ",", strip quotes and trim: none of that applies.
  struct Case {
    const char* line;
    const char* key;
  } cases[] = {
      {"Key=abc;def", "abc;def"},
      {"Key=a,b, c", "a,b, c"},
      {"Key=\"quoted\"", "\"quoted\""},
      {"Key=  blanks around  ", "  blanks around  "},
      {"Key=back\\slash #hash", "back\\slash #hash"},
      {"Key=Серебряные луга=фонари", "Серебряные луга=фонари"},
      {"  Key=indented line", "indented line"},
      {"Key=", ""},
  };
  // The name ends at the first "=", so a later "=" belongs to the value. Blanks before the name
  // are dropped, while blanks after "=" are kept on both sides. The Home line is checked in each
  // round to show that an odd key line does not disturb the section after it.
  for (const Case& c : cases) {
    writeIni(QByteArray("[Database]\n") + c.line + "\n\n[Web]\nHome=https://example.org;x\n");
    EXPECT_EQ(appsettings::databaseKey(), QString::fromUtf8(c.key)) << c.line;
    EXPECT_EQ(appsettings::homeUrl(), QStringLiteral("https://example.org;x")) << c.line;
  }
  // CR LF line breaks, a byte-order mark, comments and look-alike names around the line.
  writeIni("\xEF\xBB\xBF; Key=in a comment\r\n[Web]\r\nKey=other section\r\n[Database]\r\n# Key=commented\r\n"
           "Keys=longer name\r\nkey=other case\r\nKey=the key;\r\nKey=second line\r\n");
  // Exactly one line may win: the earlier ones are a comment, a key of another section, a
  // commented key, a longer name and a name in other case. The second "Key" loses because the
  // first match counts, and the CR is not part of the value.
  EXPECT_EQ(appsettings::databaseKey(), QStringLiteral("the key;"));
  EXPECT_EQ(appsettings::homeUrl(), QString());
  // The last line needs no line break.
  writeIni("[Database]\nKey=no break");
  EXPECT_EQ(appsettings::databaseKey(), QStringLiteral("no break"));
}

TEST_F(PathsTest, WrittenValuesReadBackAndLeaveTheOtherLinesAlone) {
  const QByteArray installed = "; comment\n[Database]\nKey=Silver Meadows Lanterns\n\n[Web]\nHome=\n";
  writeIni(installed);
  // The last round stores an empty text, which is why the bytes compared below contain "Key=" with
  // nothing after it.
  for (const QString& key : {QStringLiteral("abc;def, \"x\""), QStringLiteral("  blank  "), QString()}) {
    ASSERT_TRUE(appsettings::setValue(QStringLiteral("Database/Key"), key));
    EXPECT_EQ(appsettings::databaseKey(), key);
  }
  ASSERT_TRUE(appsettings::setValue(QStringLiteral("Web/Home"), QStringLiteral("https://example.org")));
  // Comparing the whole content, not just the values, proves that the comment, the blank line and
  // the order of sections survive four writes.
  EXPECT_EQ(platformtest::fileBytes(apppaths::iniPath()),
            QByteArray("; comment\n[Database]\nKey=\n\n[Web]\nHome=https://example.org\n"));
  // A missing section and a missing name are added; a line break cannot be stored.
  ASSERT_TRUE(appsettings::setValue(QStringLiteral("Extra/Name"), QStringLiteral("v")));
  ASSERT_TRUE(appsettings::setValue(QStringLiteral("Web/Other"), QStringLiteral("w")));
  EXPECT_EQ(appsettings::value(QStringLiteral("Extra/Name")), QStringLiteral("v"));
  EXPECT_EQ(appsettings::value(QStringLiteral("Web/Other")), QStringLiteral("w"));
  EXPECT_EQ(appsettings::homeUrl(), QStringLiteral("https://example.org"));
  // A refused value returns false and leaves the stored one, here still empty from the loop above.
  EXPECT_FALSE(appsettings::setValue(QStringLiteral("Database/Key"), QStringLiteral("a\nb")));
  EXPECT_EQ(appsettings::databaseKey(), QString());

  // A new file is made for its owner only: it holds the database key.
  QFile::remove(apppaths::iniPath());
  ASSERT_TRUE(appsettings::setValue(QStringLiteral("Database/Key"), QStringLiteral("k")));
  EXPECT_EQ(platformtest::fileBytes(apppaths::iniPath()), QByteArray("[Database]\nKey=k\n"));
  // The mode is octal: read and write for the owner, nothing for group and others.
  EXPECT_EQ(platformtest::fileMode(apppaths::iniPath()), 0600);
}

}  // namespace
