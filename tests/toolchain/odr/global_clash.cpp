// Reads level through a double declaration, where record.h declares an int.
extern double level;
double readLevel() { return level; }
