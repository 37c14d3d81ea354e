#pragma once
// From the application object to the event loop and back.

class VLS;

// Registers the menu commands, runs the open handler, opens the first window and runs the
// event loop; returns the exit code. Quits at once, with code 1, when the database cannot be
// opened or an exception escapes the start-up or the event loop (after its stop box).
int runProgram(VLS& app);
