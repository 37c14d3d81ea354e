// Takes kindOf from a library, so that the link pulls the member that defines it.
#include "record.h"
char kindOf(const Record& r);
char firstKind() { return kindOf(Record{}); }
