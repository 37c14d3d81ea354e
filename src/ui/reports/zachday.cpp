/*
 * Forecasts the best days to conceive a child of a wished sex, either for one birth date or for a
 * zodiac sign in a given year. Both modes work backwards: the birth date gives a conception date,
 * mGetOvul finds the ovulation belonging to it, and conceptionPeriod turns that and the sex into
 * the period shown. The radio buttons decide which inputs are enabled and which calculation pbCalc
 * starts. The recorded cycle starts in gpDD are the common basis, and a conception date before the
 * first of them is refused.
 */
#include "ui/reports/zachday.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <optional>

#include "core/properties.h"
#include "engine/daymath.h"
#include "engine/planning.h"
#include "platform/services.h"
#include "platform/textforms.h"
#include "ui/reports/planfields.h"

namespace {

QComboBox* sexList(QWidget* parent, const char* name, int x, int y) {
  auto* c = placeControl<QComboBox>(parent, name, x, y, 100, 20);
  c->addItems({QStringLiteral("Мальчик"), QStringLiteral("Девочка")});
  return c;
}

// Relies on the item order set in sexList: index 0 is the boy, and any other index counts as a
// girl.
WishedSex wishedSex(const QComboBox* list) { return list->currentIndex() == 0 ? WishedSex::Boy : WishedSex::Girl; }

const QString kBeforeFirstStart = QStringLiteral("Первая дата цикла отмечена позже, чем возможная дата зачатия!");

}  // namespace

wZachDay::wZachDay() : SecondaryWindow(true) {
  setObjectName(QStringLiteral("wZachDay"));
  setWindowTitle(QStringLiteral("Прогноз дня рождения"));
  setWindowFlag(Qt::WindowMinimizeButtonHint, false);
  setWindowFlag(Qt::WindowMaximizeButtonHint, false);
  setFixedSize(576, 227);

  // Made in the keyboard's order: Tab runs through the controls as they are made.
  pbOK = planfields::button(this, "pbOK", "Закрыть", 418, 185, 80, 22);
  stSelSex = placeControl<QLabel>(this, "stSelSex", 20, 14, 250, 20);
  stSelSex->setText(QStringLiteral("Выберете пожелания:"));
  modes_ = new QButtonGroup(this);
  rbSelSex[0] = placeControl<QRadioButton>(this, "rbSelSex0", 20, 46, 250, 20);
  rbSelSex[0]->setText(QStringLiteral("Дата рождения и пол:"));
  tfBD = planfields::dateField(this, "tfBD", 20, 78, 99, 23);
  pmGender = sexList(this, "pmGender", 147, 78);
  rbSelSex[1] = placeControl<QRadioButton>(this, "rbSelSex1", 20, 113, 250, 20);
  rbSelSex[1]->setText(QStringLiteral("Знак зодиака, год и пол:"));
  pmZodiac = placeControl<QComboBox>(this, "pmZodiac", 20, 145, 115, 20);
  pmZodiac->addItems(plannerSignNames());
  tfYear = placeControl<QLineEdit>(this, "tfYear", 147, 145, 70, 23);
  // The mask admits digits only but does not require all four, so a shorter year can still be
  // typed; calcBySign rejects it by its range check.
  tfYear->setInputMask(QStringLiteral("0000"));
  tfYear->setAlignment(Qt::AlignCenter);
  pbCalc = planfields::button(this, "pbCalc", "Рассчитать", 20, 185, 90, 22);
  pmGenderZ = sexList(this, "pmGenderZ", 229, 145);
  for (int i = 0; i < 2; ++i) modes_->addButton(rbSelSex[i], i);
  rbSelSex[0]->setChecked(true);
  // The toggle signal is connected only further down, so checking the button above does not reach
  // the handler; this call sets the first enabled state.
  rbSelSex_Action(ByBirthDate);

  Separator1 = placeControl<QFrame>(this, "Separator1", 334, 14, 10, 193);
  Separator1->setFrameShape(QFrame::VLine);
  Separator1->setFrameShadow(QFrame::Sunken);
  stZDText = planfields::resultLabel(this, "stZDText", "Лучшие периоды для зачатия:", 341, 14, 235, 20, Qt::AlignHCenter);
  stZach1 = planfields::resultLabel(this, "stZach1", "?", 341, 46, 235, 20, Qt::AlignHCenter);
  stZach2 = planfields::resultLabel(this, "stZach2", "?", 341, 79, 235, 20, Qt::AlignHCenter);

  connect(pbOK, &QPushButton::clicked, this, [this] { pbOK_Action(); });
  connect(pbCalc, &QPushButton::clicked, this, [this] { pbCalc_Action(); });
  // idToggled fires for the button going off as well as the one going on; reacting only to the
  // latter runs the handler once per change, with the new mode.
  connect(modes_, &QButtonGroup::idToggled, this, [this](int id, bool on) {
    if (on) rbSelSex_Action(id);
  });
  planfields::clickOnReturn(tfBD, pbCalc);
  planfields::clickOnReturn(tfYear, pbCalc);
}

void wZachDay::onOpen() {
  // Without a recorded start neither mode can compute anything, so the window reports this and
  // closes before its fields are filled.
  if (gpDD.isEmpty()) {
    services().error(QStringLiteral("Не отмечено ни одного цикла!"));
    done(QDialog::Rejected);
    return;
  }
  const VDate today = VDate::today();
  tfBD->setText(today.shortDate());
  tfYear->setText(QString::number(today.year()));
}

void wZachDay::pbOK_Action() { done(QDialog::Rejected); }

// Exactly one group of inputs is enabled at a time. Results already shown stay until the next
// calculation.
void wZachDay::rbSelSex_Action(int index) {
  const bool byDate = index == ByBirthDate;
  tfBD->setEnabled(byDate);
  pmGender->setEnabled(byDate);
  pmZodiac->setEnabled(!byDate);
  tfYear->setEnabled(!byDate);
  pmGenderZ->setEnabled(!byDate);
}

void wZachDay::pbCalc_Action() { mCalcBD(rbSelSex[BySign]->isChecked() ? BySign : ByBirthDate); }

void wZachDay::mCalcBD(int mode) {
  if (mode == BySign)
    calcBySign();
  else
    calcByBirthDate();
}

void wZachDay::clearResults() {
  stZach1->setText(QStringLiteral("?"));
  stZach2->setText(QStringLiteral("?"));
}

// Shows a single period for the typed birth date. Text that is not a date gets a message and
// leaves the earlier results standing; the later failures reset both labels to "?".
void wZachDay::calcByBirthDate() {
  const std::optional<VDate> birth = VDate::parseShortDate(tfBD->text());
  if (!birth) {
    services().error(QStringLiteral("Неверный формат даты!"), tfBD);
    return;
  }
  const VDate conception = conceptionOfBirth(*birth);
  // The empty test has to come first, because first() must not be called on an empty list.
  if (gpDD.isEmpty() || conception < engine::dayOf(gpDD.first())) {
    clearResults();
    services().error(kBeforeFirstStart, tfBD);
    return;
  }
  // No ovulation date while the average cycle is below one day and the date lies past the last
  // start: no period to show.
  const std::optional<VDate> ovul = mGetOvul(conception);
  if (!ovul) {
    clearResults();
    return;
  }
  stZach1->setText(periodText(conceptionPeriod(*ovul, wishedSex(pmGender))));
  // One birth date gives one period, so the second label is blanked, which also removes its
  // initial "?".
  stZach2->setText(QString());
}

// Treats the first and last birth dates of the sign as two separate forecasts, one per result
// label. They can fall into different cycles, which is why two periods may appear.
void wZachDay::calcBySign() {
  const int year = textform::whole(tfYear->text());
  if (year < kFirstYear || year > kLastYear) {
    clearResults();
    services().error(QStringLiteral("Год должен быть в диапазоне 1901-2050 годов!"), tfYear);
    return;
  }
  VDate first = VDate::fromFields(year, 1, 1), last = first;
  // The list counts from 0 but the signs are numbered from 1, so the top entry is passed as 1.
  // Both dates start as 1 January of the year and are handed over to be set to the sign's limits.
  mGetZodDates(pmZodiac->currentIndex() + 1, first, last);
  const VDate cs = conceptionOfBirth(first), ce = conceptionOfBirth(last);
  if (gpDD.isEmpty() || cs < engine::dayOf(gpDD.first())) {
    clearResults();
    services().error(kBeforeFirstStart, tfYear);
    return;
  }
  const std::optional<VDate> o1 = mGetOvul(cs), o2 = mGetOvul(ce);
  const WishedSex sex = wishedSex(pmGenderZ);
  // A conception date without an ovulation date (no cycle projected past the last start) gets "?".
  stZach1->setText(o1 ? periodText(conceptionPeriod(*o1, sex)) : QStringLiteral("?"));
  // The order of the cases matters: o2 is known to exist before it is compared, and o1 is tested
  // before it is read. If only o1 is missing, the first label shows "?" and the second still gets
  // its period.
  if (!o2)
    stZach2->setText(QStringLiteral("?"));
  else if (o1 && *o1 == *o2)
    stZach2->setText(QString());  // both conception dates lie in one cycle
  else
    stZach2->setText(periodText(conceptionPeriod(*o2, sex)));
}
