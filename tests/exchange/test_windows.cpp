// The "Файл" menu's exchange items, and pictures of the import and synchronisation windows.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>

#include "core/menucommands.h"
#include "core/pictures.h"
#include "core/properties.h"
#include "exchange/exchangetest.h"
#include "exchange/fakedevice.h"
#include "exchange/wimport.h"
#include "exchange/wsync.h"
#include "shell/commands.h"
#include "ui/main/wmain.h"

namespace {

// Drives the exchange windows from the main window's menu, with fakes in place of the user and the
// device. The fixture registers the menu commands before a test and, afterwards, closes the
// dialogs and releases the pictures before the base class tears down. One test runs four menu
// items and checks what was asked or opened; the other saves pictures of the import and
// synchronisation windows.
class ExchangeWindows : public ExchangeTest {
 protected:
  void SetUp() override {
    ExchangeTest::SetUp();
    registerMenuCommands(commands);
  }
  void TearDown() override {
    closeDialogs();
    pic::releaseAll();
    ExchangeTest::TearDown();
  }
  // A failed assertion in here returns from this helper and not from the test, so callers still
  // check the window they expect before using it.
  void trigger(const char* item) {
    auto* file = main().menuBar()->findChild<QMenu*>(QStringLiteral("mFile"));
    ASSERT_NE(file, nullptr);
    for (QAction* a : file->actions())
      if (a->objectName() == QLatin1String(item)) {
        a->trigger();
        return;
      }
    FAIL() << item << " is not in the menu";
  }
  static void save(QWidget* w, const char* name) {
    QTest::qWait(50);  // let the window paint once before it is grabbed
    EXPECT_TRUE(w->grab().toImage().save(artifactDir() + QStringLiteral("/exchange_%1.png").arg(QLatin1String(name))));
  }
  MenuCommands commands;  // the application object's table in the program
};

TEST_F(ExchangeWindows, TheFileMenuRunsBackupRestoreImportAndSync) {
  trigger("mBackup");
  EXPECT_EQ(fake().dialogTitles, QStringList{"Сохранение копии базы данных"});
  // The answer has to be waiting before the trigger, as the question comes up while the action
  // runs.
  fake().askAnswers = {false};
  trigger("mRestore");
  EXPECT_EQ(fake().questions, QStringList{"Вы уверены, что хотите восстановить все данные из другой базы?"});
  trigger("mImport");
  ASSERT_NE(existing<wImport>(), nullptr);
  EXPECT_TRUE(existing<wImport>()->isVisible());
  // The flag is up while a dialog is open and down again once closeDialogs() has run, as checked
  // at the end.
  EXPECT_TRUE(gpQNoteOpen);
  closeDialogs();
  trigger("mSync");
  ASSERT_NE(existing<wSync>(), nullptr);
  EXPECT_TRUE(existing<wSync>()->isVisible());
  closeDialogs();
  EXPECT_FALSE(gpQNoteOpen);
  EXPECT_TRUE(fake().boxes.isEmpty());
}

TEST_F(ExchangeWindows, Pictures) {
  // The program's artwork, for the folder button's picture.
  const QDir from(QStringLiteral(VLS_BUILT_APP_DIR "/Resources"));
  QDir().mkpath(env().file(QStringLiteral("Resources")));
  for (const QString& f : from.entryList(QDir::Files))
    QFile::copy(from.filePath(f), env().file(QStringLiteral("Resources/") + f));
  // Released after the copying, so that pictures are loaded again with the files now in place.
  pic::releaseAll();

  trigger("mImport");
  wImport* imp = existing<wImport>();
  ASSERT_NE(imp, nullptr);
  EXPECT_EQ(imp->size(), QSize(400, 202));
  EXPECT_FALSE(imp->bbOpen->icon().isNull());
  typeText(imp->tfName, env().file(QStringLiteral("Экспорт.exp")));
  save(imp, "wImport");
  closeDialogs();

  FakeDevice device;
  wSync::setDevicePort(device.port());
  trigger("mSync");
  wSync* sync = existing<wSync>();
  ASSERT_NE(sync, nullptr);
  EXPECT_EQ(sync->size(), QSize(431, 248));
  save(sync, "wSync_closed");
  typeText(sync->tfName, QStringLiteral("127.0.0.1"));
  QTest::mouseClick(sync->pbConnect, Qt::LeftButton);
  // Connecting goes through the event loop, so the wait keeps it running for up to five seconds.
  ASSERT_TRUE(QTest::qWaitFor([&] { return sync->pbSync->isEnabled(); }, 5000));
  save(sync, "wSync_connected");
  // The port is static and outlives this test's device, so it is set to a fixed number again.
  wSync::setDevicePort(54321);
}

}  // namespace
