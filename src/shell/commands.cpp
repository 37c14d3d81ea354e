#include "shell/commands.h"

#include "core/menucommands.h"
#include "core/properties.h"
#include "exchange/backup.h"
#include "exchange/wimport.h"
#include "exchange/wsync.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "render/printing.h"
#include "shell/about.h"
#include "shell/manual.h"
#include "shell/updatecheck.h"
#include "shell/vlsapp.h"
#include "ui/records/medication.h"
#include "ui/records/notes.h"
#include "ui/records/observations.h"
#include "ui/records/recordwindows.h"
#include "ui/reports/birthday.h"
#include "ui/reports/graphs.h"
#include "ui/reports/statcycle.h"
#include "ui/reports/statsex.h"
#include "ui/reports/zachday.h"
#include "ui/settings/options.h"
#include "ui/users/calens.h"
#include "ui/users/logout.h"
#include "ui/users/newuser.h"

bool isWebUrl(const QUrl& url) {
  return url.isValid() && !url.host().isEmpty() &&
         (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

QUrl homePageUrl(const QString& setting) {
  const QUrl url(setting.trimmed(), QUrl::StrictMode);
  return isWebUrl(url) ? url : QUrl();
}

void gmOpenHomePage() {
  const QUrl url = homePageUrl(appsettings::homeUrl());
  if (url.isValid()) services().openUrl(url);
}

void registerMenuCommands(MenuCommands& app) {
  // Windows and routines still to come are registered empty; each gets its command here.
  app.registerCommand(QStringLiteral("mExit"), [] { VLS::quitNow(0); });
  app.registerCommand(QStringLiteral("mPrefs"), [] { if (gpMainOpen) instance<wOptions>()->showWindow(); });
  app.registerCommand(QStringLiteral("mAbout"), [] { instance<wAbout>()->showWindow(); });
  // The users' commands act on the logged-in user: only the main menu bar offers them, and
  // they do nothing while nobody is logged in. The user-data window then edits that user.
  app.registerCommand(QStringLiteral("mDelUser"), [] { if (gpMainOpen) gmDelCurUser(); });
  app.registerCommand(QStringLiteral("mEditUser"), [] { if (gpMainOpen) instance<wNewUser>()->showWindow(); });
  app.registerCommand(QStringLiteral("mChUser"), [] { if (gpMainOpen) gmChUser(); });
  app.registerCommand(QStringLiteral("mCalens"), [] { if (gpMainOpen) instance<wCalens>()->showWindow(); });
  app.registerCommand(QStringLiteral("mNotes"), [] { if (gpMainOpen) showRecordWindow<wNotes>(); });
  // The record windows edit the logged-in user's current calendar. Their entry operations go
  // into the day actions' table here as well.
  registerRecordEntries();
  app.registerCommand(QStringLiteral("mTemp"), [] { if (gpMainOpen) showRecordWindow<wTemp>(); });
  app.registerCommand(QStringLiteral("mZachat"), [] { if (gpMainOpen) showRecordWindow<wSex>(); });
  app.registerCommand(QStringLiteral("mMens"), [] { if (gpMainOpen) showRecordWindow<wMens>(); });
  app.registerCommand(QStringLiteral("mCycle"), [] { if (gpMainOpen) showRecordWindow<wCycle>(); });
  app.registerCommand(QStringLiteral("mCycleStat"), [] { if (gpMainOpen) instance<wStatCycle>()->showWindow(); });
  app.registerCommand(QStringLiteral("mCervik"), [] { if (gpMainOpen) showRecordWindow<wCervik>(); });
  app.registerCommand(QStringLiteral("mSimpto"), [] { if (gpMainOpen) showRecordWindow<wSimpto>(); });
  app.registerCommand(QStringLiteral("mImport"), [] { if (gpMainOpen) instance<wImport>()->showWindow(); });
  app.registerCommand(QStringLiteral("mBackup"), [] { if (gpMainOpen) gmBackupDB(); });
  app.registerCommand(QStringLiteral("mRestore"), [] { if (gpMainOpen) gmRestoreDB(); });
  app.registerCommand(QStringLiteral("mHome"), [] { gmOpenHomePage(); });
  app.registerCommand(QStringLiteral("mUpdate"), [] { gmCheckUpdate(); });
  app.registerCommand(QStringLiteral("mSexAct"), [] { if (gpMainOpen) instance<wStatSex>()->showWindow(); });
  // The graphs window closes at once, never shown, when the calendar has no cycle.
  app.registerCommand(QStringLiteral("mGraphs"), [] { if (gpMainOpen) instance<wGraphs>()->showWindow(); });
  app.registerCommand(QStringLiteral("mBirthDay"), [] { if (gpMainOpen) instance<wBirthDay>()->showWindow(); });
  app.registerCommand(QStringLiteral("mZachDay"), [] { if (gpMainOpen) instance<wZachDay>()->showWindow(); });
  app.registerCommand(QStringLiteral("mPrint"), [] { if (gpMainOpen) gmPrint(); });
  app.registerCommand(QStringLiteral("mHelp"), [] { gmHelp(); });
  app.registerCommand(QStringLiteral("mLekar"), [] { if (gpMainOpen) showRecordWindow<wLekar>(); });
  app.registerCommand(QStringLiteral("mSync"), [] { if (gpMainOpen) instance<wSync>()->showWindow(); });
}
