// The services seam: display texts and the test double.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QPrinter>

#include "fakeservices.h"
#include "services.h"

namespace {

TEST(Services, DisplayTextTurnsEveryLineBreakIntoLF) {
  struct Case {
    const char* in;
    const char* out;
  };
  for (const Case& c : {Case{"a\rb", "a\nb"}, Case{"a\r\nb", "a\nb"}, Case{"a\n\rb", "a\nb"}, Case{"a\nb", "a\nb"},
                        Case{"a\r\rb", "a\n\nb"}, Case{"a\r\n\r\nb", "a\n\nb"}, Case{"a\n\r\n\rb", "a\n\nb"},
                        Case{"a\r\n\rb", "a\n\nb"}, Case{"a\n\nb", "a\n\nb"}, Case{"\ra\r", "\na\n"},
                        Case{"no break", "no break"}, Case{"", ""}}) {
    EXPECT_EQ(displayText(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << QByteArray(c.in).toPercentEncoding().toStdString();
  }
  const QString msg = QStringLiteral("Не могу открыть файл базы данных!\r/tmp/VLS.dat");
  EXPECT_EQ(displayText(msg), QStringLiteral("Не могу открыть файл базы данных!\n/tmp/VLS.dat"));
}

TEST(Services, SaveDialogStartsInTheGivenFolder) {
  EXPECT_EQ(saveDialogStart(QStringLiteral("/home/u"), QStringLiteral("VLS.dat")), QStringLiteral("/home/u/VLS.dat"));
  EXPECT_EQ(saveDialogStart(QStringLiteral("/home/u/"), QStringLiteral("VLS.dat")), QStringLiteral("/home/u/VLS.dat"));
  EXPECT_EQ(saveDialogStart(QString(), QStringLiteral("VLS.dat")), QStringLiteral("VLS.dat"));
  EXPECT_EQ(saveDialogStart(QStringLiteral("/home/u"), QString()), QStringLiteral("/home/u"));
}

TEST(Services, FakeRecordsBoxesAndAnswersFromItsQueues) {
  FakeServices fake;
  EXPECT_EQ(&services(), &fake);

  services().error(QStringLiteral("Ошибка записи"));
  services().notice(QStringLiteral("Готово"));
  services().info(QStringLiteral("Заголовок"), QStringLiteral("Текст"));
  services().message(BoxKind::Warning, QStringLiteral("W"), QStringLiteral("careful"));
  ASSERT_EQ(fake.boxes.size(), 4);
  EXPECT_EQ(fake.boxes[0].kind, BoxKind::Error);
  EXPECT_EQ(fake.boxes[0].title, QStringLiteral("Ошибка"));
  EXPECT_EQ(fake.boxes[0].text, QStringLiteral("Ошибка записи"));
  EXPECT_EQ(fake.boxes[1].kind, BoxKind::Notice);
  EXPECT_EQ(fake.boxes[1].title, QString());
  EXPECT_EQ(fake.boxes[2].kind, BoxKind::Info);
  EXPECT_EQ(fake.boxes[2].title, QStringLiteral("Заголовок"));
  EXPECT_EQ(fake.texts(BoxKind::Error), QStringList{QStringLiteral("Ошибка записи")});
  EXPECT_EQ(fake.allTexts().size(), 4);

  fake.askAnswers = {false, true};
  fake.defaultAsk = false;
  EXPECT_FALSE(services().ask(QStringLiteral("Удалить?")));
  EXPECT_TRUE(services().ask(QStringLiteral("Точно?")));
  EXPECT_FALSE(services().ask(QStringLiteral("Ещё?")));
  EXPECT_EQ(fake.questions.size(), 3);

  fake.fileAnswers = {QStringLiteral("/tmp/a.exp"), QString()};
  EXPECT_EQ(services().openFileName(nullptr, QStringLiteral("Открыть"), QString(), QString()), QStringLiteral("/tmp/a.exp"));
  EXPECT_EQ(services().saveFileName(nullptr, QStringLiteral("Сохранить"), QString(), QStringLiteral("b"), QString()),
            QString());
  EXPECT_EQ(services().openFileName(nullptr, QStringLiteral("Снова"), QString(), QString()), QString());

  fake.colorAnswers = {Color(0x123456), std::nullopt};
  EXPECT_EQ(services().pickColor(nullptr, Color(), QStringLiteral("Цвет")), std::optional<Color>(Color(0x123456)));
  EXPECT_EQ(services().pickColor(nullptr, Color(), QStringLiteral("Цвет")), std::nullopt);
  EXPECT_EQ(services().pickColor(nullptr, Color(), QStringLiteral("Цвет")), std::nullopt);

  QPrinter printer;
  int prepared = 0;
  fake.preparePrinter = [&](QPrinter&) { ++prepared; };
  EXPECT_TRUE(services().printDialog(nullptr, printer));
  fake.printAnswer = false;
  EXPECT_FALSE(services().printDialog(nullptr, printer));
  EXPECT_EQ(prepared, 1);
  fake.pageSetupAnswer = false;
  EXPECT_FALSE(services().pageSetupDialog(nullptr, printer));
  EXPECT_EQ(fake.dialogTitles.size(), 9);

  fake.openUrlResult = false;
  EXPECT_FALSE(services().openUrl(QUrl(QStringLiteral("https://example.org"))));
  EXPECT_EQ(fake.openedUrls, QList<QUrl>{QUrl(QStringLiteral("https://example.org"))});

  fake.setNow(QDateTime(QDate(2013, 3, 17), QTime(9, 30)));
  fake.advance(90 * 1000);
  EXPECT_EQ(services().now(), QDateTime(QDate(2013, 3, 17), QTime(9, 31, 30)));
  EXPECT_EQ(services().mainScreenSize(), QSize(1440, 900));
}

TEST(Services, TheFakeHearsBoxesWhileTheyAreUpAndLeavesWithItsScope) {
  Services* before = &services();
  {
    FakeServices fake;
    QStringList seen;
    fake.onBox = [&](const FakeServices::Box& b) { seen << b.text; };
    services().error(QStringLiteral("one"));
    EXPECT_EQ(seen, QStringList{QStringLiteral("one")});
  }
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
  first->setFocus();
  QCoreApplication::processEvents();
  services().error(QStringLiteral("Неверная дата!"), second);
  QCoreApplication::processEvents();
  EXPECT_TRUE(second->hasFocus());
}

}  // namespace
