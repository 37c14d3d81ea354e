/*
 * Forecasts a birth from a conception date and shows the date, the child's sex and the zodiac
 * sign. Opening the window loads the intimacy days and calculates at once for the latest one;
 * after that a radio button only switches the input controls, and the calculate button runs
 * mCalcBD() for the checked mode. pDD and pmSex are filled together and share their row numbers.
 * The cycle starts are read from the global gpDD, and without them the calculation reports an
 * error and closes the window.
 */
#include "ui/reports/birthday.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <optional>

#include "core/properties.h"
#include "engine/daymath.h"
#include "engine/gender.h"
#include "engine/planning.h"
#include "engine/zodiac.h"
#include "platform/services.h"
#include "ui/reports/planfields.h"
#include "ui/reports/reportquery.h"

using planfields::resultLabel;

wBirthDay::wBirthDay() : SecondaryWindow(true) {
  setObjectName(QStringLiteral("wBirthDay"));
  setWindowTitle(QStringLiteral("Прогноз дня рождения"));
  setWindowFlag(Qt::WindowMinimizeButtonHint, true);
  setWindowFlag(Qt::WindowMaximizeButtonHint, false);
  setFixedSize(543, 261);

  // Made in the keyboard's order: Tab runs through the controls as they are made.
  pbOK = planfields::button(this, "pbOK", "Закрыть", 443, 219, 80, 22);
  stSelSex = placeControl<QLabel>(this, "stSelSex", 20, 14, 250, 20);
  stSelSex->setText(QStringLiteral("Выберете дату зачатия:"));
  const QString captions[3] = {designCaption0(), QStringLiteral("Из списка всех дат близости:"),
                               QStringLiteral("Произвольная дата:")};
  const int tops[3] = {46, 78, 142};
  modes_ = new QButtonGroup(this);
  for (int i = 0; i < 3; ++i) {
    rbSelSex[i] = placeControl<QRadioButton>(this, "rbSelSex", 20, tops[i], 250, 20);
    rbSelSex[i]->setObjectName(QStringLiteral("rbSelSex%1").arg(i));
    rbSelSex[i]->setText(captions[i]);
    // The button's id is its Mode value, so checkedId() can be passed to mCalcBD() as it is.
    modes_->addButton(rbSelSex[i], i);
    if (i == 1) {
      pmSex = placeControl<QComboBox>(this, "pmSex", 20, 110, 115, 20);
      pmSex->setEnabled(false);
    }
  }
  // This check comes before the toggle signal is connected, so rbSelSex_Action() does not run for
  // it; the list and the date field are disabled by hand to match.
  rbSelSex[0]->setChecked(true);
  tfSex = planfields::dateField(this, "tfSex", 20, 174, 99, 23);
  tfSex->setEnabled(false);
  Separator1 = placeControl<QFrame>(this, "Separator1", 266, 14, 10, 227);
  Separator1->setFrameShape(QFrame::VLine);
  Separator1->setFrameShadow(QFrame::Sunken);
  pbCalc = planfields::button(this, "pbCalc", "Рассчитать", 20, 219, 90, 22);

  const Qt::Alignment left = Qt::AlignLeft, right = Qt::AlignRight;
  stBirthDate = resultLabel(this, "stBirthDate", "~Дата рождения:", 288, 46, 149, 20, left);
  stGender = resultLabel(this, "stGender", "~Пол ребёнка:", 288, 78, 149, 20, left);
  stZodiac = resultLabel(this, "stZodiac", "Знак зодиака:", 288, 110, 149, 20, left);
  stDateText = resultLabel(this, "stDateText", "?", 449, 47, 80, 20, right);
  planfields::fitLongDate(stDateText);
  stGenText = resultLabel(this, "stGenText", "?", 449, 78, 80, 20, right);
  stZodText = resultLabel(this, "stZodText", "?", 449, 110, 80, 20, right);
  stZachText = resultLabel(this, "stZachText", "?", 449, 14, 80, 20, right);
  stZachat = resultLabel(this, "stZachat", "Дата зачатия:", 288, 14, 149, 20, left);

  connect(pbOK, &QPushButton::clicked, this, [this] { pbOK_Action(); });
  connect(pbCalc, &QPushButton::clicked, this, [this] { pbCalc_Action(); });
  // A change of mode is signalled twice, for the button going off and for the one going on; only
  // the second names the new mode.
  connect(modes_, &QButtonGroup::idToggled, this, [this](int id, bool on) {
    if (on) rbSelSex_Action(id);
  });
  planfields::clickOnReturn(tfSex, pbCalc);
}

void wBirthDay::onOpen() {
  tfSex->setText(VDate::today().shortDate());
  mLoadSex();
  if (pmSex->count() == 0) {
    // Without intimacy days only the typed date is left. Checking its button enables the field
    // through the toggle signal, and nothing is calculated until the user asks.
    rbSelSex[2]->setChecked(true);
    rbSelSex[0]->setEnabled(false);
    rbSelSex[1]->setEnabled(false);
    return;
  }
  pmSex->setCurrentIndex(0);
  // The caption is built anew from its fixed part, so opening again does not add a second date.
  // The list is ascending, which makes its last entry the latest day.
  rbSelSex[0]->setText(designCaption0() + QLatin1Char(' ') + engine::dayOf(pDD.last()).shortDate());
  mCalcBD(LatestIntimacy);
}

void wBirthDay::pbOK_Action() { done(QDialog::Rejected); }

// The results of the previous calculation stay on show until the next one.
void wBirthDay::rbSelSex_Action(int index) {
  pmSex->setEnabled(index == ChosenIntimacy);
  tfSex->setEnabled(index == TypedDate);
}

void wBirthDay::pbCalc_Action() {
  const int mode = modes_->checkedId();
  // checkedId() is -1 when no button is checked.
  mCalcBD(mode >= 0 ? mode : LatestIntimacy);
}

void wBirthDay::mLoadSex() {
  pDD.clear();
  const QVector<double> moments = reports::intimacyDates().moments;
  pDD.reserve(moments.size());
  // Each moment is reduced to its day, so a time of day in the record does not reach the
  // calculation.
  for (double m : moments) pDD << engine::dayOf(m).totalSeconds();
  // Clearing and refilling move the current index (to -1, then to 0 with the first item); the
  // blocker keeps these moves from being signalled.
  const QSignalBlocker block(pmSex);
  pmSex->clear();
  // One item per element of pDD, duplicates included: mCalcBD() uses the row as the index into
  // pDD.
  for (double d : pDD) pmSex->addItem(engine::dayOf(d).shortDate());
}

void wBirthDay::mCalcBD(int mode) {
  // This check must stay first, as gpDD.first() below needs at least one start.
  if (gpDD.isEmpty()) {
    services().error(QStringLiteral("Не отмечено ни одного цикла!"));
    done(QDialog::Rejected);
    return;
  }

  // The intimacy days are taken as the dates they are, the typed one as the short form reads.
  std::optional<VDate> date;
  if (mode == LatestIntimacy) {
    if (!pDD.isEmpty()) date = engine::dayOf(pDD.last());
  } else if (mode == ChosenIntimacy) {
    // The row is -1 while the list is empty; the date then stays unset and ends in the error
    // below.
    const int row = pmSex->currentIndex();
    if (row >= 0 && row < pDD.size()) date = engine::dayOf(pDD[row]);
  } else if (mode == TypedDate) {
    date = VDate::parseShortDate(tfSex->text());
  }
  if (!date) {
    services().error(QStringLiteral("Неверный формат даты!"), mode == TypedDate ? tfSex : nullptr);
    return;
  }

  const VDate conception = date->midnight();
  // Both sides are whole days and the comparison is strict, so a conception on the very day of the
  // first start is accepted.
  if (conception < engine::dayOf(gpDD.first())) {
    services().error(QStringLiteral("Дата близости должна быть не ранее самого первого отмеченного цикла!"));
    return;
  }
  const std::optional<BirthForecast> f = birthForecast(conception);
  if (!f) {
    // On or after the last start with an average cycle below one day no cycle can be projected:
    // there is no forecast to show.
    for (QLabel* l : {stZachText, stDateText, stGenText, stZodText}) l->setText(QStringLiteral("?"));
    return;
  }
  stZachText->setText(f->conception.shortDate());
  stDateText->setText(f->birth.shortDate());
  // Any answer other than "boy" is shown as a girl.
  const bool boy = gmCalcGender(f->conception, f->ovulation) == QLatin1String("boy");
  stGenText->setText(boy ? QStringLiteral("Мальчик") : QStringLiteral("Девочка"));
  stZodText->setText(gmZodiac(f->birth));
}
