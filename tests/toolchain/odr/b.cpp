/*
 * Exits with sum's result as int: 0 + 2 + 1 = 3.
 */
#include "record.h"
double sum(const Record& r);
int main() { Record r; r.id = 2; return int(sum(r)); }
