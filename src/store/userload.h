#pragma once
// Loading a user's settings at log-in and a calendar's legend when it becomes current.

// Reads the logged-in user's settings into the globals and onto the main window (tool bar,
// smallest height, size and position, grid, colours, fonts, reminder), fits the grid, fills
// the calendar chooser and selects the first calendar, which loads its legend and runs the
// engine. A user without a calendar gets a first one with its legend. False (after its error
// box) when the calendars could not be read or the first one not be stored.
bool gmOpenUserConfig();

// Refills the calendar chooser with the logged-in user's calendars in stored order and selects
// the first, which runs the calendar switch before returning (the main window's mLoadCalens).
// A user without a calendar gets a first one with its legend. False (after its error box,
// with the chooser as it was) when the calendars cannot be read or the first one not stored.
bool gmLoadUserCalendars();

// Loads the current calendar's legend into the colour globals and the legend panel without
// redrawing the grid. Does nothing while no calendar is selected.
void gmOpenUserLegend();
