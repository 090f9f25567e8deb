#pragma once

struct AppPaths;
class QWidget;

// Fills the eight pick-list combo boxes of a window (found by their object names) from the
// files in the data folder, in the order of the title's fields (titlefields.h). A file that cannot
// be read ends the filling there, quietly: its box stays emptied and the later boxes are left as
// they were. The edit text of every box stays as it was, and no box signals a change.
void loadLists(QWidget *window, const AppPaths &paths);
