// The record list on its own: an open cell whose editor the list loses without closing it
// (its row removed, the rows loaded again) leaves the list free to take the focus and clicks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

#include "ui/records/recordlist.h"

namespace {

std::vector<RecordRow> threeDays() {
  std::vector<RecordRow> rows;
  for (int d = 1; d <= 3; ++d) {
    RecordRow r;
    r.day = VDate::fromFields(2024, 1, d);
    r.cells << r.day.shortDate() << QStringLiteral("36,%1").arg(d);
    r.rowid = d;
    rows.push_back(std::move(r));
  }
  return rows;
}

class RecordListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* layout = new QVBoxLayout(&window);
    list = new RecordList(&window);
    list->setRecordModel(new RecordModel({QStringLiteral("Дата"), QStringLiteral("Значение")}, 2,
                                         Qt::AlignCenter, list));
    list->records()->setRows(threeDays());
    // An open cell holds the list: a click on it must not take the focus from the editor.
    list->setEditBlocksInput(true);
    other = new QPushButton(QStringLiteral("Закрыть"), &window);
    layout->addWidget(list);
    layout->addWidget(other);
    window.resize(300, 300);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  void clickCell(int row, int column) {
    const QRect cell = list->visualRect(list->records()->index(row, column));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
  }

  QWidget window;
  RecordList* list = nullptr;
  QPushButton* other = nullptr;
};

TEST_F(RecordListTest, AnEditorLostWithItsRowLeavesTheListFreeToTakeTheFocus) {
  const struct {
    const char* what;
    std::function<void(RecordModel*)> loseEditor;
  } cases[] = {
      {"the edited row removed", [](RecordModel* m) { m->removeRowAt(1); }},
      {"the edited row removed as the last one left",
       [](RecordModel* m) {
         m->removeRowAt(2);
         m->removeRowAt(0);
         m->removeRowAt(0);
       }},
      {"every row of its day removed", [](RecordModel* m) { m->removeRowsOfDay(VDate::fromFields(2024, 1, 2)); }},
      {"the rows loaded again", [](RecordModel* m) { m->setRows(threeDays()); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    list->records()->setRows(threeDays());
    QSignalSpy committed(list, &RecordList::editCommitted);
    QSignalSpy cancelled(list, &RecordList::editCancelled);
    ASSERT_TRUE(list->openCell(1, 0));
    QCoreApplication::processEvents();
    ASSERT_TRUE(list->editor()->hasFocus());
    ASSERT_TRUE(list->inputBlocked());

    c.loseEditor(list->records());
    EXPECT_FALSE(list->isEditing()) << "no cell is open once its editor is gone";
    EXPECT_FALSE(list->inputBlocked());
    EXPECT_TRUE(list->hasFocus()) << "the list takes the focus back from the editor";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_EQ(list->editor(), nullptr);
    EXPECT_NE(list->focusPolicy(), Qt::NoFocus);

    // A click on a row selects it and gives the list the focus.
    list->records()->setRows(threeDays());
    other->setFocus();
    clickCell(0, 1);
    EXPECT_TRUE(list->hasFocus());
    EXPECT_EQ(list->selectedRow(), 0);
    // Nothing was committed: the edited row is gone.
    EXPECT_EQ(committed.count(), 0);

    // The next cell opens and ends as any other.
    ASSERT_TRUE(list->openCell(0, 1));
    QTest::keyClick(list->editor(), Qt::Key_Escape);
    EXPECT_FALSE(list->isEditing());
    EXPECT_EQ(cancelled.count(), 1);
    EXPECT_TRUE(list->hasFocus());
  }
}

TEST_F(RecordListTest, ARemovedRowBesideTheOpenCellLeavesItsEditOpen) {
  QSignalSpy committed(list, &RecordList::editCommitted);
  ASSERT_TRUE(list->openCell(1, 0));
  QCoreApplication::processEvents();
  list->records()->removeRowAt(0);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  ASSERT_TRUE(list->isEditing());
  EXPECT_TRUE(list->editor()->hasFocus());
  EXPECT_TRUE(list->inputBlocked());
  // A click elsewhere in the list still waits for the open cell.
  clickCell(1, 1);
  EXPECT_TRUE(list->isEditing());
  QTest::keyClick(list->editor(), Qt::Key_Return);
  QCoreApplication::processEvents();
  ASSERT_EQ(committed.count(), 1);
  EXPECT_EQ(committed.at(0).at(0).toInt(), 0) << "the edit ends with its row where it now stands";
  EXPECT_TRUE(list->hasFocus());
}

}  // namespace
