#pragma once

#include <QString>

class Catalogue;

namespace dialogs {

// Connects the main window's commands of this part to their windows: "&Přidat...",
// "Upr&avit...", "&Smazat...", the double click in the title list and the click on the panel's
// thumbnail.
void attachCommands(Catalogue *main);

// "&Přidat...": the add-title dialog; the open category is saved and reloaded afterwards,
// however the dialog was closed.
void addTitle(Catalogue *main);

// "Upr&avit...": the edit-title dialog on the selected title (nothing without one); the
// category is saved and reloaded only when the dialog wrote into the row.
void editTitle(Catalogue *main);

// "&Smazat..." (and the Delete key in the list): asks, naming the title, its ID and who has it
// when it is lent, with "Ne" as the default; then takes the title out of the category, saves
// and reloads it, and selects the title that followed it (the one before it when it was the
// last). Nothing without a selection. The other titles keep their IDs.
void deleteTitle(Catalogue *main);

// The picture of a thumbnail at its natural size, in the preview window (loaded on first use,
// closed with the main window); waits until the preview is hidden or closed. An empty path
// shows the window without a picture.
void showImagePreview(Catalogue *main, const QString &imagePath);

// Whether the add and edit dialogs copy a chosen cover into the database folder: the check box
// as last left, in the settings file (on at first).
bool copyCoversSetting(Catalogue *main);

} // namespace dialogs
