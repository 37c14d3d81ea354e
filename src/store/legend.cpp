/*
 * Holds one fixed table of legend entries and serves it in two ways: searched by key, or walked in
 * order to insert the rows of a new calendar. Colours in use live in globals that the table only
 * points to; the table itself keeps the defaults. The rows go through the shared record gpDRDBULeg
 * and stay uncommitted for the caller.
 */
#include "store/legend.h"

#include "core/properties.h"
#include "platform/textforms.h"

const std::array<LegendEntry, 14>& legendEntries() {
  using S = SwatchKind;
  // Built on the first call and kept until exit, so pointers handed out by legendEntry() stay
  // valid.
  static const std::array<LegendEntry, 14> entries = {{
      {"Today", Color(0xFF8000), true, &gpColToday, "Дата сегодня", S::Canvas, "Дни"},
      {"Sex", Color(0x0080FF), true, &gpColSex, "Дни близости", S::Canvas, "Знаки"},
      {"MesBeg", Color(0xFF4040), true, &gpColMesBeg, "Начало цикла", S::Rectangle, "Дни"},
      {"MesNext", Color(0xFF80FF), true, &gpColMesNext, "Начало след. цикла", S::Rectangle, "Дни"},
      {"Ovul", Color(0x00FFFF), true, &gpColOvul, "Овуляция", S::Canvas, "Дни"},
      {"HighVer", Color(0x00FF00), true, &gpColHighVer, "Высокая вер-сть", S::Rectangle, "Дни"},
      {"LowVer", Color(0xFFFF00), true, &gpColLowVer, "Низкая вер-сть", S::Rectangle, "Дни"},
      {"Menstr", Color(0xC80000), true, &gpColMens, "Дни менструаций", S::Canvas, "Знаки"},
      {"Bazal", Color(0x00DF00), true, &gpColBazal, "Базальная темпер.", S::Canvas, "Знаки"},
      {"Note", Color(0xDFDF00), true, &gpColNote, "Заметка", S::Canvas, "Знаки"},
      {"Boy", Color(0x007FDF), false, &gpColBoy, "Мальчик", S::Canvas, "Знаки"},
      {"Girl", Color(0xFF007F), false, &gpColGirl, "Девочка", S::Canvas, "Знаки"},
      {"Cervik", Color(0xC07F7F), true, &gpColCervik, "Цервикальные данные", S::Canvas, "Знаки"},
      {"Simpto", Color(0xC0C000), true, &gpColSimpto, "Симптотерм. данные", S::Canvas, "Знаки"},
  }};
  return entries;
}

const LegendEntry* legendEntry(const QString& name) {
  // The comparison is case-sensitive: "Today" finds the first entry, "today" gives nullptr.
  for (const LegendEntry& e : legendEntries())
    if (name == QLatin1String(e.name)) return &e;
  return nullptr;
}

bool gmCreateUserLegend(int userId, int calenId) {
  // These two columns are the same for each row, so they are set once; the loop changes only the
  // other three.
  gpDRDBULeg->integerColumn(QStringLiteral("UserID"), userId);
  gpDRDBULeg->integerColumn(QStringLiteral("CalenID"), calenId);
  bool ok = true;
  for (const LegendEntry& e : legendEntries()) {
    gpDRDBULeg->column(QStringLiteral("Leg_Name"), QString::fromLatin1(e.name));
    gpDRDBULeg->column(QStringLiteral("Leg_Color"), textform::writeColor(e.defaultColor));
    gpDRDBULeg->booleanColumn(QStringLiteral("Leg_Check"), e.defaultShown);
    // The insert stands before the &&, so one failed row does not stop the later ones.
    ok = gpDB->insert(*gpDRDBULeg) && ok;
  }
  return ok;
}
