// The services seam: display texts and the test double.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

#include <sys/stat.h>

#include "platform/fakeservices.h"
#include "platform/services.h"

namespace {

// Exercises the replaceable services object behind message boxes, file, colour and print dialogs,
// links and the clock. Some tests build a FakeServices, which is what services() returns while it
// lives, load its answers and read back what it recorded. The QtServicesTest fixtures install a
// null pointer instead to reach Qt's real dialogs. Those block in their own event loop, so a
// polling timer must be armed before each call to inspect and close the dialog. DialogHistoryTest
// adds a private configuration folder and a known file mask to watch the permissions of Qt's
// history.
TEST(Services, DisplayTextTurnsEveryLineBreakIntoLF) {
  struct Case {
    const char* in;
    const char* out;
  };
  // CR LF and LF CR each count as one break, paired from the left. In "a\r\n\rb" the CR LF becomes
  // one LF and the CR left over becomes another, giving "a\n\nb"; two equal characters in a row
  // never pair.
  for (const Case& c : {Case{"a\rb", "a\nb"}, Case{"a\r\nb", "a\nb"}, Case{"a\n\rb", "a\nb"}, Case{"a\nb", "a\nb"},
                        Case{"a\r\rb", "a\n\nb"}, Case{"a\r\n\r\nb", "a\n\nb"}, Case{"a\n\r\n\rb", "a\n\nb"},
                        Case{"a\r\n\rb", "a\n\nb"}, Case{"a\n\nb", "a\n\nb"}, Case{"\ra\r", "\na\n"},
                        Case{"no break", "no break"}, Case{"", ""}}) {
    // Percent-encoding makes the CR and LF of a failing case visible in the output.
    EXPECT_EQ(displayText(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << QByteArray(c.in).toPercentEncoding().toStdString();
  }
  const QString msg = QStringLiteral("Не могу открыть файл базы данных!\r/tmp/VLS.dat");
  EXPECT_EQ(displayText(msg), QStringLiteral("Не могу открыть файл базы данных!\n/tmp/VLS.dat"));
}

TEST(Services, SaveDialogStartsInTheGivenFolder) {
  EXPECT_EQ(saveDialogStart(QStringLiteral("/home/u"), QStringLiteral("VLS.dat")), QStringLiteral("/home/u/VLS.dat"));
  // A folder that already ends in a slash gets no second one, and an empty folder gives the bare
  // name, not a path under the root.
  EXPECT_EQ(saveDialogStart(QStringLiteral("/home/u/"), QStringLiteral("VLS.dat")), QStringLiteral("/home/u/VLS.dat"));
  EXPECT_EQ(saveDialogStart(QString(), QStringLiteral("VLS.dat")), QStringLiteral("VLS.dat"));
  EXPECT_EQ(saveDialogStart(QStringLiteral("/home/u"), QString()), QStringLiteral("/home/u"));
}

TEST(Services, FakeRecordsBoxesAndAnswersFromItsQueues) {
  FakeServices fake;
  // Constructing the fake is enough to install it; no setServices call is needed.
  EXPECT_EQ(&services(), &fake);

  services().error(QStringLiteral("Ошибка записи"));
  services().notice(QStringLiteral("Готово"));
  services().info(QStringLiteral("Заголовок"), QStringLiteral("Текст"));
  services().message(BoxKind::Warning, QStringLiteral("W"), QStringLiteral("careful"));
  ASSERT_EQ(fake.boxes.size(), 4);
  EXPECT_EQ(fake.boxes[0].kind, BoxKind::Error);
  // The caller gave no title: error supplies this one itself, while notice leaves it empty.
  EXPECT_EQ(fake.boxes[0].title, QStringLiteral("Ошибка"));
  EXPECT_EQ(fake.boxes[0].text, QStringLiteral("Ошибка записи"));
  EXPECT_EQ(fake.boxes[1].kind, BoxKind::Notice);
  EXPECT_EQ(fake.boxes[1].title, QString());
  EXPECT_EQ(fake.boxes[2].kind, BoxKind::Info);
  EXPECT_EQ(fake.boxes[2].title, QStringLiteral("Заголовок"));
  EXPECT_EQ(fake.texts(BoxKind::Error), QStringList{QStringLiteral("Ошибка записи")});
  EXPECT_EQ(fake.allTexts().size(), 4);

  // Two answers for three questions: the queue is used in order, then the third question falls
  // back to defaultAsk.
  fake.askAnswers = {false, true};
  fake.defaultAsk = false;
  EXPECT_FALSE(services().ask(QStringLiteral("Удалить?")));
  EXPECT_TRUE(services().ask(QStringLiteral("Точно?")));
  EXPECT_FALSE(services().ask(QStringLiteral("Ещё?")));
  EXPECT_EQ(fake.questions.size(), 3);

  // Open and save dialogs draw from the same queue. The first call takes the path, the second the
  // empty text that stands for a cancel, and the third finds the queue used up and also gets an
  // empty text.
  fake.fileAnswers = {QStringLiteral("/tmp/a.exp"), QString()};
  EXPECT_EQ(services().openFileName(nullptr, QStringLiteral("Открыть"), QString(), QString()), QStringLiteral("/tmp/a.exp"));
  EXPECT_EQ(services().saveFileName(nullptr, QStringLiteral("Сохранить"), QString(), QStringLiteral("b"), QString()),
            QString());
  EXPECT_EQ(services().openFileName(nullptr, QStringLiteral("Снова"), QString(), QString()), QString());

  // An empty optional means that no colour was chosen, and a used-up queue gives the same result.
  fake.colorAnswers = {Color(0x123456), std::nullopt};
  EXPECT_EQ(services().pickColor(nullptr, Color(), QStringLiteral("Цвет")), std::optional<Color>(Color(0x123456)));
  EXPECT_EQ(services().pickColor(nullptr, Color(), QStringLiteral("Цвет")), std::nullopt);
  EXPECT_EQ(services().pickColor(nullptr, Color(), QStringLiteral("Цвет")), std::nullopt);

  QPrinter printer;
  int prepared = 0;
  // The hook runs only for an accepted print dialog, so two dialogs leave the count at 1.
  fake.preparePrinter = [&](QPrinter&) { ++prepared; };
  EXPECT_TRUE(services().printDialog(nullptr, printer));
  fake.printAnswer = false;
  EXPECT_FALSE(services().printDialog(nullptr, printer));
  EXPECT_EQ(prepared, 1);
  fake.pageSetupAnswer = false;
  EXPECT_FALSE(services().pageSetupDialog(nullptr, printer));
  // Three file dialogs, three colour dialogs, two print dialogs and one page setup make 9; message
  // boxes and questions are not counted here.
  EXPECT_EQ(fake.dialogTitles.size(), 9);

  fake.openUrlResult = false;
  EXPECT_FALSE(services().openUrl(QUrl(QStringLiteral("https://example.org"))));
  EXPECT_EQ(fake.openedUrls, QList<QUrl>{QUrl(QStringLiteral("https://example.org"))});

  fake.setNow(QDateTime(QDate(2013, 3, 17), QTime(9, 30)));
  // The step is in milliseconds: 90 * 1000 is 90 seconds, which takes 9:30:00 to 9:31:30.
  fake.advance(90 * 1000);
  EXPECT_EQ(services().now(), QDateTime(QDate(2013, 3, 17), QTime(9, 31, 30)));
  EXPECT_EQ(services().mainScreenSize(), QSize(1440, 900));
}

TEST(Services, TheFakeHearsBoxesWhileTheyAreUpAndLeavesWithItsScope) {
  Services* before = &services();
  {
    FakeServices fake;
    QStringList seen;
    // The hook runs before error returns, so the text can be checked straight after the call.
    fake.onBox = [&](const FakeServices::Box& b) { seen << b.text; };
    services().error(QStringLiteral("one"));
    EXPECT_EQ(seen, QStringList{QStringLiteral("one")});
  }
  // Destroying the fake must put back the very object that was active before it, or later tests
  // would use a dead one.
  EXPECT_EQ(&services(), before);
}

TEST(Services, ErrorGivesTheFocusBack) {
  FakeServices fake;
  QWidget window;
  auto* first = new QLineEdit(&window);
  auto* second = new QLineEdit(&window);
  second->move(0, 40);
  window.show();
  window.activateWindow();
  // The focus starts on the other field, so the final check can't pass unless the error call moved
  // it.
  first->setFocus();
  QCoreApplication::processEvents();
  services().error(QStringLiteral("Неверная дата!"), second);
  // Showing windows and moving focus can depend on queued events, so they are processed before the
  // focus is checked.
  QCoreApplication::processEvents();
  EXPECT_TRUE(second->hasFocus());
}

// What Qt's own services showed in a message box.
struct SeenBox {
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString title, text;
  Qt::TextFormat format = Qt::AutoText;
  QMessageBox::StandardButtons buttons;
  bool cancelIsDefault = false;
};

// Records the next message box that comes up and answers it with `answer` (a button to click,
// or Esc when answer is NoButton), from inside the box's own event loop.
void answerNextBox(SeenBox& seen, QMessageBox::StandardButton answer) {
  // The timer lives on the heap because this function returns before the box opens. `seen` is
  // captured by reference and must outlive the box.
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, &seen, answer] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // No modal widget, or one of another type, gives null; the timer then simply tries again 10 ms
    // later.
    if (!box) return;
    // Stopped before the box is answered, so that this timer can't also catch a later box. It is
    // deleted later because its own signal is still being delivered.
    timer->stop();
    timer->deleteLater();
    seen.icon = box->icon();
    seen.title = box->windowTitle();
    seen.text = box->text();
    seen.format = box->textFormat();
    seen.buttons = box->standardButtons();
    // The default button is a QPushButton while button() returns a QAbstractButton, hence the
    // cast. A box with no default button leaves this false.
    seen.cancelIsDefault = box->defaultButton() && static_cast<QAbstractButton*>(box->defaultButton()) == box->button(QMessageBox::Cancel);
    if (answer == QMessageBox::NoButton)
      QTest::keyClick(box, Qt::Key_Escape);
    else
      box->button(answer)->click();
  });
  timer->start();
}

class QtServicesTest : public ::testing::Test {
 protected:
  void SetUp() override { setServices(nullptr); }
};

TEST_F(QtServicesTest, ErrorAndNoticeBoxes) {
  SeenBox seen;
  answerNextBox(seen, QMessageBox::Ok);
  // The text carries both markup and a CR, so one box shows that tags stay literal and that the
  // break is turned into LF.
  services().error(QStringLiteral("<b>Не могу</b> открыть\r/tmp/VLS.dat"));
  EXPECT_EQ(seen.icon, QMessageBox::Critical);
  EXPECT_EQ(seen.title, QStringLiteral("Ошибка"));
  EXPECT_EQ(seen.text, QStringLiteral("<b>Не могу</b> открыть\n/tmp/VLS.dat"));
  EXPECT_EQ(seen.format, Qt::PlainText) << "a message is never read as markup";
  EXPECT_EQ(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));

  SeenBox plain;
  // NoButton closes the box with Esc, which works here because Qt lets Esc press a lone button.
  answerNextBox(plain, QMessageBox::NoButton);
  services().notice(QStringLiteral("Готово"));
  EXPECT_EQ(plain.icon, QMessageBox::NoIcon);
  // A box with no title of its own shows the program's name, not the executable's "VLS".
  EXPECT_EQ(plain.title, QStringLiteral("Велиста"));
  EXPECT_EQ(plain.text, QStringLiteral("Готово"));

  SeenBox info;
  answerNextBox(info, QMessageBox::Ok);
  services().info(QStringLiteral("Проверка обновления"), QStringLiteral("Пока нет новой версии..."));
  EXPECT_EQ(info.icon, QMessageBox::Information);
  EXPECT_EQ(info.title, QStringLiteral("Проверка обновления"));
}

TEST_F(QtServicesTest, QuestionHasOkAndCancelWithCancelTheDefault) {
  struct Case {
    QMessageBox::StandardButton press;
    bool result;
  };
  // The last case presses Esc, which must count as a refusal just like Cancel.
  for (const Case c : {Case{QMessageBox::Ok, true}, Case{QMessageBox::Cancel, false}, Case{QMessageBox::NoButton, false}}) {
    SeenBox seen;
    answerNextBox(seen, c.press);
    EXPECT_EQ(services().ask(QStringLiteral("Удалить запись?")), c.result) << c.press;
    EXPECT_EQ(seen.icon, QMessageBox::Question);
    EXPECT_EQ(seen.title, QStringLiteral("Подтверждение"));
    EXPECT_EQ(seen.buttons, QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_TRUE(seen.cancelIsDefault);
    EXPECT_EQ(seen.format, Qt::PlainText);
  }
}

// Runs `act` once on the next modal dialog of type D that comes up, from inside its own event
// loop.
template <class D>
void onNextModal(std::function<void(D*)> act) {
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
    if (!dialog) return;
    // Stopped first, because `act` may open another dialog whose event loop would otherwise fire
    // this timer again. The deferred deletion waits until control is back in the outer loop, so
    // the stored `act` stays alive while it runs.
    timer->stop();
    timer->deleteLater();
    act(dialog);
  });
  timer->start();
}

// Cancels the next file dialog that comes up.
void cancelNextFileDialog() {
  onNextModal<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
}

// Gives only the permission bits, without the file type. A file that can't be examined gives 0, so
// callers check that it exists first.
mode_t fileMode(const QString& path) {
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

// Qt's dialogs write their folder history into a settings file under a fresh configuration
// folder, with a file mask that would leave new files readable by all.
class DialogHistoryTest : public QtServicesTest {
 protected:
  void SetUp() override {
    QtServicesTest::SetUp();
    const QString config = home.filePath(QStringLiteral("config"));
    qputenv("XDG_CONFIG_HOME", config.toLocal8Bit());
    // Qt's settings keep the folder they found first; this test's is set outright.
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
      QSettings::setPath(format, QSettings::UserScope, config);
    // Only asks Qt where the file would be; nothing is stored, so the first dialog still has to
    // create it.
    history = QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName();
    // The skip leaves SetUp before the mask is touched, and maskBefore keeps its marker value.
    if (!history.startsWith(home.path())) GTEST_SKIP() << "Qt's settings folder was fixed before this test";
    // With mask 022 an ordinary new file gets 0644, so a result of 0600 must come from the code
    // under test and not from a strict mask inherited from the shell.
    maskBefore = ::umask(022);
  }
  void TearDown() override {
    // The value -1 means that there is nothing to restore: the mask was never changed, or the test
    // has put it back itself.
    if (maskBefore != mode_t(-1)) ::umask(maskBefore);
  }
  // Makes the history readable by all, as an older version left it.
  void widenHistory() const {
    // These flags make 0644, the state that the next dialog has to narrow to 0600.
    ASSERT_TRUE(QFile::setPermissions(history, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ReadGroup | QFileDevice::ReadOther));
  }

  QTemporaryDir home;
  QString history;
  mode_t maskBefore = mode_t(-1);
};

TEST_F(DialogHistoryTest, FileDialogsKeepTheirFolderHistoryPrivate) {
  // A first dialog makes the history file: readable by its owner only.
  cancelNextFileDialog();
  EXPECT_EQ(services().openFileName(nullptr, QStringLiteral("Восстановление базы данных"), home.path(), QString()),
            QString());
  ASSERT_TRUE(QFileInfo::exists(history));
  EXPECT_EQ(fileMode(history), mode_t(0600));

  // One that an older version left readable by all is made private again.
  widenHistory();
  cancelNextFileDialog();
  EXPECT_EQ(services().saveFileName(nullptr, QStringLiteral("Сохранение копии базы данных"), home.path(),
                                    QStringLiteral("VLS.dat"), QString()),
            QString());
  EXPECT_EQ(fileMode(history), mode_t(0600));
  // The mask can only be read by setting it, so this one call restores the original and returns
  // the one in force, which must still be 022.
  EXPECT_EQ(::umask(maskBefore), mode_t(022)) << "the file mask is the program's own again";
  // Tells TearDown that the mask is already back.
  maskBefore = mode_t(-1);
}

// In the next print dialog that comes up, presses the button beside the output file name (the
// chooser of the file to print to), cancels that chooser, then cancels the print dialog.
// `browsed` tells whether the chooser came up.
void browseInNextPrintDialog(bool& browsed) {
  onNextModal<QPrintDialog>([&browsed](QPrintDialog* dialog) {
    // The button is found by the object name Qt gives it. If it is missing, `browsed` stays false
    // and the dialog is still cancelled, so the test fails instead of hanging.
    if (auto* browse = dialog->findChild<QToolButton*>(QStringLiteral("fileBrowser"))) {
      // Armed before the click, since the click may not return until the chooser has closed.
      // Capturing `browsed` by reference is fine as long as the caller's variable outlives both
      // dialogs.
      onNextModal<QFileDialog>([&browsed](QFileDialog* chooser) {
        browsed = true;
        chooser->reject();
      });
      browse->click();
    }
    dialog->reject();
  });
}

TEST_F(DialogHistoryTest, PrintToFileChooserKeepsTheFolderHistoryPrivate) {
  QPrinter printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  // The output lies in the temporary folder, where the check at the end can tell whether a
  // cancelled dialog wrote it.
  printer.setOutputFileName(home.filePath(QStringLiteral("Заметки.pdf")));
  // The first round starts with no history, so the chooser has to create it; the second widens
  // that same file to 0644 and expects it to be narrowed again.
  for (const bool olderHistory : {false, true}) {
    if (olderHistory) widenHistory();
    bool browsed = false;
    browseInNextPrintDialog(browsed);
    EXPECT_FALSE(services().printDialog(nullptr, printer));
    ASSERT_TRUE(browsed) << "the print dialog offers a file chooser";
    ASSERT_TRUE(QFileInfo::exists(history));
    EXPECT_EQ(fileMode(history), mode_t(0600)) << (olderHistory ? "made private again" : "made private");
  }
  EXPECT_FALSE(QFileInfo::exists(printer.outputFileName())) << "a cancelled print writes no file";
  // Setting the original mask returns the current one, which shows that two cancelled print
  // dialogs left it at 022.
  EXPECT_EQ(::umask(maskBefore), mode_t(022)) << "the file mask is the program's own again";
  maskBefore = mode_t(-1);
}

}  // namespace
