#pragma once
// Ending a log-in: switching users, and deleting the current user with all of their data.

// Logs the current user out and shows the log-in window. `savePosition` false stores no
// window position: the restore of a database copy logs out a user of the file it replaced.
void gmChUser(bool savePosition = true);

// After a confirmation, deletes the current user's rows from all five tables in one
// transaction, then logs out to a log-in window without that user.
void gmDelCurUser();
