// Stored values whose bytes are not UTF-8 (written by another program): the record windows show
// them with U+FFFD in place of those bytes, and never write that reading back over them.
#include <QToolButton>

#include "core/properties.h"
#include "support/testenv.h"
#include "ui/records/medication.h"
#include "ui/records/notes.h"
#include "ui/records/observations.h"
#include "ui/records/recordsfixture.h"

namespace {

const QString kR(QChar::ReplacementCharacter);

class StoredText : public RecordsTest {
 protected:
  // Stores a row whose value is the given bytes, as another program would; its rowid.
  qint64 storeBytes(RecordKind kind, const QString& date, const char* hex) {
    EXPECT_TRUE(gpDB->execute(QStringLiteral("insert into Users_Dates(UserID,CalenID,Date,Type,Value) "
                                             "values(?,1,?,?,cast(x'%1' as text))")
                                  .arg(QLatin1String(hex)),
                              {user, date, recordTypeCode(kind)}));
    const qint64 id = gpDB->lastInsertRowid();
    EXPECT_TRUE(gpDB->commit());
    return id;
  }
  // The stored Date and the hex of the stored Value bytes of a row.
  static QString rowBytes(qint64 rowid) {
    const ResultSet rs = gpDB->select(QStringLiteral("select Date, hex(Value) from Users_Dates where rowid=?"), {rowid});
    return rs.field(1).stringValue() + QLatin1Char('|') + rs.field(2).stringValue();
  }
};

TEST_F(StoredText, AMedicineEntryKeepsItsBytesUnlessEveryUnreadablePartIsRetyped) {
  // "Asp", FF, "rin", LF, "утром" (D183 D182 D180 D0BE D0BC).
  const char* bytes = "417370ff72696e0ad183d182d180d0bed0bc";
  const QString hex = QString::fromLatin1(bytes).toUpper();
  const QString when = QStringLiteral("2024-01-10 08:15:00");
  struct Case {
    const char* name;
    int column;         // the cell opened by its button: 1 the name, 2 how to take it
    const char* typed;  // nullptr: Return on the text as shown
    QStringList errors;
    QString left;  // the row afterwards: Date|hex(Value)
  };
  const Case cases[] = {
      {"the name taken as shown", 1, nullptr, {}, when + "|" + hex},
      {"how to take it changed, the name still unreadable", 2, "вечером", {unreadableTextErrorText()}, when + "|" + hex},
      {"the name retyped", 1, "Аспирин", {}, when + "|" + QStringLiteral("Аспирин\nутром").toUtf8().toHex().toUpper()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(gpDB->execute(QStringLiteral("delete from Users_Dates")));
    ASSERT_TRUE(gpDB->commit());
    const qint64 id = storeBytes(RecordKind::Lekar, when, bytes);
    wLekar* w = open<wLekar>();
    ASSERT_EQ(shown(w), QStringList{dayText(10) + "|Asp" + kR + "rin|утром"});
    w->list->selectOnly(0);
    click(c.column == 1 ? w->bbRen11 : w->bbRen1);
    ASSERT_NE(editor(w), nullptr);
    if (c.typed)
      enter(w, QString::fromUtf8(c.typed));
    else
      key(w, Qt::Key_Return);
    EXPECT_EQ(takeErrors(), c.errors);
    EXPECT_EQ(rowBytes(id), c.left);
    EXPECT_FALSE(gpDB->inTransaction());
    click(w->pbOK);
    flushDeletes();
  }
}

TEST_F(StoredText, ReDatingAnObservationMovesItAndKeepsItsValueBytes) {
  struct Case {
    RecordKind kind;
    const char* bytes;  // another program's code, its bytes not UTF-8
  };
  const Case cases[] = {
      {RecordKind::Cervik, "37ff"},           // "7", FF: shown as it is
      {RecordKind::Simpto, "35ff3b313b313b32"},  // "5", FF, ";1;1;2"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(recordTypeCode(c.kind).toStdString());
    const qint64 id = storeBytes(c.kind, sqlDay(3), c.bytes);
    RecordWindow* w = openKind(c.kind);
    w->list->selectOnly(0);
    click(w->bbRen1);
    enter(w, dayText(23));
    EXPECT_EQ(takeErrors(), QStringList());
    EXPECT_EQ(rowBytes(id), sqlDay(23) + "|" + QString::fromLatin1(c.bytes).toUpper());
    click(w->pbOK);
    flushDeletes();
  }
}

TEST_F(StoredText, ANoteIsSavedUnchangedOrRefusedWhileItHoldsTheUnreadableBytes) {
  const qint64 id = storeBytes(RecordKind::Note, sqlDay(10), "61ff62c0");
  const QString bytes = sqlDay(10) + "|61FF62C0";
  wNotes* n = open<wNotes>();
  QTest::mouseClick(n->lbNoteDates->viewport(), Qt::LeftButton, Qt::NoModifier,
                    n->lbNoteDates->visualRect(n->records()->index(0, 0)).center());
  QCoreApplication::processEvents();
  ASSERT_EQ(n->taNote->toPlainText(), "a" + kR + "b" + kR);

  // Edit and save with no typing: not a byte changes.
  click(n->bbEdit);
  ASSERT_TRUE(n->isWriting());
  click(n->bbEdit);
  EXPECT_FALSE(n->isWriting());
  EXPECT_EQ(takeErrors(), QStringList());
  EXPECT_EQ(rowBytes(id), bytes);

  // Text added beside the unreadable bytes: refused, the note still being written.
  click(n->bbEdit);
  n->taNote->moveCursor(QTextCursor::End);
  typeInto(n->taNote, QStringLiteral("c"));
  click(n->bbEdit);
  EXPECT_EQ(takeErrors(), QStringList{unreadableTextErrorText()});
  EXPECT_TRUE(n->isWriting());
  EXPECT_EQ(rowBytes(id), bytes);

  // Once the U+FFFD are gone the text is the user's own, and is stored.
  n->taNote->setPlainText(QStringLiteral("abc"));
  click(n->bbEdit);
  EXPECT_EQ(takeErrors(), QStringList());
  EXPECT_EQ(rowBytes(id), sqlDay(10) + "|616263");
  click(n->pbOK);
  flushDeletes();
}

}  // namespace
