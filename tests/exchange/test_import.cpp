// The import window driven as a user would: the path typed or chosen, the choice for days that
// already hold a record, "Готово"; then what the tables hold.
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "core/properties.h"
#include "exchange/exchangetest.h"
#include "exchange/wimport.h"

namespace {

// Drives the import window with simulated mouse and key events and compares the calendar rows
// before and after. Tests write a data file into the test environment, give its path to the
// window, and judge the outcome by whether the window still exists, which message boxes the fake
// services recorded and what the tables hold. In the files a cycle start is "x" with an
// eight-digit day, and a note is "[Date]", fourteen digits, the text and "[End]". run() yields
// null when the import succeeded and closed the window, and the open window when the file was
// refused.
class ImportTest : public ExchangeTest {
 protected:
  wImport* open() {
    wImport* w = instance<wImport>();
    w->showWindow();
    return w;
  }
  // The QFile is a local, so leaving the function closes it and flushes the bytes before the
  // window reads the file. EXPECT is used because gtest's ASSERT macros cannot stand in a function
  // that returns a value.
  QString writeFile(const QString& name, const QByteArray& bytes) {
    QFile f(env().file(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return f.fileName();
  }
  // Types the path, picks the choice and presses "Готово".
  wImport* run(const QString& path, bool overwrite = false) {
    // Index 0 of rbRewr overwrites, index 1 keeps what a day already holds. Pending deletions are
    // flushed before the lookup, so that a window that closed itself is no longer found.
    wImport* w = open();
    typeText(w->tfName, path);
    QTest::mouseClick(w->rbRewr[overwrite ? 0 : 1], Qt::LeftButton);
    QTest::mouseClick(w->pbOK, Qt::LeftButton);
    flushDeletes();
    return existing<wImport>();
  }
};

TEST_F(ImportTest, NotesThenCycleStartsGoIntoTheCurrentCalendar) {
  // Two of the five records meet a filled day: 3 January already has a cycle start and 10 January
  // a note. The line break after the last "[End]" is accepted, unlike the trailing text in
  // tail.exp below.
  const QString path = writeFile(QStringLiteral("old.exp"),
                                 "x20240103x20240131x20240228[Date]20240110000000new text[End]"
                                 "[Date]20240112000000\xd0\x92\xd1\x82\xd0\xbe\xd1\x80\xd0\xb0\xd1\x8f\r\n\xd1\x81\xd1\x82\xd1\x80\xd0\xbe\xd0\xba\xd0\xb0[End]\n");
  const QStringList other = rows(anna, 2), vera1 = rows(vera, 1);
  EXPECT_EQ(run(path), nullptr);  // closed after success
  EXPECT_EQ(fake().boxes.last().kind, BoxKind::Notice);
  EXPECT_EQ(fake().boxes.last().text, QStringLiteral("Данные успешно импортированы!"));
  EXPECT_FALSE(gpQNoteOpen);
  // "Оставить текущие": the day's note and cycle start stay; the rest is added.
  QStringList got = rows(anna, 1);
  EXPECT_EQ(got.mid(0, 2), (QStringList{"2024-01-03 00:00:00|Cycle|-14", "2024-01-10 00:00:00|Note|Первая\r\nзаметка"}));
  EXPECT_EQ(got.mid(2, 1), (QStringList{"2024-01-12 00:00:00|Note|Вторая\r\nстрока"}));
  // Stops on a wrong count, since the next lines index got[3] and got[4]. Only the beginning of
  // those rows is compared because their last field is calculated.
  ASSERT_EQ(got.size(), 5);
  EXPECT_TRUE(got[3].startsWith(QStringLiteral("2024-01-31 00:00:00|Cycle|")));
  EXPECT_TRUE(got[4].startsWith(QStringLiteral("2024-02-28 00:00:00|Cycle|")));
  EXPECT_EQ(rows(anna, 2), other);
  EXPECT_EQ(rows(vera, 1), vera1);
  // The statistics were computed again: three starts now.
  EXPECT_EQ(gpDD.size(), 3);
}

TEST_F(ImportTest, DaysThatAlreadyHoldARecordUnderEitherChoice) {
  addRow(anna, 1, QStringLiteral("2024-02-01 09:30:00"), QStringLiteral("Cycle"), QStringLiteral("-12"));
  // The file collides with the table and with itself. Nothing is stored on 15 January, so "first"
  // goes in; "second" then meets a filled day and is skipped when keeping, or replaces "first"
  // when overwriting. The cycle start stored at 09:30 matches 20240201 by its day, so no second
  // row appears.
  const QByteArray file = "x20240201x20240201[Date]20240110000000one[End][Date]20240115000000first[End]"
                          "[Date]20240115000000second[End]";
  struct Case {
    bool overwrite;
    QStringList expected;
  };
  const Case cases[] = {
      {false,
       {"2024-01-03 00:00:00|Cycle|-14", "2024-01-10 00:00:00|Note|Первая\r\nзаметка", "2024-02-01 09:30:00|Cycle|-12",
        "2024-01-15 00:00:00|Note|first"}},
      // The note's text replaced, the later of two notes of a day winning; a cycle start keeps its
      // ovulation day fixed by hand and moves to midnight.
      {true,
       {"2024-01-03 00:00:00|Cycle|-14", "2024-01-10 00:00:00|Note|one", "2024-02-01 00:00:00|Cycle|-12",
        "2024-01-15 00:00:00|Note|second"}},
  };
  const QStringList before = allRows();
  for (const Case& c : cases) {
    // Both rounds start from the same rows in the same order; otherwise the second choice would be
    // tried on the result of the first. The rows are split at "|", so the stored texts must not
    // contain that character.
    ASSERT_TRUE(gpDB->execute(QStringLiteral("delete from Users_Dates")));
    for (const QString& row : before) {
      const QStringList f = row.split(QLatin1Char('|'));
      gpDB->execute(QStringLiteral("insert into Users_Dates values (?, ?, ?, ?, ?)"), {f[0].toInt(), f[1].toInt(), f[2], f[3], f[4]});
    }
    ASSERT_TRUE(gpDB->commit());
    EXPECT_EQ(run(writeFile(QStringLiteral("dup.exp"), file), c.overwrite), nullptr);
    QStringList got = rows(anna, 1);
    // Cycle values other than those fixed by hand are the engine's; compare the rest.
    for (QString& r : got)
      if (r.contains(QLatin1String("|Cycle|")) && !r.endsWith(QLatin1String("|-12")) && !r.endsWith(QLatin1String("|-14")))
        r = r.section(QLatin1Char('|'), 0, 1) + QStringLiteral("|*");
    EXPECT_EQ(got, c.expected) << "overwrite " << c.overwrite;
  }
}

TEST_F(ImportTest, ARefusedFileWritesNothingAndKeepsTheWindow) {
  // A directory whose name looks like a data file: the path exists, so this is a different refusal
  // from a file that is not found.
  QDir().mkpath(env().file(QStringLiteral("folder.exp")));
  struct Case {
    QString path;
    const char* message;
  };
  // "x2024010" is one digit short of a cycle start. In short.exp the fourteen characters after
  // "[Date]" would be "202403[End]xxx", with no "[End]" among the x's that remain. The last three
  // files are refused only once their records are being read, hence the other message.
  const Case cases[] = {
      {QString(), "Не указан файл с данными!"},
      {env().file(QStringLiteral("missing.exp")), "Файл не найден!"},
      {env().file(QStringLiteral("folder.exp")), "Неверный файл с данными!"},
      {writeFile(QStringLiteral("8.exp"), "x2024010"), "Неверный файл с данными!"},
      {writeFile(QStringLiteral("long.exp"), QByteArray(1000001, 'x')), "Неверный файл с данными!"},
      // Notes come before the cycle starts: the first notes would be written before the error.
      {writeFile(QStringLiteral("noend.exp"), "x20240301[Date]20240301000000kept?[End][Date]20240302000000lost"),
       "Ошибка при импорте!"},
      {writeFile(QStringLiteral("short.exp"), "[Date]202403[End]xxxxxxxxxxxxxxxxxx"), "Ошибка при импорте!"},
      {writeFile(QStringLiteral("tail.exp"), "[Date]20240301000000a[End]junk"), "Ошибка при импорте!"},
  };
  const QStringList before = allRows();
  for (const Case& c : cases) {
    fake().boxes.clear();
    // Overwriting is not the default choice, so finding it still checked afterwards shows that a
    // refusal keeps what the user picked.
    wImport* w = run(c.path, true);
    ASSERT_NE(w, nullptr) << c.message;
    ASSERT_EQ(fake().boxes.size(), 1);
    EXPECT_EQ(fake().boxes[0].kind, BoxKind::Error);
    EXPECT_EQ(fake().boxes[0].title, QStringLiteral("Ошибка"));
    EXPECT_EQ(fake().boxes[0].text, QString::fromUtf8(c.message));
    EXPECT_EQ(w->focusWidget(), w->tfName);
    EXPECT_EQ(w->tfName->text(), c.path);
    EXPECT_TRUE(w->rbRewr[0]->isChecked());
    EXPECT_TRUE(gpQNoteOpen);
    EXPECT_FALSE(gpDB->inTransaction());
    EXPECT_EQ(allRows(), before) << c.message;
    w->close();
    flushDeletes();
  }
}

TEST_F(ImportTest, AFailedWriteUndoesTheWholeFile) {
  // The third record of the file cannot be stored.
  ASSERT_TRUE(gpDB->execute(QStringLiteral("create trigger refuse before insert on Users_Dates when new.Value='boom' "
                                           "begin select raise(abort, 'refused'); end")));
  ASSERT_TRUE(gpDB->commit());
  const QStringList before = allRows();
  const QString path = writeFile(QStringLiteral("boom.exp"),
                                 "x20240301[Date]20240301000000a[End][Date]20240302000000b[End][Date]20240303000000boom[End]");
  ASSERT_NE(run(path), nullptr);
  EXPECT_EQ(fake().texts(BoxKind::Error), QStringList{"Ошибка при импорте!"});
  EXPECT_TRUE(fake().texts(BoxKind::Notice).isEmpty());
  EXPECT_EQ(allRows(), before);
}

TEST_F(ImportTest, EveryWayOutWritesNothing) {
  const QString path = writeFile(QStringLiteral("good.exp"), "x20240301");
  const QStringList before = allRows();
  const std::function<void(wImport*)> ways[] = {
      [](wImport* w) { QTest::mouseClick(w->pbCancel, Qt::LeftButton); },
      [](wImport* w) { QTest::keyClick(w, Qt::Key_Escape); },
      [](wImport* w) { w->close(); },
  };
  for (const auto& leave : ways) {
    // From the second round on, the empty path and the default choice also show that nothing typed
    // or picked in the previous window is carried over.
    wImport* w = open();
    EXPECT_TRUE(w->tfName->text().isEmpty());
    EXPECT_TRUE(w->rbRewr[1]->isChecked());
    typeText(w->tfName, path);
    QTest::mouseClick(w->rbRewr[0], Qt::LeftButton);
    leave(w);
    flushDeletes();
    EXPECT_EQ(existing<wImport>(), nullptr);
    EXPECT_FALSE(gpQNoteOpen);
  }
  EXPECT_EQ(allRows(), before);
  EXPECT_TRUE(fake().boxes.isEmpty());
}

TEST_F(ImportTest, TheFolderButtonOnlyFillsThePath) {
  const QString path = writeFile(QStringLiteral("chosen.exp"), "x20240301");
  // The fake file dialog hands out these answers in order; the empty string plays the cancelled
  // dialog.
  fake().fileAnswers = {path, QString()};
  wImport* w = open();
  QTest::mouseClick(w->bbOpen, Qt::LeftButton);
  EXPECT_EQ(w->tfName->text(), path);
  QTest::mouseClick(w->bbOpen, Qt::LeftButton);  // cancelled: the path stays
  EXPECT_EQ(w->tfName->text(), path);
  EXPECT_EQ(fake().dialogTitles, (QStringList{"Выберете файл с данными календаря", "Выберете файл с данными календаря"}));
  // Still the two rows the calendar began with: choosing a file imports nothing. The third row
  // appears only after Return.
  EXPECT_EQ(rows(anna, 1).size(), 2);
  // Return presses "Готово".
  QTest::keyClick(w->tfName, Qt::Key_Return);
  flushDeletes();
  EXPECT_EQ(existing<wImport>(), nullptr);
  EXPECT_EQ(rows(anna, 1).size(), 3);
}

TEST_F(ImportTest, AWindows1251FileReadsAsCyrillic) {
  // "Привет, №1" in the single-byte Cyrillic code page.
  const QString path = writeFile(QStringLiteral("cp.exp"), QByteArray("[Date]20240301000000") +
                                                            QByteArray::fromHex("cff0e8e2e5f22c20b931") + "[End]");
  EXPECT_EQ(run(path), nullptr);
  EXPECT_EQ(rows(anna, 1).last(), QStringLiteral("2024-03-01 00:00:00|Note|Привет, №1"));
}

}  // namespace
