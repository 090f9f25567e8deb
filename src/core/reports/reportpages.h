#pragma once

#include "reports/letterhead.h"
#include "store/titlerecord.h"

#include <QLatin1String>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

// The report pages: an HTML frame around one of three bodies (the brief list of a category,
// the details of one title, the blank lending sheet). Pure text; the windows pass in the titles
// and the texts of their labels. Every line ends with CR LF; the page itself ends without one.
namespace reports {

// What closes the bold heading and opens the big bold application title on the title line.
inline constexpr QLatin1String separatorOneLine("</B> &nbsp; &nbsp; &nbsp; <BIG><B>");
inline constexpr QLatin1String separatorTwoLines("</B><BR><BIG><B>");
inline constexpr QLatin1String separatorSheet("</B><BR> &nbsp; <BIG><B>");

// The product's web address: the full URL for the generator line, the host for the title line.
QString homepageUrl();
QString homepageHost();

// Plain text made safe for a page: &, <, > and " become entities, and a character that
// Windows-1250 cannot hold becomes a numeric character reference, so nothing is lost on the way
// to the 8-bit file. Appended to out.
void appendHtmlText(QString &out, QStringView text);

// The letterhead's block at the head of a page, its texts plain text; with `newPage`, the block
// starts a new printed page. Empty for an empty letterhead.
QString letterheadHtml(const Letterhead &letterhead, bool newPage);

// The whole page, headed by the letterhead when it is set. The page title and the heading are
// plain text; separator and body are HTML. The body brings its own line ends.
QString reportPage(const QString &pageTitle, const QString &heading, QLatin1String separator,
                   const QString &body, const QString &applicationTitle,
                   const Letterhead &letterhead);

// The texts a report takes from the main window.
struct ReportTexts
{
    QStringList headers;      // the 22 column header texts of the title list, in column order
    QString listHeading;      // the heading of the brief list ("Seznam titulů")
    QString applicationTitle; // "Mediorka 2007"
    Letterhead letterhead;
};

enum class Output { Print, Export };

// Bodies.
QString listHtml(const QStringList &headers, const std::vector<TitleRecord> &titles);
QString detailHtml(const QStringList &headers, const TitleRecord &title);
QString lendingSheetHtml(const QStringList &headers);

// The detail heading: the title, and "/album" when there is an album.
QString detailHeading(const TitleRecord &title);

// Whole pages. A printed page has an empty page title; an exported one is titled.
QString listPage(const ReportTexts &texts, const std::vector<TitleRecord> &titles, Output output);
QString detailPage(const ReportTexts &texts, const TitleRecord &title, Output output);
QString lendingSheetPage(const ReportTexts &texts, const TitleRecord &title);

// A file name for a report named `name` (its heading: "Seznam titulů", "Krakatit/Karel Čapek"),
// with the suffix (".pdf"): characters that no file name on Linux or Windows may hold become
// "-", blanks at the ends go, and the name is cut to leave room for the suffix. An empty name
// gives `fallback`.
QString reportFileName(const QString &name, const QString &fallback, QLatin1String suffix);

// The file types of the export chooser: all files first, named by allFilesText ("Všechny
// soubory"), then eleven kinds of web page.
QStringList exportFilters(const QString &allFilesText);

// A page cut for showing a step at a time: a table longer than rowsPerPiece rows is cut after
// every rowsPerPiece rows. `first` is a whole page with the first rows; each of `more` is a whole
// page with the page's head and the next rows in a table of their own, the last one with the rest
// of the page. A page without long tables comes back whole in `first`.
// `columnShares` gives the cut table's columns their shares of its width (in per cent, from the
// longest text of each column over all its rows), so that the pieces line up as one table.
struct PagePieces
{
    QString first;
    QStringList more;
    QList<qreal> columnShares;
};
PagePieces cutLongTables(const QString &page, int rowsPerPiece);

// The preview window's viewer fills everything under the tool bar (sizes in twips). When the
// window is too small for that, or minimised, there is nothing to do: the viewer stays put.
inline constexpr int previewToolBarHeight = 360;
bool previewViewerRect(int innerWidth, int innerHeight, bool minimised, QRect *viewer);

} // namespace reports
