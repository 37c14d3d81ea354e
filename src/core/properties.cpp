/*
 * Defines the globals the program shares and takes them through their life. initProperties() comes
 * first: it drops what an earlier run left, resets the values and sizes the tables.
 * prepareStartupState() then adds what depends on the machine and the clock, and fills the tables
 * through fillStartupTables(), which writes by index and so relies on the sizes set before.
 * releaseProperties() ends the cycle and may be called repeatedly.
 */
#include "core/properties.h"

#include "platform/services.h"
#include "platform/windows.h"

int gpMonHNum;
int gpMonVNum;
Color gpMonColorBackFill;
bool gpTBVisible;
int gpLenCycle;
VDate gpTabTime;
Color gpMonRectColAct;
Color gpMonRectColOff;
QString gpsCurMonFont;
int gpMonFonSize;
bool gpbCurMonBold;
bool gpbCurMonItal;
bool gpbCurMonUnder;
Color gpMonColorFont;
Color gpMonColorBack;
QString gpsWeekFont;
int gpWeekFonSize;
bool gpbWeekBold;
bool gpbWeekItal;
bool gpbWeekUnder;
Color gpWeekCFont;
Color gpWeekHCFont;
QString gpsDayFont;
int gpDayFonSize;
bool gpbDayBold;
bool gpbDayItal;
bool gpbDayUnder;
Color gpDayCFont;
Color gpDayHCFont;

bool gpShowSplash;
bool gpTray;

Color gpColToday;
Color gpColSex;
Color gpColMesBeg;
Color gpColMesNext;
Color gpColOvul;
Color gpColHighVer;
Color gpColLowVer;
Color gpColMens;
Color gpColBazal;
Color gpColNote;
Color gpColBoy;
Color gpColGirl;
Color gpColCervik;
Color gpColSimpto;

// Defined before the result set and the insert records: statics are destroyed in reverse order, so
// even without releaseProperties() the connection would go last.
std::unique_ptr<Database> gpDB;
ResultSet gpRSDB;
std::unique_ptr<InsertRecord> gpDRDB;
std::unique_ptr<InsertRecord> gpDRDBU;
std::unique_ptr<InsertRecord> gpDRDBUConf;
std::unique_ptr<InsertRecord> gpDRDBUCals;
std::unique_ptr<InsertRecord> gpDRDBULeg;
std::unique_ptr<InsertRecord> gpDRDBUDates;

int gpCurUser;
QString gpCurUserText;
QString gpSP;
bool gpMainOpen;
bool gpNeedUserRefr;
bool gpResetWindow;
bool gpTabsShown;

VDate gpCurDay;
VDate gpCurPos;
VDate gpFirstMon;
VDate gpNearCycle;
QVector<QPointer<QWidget>> gpcCal;
int gpMonWidth;
int gpMonHeight;
int gpActiveIndex;
bool gpMouseIn;
QVector<int> gpXX;

QVector<QString> gpMonNames;
QVector<QString> gpWeekDays;
QVector<int> gpNumDays;

QVector<double> gpDD;
QVector<int> gpDDO;
int gpAverCycle;
int gpNumCycles;
int gpMinCycle;
int gpMaxCycle;
int gpAverOvul;
int gpNadProg;

bool gpQNoteOpen;
bool gpED;
bool gpED1;
bool gpCCwTemp;
QString gpPrevDate;
QString gpPrevTemp;
bool gpNoRefresh;
bool gpwMainResize;

bool sBack;
bool sMens;
bool sSex;
bool sTemp;
bool sCervik;
bool sSimpto;
int gpTolLine;
int gpCycleIndex;
int gpStatResX;
int gpStatResY;
int gpStatResW;
int gpStatResH;
int gpGraphResX;
int gpGraphResY;
int gpGraphResW;
int gpGraphResH;

QString gpPS;

// The result set and the insert records go before the connection they were made for. Clearing
// gpcCal drops only guarded pointers; the canvases themselves are not deleted here. On empty
// globals every step does nothing.
void releaseProperties() {
  gpRSDB = ResultSet();
  gpDRDB.reset();
  gpDRDBU.reset();
  gpDRDBUConf.reset();
  gpDRDBUCals.reset();
  gpDRDBULeg.reset();
  gpDRDBUDates.reset();
  gpDB.reset();
  gpcCal.clear();
}

void initProperties() {
  // Makes a second call start from a closed database, as the first one does.
  releaseProperties();

  gpMonHNum = 3;
  gpMonVNum = 3;
  gpMonColorBackFill = Color(0xFFFFFF);
  gpTBVisible = true;
  gpLenCycle = 28;
  gpTabTime = VDate();
  gpMonRectColAct = Color(0xFF7F00);
  gpMonRectColOff = Color(0x007FFF);
  // The three font names stay empty here; prepareStartupState() fills them in.
  gpsCurMonFont.clear();
  gpMonFonSize = 0;
  gpbCurMonBold = false;
  gpbCurMonItal = false;
  gpbCurMonUnder = false;
  gpMonColorFont = Color(0x000000);
  gpMonColorBack = Color(0xB9DCFF);
  gpsWeekFont.clear();
  gpWeekFonSize = 0;
  gpbWeekBold = false;
  gpbWeekItal = false;
  gpbWeekUnder = false;
  gpWeekCFont = Color(0x000000);
  gpWeekHCFont = Color(0xFF0000);
  gpsDayFont.clear();
  gpDayFonSize = 0;
  gpbDayBold = false;
  gpbDayItal = false;
  gpbDayUnder = false;
  gpDayCFont = Color(0x000000);
  gpDayHCFont = Color(0xFF0000);

  gpShowSplash = true;
  gpTray = false;

  gpColToday = Color(0xFF8000);
  gpColSex = Color(0x0080FF);
  gpColMesBeg = Color(0xFF4040);
  gpColMesNext = Color(0xFF80FF);
  gpColOvul = Color(0x00FFFF);
  gpColHighVer = Color(0x00FF00);
  gpColLowVer = Color(0xFFFF00);
  gpColMens = Color(0xC80000);
  gpColBazal = Color(0x00DF00);
  gpColNote = Color(0xDFDF00);
  gpColBoy = Color(0x007FDF);
  gpColGirl = Color(0xFF007F);
  gpColCervik = Color(0xC07F7F);
  gpColSimpto = Color(0xC0C000);

  gpCurUser = 0;
  gpCurUserText.clear();
  gpSP.clear();
  gpMainOpen = false;
  gpNeedUserRefr = false;
  gpResetWindow = false;
  gpTabsShown = false;

  gpCurDay = VDate();
  gpCurPos = VDate();
  gpFirstMon = VDate();
  gpNearCycle = VDate();
  gpcCal.clear();
  gpMonWidth = 0;
  gpMonHeight = 0;
  gpActiveIndex = 0;
  gpMouseIn = false;
  // Sizes here are the upper bound plus one: bound 7 gives 8 elements. Code that indexes these
  // vectors counts on that.
  gpXX = QVector<int>(8, 0);

  gpMonNames = QVector<QString>(13);
  gpWeekDays = QVector<QString>(8);
  gpNumDays = QVector<int>(14, 0);

  gpDD.clear();
  gpDDO.clear();
  gpAverCycle = 0;
  gpNumCycles = 0;
  gpMinCycle = 0;
  gpMaxCycle = 0;
  gpAverOvul = 0;
  gpNadProg = 0;

  gpQNoteOpen = false;
  gpED = false;
  gpED1 = false;
  gpCCwTemp = false;
  gpPrevDate.clear();
  gpPrevTemp.clear();
  gpNoRefresh = false;
  gpwMainResize = false;

  sBack = true;
  sMens = true;
  sSex = true;
  sTemp = true;
  sCervik = true;
  sSimpto = true;
  gpTolLine = 2;
  gpCycleIndex = -1;
  gpStatResX = 0;
  gpStatResY = 0;
  gpStatResW = 0;
  gpStatResH = 0;
  gpGraphResX = 0;
  gpGraphResY = 0;
  gpGraphResW = 0;
  gpGraphResH = 0;

  gpPS.clear();

  // Passes the flag's address, so the window code writes straight into this global.
  SecondaryWindow::bindDialogOpenFlag(&gpQNoteOpen);
}

// Needs the vectors already sized by initProperties(). Names count from 0 but month lengths from
// 1: February is gpMonNames[1], while its 28 days come from lengths[1] and go to gpNumDays[2]. The
// leap-year 29 has its own element, 13, so a reader must choose it explicitly.
void fillStartupTables() {
  static const char* const months[12] = {"Январь", "Февраль", "Март",     "Апрель",  "Май",    "Июнь",
                                         "Июль",   "Август",  "Сентябрь", "Октябрь", "Ноябрь", "Декабрь"};
  static const char* const weekdays[7] = {"Пн", "Вт", "Ср", "Чт", "Пт", "Сб", "Вс"};
  static const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int i = 0; i < 12; ++i) gpMonNames[i] = QString::fromUtf8(months[i]);
  for (int i = 0; i < 7; ++i) gpWeekDays[i] = QString::fromUtf8(weekdays[i]);
  for (int m = 1; m <= 12; ++m) gpNumDays[m] = lengths[m - 1];
  gpNumDays[13] = 29;
}

void prepareStartupState() {
  const QString font = firstInstalledFont();
  gpsCurMonFont = font;
  gpsWeekFont = font;
  gpsDayFont = font;

  // One element more than the grid has cells: the start value of 3 x 3 gives 10. New elements are
  // null until canvases are placed in them.
  gpcCal.resize(gpMonHNum * gpMonVNum + 1);

  gpCurDay = VDate::now();
  // Cuts the time off, leaving today at 00:00:00.
  gpCurDay.setHour(0);
  gpCurDay.setMinute(0);
  gpCurDay.setSecond(0);

  // Only the day is set to 1 below; the time of day is not cleared as it is for gpCurDay. Both
  // dates start in the current month, with no shift for the grid size yet.
  gpCurPos = VDate::now();
  gpFirstMon = VDate::now();
  gpFirstMon.setDay(1);
  gpCurPos.setDay(1);

  gpTabTime = VDate();
  // Zero seconds is set explicitly, as this value stands for no reminder.
  gpTabTime.setTotalSeconds(0);
  gpNearCycle = VDate::now();

  fillStartupTables();
}
