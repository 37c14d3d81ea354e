/*
 * Holds the replaceable function through which the main window is reached, and ties its least
 * height to the tool bar.
 */
#include "store/storeview.h"

namespace {
std::function<StoreView*()>& provider() {
  static std::function<StoreView*()> p;
  return p;
}
}  // namespace

void StoreView::applyToolbar(bool visible) {
  setToolbarVisible(visible);
  setMinHeight(visible ? 505 : 450);
}

StoreView* storeView() { return provider() ? provider()() : nullptr; }

void setStoreViewProvider(std::function<StoreView*()> p) { provider() = std::move(p); }
