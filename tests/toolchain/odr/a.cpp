/*
 * Defines level, which sum adds to both fields in double arithmetic.
 */
#include "record.h"
int level = 1;
double sum(const Record& r) { return r.value + double(r.id) + level; }
