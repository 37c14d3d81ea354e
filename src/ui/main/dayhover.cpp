/*
 * Follows the pointer over the calendar grid: finds the day under it, outlines it and writes its
 * stored data to the labels. cOrigCal_MouseMove sets gpCurDay, moves the outline and then calls
 * showDay or showNoDay. showDay queries through readDay only when the day, user, calendar or data
 * generation differs from what hover_ holds, so moving about within one day costs no query. While
 * gpQNoteOpen is set, pointer events change nothing, and gpCurDay and the outline stay on the day
 * in hand.
 */
#include "ui/main/dayhover.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "core/properties.h"
#include "engine/engine.h"
#include "platform/db.h"
#include "platform/textforms.h"
#include "render/calendar.h"
#include "render/monthgrid.h"
#include "ui/main/wmain.h"

namespace dayhover {

namespace {

// A field of a stored value read as a number with its fraction dropped; 0 without one.
int truncated(const QString& text) {
  const std::optional<double> v = textform::readNumber(text);
  if (!v || !std::isfinite(*v)) return 0;
  // Clamped before the cast, since converting a double outside int's range is undefined; NaN and
  // infinity were turned away above.
  return int(std::clamp(std::trunc(*v), -2147483648.0, 2147483647.0));
}

// The last word also takes every code outside the list: with three words, 0 and 1 pick the first
// two, while 2, 7 and -1 all pick the third. The list must not be empty.
QString word(int code, std::initializer_list<const char*> words) {
  const auto* w = words.begin();
  const int last = int(words.size()) - 1;
  return QString::fromUtf8(w[code >= 0 && code < last ? code : last]);
}

}  // namespace

QString unknownTemperature() { return QStringLiteral("Температура,ºC =  ?"); }

QString temperatureText(const QString& value) {
  // Text that is no number counts as 0 and shows as 0.0; the unknown form is kept for days without
  // a row.
  const double degrees = textform::readNumber(value).value_or(0.0) / 10.0;
  return QStringLiteral("Температура,ºC = ") + QString::number(degrees, 'f', 1);
}

QString mucusText(const QString& value) {
  switch (textform::whole(value)) {
    case 0: return QStringLiteral("Влагалище сухое");
    case 1: return QStringLiteral("Выделения прозрачные и текучие");
    default: return QStringLiteral("Выделения очень тягучие");
  }
}

QString cervixSentence(const QString& value) {
  const QStringList f = value.split(QLatin1Char(';'));
  // Missing fields count as 0. The first three fields number their words from 0 but the opening
  // from 1, so "1;2;0;1" reads мягкая, мокрая, низко, закрыта, and an absent opening reads
  // раскрыта.
  auto field = [&f](int i) { return i < f.size() ? truncated(f[i]) : 0; };
  const int opening = field(3);
  const QString open = opening == 1   ? QStringLiteral("закрыта")
                       : opening == 2 ? QStringLiteral("слегка открыта")
                                      : QStringLiteral("раскрыта");
  return QStringLiteral("Шейка матки ") + word(field(0), {"Плотная", "Мягкая"}).toLower() + QStringLiteral(", ") +
         word(field(1), {"Сухая", "Влажная", "Мокрая"}).toLower() + QStringLiteral(", ") +
         word(field(2), {"Низко", "Поднимается", "Высоко"}).toLower() + QStringLiteral(", ") + open;
}

std::optional<DayReadout> readDay(int userId, int calenId, const VDate& day) {
  if (!gpDB) return std::nullopt;
  // The day's rows are those whose date text begins with its SQL date, read through the
  // kind-and-date index; the first of a kind is the one stored first.
  const VDate d = day.midnight();
  const ResultSet rs = gpDB->select(
      QStringLiteral("select Type, Value from Users_Dates where UserID=? and CalenID=? and "
                     "Type in ('Note','Temp','Cervik','Simpto') and Date>=? and Date<? order by rowid"),
      {userId, calenId, d.sqlDate(), d.addDays(1).sqlDate()});
  if (!rs.isValid()) return std::nullopt;
  std::optional<QString> note, temp, cerv, simp;
  for (ResultSet r = rs; !r.eof(); r.next()) {
    const QString type = r.field(1).stringValue();
    // The last branch takes whatever is left, which is Simpto only because the query admits just
    // these four types. A type added there needs its own slot here.
    std::optional<QString>* slot = type == QLatin1String("Note")     ? &note
                                   : type == QLatin1String("Temp")   ? &temp
                                   : type == QLatin1String("Cervik") ? &cerv
                                                                     : &simp;
    // Rows come in rowid order and a filled slot is not overwritten, so the first row of a kind
    // wins.
    if (!*slot) *slot = r.field(2).stringValue();
  }
  DayReadout out;
  out.note = note.value_or(QString());
  out.temp = temp ? temperatureText(*temp) : unknownTemperature();
  out.cerv = cerv ? mucusText(*cerv) : QStringLiteral("?");
  out.simp = simp ? cervixSentence(*simp) : QStringLiteral("?");
  return out;
}

VDate noDay() { return VDate::fromFields(1899, 12, 31); }

}  // namespace dayhover

namespace {

// The read-outs write a text only when it differs from the one shown.
bool setIfDiffers(QLabel* l, const QString& text) {
  // The result tells the caller whether the text changed; showNoDay uses it to reset a colour only
  // along with its text.
  if (l->text() == text) return false;
  l->setText(text);
  return true;
}

}  // namespace

void wMain::drawHoverOutline(MonthCanvas* canvas, std::optional<QRect> r) {
  MonthCanvas* old = hover_.outlined.data();
  // On the same canvas setOutline replaces the old outline, so clearing is needed only when it
  // goes to another canvas or away.
  if (old && (old != canvas || !r)) old->clearOutline();
  pa1 = pb1 = 0;
  hover_.outlined = nullptr;
  if (!canvas || !r) return;
  canvas->setOutline(*r);
  hover_.outlined = canvas;
  pa = r->left();
  pb = r->top();
  // One past the last pixel, unlike QRect::right(): left 10 and width 20 give 30, not 29.
  pa1 = r->left() + r->width();
  pb1 = r->top() + r->height();
}

void wMain::cOrigCal_MouseMove(MonthCanvas* canvas, int x, int y) {
  if (gpQNoteOpen || !canvas) return;
  const std::optional<int> d = canvas->dayAt(QPoint(x, y));
  if (!d) {
    drawHoverOutline(canvas, std::nullopt);
    showNoDay();
    return;
  }
  const MonthYear my = gmPositionMonth(canvas->index());
  const VDate day = VDate::fromFields(my.year, my.month, *d);
  gpCurDay = day;
  drawHoverOutline(canvas, canvas->dayOutline(*d));
  showDay(day);
}

void wMain::cOrigCal_MouseExit(MonthCanvas*) {
  // Otherwise only the outline goes; gpCurDay and the texts stay on the last day.
  if (gpQNoteOpen || dayMenuOpen_) return;
  drawHoverOutline(nullptr, std::nullopt);
}

void wMain::showDay(const VDate& day) {
  const QString longDate = day.longDate();
  setIfDiffers(stCurDay, longDate);

  const int calenId = mGetCalenID();
  // Taken before the read, so a change of the data during it leaves an older number here and the
  // next move reads again.
  const qint64 generation = Database::dataGeneration();
  if (!(hover_.valid && hover_.day == day && hover_.userId == gpCurUser && hover_.calenId == calenId &&
        hover_.generation == generation)) {
    // A failed read shows the day as holding nothing and is not kept.
    const std::optional<DayReadout> r = dayhover::readDay(gpCurUser, calenId, day);
    hover_.readout = r.value_or(DayReadout{QString(), dayhover::unknownTemperature(), QStringLiteral("?"),
                                           QStringLiteral("?")});
    // After a failed read this stays false, so the next pointer move over the day tries the query
    // again.
    hover_.valid = r.has_value();
    hover_.day = day;
    hover_.userId = gpCurUser;
    hover_.calenId = calenId;
    hover_.generation = generation;
  }
  const DayReadout& r = hover_.readout;
  // Stored note text is shown as it stands, never taken for markup.
  if (taNote->toPlainText() != r.note) taNote->setPlainText(r.note);
  setIfDiffers(stTemp, r.temp);
  setIfDiffers(stCervData, r.cerv);
  setIfDiffers(stSimpData, r.simp);

  // The forecast is worked out once each time the pointer comes onto another day.
  if (rbTodMouse[1]->isChecked() && stCurDay1->text() != longDate) {
    stCurDay1->setText(longDate);
    gmFillDayProgn(day);
  }
}

void wMain::showNoDay() {
  // With this mark in gpCurDay the day menu is not built.
  gpCurDay = dayhover::noDay();
  const QString unknown = QStringLiteral("?");
  setIfDiffers(stCurDay, unknown);
  setIfDiffers(stTemp, dayhover::unknownTemperature());
  setIfDiffers(stCervData, unknown);
  setIfDiffers(stSimpData, unknown);
  // The forecast labels follow the pointer only in this mode; otherwise they keep what they show.
  if (!rbTodMouse[1]->isChecked()) return;
  for (QLabel* l : {stCurDay1, stCycleDay, stNextCycle, stNextOvul, stBirhDay}) setIfDiffers(l, unknown);
  if (setIfDiffers(stVeroyat, unknown)) setForecastColor(ForecastLabel::Veroyat, Color(0x000000));
  if (setIfDiffers(stGender, unknown)) setForecastColor(ForecastLabel::Gender, Color(0x000000));
}
