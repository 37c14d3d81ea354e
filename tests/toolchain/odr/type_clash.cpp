// Its own one-char Record, unlike record.h's, which kindOf reads by reference.
struct Record { char kind = 0; };
char kindOf(const Record& r) { return r.kind; }
