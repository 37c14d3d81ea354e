/*
 * Keeps the one installed view in a global pointer, null until set.
 */
#include "engine/engineview.h"

namespace {
EngineView* gView = nullptr;
}

EngineView* engineView() { return gView; }

void setEngineView(EngineView* view) { gView = view; }

std::optional<int> engineCalendar() { return gView ? gView->currentCalendar() : std::nullopt; }
