#pragma once
// The module of global properties: all state that the parts of the program share.
// Every global is read and written directly by name. initProperties() gives each its
// declared initial value; it runs before the application object exists (and in tests).

#include <QPointer>
#include <QString>
#include <QVector>
#include <QWidget>

#include <memory>

#include "platform/color.h"
#include "platform/db.h"
#include "platform/vdate.h"

// Per-user settings: each mirrors one row of Users_Config (key in brackets). The settings
// loader (store) reads them at log-in, the settings window changes them, and the saver (store)
// writes them back. Start-up values equal the defaults of a new user's rows, fonts excepted.
extern int gpMonHNum;              // months across the grid [Calens_H]; the main window's fitting lowers it
extern int gpMonVNum;              // months down the grid [Calens_V]; the main window's fitting lowers it
extern Color gpMonColorBackFill;   // background of the month canvases, the cycle chart and the graphs [Cal_BackFill]
extern bool gpTBVisible;           // the main window's tool bar is shown [Toolbar]
extern int gpLenCycle;             // cycle length the engine uses while one cycle start is recorded [Len_Cycle]
extern VDate gpTabTime;            // daily medication reminder, hour and minute; 0 seconds = none [Tablets]
extern Color gpMonRectColAct;      // grid and active-month frames while the pointer is on the grid [ActMonRectCol]
extern Color gpMonRectColOff;      // the same frames while the pointer is elsewhere [OffMonRectCol]
extern QString gpsCurMonFont;      // month-title font [FontMonName]; start-up and the main window's open seed it
extern int gpMonFonSize;           // month-title size, 0 = default size [FontSizeMonName]
extern bool gpbCurMonBold;         // month titles bold [FontBoldMonName]
extern bool gpbCurMonItal;         // month titles italic [FontItalMonName]
extern bool gpbCurMonUnder;        // month titles underlined [FontUnderMonName]
extern Color gpMonColorFont;       // month-title text colour [FontColMonName]
extern Color gpMonColorBack;       // month-title bar colour [FontFillMonName]
extern QString gpsWeekFont;        // weekday-header font [FontWeek]; start-up sets the first installed font
extern int gpWeekFonSize;          // weekday-header size, 0 = default size [FontSizeWeek]
extern bool gpbWeekBold;           // weekday header bold [FontBoldWeek]
extern bool gpbWeekItal;           // weekday header italic [FontItalWeek]
extern bool gpbWeekUnder;          // weekday header underlined [FontUnderWeek]
extern Color gpWeekCFont;          // weekday names Monday to Friday [FontColWeek]
extern Color gpWeekHCFont;         // weekday names Saturday and Sunday [FontColHolWeek]
extern QString gpsDayFont;         // day-number font [FontDay]; start-up sets the first installed font
extern int gpDayFonSize;           // day-number size, also every month canvas's text size; 0 = default [FontSizeDay]
extern bool gpbDayBold;            // day numbers bold [FontBoldDay]
extern bool gpbDayItal;            // day numbers italic [FontItalDay]
extern bool gpbDayUnder;           // day numbers underlined [FontUnderDay]
extern Color gpDayCFont;           // day numbers Monday to Friday [FontColDay]
extern Color gpDayHCFont;          // day numbers Saturday and Sunday [FontColHolDay]

// All-user settings: each mirrors one row of Global_Config. The database initialiser (store)
// loads both at start-up, the settings loader reloads the splash flag at log-in, the settings
// window changes them and the saver writes them back.
extern bool gpShowSplash;  // the splash window shows at start-up [Splash]
extern bool gpTray;        // the tray option: stored and shown by the settings window only [Tray]

// Legend colours of the current calendar, one per legend entry (entry name in brackets). The
// legend loader (store) sets them whenever a calendar becomes current; the main window's legend
// panel changes them when the user picks or resets a colour.
extern Color gpColToday;    // today [Today]
extern Color gpColSex;      // intimacy days [Sex]
extern Color gpColMesBeg;   // recorded cycle starts [MesBeg]
extern Color gpColMesNext;  // expected next cycle starts [MesNext]
extern Color gpColOvul;     // ovulation days [Ovul]
extern Color gpColHighVer;  // days of high chance of conception [HighVer]
extern Color gpColLowVer;   // days of low chance of conception [LowVer]
extern Color gpColMens;     // menstruation marks [Menstr]
extern Color gpColBazal;    // basal-temperature marks [Bazal]
extern Color gpColNote;     // note marks [Note]
extern Color gpColBoy;      // sex forecast: a boy [Boy]
extern Color gpColGirl;     // sex forecast: a girl [Girl]
extern Color gpColCervik;   // cervical-mucus marks [Cervik]
extern Color gpColSimpto;   // cervix-examination marks [Simpto]

// The connection, the shared result set and one insert record per table. The database
// initialiser (store) creates them all at start-up; they live until the program ends (a restore
// of a copy closes the connection and opens it again). An insert record keeps the value last set
// in each column, so a writer sets every column before its insert.
extern std::unique_ptr<Database> gpDB;              // the one connection to VLS.dat; every part uses it
extern ResultSet gpRSDB;                            // rows of the last query anywhere; every query replaces it
extern std::unique_ptr<InsertRecord> gpDRDB;        // Global_Config; used by the database initialiser
extern std::unique_ptr<InsertRecord> gpDRDBU;       // Users; used by the user editor
extern std::unique_ptr<InsertRecord> gpDRDBUConf;   // Users_Config; used by the new user's settings rows
extern std::unique_ptr<InsertRecord> gpDRDBUCals;   // Users_Calendars; first calendar of a new user, calendars window
extern std::unique_ptr<InsertRecord> gpDRDBULeg;    // Users_Legend; used by the new calendar's legend rows
extern std::unique_ptr<InsertRecord> gpDRDBUDates;  // Users_Dates; used by the record windows and the import

// The logged-in user: written by the log-in window, the user editor and the log-out.
extern int gpCurUser;           // UserID of the logged-in user; set at log-in
extern QString gpCurUserText;   // name of the logged-in user (window title, print header); the user editor renames it
extern QString gpSP;            // the user's User_Pass as stored after log-in; the user editor finds the row by it
extern bool gpMainOpen;         // a user is logged in and the main window is in use (the user editor then edits)
extern bool gpNeedUserRefr;     // the user editor renamed the user: the log-in list is refilled at the next log-out
extern bool gpResetWindow;      // the log-in window's reset box: the main window opens at its standard size and place
extern bool gpTabsShown;        // today's medication reminder was shown; the reminder timer sets it, log-in clears it

// Dates of the view and geometry of the calendar grid.
extern VDate gpCurDay;     // day under the pointer at 00:00 (year 1899 = none); start-up sets today, the hover moves it
extern VDate gpCurPos;     // first day of the centre month; start-up sets this month, navigation and log-in move it
extern VDate gpFirstMon;   // first day of the top-left month; set from gpCurPos and the grid size by navigation,
                           // the grid's fitting, the log-in and the settings window
extern VDate gpNearCycle;  // start of the cycle whose ovulation day the day menu offers to change; set by that menu
extern QVector<QPointer<QWidget>> gpcCal;  // month canvases by grid position, row by row; size = upper bound + 1;
                                           // start-up and grid-size changes resize it, the grid layout fills it
extern int gpMonWidth;     // width of one month canvas in pixels; set by the grid layout (render)
extern int gpMonHeight;    // height of one month canvas in pixels; set by the grid layout (render)
extern int gpActiveIndex;  // grid position, from 1, of the active (middle) month; set by the grid-frame painter
extern bool gpMouseIn;     // the pointer is over the grid; the grid canvas's enter and leave events set it
extern QVector<int> gpXX;  // upper bound 7: x of the weekday columns Monday..Sunday as the month painter last drew
                           // the header (element 7 unused); the day numbers are placed by them

// Start-up tables, filled by fillStartupTables() at start-up and read-only afterwards.
extern QVector<QString> gpMonNames;  // upper bound 12: month names, element 0 = January (element 12 unused)
extern QVector<QString> gpWeekDays;  // upper bound 7: short weekday names, element 0 = Monday (element 7 unused)
extern QVector<int> gpNumDays;       // upper bound 13: days of month m at element m; element 13 = leap February

// Cycle statistics of the current calendar, written by the engine only, rebuilt on every run.
extern QVector<double> gpDD;  // cycle-start dates as total seconds, ascending
extern QVector<int> gpDDO;    // per element of gpDD: ovulation day in days after the start, 0 = none found
extern int gpAverCycle;       // average cycle length in days
extern int gpNumCycles;       // complete cycles: recorded starts minus one, 0 while at most one is recorded
extern int gpMinCycle;        // shortest cycle length in days
extern int gpMaxCycle;        // longest cycle length in days
extern int gpAverOvul;        // average ovulation day, in days after the cycle start
extern int gpNadProg;         // reliability of the forecast in percent

// Flags through which windows and loaders coordinate.
extern bool gpQNoteOpen;    // a secondary window (not the user editor or the password question) is open;
                            // set and cleared by SecondaryWindow's open and close
extern bool gpED;           // list editing: the edit concerns an existing row; record windows and the day menu
extern bool gpED1;          // list editing: an edit is under way; record windows and the day menu
extern bool gpCCwTemp;      // list editing: a record window's error box is up, so it refuses to close
extern QString gpPrevDate;  // list editing: the date cell's text before the edit
extern QString gpPrevTemp;  // list editing: the value cell's text before the edit
extern bool gpNoRefresh;    // the legend loader is applying a legend: legend boxes store without redrawing
extern bool gpwMainResize;  // the settings loader is applying the stored geometry: resizes neither store nor fit

// Kept by the graphs and statistics windows for the program run; never stored, kept across users.
extern bool sBack;          // graphs: the background is drawn
extern bool sMens;          // graphs: the menstruation series is drawn
extern bool sSex;           // graphs: the intimacy series is drawn
extern bool sTemp;          // graphs: the temperature series is drawn
extern bool sCervik;        // graphs: the cervical-mucus series is drawn
extern bool sSimpto;        // graphs: the cervix-examination series is drawn
extern int gpTolLine;       // graphs: line width in pixels, 1 to 3
extern int gpCycleIndex;    // graphs: the chosen cycle, -1 = the last; the main window resets it on a calendar switch
extern int gpStatResX;      // cycle-statistics window: left edge, stored when it closes
extern int gpStatResY;      // cycle-statistics window: top edge
extern int gpStatResW;      // cycle-statistics window: width; 0 = not stored yet, the window opens at its design place
extern int gpStatResH;      // cycle-statistics window: height
extern int gpGraphResX;     // graphs window: left edge, stored when it closes
extern int gpGraphResY;     // graphs window: top edge
extern int gpGraphResW;     // graphs window: width; 0 = not stored yet, the window opens at its design place
extern int gpGraphResH;     // graphs window: height

// Printing.
extern QString gpPS;  // page set-up of the last confirmed page-setup dialog, offered to the next; printer set-up only

// Gives every global its declared initial value (and releases the database objects).
void initProperties();
// Releases what the globals own: the database objects first, then the rest.
void releaseProperties();
// Fills the start-up tables: month names, weekday names (Monday first) and month lengths.
void fillStartupTables();
// The open handler's preparation of the globals: the three fonts, the month-canvas list, the
// dates of the view (today, this month) from the services clock, no reminder, the start-up tables.
void prepareStartupState();
