#pragma once
// The module of global properties: all state that the parts of the program share.
// Every global is read and written directly by name. initProperties() gives each its
// declared initial value; it runs before the application object exists (and in tests).

#include <QPointer>
#include <QString>
#include <QVector>
#include <QWidget>

#include <memory>

#include "color.h"
#include "db.h"
#include "vdate.h"

// Per-user settings (rows of Users_Config).
extern int gpMonHNum;
extern int gpMonVNum;
extern Color gpMonColorBackFill;
extern bool gpTBVisible;
extern int gpLenCycle;
extern VDate gpTabTime;
extern Color gpMonRectColAct;
extern Color gpMonRectColOff;
extern QString gpsCurMonFont;
extern int gpMonFonSize;
extern bool gpbCurMonBold;
extern bool gpbCurMonItal;
extern bool gpbCurMonUnder;
extern Color gpMonColorFont;
extern Color gpMonColorBack;
extern QString gpsWeekFont;
extern int gpWeekFonSize;
extern bool gpbWeekBold;
extern bool gpbWeekItal;
extern bool gpbWeekUnder;
extern Color gpWeekCFont;
extern Color gpWeekHCFont;
extern QString gpsDayFont;
extern int gpDayFonSize;
extern bool gpbDayBold;
extern bool gpbDayItal;
extern bool gpbDayUnder;
extern Color gpDayCFont;
extern Color gpDayHCFont;

// All-user settings (rows of Global_Config).
extern bool gpShowSplash;
extern bool gpTray;

// Legend colours of the current calendar.
extern Color gpColToday;
extern Color gpColSex;
extern Color gpColMesBeg;
extern Color gpColMesNext;
extern Color gpColOvul;
extern Color gpColHighVer;
extern Color gpColLowVer;
extern Color gpColMens;
extern Color gpColBazal;
extern Color gpColNote;
extern Color gpColBoy;
extern Color gpColGirl;
extern Color gpColCervik;
extern Color gpColSimpto;

// The connection, the shared result set and one insert record per table.
extern std::unique_ptr<Database> gpDB;
extern ResultSet gpRSDB;
extern std::unique_ptr<InsertRecord> gpDRDB;        // Global_Config
extern std::unique_ptr<InsertRecord> gpDRDBU;       // Users
extern std::unique_ptr<InsertRecord> gpDRDBUConf;   // Users_Config
extern std::unique_ptr<InsertRecord> gpDRDBUCals;   // Users_Calendars
extern std::unique_ptr<InsertRecord> gpDRDBULeg;    // Users_Legend
extern std::unique_ptr<InsertRecord> gpDRDBUDates;  // Users_Dates

// The logged-in user.
extern int gpCurUser;
extern QString gpCurUserText;
extern QString gpSP;
extern bool gpMainOpen;
extern bool gpNeedUserRefr;
extern bool gpResetWindow;
extern bool gpTabsShown;

// Dates of the view and geometry of the calendar grid.
extern VDate gpCurDay;
extern VDate gpCurPos;
extern VDate gpFirstMon;
extern VDate gpNearCycle;
extern QVector<QPointer<QWidget>> gpcCal;  // month canvases by grid position; size = upper bound + 1
extern int gpMonWidth;
extern int gpMonHeight;
extern int gpActiveIndex;
extern bool gpMouseIn;
extern QVector<int> gpXX;  // upper bound 7

// Start-up tables.
extern QVector<QString> gpMonNames;  // upper bound 12
extern QVector<QString> gpWeekDays;  // upper bound 7
extern QVector<int> gpNumDays;       // upper bound 13

// Cycle statistics of the current calendar (written by the engine only).
extern QVector<double> gpDD;
extern QVector<int> gpDDO;
extern int gpAverCycle;
extern int gpNumCycles;
extern int gpMinCycle;
extern int gpMaxCycle;
extern int gpAverOvul;
extern int gpNadProg;

// Flags through which windows and loaders coordinate.
extern bool gpQNoteOpen;
extern bool gpED;
extern bool gpED1;
extern bool gpCCwTemp;
extern QString gpPrevDate;
extern QString gpPrevTemp;
extern bool gpNoRefresh;
extern bool gpwMainResize;

// Kept by the graphs and statistics windows for the program run.
extern bool sBack;
extern bool sMens;
extern bool sSex;
extern bool sTemp;
extern bool sCervik;
extern bool sSimpto;
extern int gpTolLine;
extern int gpCycleIndex;
extern int gpStatResX;
extern int gpStatResY;
extern int gpStatResW;
extern int gpStatResH;
extern int gpGraphResX;
extern int gpGraphResY;
extern int gpGraphResW;
extern int gpGraphResH;

// Printing.
extern QString gpPS;

// Gives every global its declared initial value (and releases the database objects).
void initProperties();
// Releases what the globals own: the database objects first, then the rest.
void releaseProperties();
// Fills the start-up tables: month names, weekday names (Monday first) and month lengths.
void fillStartupTables();
// The open handler's preparation of the globals: the three fonts, the month-canvas list, the
// dates of the view (today, this month) from the services clock, no reminder, the start-up tables.
void prepareStartupState();
