// The manual command: "VLS.pdf" of the program's folder goes to the desktop's opener unchanged,
// or the missing-manual message names the path.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/menucommands.h"
#include "platform/paths.h"
#include "shell/commands.h"
#include "shell/manual.h"
#include "shell/shelltest.h"

namespace {

// Runs gmHelp against program folders with awkward names and reads the outcome from the fake
// services, as an error box or an opened URL. useFolder moves the program's folder and returns
// where the manual would lie; the test then puts a file, a directory or nothing there. The fakes
// keep adding to their lists, so the loops clear the list they count before the next folder.
const QString kMissing = QStringLiteral("Не могу открыть файл помощи!\n\r");

class ManualTest : public ::testing::Test {
 protected:
  // Makes `name` the program's folder and gives its manual's full path.
  QString useFolder(const QString& name) {
    const QString dir = env.file(name);
    // EXPECT and not ASSERT, because ASSERT needs a function that returns void.
    EXPECT_TRUE(QDir().mkpath(dir));
    apppaths::setAppDir(dir);
    return dir + QStringLiteral("/VLS.pdf");
  }

  TestEnv env;
};

// Folders a shell would split or expand; each reaches the opener as it is.
const QString kFolders[] = {
    QStringLiteral("VLS"),
    QStringLiteral("Мои программы"),
    QStringLiteral("say \"hi\" to $HOME"),
    QStringLiteral("cost$PATH'x'`ls`;&"),
};

TEST_F(ManualTest, AMissingManualGivesTheMessageWithThePathOnItsOwnLine) {
  for (const QString& folder : kFolders) {
    env.services().boxes.clear();
    const QString path = useFolder(folder);
    gmHelp();
    ASSERT_EQ(env.services().boxes.size(), 1) << folder.toStdString();
    const FakeServices::Box box = env.services().boxes.first();
    EXPECT_EQ(box.kind, BoxKind::Error);
    EXPECT_EQ(box.title, QStringLiteral("Ошибка"));
    // A path with a space is shown in quotes, as for "Мои программы"; the last folder has none and
    // stays bare despite its other special characters. Quotes inside a name are not escaped.
    const QString shown = folder.contains(QLatin1Char(' ')) ? QLatin1Char('"') + path + QLatin1Char('"') : path;
    EXPECT_EQ(box.text, kMissing + shown) << folder.toStdString();
    EXPECT_TRUE(env.services().openedUrls.isEmpty());
  }
}

TEST_F(ManualTest, AFolderNamedLikeTheManualIsNoManual) {
  const QString path = useFolder(QStringLiteral("app"));
  // Makes a directory called VLS.pdf, which a mere test for existence would accept.
  ASSERT_TRUE(QDir().mkpath(path));
  gmHelp();
  EXPECT_EQ(env.services().texts(BoxKind::Error), QStringList{kMissing + path});
  EXPECT_TRUE(env.services().openedUrls.isEmpty());
}

TEST_F(ManualTest, ThePresentManualReachesTheOpenerUnchanged) {
  for (const QString& folder : kFolders) {
    env.services().openedUrls.clear();
    const QString path = useFolder(folder);
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.write("%PDF-1.4\n");
    // Closed first, so the file is complete on disk when gmHelp looks for it.
    pdf.close();
    gmHelp();
    EXPECT_TRUE(env.services().boxes.isEmpty()) << folder.toStdString();
    ASSERT_EQ(env.services().openedUrls.size(), 1) << folder.toStdString();
    const QUrl url = env.services().openedUrls.first();
    EXPECT_TRUE(url.isLocalFile());
    // Converting the URL back must give the same path, whatever characters were encoded on the
    // way.
    EXPECT_EQ(url.toLocalFile(), path) << folder.toStdString();
  }
}

TEST_F(ManualTest, TheHelpCommandOpensTheManual) {
  const QString path = useFolder(QStringLiteral("VLS"));
  MenuCommands commands;
  registerMenuCommands(commands);
  EXPECT_FALSE(commands.runCommand(QStringLiteral("mHelp")));
  // No manual was written, so the error box proves that mHelp reached gmHelp; the false above is
  // not a sign of failure.
  EXPECT_EQ(env.services().texts(BoxKind::Error), QStringList{kMissing + path});
}

}  // namespace
