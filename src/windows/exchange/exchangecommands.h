#pragma once

#include "store/titlerecord.h"

#include <QChar>
#include <QString>

#include <functional>
#include <vector>

class Catalogue;
namespace titlecommands {
class AddTitles;
}

namespace exchange {

// Connects the main window's commands of this part: "&Export CSV...", "&Import CSV..." and
// "Import &Tellico..." of the menu "&Soubor".
void attachCommands(Catalogue *main);

// "&Export CSV...": asks for the separator (semicolon or comma; the last choice is offered
// first and kept in the settings file), while a filter is on whether to write only the titles
// shown or all of them, and a file, and writes the open category there in display order: UTF-8
// with a byte-order mark, a header row of the column captions, all 22 fields of every title.
// Then it names the file and the number of titles written; a file that cannot be written is
// told of.
void exportCsv(Catalogue *main);

// The open category as a CSV file with that separator (every title, or with `shownOnly` the
// titles that the filter shows); false, with the system's reason, when the file cannot be
// written.
bool writeCsv(Catalogue *main, const QString &file, QChar separator, QString *reason,
              bool shownOnly = false);

// Appends imported titles to the open category with its next IDs and saves it once; false
// when the save failed (the user was told) or the user took another program's version of the
// file instead. After a failed save the titles stay in the list as unsaved, unless the import
// is to be `whole`: then they are taken back out, and nothing of them is left. The import is one
// step of the category's history; `added` gets it once it is saved (to give it followers).
bool addImportedTitles(Catalogue *main, std::vector<TitleRecord> titles, bool whole,
                       const std::function<void(titlecommands::AddTitles *)> &added = {});

// "&Import CSV...": asks for a file, reads it (a file that cannot be imported is told of, and
// nothing is written), shows the import dialog and appends what it confirms to the open
// category as new titles with new IDs, saved once; then tells how many were added and which
// lines were skipped.
void importCsv(Catalogue *main);

// "Import &Tellico...": asks for a collection (.tc or tellico.xml), reads it, shows the import
// dialog, opens the category chosen there, saves the covers in the category's image folder,
// adds the borrowers missing from the client register to it and appends the entries as new
// titles, saved once; then tells what was added and skipped.
void importTellico(Catalogue *main);

} // namespace exchange
