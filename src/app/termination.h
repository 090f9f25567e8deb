#pragma once

// When the session or a `kill` asks the program to end (SIGTERM, SIGHUP, SIGINT), its windows
// are closed as if the user closed them: pending edits are saved and the settings written,
// instead of the process vanishing with them.
void closeWindowsOnTermination();
