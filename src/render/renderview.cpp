/*
 * Keeps one pointer to the installed view; the shorthands test it before calling through it.
 */
#include "render/renderview.h"

namespace {
RenderView* gView = nullptr;
}

void setRenderView(RenderView* view) { gView = view; }
RenderView* renderView() { return gView; }

bool legendChecked(LegendBox box) { return gView && gView->legendChecked(box); }
int renderCalendarId() { return gView ? gView->currentCalendarId() : 0; }
