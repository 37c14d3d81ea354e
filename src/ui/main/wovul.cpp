/*
 * Lets the user choose between an engine-found and a hand-fixed ovulation day for the cycle
 * starting on gpNearCycle. Opening fills the controls from gpCurDay and gpNearCycle, and the sign
 * of the stored Value picks the mode. OK looks the record up afresh, turns the choice into a
 * signed day count, writes it and commits before the window closes. Closing then runs the engine
 * again, so the grid shows the result whichever button was used.
 */
#include "ui/main/wovul.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/properties.h"
#include "engine/engine.h"
#include "platform/services.h"
#include "platform/textforms.h"
#include "render/monthgrid.h"
#include "render/renderview.h"
#include "store/dayrecords.h"
#include "store/dbinit.h"

namespace {

// Calendar id for the queries; 0 stands in when no calendar is current.
int currentCalenId() { return engineCalendar().value_or(0); }

QLabel* label(QWidget* parent, const char* name, const char* text, int x, int y, int w, int h, bool bold = false) {
  auto* l = placeControl<QLabel>(parent, name, x, y, w, h);
  l->setTextFormat(Qt::PlainText);
  l->setText(QString::fromUtf8(text));
  if (bold) {
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
  }
  return l;
}

}  // namespace

wEditOvul::wEditOvul() : SecondaryWindow(true) {
  setObjectName(QStringLiteral("wEditOvul"));
  setWindowTitle(QStringLiteral("Изменение даты овуляции"));
  setWindowFlag(Qt::WindowMinimizeButtonHint, true);
  setWindowFlag(Qt::WindowMaximizeButtonHint, false);
  setFixedSize(332, 218);

  stOvDateText = label(this, "stOvDateText", "Дата овуляции:", 20, 14, 200, 20);
  stCurOvul = label(this, "stCurOvul", "", 232, 14, 100, 20, true);
  stCycleText = label(this, "stCycleText", "Дата начала цикла:", 20, 46, 200, 20);
  stCurCycle = label(this, "stCurCycle", "", 232, 46, 100, 20, true);
  stSelOvul = label(this, "stSelOvul", "Выберете тип расчета овуляции:", 20, 78, 200, 20);
  // The caption keeps its place and grows to its text where the system font is wider.
  stSelOvul->resize(qBound(200, stSelOvul->sizeHint().width(), 332 - 20 - 20), 20);

  pbOK = placeControl<QPushButton>(this, "pbOK", 20, 175, 90, 22);
  pbOK->setText(QStringLiteral("OK"));
  pbOK->setDefault(true);
  pbCancel = placeControl<QPushButton>(this, "pbCancel", 227, 175, 80, 22);
  pbCancel->setText(QStringLiteral("Отмена"));

  modes_ = new QButtonGroup(this);
  const char* const captions[2] = {"Автоматически", "Вручную:"};
  for (int i = 0; i < 2; ++i) {
    rbSelOvul[i] = placeControl<QRadioButton>(this, nullptr, 20, i == 0 ? 110 : 141, 190, 20);
    rbSelOvul[i]->setObjectName(QStringLiteral("rbSelOvul%1").arg(i));
    rbSelOvul[i]->setText(QString::fromUtf8(captions[i]));
    modes_->addButton(rbSelOvul[i], i);
  }
  // Checked before idToggled is connected, so the handler doesn't run here; that is why the date
  // field is disabled separately below.
  rbSelOvul[0]->setChecked(true);

  tfNewOvul = placeControl<QLineEdit>(this, "tfNewOvul", 222, 141, 90, 22);
  // Digits can go only into the eight day, month and year places; the dots are fixed.
  tfNewOvul->setInputMask(QStringLiteral("99.99.9999"));
  tfNewOvul->setAlignment(Qt::AlignCenter);
  {
    QFont f = tfNewOvul->font();
    f.setBold(true);
    tfNewOvul->setFont(f);
  }
  tfNewOvul->setEnabled(false);
  tfNewOvul->installEventFilter(this);

  setTabOrder(pbOK, pbCancel);
  setTabOrder(pbCancel, rbSelOvul[0]);
  setTabOrder(rbSelOvul[0], rbSelOvul[1]);
  setTabOrder(rbSelOvul[1], tfNewOvul);

  // A switch of mode emits this twice, once for the button going off; only the one going on is
  // acted on.
  connect(modes_, &QButtonGroup::idToggled, this, [this](int id, bool on) {
    if (on) rbSelOvul_Action(id);
  });
  connect(pbOK, &QPushButton::clicked, this, [this] { pbOK_Action(); });
  connect(pbCancel, &QPushButton::clicked, this, [this] { pbCancel_Action(); });
}

// Finds the record by a half-open range, from midnight of the start day up to the next midnight,
// so a time of day in the stored date doesn't matter. If several records match, the lowest rowid
// wins. The result is empty without a database, on a failed query or when nothing matches. Fields
// are counted from 1.
std::optional<wEditOvul::CycleRecord> wEditOvul::lookUpCycle() const {
  if (!gpDB) return std::nullopt;
  const VDate d = gpNearCycle.midnight();
  const ResultSet rs = gpDB->select(
      QStringLiteral("select rowid, Value from Users_Dates where UserID=? and CalenID=? and Type='Cycle' and "
                     "Date>=? and Date<? order by rowid"),
      {gpCurUser, currentCalenId(), d.sqlDate(), d.addDays(1).sqlDate()});
  if (!rs.isValid() || rs.rowCount() == 0) return std::nullopt;
  return CycleRecord{rs.field(1).int64Value(), textform::whole(rs.field(2).stringValue())};
}

void wEditOvul::onOpen() {
  // The field starts with the day now shown, so choosing the manual mode and pressing OK at once
  // fixes that same day.
  tfNewOvul->setText(gpCurDay.shortDate());
  stCurOvul->setText(gpCurDay.shortDate());
  stCurCycle->setText(gpNearCycle.shortDate());
  setTextColor(stCurOvul, gpColOvul);
  setTextColor(stCurCycle, gpColMesBeg);
  // A day fixed by hand opens in the manual mode, which enables the field and focuses it.
  if (const std::optional<CycleRecord> r = lookUpCycle(); r && r->value < 0) rbSelOvul[1]->setChecked(true);
}

void wEditOvul::rbSelOvul_Action(int index) {
  tfNewOvul->setEnabled(index == 1);
  if (index == 1) tfNewOvul->setFocus();
}

bool wEditOvul::eventFilter(QObject* watched, QEvent* event) {
  // Return in the date field acts as OK and goes no further.
  if (watched == tfNewOvul && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      pbOK_Action();
      return true;
    }
  }
  return SecondaryWindow::eventFilter(watched, event);
}

void wEditOvul::pbOK_Action() {
  // A repeated OK while the window is already closing must not write again.
  if (isClosing()) return;
  const std::optional<CycleRecord> record = lookUpCycle();
  std::optional<int> value;
  if (rbSelOvul[0]->isChecked()) {
    // Dropping the sign hands the day back to the engine: -14 becomes 14, and 0 stays 0. The
    // absolute value is taken in 64 bits and capped, because the lowest int has no positive
    // counterpart.
    if (record) value = int(qMin<qint64>(qAbs(qint64(record->value)), 2147483647));
  } else {
    const std::optional<VDate> typed = VDate::parseShortDate(tfNewOvul->text());
    if (!typed) {
      services().error(QStringLiteral("Неверный формат даты!"), tfNewOvul);
      return;
    }
    const VDate d = typed->midnight();
    for (int i = 0; i < gpDD.size(); ++i) {
      if (gpDD[i] != gpNearCycle.totalSeconds()) continue;
      const VDate start = VDate::fromTotalSeconds(gpDD[i]);
      // The next start in gpDD ends the cycle, which relies on ascending order; the last cycle has
      // no next start and is given gpAverCycle days.
      const VDate end = i + 1 < gpDD.size() ? VDate::fromTotalSeconds(gpDD[i + 1]) : start.addDays(gpAverCycle);
      // Both ends are excluded: the start day itself would give 0, which doesn't mean a fixed day,
      // and the end day already belongs to the next cycle.
      if (!(start < d && d < end)) {
        services().error(QStringLiteral("Дата должна быть в пределах текущего цикла!"), tfNewOvul);
        return;
      }
      // Whole days from the start, negated to mark a fixed day: a start on 1 March and a typed 15
      // March give -14.
      value = -int(roundHalfAway((d.totalSeconds() - start.totalSeconds()) / 86400.0));
    }
  }
  // With no record or no matching start in gpDD nothing is written, and the window simply closes.
  if (record && value) {
    const bool written = dayrecords::updateValue(RecordScope{gpCurUser, currentCalenId(), RecordKind::Cycle},
                                                 record->rowid, textform::writeWhole(*value))
                             .ok;
    // A failure is reported and rolled back; the window stays open with the choice.
    if (!written) {
      gpDB->rollback();
      services().error(dbWriteErrorText());
      return;
    }
    // If the commit fails, the window stays open too.
    if (!gmCommit()) return;
  }
  done(QDialog::Accepted);
}

void wEditOvul::pbCancel_Action() { done(QDialog::Rejected); }

void wEditOvul::onClose() {
  // The flag goes down before the engine runs: its sex forecast reads it.
  gpQNoteOpen = false;
  // Statistics first, then the ovulation days, and the repaint last so that it draws the new
  // values.
  gmCalcDays();
  gmCalcOvul();
  if (RenderView* v = renderView(); v && v->gridCanvas()) v->gridCanvas()->refresh();
}
