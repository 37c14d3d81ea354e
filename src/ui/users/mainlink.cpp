#include "mainlink.h"

namespace {
MainLink* gInstalled = nullptr;
}

MainLink* mainLink() { return gInstalled; }

void setMainLink(MainLink* link) { gInstalled = link; }
