/*
 * Carries requests from the log-in, log-out and calendar windows to the main window and the cycle
 * calculations, through one link that can be replaced at run time.
 */
#include "ui/users/mainlink.h"

#include "engine/cyclestats.h"
#include "engine/ovulation.h"
#include "platform/windows.h"
#include "ui/main/wmain.h"

namespace {

// The program's own link: the one main window and the engine.
class ProgramMainLink final : public MainLink {
 public:
  // Like the other window calls, this does nothing when existing() gives null.
  void showMain() override {
    if (wMain* w = existing<wMain>()) w->showWindow();
  }
  void hideMain() override {
    if (wMain* w = existing<wMain>()) w->hideWindow();
  }
  void setMainTitle(const QString& userName) override {
    if (wMain* w = existing<wMain>()) w->setUserTitle(userName);
  }
  void saveXY() override {
    if (wMain* w = existing<wMain>()) w->mSaveXY();
  }
  void setReminderTimer(bool enabled) override {
    if (wMain* w = existing<wMain>()) w->setReminderEnabled(enabled);
  }
  void selectForecastToday() override {
    if (wMain* w = existing<wMain>()) w->selectForecastToday();
  }
  void loadCalens() override {
    if (wMain* w = existing<wMain>()) w->mLoadCalens();
  }
  // Needs no main window, so log-in can calculate before showing it.
  void calcDays() override { gmCalcDays(); }
  void calcOvul() override { gmCalcOvul(); }
};

ProgramMainLink gProgram;
MainLink* gInstalled = nullptr;

}  // namespace

MainLink* mainLink() { return gInstalled ? gInstalled : &gProgram; }

// Null brings back gProgram; the link is not owned and must outlive its use here.
void setMainLink(MainLink* link) { gInstalled = link; }
