#pragma once
// The cycle calculation engine as a whole: statistics, ovulation detection, rules, day
// forecast, sex forecast, zodiac sign and the conception and birth planning.

#include "cyclestats.h"
#include "engineview.h"
#include "forecast.h"
#include "gender.h"
#include "ovulation.h"
#include "planning.h"
#include "rules.h"
#include "zodiac.h"
