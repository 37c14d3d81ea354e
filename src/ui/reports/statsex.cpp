#include "ui/reports/statsex.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "core/properties.h"
#include "platform/services.h"
#include "platform/textforms.h"
#include "platform/windows.h"
#include "ui/reports/planfields.h"
#include "ui/reports/reportquery.h"

namespace {

const QString kSex = QStringLiteral("Sex");
// The date fields' text stands at the left, as a plain field's does.
constexpr Qt::Alignment kFieldAlign = Qt::AlignLeft | Qt::AlignVCenter;

QLabel* label(QWidget* parent, const char* name, const QString& text, QRect r, Qt::Alignment align) {
  auto* l = placeControl<QLabel>(parent, name, r.x(), r.y(), r.width(), r.height());
  l->setTextFormat(Qt::PlainText);
  l->setText(text);
  l->setAlignment(align | Qt::AlignVCenter);
  return l;
}

}  // namespace

wStatSex::wStatSex() {
  setObjectName(QStringLiteral("wStatSex"));
  setWindowTitle(QStringLiteral("Статистика сексуальной активности"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setFixedSize(409, 324);

  stSexList = label(this, "stSexList", QStringLiteral("Даты близости:"), QRect(20, 14, 125, 20), Qt::AlignHCenter);
  lbSex = placeControl<QListWidget>(this, "lbSex", 20, 46, 125, 258);
  lbSex->setSelectionMode(QAbstractItemView::NoSelection);
  lbSex->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lbSex->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  lbSex->setFocusPolicy(Qt::NoFocus);
  stSexStatName =
      label(this, "stSexStatName", QStringLiteral("Статистика:"), QRect(220, 14, 125, 20), Qt::AlignHCenter);

  rbPeriod[0] = placeControl<QRadioButton>(this, "rbPeriod0", 157, 46, 125, 20);
  rbPeriod[0]->setText(QStringLiteral("За всё время"));
  rbPeriod[1] = placeControl<QRadioButton>(this, "rbPeriod1", 294, 46, 115, 20);
  rbPeriod[1]->setText(QStringLiteral("За период:"));
  rbPeriod[0]->setChecked(true);
  periodGroup_ = new QButtonGroup(this);
  periodGroup_->addButton(rbPeriod[0], 0);
  periodGroup_->addButton(rbPeriod[1], 1);

  stS = label(this, "stS", QStringLiteral("c"), QRect(149, 77, 23, 20), Qt::AlignHCenter);
  stS->setEnabled(false);
  tfS = planfields::dateField(this, "tfS", 172, 77, 99, 23, kFieldAlign);
  tfS->setEnabled(false);
  stPo = label(this, "stPo", QStringLiteral("по"), QRect(271, 78, 23, 20), Qt::AlignHCenter);
  stPo->setEnabled(false);
  tfPo = planfields::dateField(this, "tfPo", 294, 78, 99, 23, kFieldAlign);
  tfPo->setEnabled(false);

  // No button is pressed by Return: Return in a date field computes, and "Закрыть" only takes Esc.
  pbCalc = planfields::button(this, "pbCalc", "Рассчитать", 237, 113, 90, 22);
  pbCalc->setEnabled(false);
  // The fields are enabled only together with pbCalc, so Return in them always computes.
  planfields::clickOnReturn(tfS, pbCalc);
  planfields::clickOnReturn(tfPo, pbCalc);

  using planfields::resultLabel;
  stNumName = resultLabel(this, "stNumName", "Всего дней близости:", 157, 147, 188, 20, Qt::AlignLeft);
  stNum = resultLabel(this, "stNum", "0", 359, 147, 30, 20, Qt::AlignHCenter);
  stAverMonName = resultLabel(this, "stAverMonName", "В среднем за месяц:", 157, 179, 188, 20, Qt::AlignLeft);
  stAverMon = resultLabel(this, "stAverMon", "0", 359, 179, 30, 20, Qt::AlignHCenter);
  stAverWeekName = resultLabel(this, "stAverWeekName", "В среднем за неделю:", 157, 211, 188, 20, Qt::AlignLeft);
  stAverWeek = resultLabel(this, "stAverWeek", "0", 359, 211, 30, 20, Qt::AlignHCenter);

  pbOK = planfields::button(this, "pbOK", "Закрыть", 309, 282, 80, 22);

  connect(periodGroup_, &QButtonGroup::idClicked, this, [this](int id) { rbPeriod_Action(id); });
  connect(pbCalc, &QPushButton::clicked, this, [this] { pbCalc_Action(); });
  connect(pbOK, &QPushButton::clicked, this, [this] { pbOK_Action(); });
}

void wStatSex::onOpen() {
  const VDate today = VDate::today();
  tfPo->setText(today.shortDate());
  tfS->setText(VDate::fromFields(today.year(), today.month(), 1).shortDate());
  mLoadSex();
  mCalcSexStat();
}

void wStatSex::pbOK_Action() { reject(); }

void wStatSex::mLoadSex() {
  lbSex->clear();
  const reports::IntimacyDates dates = reports::intimacyDates();
  // A date that does not read is left out of the list but counted.
  pDD = dates.moments;
  sexRecords_ = dates.records;
  for (double s : pDD) lbSex->addItem(VDate::fromTotalSeconds(s).shortDate());
}

void wStatSex::rbPeriod_Action(int index) {
  const bool period = index == 1;
  for (QWidget* w : {static_cast<QWidget*>(stS), static_cast<QWidget*>(tfS), static_cast<QWidget*>(stPo),
                     static_cast<QWidget*>(tfPo), static_cast<QWidget*>(pbCalc)})
    w->setEnabled(period);
  mCalcSexStat();
}

wStatSex::Figures wStatSex::figures(int n, const VDate& start, const VDate& end) {
  const double span = (end.totalSeconds() - start.totalSeconds()) / 60 / 60 / 24;
  // A span shorter than half a month or week, or one that runs backwards (a single day in the
  // future), counts as one month or week, so no average is negative or divided by zero.
  const long long months = std::max(1LL, roundHalfAway(span / 30));
  const long long weeks = std::max(1LL, roundHalfAway(span / 7));
  Figures f;
  f.count = n;
  f.perMonth = int(roundHalfAway(double(n) / double(months)));
  f.perWeek = int(roundHalfAway(double(n) / double(weeks)));
  return f;
}

void wStatSex::showFigures(const Figures& f) {
  stNum->setText(QString::number(f.count));
  stAverMon->setText(QString::number(f.perMonth));
  stAverWeek->setText(QString::number(f.perWeek));
}

void wStatSex::mCalcSexStat() {
  if (rbPeriod[0]->isChecked()) {
    // The records mLoadSex read: the window is modal, so they cannot change meanwhile.
    const int n = sexRecords_;
    if (n == 0) {
      showFigures({});
      return;
    }
    // From the first to the last intimacy day; a single day runs to the present moment.
    const VDate now = VDate::now();
    const VDate start = pDD.isEmpty() ? now : VDate::fromTotalSeconds(pDD.first());
    const VDate end = n > 1 && !pDD.isEmpty() ? VDate::fromTotalSeconds(pDD.last()) : now;
    showFigures(figures(n, start, end));
    return;
  }

  const std::optional<VDate> from = VDate::parseShortDate(tfS->text());
  if (!from) {
    services().error(QStringLiteral("Неверный формат даты!"), tfS);
    return;
  }
  const std::optional<VDate> to = VDate::parseShortDate(tfPo->text());
  if (!to) {
    services().error(QStringLiteral("Неверный формат даты!"), tfPo);
    return;
  }
  // Every day from the start date through the end date.
  const VDate start = from->midnight();
  const VDate end = to->midnight().addDays(1);
  const int n = reports::countRecords(kSex, start, end);
  if (n == 0) {
    showFigures({});
    pbCalc->setFocus();
    return;
  }
  showFigures(figures(n, start, end));
}
