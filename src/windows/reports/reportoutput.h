#pragma once

#include "store/apppaths.h"

#include <QString>

class QWidget;

// The two ways out of a report page: the print preview, or a file the user names.
namespace reports {

// Writes the page to the preview file print/preview.htm and shows it in the print preview
// window until the user closes it. A page that cannot be written there (no print folder, a
// read-only program folder) is shown all the same, from memory. The name (the page's heading)
// is the one proposed for a PDF file when there is no printer.
void printReport(QWidget *parent, const AppPaths &paths, const QString &page, const QString &name);

// Asks for a file in the save chooser (which asks before replacing a file) and writes the page
// to it, under exactly the name given, with the pages' style sheet beside it (copyStyleSheet);
// then a short message names the file. Returns false when the user cancelled or the file could
// not be written; the latter is told, with the file and the reason.
// A suggested name is offered in the chooser, and a name typed without an extension gets
// ".htm".
bool exportReport(QWidget *parent, const AppPaths &paths, const QString &allFilesText,
                  const QString &page, const QString &suggestedName = QString());

// Copies print/styles_tab.css into the page's folder, so that the page opens styled wherever
// it is. A file of that name with other bytes there is replaced only when the user says so.
enum class StyleSheetCopy { Copied, AlreadyThere, Kept, Failed, NoStyleSheet };
StyleSheetCopy copyStyleSheet(QWidget *parent, const AppPaths &paths, const QString &pagePath,
                              QString *reason);

} // namespace reports
