#pragma once
// From the application object to the event loop and back.

class VLS;

// Registers the menu commands, runs the open handler, opens the first window and runs the
// event loop; returns the exit code. Quits at once when the database cannot be opened.
int runProgram(VLS& app);
