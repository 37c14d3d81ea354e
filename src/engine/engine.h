#pragma once
// The cycle calculation engine as a whole: statistics, ovulation detection, rules, day
// forecast, sex forecast, zodiac sign and the conception and birth planning.

#include "engine/cyclestats.h"
#include "engine/engineview.h"
#include "engine/forecast.h"
#include "engine/gender.h"
#include "engine/ovulation.h"
#include "engine/planning.h"
#include "engine/rules.h"
#include "engine/zodiac.h"
