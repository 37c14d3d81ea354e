// The synchronisation window against a fake device on this machine: the exchange as the device
// answers it, in each of its ways of misbehaving, with the stored rows checked after each.
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTcpSocket>

#include "core/properties.h"
#include "engine/cyclestats.h"
#include "engine/ovulation.h"
#include "exchange/exchangetest.h"
#include "exchange/fakedevice.h"
#include "exchange/messageframer.h"
#include "exchange/wsync.h"
#include "platform/paths.h"
#include "store/userconfig.h"
#include "ui/main/wmain.h"

namespace {

// Runs the synchronisation window against a fake device over a loopback socket and checks the
// stored rows after the exchange. The conversation has four steps: "GiveMeData" is answered with
// the device's records, "YourData" with "OKi", the merged list with "Merged", and "Merged" with
// "Close"; only after that last answer is the calendar replaced. A test first sets the device's
// behaviour, then connects, presses pbSync and waits either for the window to disappear, which
// means success, or for a message box. Waits give up after kWait milliseconds.
constexpr int kWait = 5000;
// U+FFFC, the character that takes the place of a line break while a record travels.
const QString kB = QString(QChar(0xFFFC));

// Holds one fake device and a snapshot of the rows. A test that changes the table itself has to
// refresh the snapshot before calling expectRefused(), which compares against it.
class SyncTest : public ExchangeTest {
 protected:
  // The base class fills the tables, so it runs first and the snapshot is taken last. Of the three
  // device records, the cycle start of 3 January meets one on the computer, while the note and the
  // "Lekar" entry fall on days the computer does not have. Merging them with the computer's two
  // rows therefore gives four.
  void SetUp() override {
    ExchangeTest::SetUp();
    kRecords = FakeDevice::record(QStringLiteral("2024-01-03 00:00:00"), QStringLiteral("Cycle"), QStringLiteral("0")) +
               FakeDevice::record(QStringLiteral("2024-01-20 00:00:00"), QStringLiteral("Note"), QStringLiteral("с\nтелефона")) +
               FakeDevice::record(QStringLiteral("2024-01-21 14:00:00"), QStringLiteral("Lekar"), QStringLiteral("Аспирин\nутром"));
    freshDevice();
    before = allRows();
  }
  // Port, pause and limit are static in wSync and would otherwise stay changed for the next test.
  // The dialogs are closed first, while the device they may be connected to still exists.
  void TearDown() override {
    closeDialogs();
    wSync::setDevicePort(54321);
    wSync::setMessagePause(300);
    wSync::setMessageLimit(64 * 1024 * 1024);
    ExchangeTest::TearDown();
  }

  wSync* open() {
    wSync* w = instance<wSync>();
    w->showWindow();
    return w;
  }
  // Opens the window and connects to the device, until its name is shown.
  wSync* connected() {
    wSync* w = open();
    typeText(w->tfName, QStringLiteral("127.0.0.1"));
    QTest::mouseClick(w->pbConnect, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->pbSync->isEnabled(); }, kWait));
    return w;
  }
  // Returns at once if a box from an earlier round is still recorded, so loops clear fake().boxes
  // before each exchange.
  bool waitBox() {
    return QTest::qWaitFor([&] { return !fake().boxes.isEmpty(); }, kWait);
  }
  // The exchange ended with the message, nothing stored and no success.
  void expectRefused(const QString& message) {
    ASSERT_TRUE(waitBox());
    EXPECT_EQ(fake().texts(BoxKind::Error), QStringList{message});
    EXPECT_TRUE(fake().texts(BoxKind::Notice).isEmpty());
    EXPECT_FALSE(gpDB->inTransaction());
    EXPECT_EQ(allRows(), before);
  }

  // A device of its own for the next connection, with the standard records.
  void freshDevice() {
    device = std::make_unique<FakeDevice>();
    device->records = kRecords;
    wSync::setDevicePort(device->port());
  }

  QByteArray kRecords;
  std::unique_ptr<FakeDevice> device;
  QStringList before;
};

TEST_F(SyncTest, AFullExchangeLeavesBothSidesWithTheMergedList) {
  struct Case {
    int preferred;
    QStringList stored;
  };
  // The second round works on the four rows the first one left. With index 1 the computer's cycle
  // value -14 beats the device's 0. With index 0 the device's cycle start, note and "Lekar" entry
  // replace the computer's of the same days, and only the note of 10 January is left to follow
  // them. The "Lekar" time 14:00 becomes midnight in both.
  const Case cases[] = {
      {1,
       {"2024-01-20 00:00:00|Note|с\r\nтелефона", "2024-01-21 00:00:00|Lekar|Аспирин\r\nутром",
        "2024-01-03 00:00:00|Cycle|-14", "2024-01-10 00:00:00|Note|Первая\r\nзаметка"}},
      {0,
       {"2024-01-03 00:00:00|Cycle|0", "2024-01-20 00:00:00|Note|с\r\nтелефона",
        "2024-01-21 00:00:00|Lekar|Аспирин\r\nутром", "2024-01-10 00:00:00|Note|Первая\r\nзаметка"}},
  };
  const QStringList otherCalendar = rows(anna, 2), vera1 = rows(vera, 1);
  for (const Case& c : cases) {
    // One device serves both rounds, so its records of the earlier exchange are emptied to let the
    // counts below start from zero.
    device->received.clear();
    device->stored.clear();
    fake().boxes.clear();
    // Before the device closes the exchange, another connection still reads the old rows.
    QStringList seenOutside;
    // Runs just before the device answers "Close". A second connection sees committed data only,
    // so reading the old rows here proves that the replacement is not yet durable. If that
    // connection cannot be opened, seenOutside stays empty and the comparison below fails.
    device->beforeReply = [&](FakeDevice::Step s) {
      if (s != FakeDevice::Step::Close) return;
      Database reader;
      reader.setFile(apppaths::dbPath());
      reader.setKey(TestEnv::testKey());
      if (!reader.connect()) return;
      for (ResultSet r = reader.select(QStringLiteral("select * from Users_Dates order by rowid")); !r.eof(); r.next())
        seenOutside << QStringLiteral("%1|%2|%3|%4|%5")
                           .arg(r.field(1).stringValue(), r.field(2).stringValue(), r.field(3).stringValue(),
                                r.field(4).stringValue(), r.field(5).stringValue());
    };
    bool closedBeforeNotice = false;
    // Looks for the window at the very moment the notice appears; after the exchange it would be
    // too late to tell which came first.
    fake().onBox = [&](const FakeServices::Box& b) {
      if (b.kind == BoxKind::Notice) closedBeforeNotice = existing<wSync>() == nullptr;
    };
    const QStringList rowsBefore = allRows();

    wSync* w = connected();
    EXPECT_EQ(w->lbDevName->text(), QStringLiteral("Телефон Анны"));
    QTest::mouseClick(w->rbRewr[c.preferred], Qt::LeftButton);
    QTest::mouseClick(w->pbSync, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return existing<wSync>() == nullptr; }, kWait));
    // The handler refers to closedBeforeNotice, a local of this round, so it must not outlive it.
    fake().onBox = nullptr;

    EXPECT_EQ(fake().texts(BoxKind::Notice), QStringList{"Данные успешно синхронизированы!"});
    EXPECT_TRUE(fake().texts(BoxKind::Error).isEmpty());
    EXPECT_TRUE(closedBeforeNotice);
    EXPECT_FALSE(gpQNoteOpen);
    EXPECT_EQ(seenOutside, rowsBefore);
    EXPECT_EQ(rows(anna, 1), c.stored) << "preferred " << c.preferred;
    EXPECT_EQ(rows(anna, 2), otherCalendar);
    EXPECT_EQ(rows(vera, 1), vera1);
    // Message 2, counted from 0, is the merged list itself. Its content is checked through what
    // the device stored.
    ASSERT_EQ(device->received.size(), 4);
    EXPECT_EQ(device->received[0], QByteArray("GiveMeData"));
    EXPECT_EQ(device->received[1], QByteArray("YourData"));
    EXPECT_EQ(device->received[3], QByteArray("Merged"));
    QStringList deviceHas;
    // Each row is copied because replace() changes the string. The device must hold the same
    // records in the same order, differing only in the form of the line breaks.
    for (QString r : c.stored) deviceHas << r.replace(QLatin1String("\r\n"), kB);
    EXPECT_EQ(device->stored, deviceHas);
    // The next round starts from what the last one left.
    before = allRows();
  }
}

TEST_F(SyncTest, ARepliesThatBreakTheProtocolStoreNothing) {
  using Step = FakeDevice::Step;
  struct Case {
    const char* name;
    std::function<void(FakeDevice&)> misbehave;
    QString message;
    int received;  // messages the computer sent
  };
  // The count shows how far the exchange got. A wrong answer to "YourData" comes after two
  // messages, one to the merged list after three, and one to the final "Merged" after four. Bad
  // records end it after "GiveMeData" alone. The byte 0xFF cannot occur in UTF-8, and 20000 bytes
  // exceed the limit of 8192 set below.
  const Case cases[] = {
      {"busy instead of OKi", [](FakeDevice& d) { d.replace[Step::OKi] = "Busy"; }, wSync::syncErrorText(), 2},
      {"other than Merged", [](FakeDevice& d) { d.replace[Step::Merged] = "Failed"; }, wSync::syncErrorText(), 3},
      {"other than Close", [](FakeDevice& d) { d.replace[Step::Close] = "Later"; }, wSync::syncErrorText(), 4},
      {"gone before Close", [](FakeDevice& d) { d.disconnectAt = Step::Close; }, QStringLiteral("Нет связи с устройством!"), 4},
      {"gone before Merged", [](FakeDevice& d) { d.disconnectAt = Step::Merged; }, QStringLiteral("Нет связи с устройством!"), 3},
      {"not UTF-8", [](FakeDevice& d) { d.records = "\xff\xfe records"; }, wSync::syncErrorText(), 1},
      {"oversized", [](FakeDevice& d) { d.records = QByteArray(20000, 'x'); }, wSync::syncErrorText(), 1},
  };
  // Small enough for the oversized case to stay short, yet well above the standard records the
  // other cases have to get through.
  wSync::setMessageLimit(8192);
  for (const Case& c : cases) {
    freshDevice();
    fake().boxes.clear();
    c.misbehave(*device);
    wSync* w = connected();
    QTest::mouseClick(w->pbSync, Qt::LeftButton);
    expectRefused(c.message);
    EXPECT_EQ(device->received.size(), c.received) << c.name;
    // A refusal leaves the window open, so the round has to close it before the next one connects.
    EXPECT_TRUE(w->isVisible()) << c.name;
    w->close();
    flushDeletes();
  }
}

TEST_F(SyncTest, ALostConnectionLeavesTheWindowReadyToConnectAgain) {
  // The loss comes at the last step, when the merged list has already been sent, so the second
  // attempt has to begin again with "GiveMeData".
  device->disconnectAt = FakeDevice::Step::Close;
  wSync* w = connected();
  QTest::mouseClick(w->pbSync, Qt::LeftButton);
  expectRefused(QStringLiteral("Нет связи с устройством!"));
  EXPECT_TRUE(w->pbConnect->isEnabled());
  EXPECT_EQ(w->pbConnect->text(), QStringLiteral("Соединиться"));
  EXPECT_FALSE(w->pbSync->isEnabled());
  EXPECT_EQ(w->lbDevName->text(), QStringLiteral("Нет соединения"));
  EXPECT_FALSE(w->bConnect);

  // Connected again, "Выполнить" starts the exchange over and completes it.
  device->disconnectAt.reset();
  fake().boxes.clear();
  QTest::mouseClick(w->pbConnect, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->pbSync->isEnabled(); }, kWait));
  // The same device object is still listening and counts both connections, which shows that a new
  // one was made.
  EXPECT_EQ(device->connections, 2);
  QTest::mouseClick(w->pbSync, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return existing<wSync>() == nullptr; }, kWait));
  EXPECT_EQ(fake().texts(BoxKind::Notice), QStringList{"Данные успешно синхронизированы!"});
  EXPECT_EQ(rows(anna, 1).size(), 4);
}

TEST_F(SyncTest, ClosingOrRestartingBeforeTheLastStepUndoesTheReplacement) {
  // The device receives the final "Merged" and does not answer, which holds the exchange at the
  // one point where the merged list is ready but not yet stored.
  device->silentAt = FakeDevice::Step::Close;
  wSync* w = connected();
  QTest::mouseClick(w->pbSync, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return device->received.size() == 4; }, kWait));
  // The replacement waits for the device's "Close": nothing is written yet.
  EXPECT_FALSE(gpDB->inTransaction());
  EXPECT_EQ(allRows(), before);

  // "Выполнить" again: the replacement is given up before the new round begins.
  QTest::mouseClick(w->pbSync, Qt::LeftButton);
  EXPECT_FALSE(gpDB->inTransaction());
  EXPECT_EQ(allRows(), before);
  // The device's list keeps growing over both rounds: four messages from the first and four from
  // the second.
  ASSERT_TRUE(QTest::qWaitFor([&] { return device->received.size() == 8; }, kWait));
  EXPECT_FALSE(gpDB->inTransaction());

  // The close box: undone again, no message.
  w->close();
  flushDeletes();
  EXPECT_FALSE(gpDB->inTransaction());
  EXPECT_EQ(allRows(), before);
  EXPECT_TRUE(fake().boxes.isEmpty());
  EXPECT_FALSE(gpQNoteOpen);
}

TEST_F(SyncTest, AnUnrelatedCommitBeforeTheLastStepMakesNothingDurable) {
  device->silentAt = FakeDevice::Step::Close;
  // Read before the exchange so that the wait below can tell when the new width has been stored.
  // It is empty if no width was saved yet.
  const QString widthBefore = readUserSetting(anna, QStringLiteral("wMain_W")).value_or(QString());
  wSync* w = connected();
  QTest::mouseClick(w->pbSync, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return device->received.size() == 4; }, kWait));

  // The user resizes the main window while the device has not closed the exchange: the new size
  // is stored and committed.
  main().resize(main().width() + 40, main().height() + 30);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return readUserSetting(anna, QStringLiteral("wMain_W")).value_or(QString()) != widthBefore; }, kWait));
  EXPECT_FALSE(gpDB->inTransaction());

  QTest::mouseClick(w->pbCancel, Qt::LeftButton);
  flushDeletes();
  EXPECT_EQ(existing<wSync>(), nullptr);
  EXPECT_FALSE(gpDB->inTransaction());
  EXPECT_EQ(allRows(), before);
  EXPECT_TRUE(fake().boxes.isEmpty());
}

TEST_F(SyncTest, ADeviceWithoutRecordsChangesNoRowsOrderNorOvulationDay) {
  // A cycle whose ovulation day comes from mucus alone, and a day holding two mucus readings:
  // the first stored (the sign) counts, the second would not give one.
  const QString day = QStringLiteral("2024-02-%1 00:00:00");
  // The expected value 5 is the distance from 1 February to 6 February, the day with reading "2".
  // That day also holds "0", stored second; if the exchange swapped the two rows, "0" would count
  // and the ovulation day would be lost.
  addRow(anna, 1, day.arg(QStringLiteral("01")), QStringLiteral("Cycle"), QString());
  addRow(anna, 1, day.arg(QStringLiteral("02")), QStringLiteral("Cervik"), QStringLiteral("0"));
  addRow(anna, 1, day.arg(QStringLiteral("06")), QStringLiteral("Cervik"), QStringLiteral("2"));
  addRow(anna, 1, day.arg(QStringLiteral("06")), QStringLiteral("Cervik"), QStringLiteral("0"));
  addRow(anna, 1, day.arg(QStringLiteral("09")), QStringLiteral("Cervik"), QStringLiteral("0"));
  addRow(anna, 1, QStringLiteral("2024-03-01 00:00:00"), QStringLiteral("Cycle"), QString());
  // Calculated before the snapshot, so that ours already holds the ovulation day and any later
  // difference comes from the exchange.
  gmCalcDays();
  gmCalcOvul();
  const QStringList ours = rows(anna, 1);
  ASSERT_TRUE(ours.contains(QStringLiteral("2024-02-01 00:00:00|Cycle|5")));

  // "NoData", and an empty list: the computer's records go back as they are, or rewritten.
  for (const QByteArray& nothing : {QByteArray("NoData"), QByteArray()}) {
    freshDevice();
    device->records = nothing;
    fake().boxes.clear();
    wSync* w = connected();
    QTest::mouseClick(w->pbSync, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return existing<wSync>() == nullptr; }, kWait)) << nothing.data();
    EXPECT_EQ(fake().allTexts(), QStringList{"Данные успешно синхронизированы!"}) << nothing.data();
    EXPECT_EQ(rows(anna, 1), ours) << nothing.data();
    // Index 1 is the second cycle start, 1 February, after that of 3 January.
    EXPECT_EQ(gpDDO.value(1), 5) << nothing.data();
  }
}

TEST_F(SyncTest, SplitUnterminatedAndLateMessagesAreReadWhole) {
  struct Case {
    const char* name;
    bool byteByByte;
    bool lineFeed;
    bool closeAfter;
  };
  // Cyrillic letters take two bytes in UTF-8 and the dash three, so sending single bytes splits
  // characters between reads. In the last case no line feed marks the end of "Close" and the
  // connection drops right after it; the answer must still be taken before the loss is reported.
  const Case cases[] = {
      {"one byte at a time, characters split", true, true, false},
      {"no line feed: the pause ends a message", false, false, false},
      {"both, and the connection closed right after Close", true, false, true},
  };
  // A pause well above the device's gaps between bytes, also on a busy machine.
  wSync::setMessagePause(500);
  for (const Case& c : cases) {
    freshDevice();
    device->records = FakeDevice::record(QStringLiteral("2024-01-20 00:00:00"), QStringLiteral("Note"),
                                        QStringLiteral("Ёлка — ёж"));
    device->byteByByte = c.byteByByte;
    device->lineFeed = c.lineFeed;
    if (c.closeAfter) device->disconnectAfter = FakeDevice::Step::Close;
    fake().boxes.clear();
    // With the calendar emptied, the one row found afterwards can only come from the device's
    // message.
    ASSERT_TRUE(gpDB->execute(QStringLiteral("delete from Users_Dates where UserID=? and CalenID=1"), {anna}));
    ASSERT_TRUE(gpDB->commit());
    wSync* w = connected();
    QTest::mouseClick(w->pbSync, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return existing<wSync>() == nullptr; }, kWait)) << c.name;
    flushDeletes();
    EXPECT_EQ(fake().allTexts(), QStringList{"Данные успешно синхронизированы!"}) << c.name;
    EXPECT_EQ(rows(anna, 1), QStringList{"2024-01-20 00:00:00|Note|Ёлка — ёж"}) << c.name;
  }
}

TEST_F(SyncTest, DataBeforeTheFirstCommandIsReadWithTheReply) {
  wSync* w = connected();
  auto* framer = w->findChild<MessageFramer*>();
  // Sent without a line feed, so the pause is what completes it as a message. No command has been
  // given yet, and the window must leave it in the framer instead of treating it as an answer.
  device->sendRaw("early ");
  ASSERT_TRUE(QTest::qWaitFor([&] { return framer->isReady(); }, kWait));
  QCoreApplication::processEvents();
  EXPECT_TRUE(framer->isReady());  // left waiting
  QTest::mouseClick(w->pbSync, Qt::LeftButton);
  // The early text ends up in front of the first record. Reading looks for "#CID", so the extra
  // words are passed over and the merge still gives four rows.
  ASSERT_TRUE(QTest::qWaitFor([&] { return existing<wSync>() == nullptr; }, kWait));
  // "early " stands before the first record's placeholders, where nothing is read.
  EXPECT_EQ(rows(anna, 1).size(), 4);
}

TEST_F(SyncTest, UnreadableDeviceRecordsAreNeverStored) {
  // Only the last record can be stored. The others have a day February lacks, an unknown kind, a
  // "Mens" value out of range, and plain numbers where "#UID,#CID" should stand.
  const QByteArray bad = FakeDevice::record(QStringLiteral("2024-02-30 00:00:00"), QStringLiteral("Note"), QStringLiteral("no such day")) +
                         FakeDevice::record(QStringLiteral("2024-02-01 00:00:00"), QStringLiteral("Virus"), QStringLiteral("x")) +
                         FakeDevice::record(QStringLiteral("2024-02-02 00:00:00"), QStringLiteral("Mens"), QStringLiteral("99")) +
                         "INSERT INTO Users_Dates VALUES (1,1,\"2024-02-03 00:00:00\",\"Note\",\"no placeholder\")$#%" +
                         FakeDevice::record(QStringLiteral("2024-02-04 00:00:00"), QStringLiteral("Sex"), QString());
  struct Case {
    const char* name;
    bool computerEmpty;
    QStringList stored;
  };
  const Case cases[] = {
      {"merged with the computer's", false,
       {"2024-02-04 00:00:00|Sex|", "2024-01-03 00:00:00|Cycle|-14", "2024-01-10 00:00:00|Note|Первая\r\nзаметка"}},
      {"the computer holds none", true, {"2024-02-04 00:00:00|Sex|"}},
  };
  for (const Case& c : cases) {
    freshDevice();
    device->records = bad;
    if (c.computerEmpty) {
      ASSERT_TRUE(gpDB->execute(QStringLiteral("delete from Users_Dates where UserID=? and CalenID=1"), {anna}));
      ASSERT_TRUE(gpDB->commit());
    }
    wSync* w = connected();
    QTest::mouseClick(w->pbSync, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return existing<wSync>() == nullptr; }, kWait)) << c.name;
    EXPECT_EQ(rows(anna, 1), c.stored) << c.name;
    // With no record of its own the computer gives the device back its own text.
    if (c.computerEmpty) {
      // The text goes back unfiltered even though only its one valid record was stored, so sending
      // and storing follow different rules here. value(2) gives an empty array instead of failing
      // when fewer messages arrived.
      EXPECT_EQ(device->received.value(2), bad);
    }
  }
}

TEST_F(SyncTest, TheComputersOwnRecordsMustSurviveTheTrip) {
  // In the text form a value ends at the first quote followed by a bracket, so this note would
  // come back as "closes (". Because it would be cut, the exchange stops after the device's
  // records have arrived and before anything of the computer's is sent.
  addRow(anna, 1, QStringLiteral("2024-01-15 00:00:00"), QStringLiteral("Note"), QStringLiteral("closes (\") too early"));
  // Taken again because the added note is now part of what must stay unchanged.
  before = allRows();
  wSync* w = connected();
  QTest::mouseClick(w->pbSync, Qt::LeftButton);
  expectRefused(wSync::syncErrorText() + QStringLiteral("\rЗапись «Note» за 15.01.2024 не может быть передана на устройство."));
  EXPECT_EQ(device->received, QList<QByteArray>{"GiveMeData"});
}

TEST_F(SyncTest, AStoredTextThatIsNotUtf8IsNeverSentNorRewritten) {
  // Bytes another program stored: as text they would travel, and come back, as U+FFFD.
  ASSERT_TRUE(gpDB->execute(QStringLiteral("insert into Users_Dates (UserID, CalenID, Date, Type, Value) "
                                           "values (?, 1, '2024-01-15 00:00:00', 'Note', cast(x'61ff62c0' as text))"),
                            {anna}));
  ASSERT_TRUE(gpDB->commit());
  // Compared as bytes because, read as text, the original row and one rewritten with U+FFFD would
  // look the same.
  const QStringList bytes = TestEnv::storedBytes(QStringLiteral("Users_Dates"));
  ASSERT_EQ(bytes.filter(QStringLiteral("|text:61FF62C0")).size(), 1);
  before = allRows();
  struct Case {
    const char* name;
    QByteArray records;
    int preferred;  // rbRewr index
  };
  // In the last case the device's note would win the day and the computer's would not travel at
  // all. The exchange is refused all the same, since storing the result would destroy the
  // unreadable original.
  const Case cases[] = {
      {"merged with the device's records", kRecords, 1},
      {"the device holds none", "NoData", 1},
      {"the device's note of that day is preferred", kRecords + FakeDevice::record(QStringLiteral("2024-01-15 00:00:00"), QStringLiteral("Note"), QStringLiteral("с телефона")), 0},
  };
  for (const Case& c : cases) {
    // The refused window of the previous round is still open and must go before a new device is
    // set up.
    closeDialogs();
    fake().boxes.clear();
    freshDevice();
    device->records = c.records;
    wSync* w = connected();
    QTest::mouseClick(w->rbRewr[c.preferred], Qt::LeftButton);
    ASSERT_TRUE(w->rbRewr[c.preferred]->isChecked()) << c.name;
    QTest::mouseClick(w->pbSync, Qt::LeftButton);
    expectRefused(wSync::syncErrorText() + QStringLiteral("\rЗапись «Note» за 15.01.2024 не может быть передана на устройство."));
    EXPECT_EQ(device->received, QList<QByteArray>{"GiveMeData"}) << c.name;
    EXPECT_EQ(TestEnv::storedBytes(QStringLiteral("Users_Dates")), bytes) << c.name;
  }
}

TEST_F(SyncTest, AFailedReadOfTheComputersRecordsSendsNothing) {
  // Renaming the table makes the read fail without losing its rows. expectRefused() cannot be used
  // here, because it reads the same table while it is away.
  ASSERT_TRUE(gpDB->execute(QStringLiteral("alter table Users_Dates rename to Users_Dates_Away")));
  ASSERT_TRUE(gpDB->commit());
  wSync* w = connected();
  QTest::mouseClick(w->pbSync, Qt::LeftButton);
  ASSERT_TRUE(waitBox());
  EXPECT_EQ(fake().allTexts(), QStringList{wSync::syncErrorText()});
  EXPECT_EQ(device->received, QList<QByteArray>{"GiveMeData"});
  ASSERT_TRUE(gpDB->execute(QStringLiteral("alter table Users_Dates_Away rename to Users_Dates")));
  ASSERT_TRUE(gpDB->commit());
  EXPECT_EQ(allRows(), before);
}

TEST_F(SyncTest, NoRecordOnEitherSide) {
  // The snapshot in before still holds the deleted rows, so this test checks the message and the
  // window directly.
  ASSERT_TRUE(gpDB->execute(QStringLiteral("delete from Users_Dates where UserID=? and CalenID=1"), {anna}));
  ASSERT_TRUE(gpDB->commit());
  device->records = "NoData";
  device->lineFeed = false;
  wSync* w = connected();
  QTest::mouseClick(w->pbSync, Qt::LeftButton);
  ASSERT_TRUE(waitBox());
  EXPECT_EQ(fake().allTexts(), QStringList{"Нет данных!"});
  EXPECT_EQ(device->received, QList<QByteArray>{"GiveMeData"});
  EXPECT_EQ(w->sS, QStringLiteral("GiveMeData"));
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(w->pbSync->isEnabled());
}

TEST_F(SyncTest, TheDevicesNameIsShownAsPlainTextOfBoundedLength) {
  // The tags must appear as typed, the control character 0x01 turns into a space, and the 300
  // letters force the name to be cut to kNameShown characters plus one.
  device->name = "<b>Bold</b><img src=\"x.png\">\x01" + QByteArray(300, 'n');
  wSync* w = connected();
  EXPECT_EQ(w->lbDevName->textFormat(), Qt::PlainText);
  EXPECT_TRUE(w->lbDevName->text().startsWith(QStringLiteral("<b>Bold</b><img src=\"x.png\"> nnn")));
  EXPECT_EQ(w->lbDevName->text().size(), wSync::kNameShown + 1);
  EXPECT_EQ(w->lbDevName->palette().color(QPalette::WindowText), QColor(0x00, 0x7F, 0x00));
}

TEST_F(SyncTest, ConnectingNeedsAnAddressAndAnsweringDevice) {
  wSync* w = open();
  EXPECT_EQ(w->focusWidget(), w->tfName);
  EXPECT_EQ(w->lbDevName->text(), QStringLiteral("Нет соединения"));
  EXPECT_EQ(w->lbDevName->palette().color(QPalette::WindowText), QColor(0xFF, 0x00, 0x00));
  EXPECT_TRUE(w->rbRewr[1]->isChecked());
  EXPECT_FALSE(w->pbSync->isEnabled());

  QTest::mouseClick(w->pbConnect, Qt::LeftButton);
  EXPECT_EQ(fake().allTexts(), QStringList{"Не указан IP-адрес!"});
  EXPECT_EQ(w->focusWidget(), w->tfName);
  EXPECT_EQ(w->TCPSocket1->state(), QAbstractSocket::UnconnectedState);
  EXPECT_TRUE(w->pbConnect->isEnabled());

  // Nobody listens on the port: the error, and the window back where it started.
  fake().boxes.clear();
  {
    // Listening on port 0 lets the system choose a free port. The server is destroyed at the end
    // of the block, which leaves a port number where nobody answers.
    QTcpServer gone;
    gone.listen(QHostAddress::LocalHost, 0);
    wSync::setDevicePort(gone.serverPort());
  }
  typeText(w->tfName, QStringLiteral("127.0.0.1"));
  QTest::mouseClick(w->pbConnect, Qt::LeftButton);
  // Checked straight after the click: connecting is asynchronous, so the waiting state is visible
  // until events are processed again.
  EXPECT_FALSE(w->pbConnect->isEnabled());
  EXPECT_EQ(w->pbConnect->text(), QStringLiteral("Ждите..."));
  ASSERT_TRUE(waitBox());
  EXPECT_EQ(fake().allTexts(), QStringList{"Нет связи с устройством!"});
  EXPECT_TRUE(w->pbConnect->isEnabled());
  EXPECT_EQ(w->pbConnect->text(), QStringLiteral("Соединиться"));
  EXPECT_FALSE(w->pbSync->isEnabled());
  EXPECT_EQ(allRows(), before);
}

}  // namespace
