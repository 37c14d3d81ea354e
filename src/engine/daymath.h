#pragma once
// Calendar-day arithmetic shared by the engine's routines and its callers: the statistics
// globals hold cycle starts as total seconds at midnight, and the rules count whole days.

#include <QString>
#include <optional>

#include "platform/vdate.h"

namespace engine {

// Day counts taken from stored text are held within this many days either way before any
// date arithmetic, so that no date leaves the four-digit years of the SQL date texts.
constexpr int kMaxDays = 1000000;
int clampDays(qint64 days);

// The calendar day (midnight) of a value of the statistics globals (total seconds).
VDate dayOf(double totalSeconds);
// Whole days from one date's calendar day to another's (negative when `to` is earlier).
int daysBetween(const VDate& from, const VDate& to);
// Round((to - from) / 86,400): the length in days between two values of the globals.
int roundedDays(double fromSeconds, double toSeconds);

// The date of a day record's `Date` text (SQL date or date-time); nullopt when it does not
// parse. The usual "YYYY-MM-DD HH:MM:SS" form is read without the general parser.
std::optional<VDate> parseRecordDate(const QString& text);

}  // namespace engine
