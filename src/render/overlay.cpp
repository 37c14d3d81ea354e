#include "overlay.h"

void gmCalcMonFon(int, Surface&, const QString&, int, int, int, int) {}
