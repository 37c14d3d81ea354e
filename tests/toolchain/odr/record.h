/* The Record layout and level declaration shared by including units; a.cpp defines level. */
struct Record { long long id = 0; double value = 0; };
extern int level;
