/*
 * Connects the main window's report menu items to commands that build a page from the open
 * category and print or export it. Each command first needs a selected title. With none, the user
 * gets a message and the page comes back empty, and print and save then do nothing. Column headers
 * are read from the model each time, so a report carries the headers it currently shows.
 */
#include "reports/reportscommands.h"

#include "main/frmmain.h"
#include "main/titlelistmodel.h"
#include "reports/reportoutput.h"
#include "reports/reportpages.h"
#include "ui/busycursor.h"
#include "ui/messages.h"

#include <QAction>

#include <vector>

namespace reports {

namespace {

// Indexes passed to frmMain::messageText.
enum Message { noSelection = 4, listHeading = 7, allFiles = 8 };

ReportTexts textsOf(const frmMain *window)
{
    ReportTexts texts;
    const TitleListModel *model = window->titleModel();
    for (int c = 0; c < model->columnCount(); ++c)
        texts.headers << model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    texts.listHeading = window->messageText(listHeading);
    texts.applicationTitle = ui::applicationTitle();
    return texts;
}

// The selected title; with none the user is told so and there is no report.
bool selectedTitle(frmMain *window, TitleRecord *title)
{
    const int row = window->selectedRow();
    if (row < 0) {
        ui::message(window, window->messageText(noSelection), ui::Icon::Information);
        return false;
    }
    *title = window->titleModel()->title(row);
    return true;
}

// Every title of the category in display order.
std::vector<TitleRecord> allTitles(const frmMain *window)
{
    const TitleListModel *model = window->titleModel();
    std::vector<TitleRecord> titles;
    titles.reserve(std::size_t(model->rowCount()));
    for (int row = 0; row < model->rowCount(); ++row)
        titles.push_back(model->title(row));
    return titles;
}

QString listPageOf(frmMain *window, Output output)
{
    TitleRecord selected;
    // The whole list is reported, but a selection is still required; the selected title itself is
    // not used.
    if (!selectedTitle(window, &selected))
        return QString();
    // The busy cursor lasts while every title is copied and the page is built.
    BusyCursor busy;
    return listPage(textsOf(window), allTitles(window), output);
}

QString detailPageOf(frmMain *window, Output output)
{
    TitleRecord title;
    if (!selectedTitle(window, &title))
        return QString();
    return detailPage(textsOf(window), title, output);
}

void print(frmMain *window, const QString &page)
{
    // An empty page means there was no selection, and the user has already been told.
    if (!page.isEmpty())
        printReport(window, window->paths(), page);
}

void save(frmMain *window, const QString &page)
{
    if (!page.isEmpty())
        exportReport(window, window->messageText(allFiles), page);
}

void connectItem(frmMain *window, const char *name, void (*command)(frmMain *))
{
    // Found by object name; without a matching action nothing is connected. Using the window as
    // the context ends the connection when the window is destroyed.
    if (auto *item = window->findChild<QAction *>(QLatin1String(name)))
        QObject::connect(item, &QAction::triggered, window, [window, command] { command(window); });
}

} // namespace

void attachCommands(frmMain *window)
{
    // The lending sheet is for the selected title only, and it can only be printed.
    connectItem(window, "mTTlistpujcovny", [](frmMain *w) {
        TitleRecord title;
        if (selectedTitle(w, &title))
            print(w, lendingSheetPage(textsOf(w), title));
    });
    connectItem(window, "mTTlist", [](frmMain *w) { print(w, listPageOf(w, Output::Print)); });
    connectItem(window, "mTTdetail", [](frmMain *w) { print(w, detailPageOf(w, Output::Print)); });
    connectItem(window, "mTElist", [](frmMain *w) { save(w, listPageOf(w, Output::Export)); });
    connectItem(window, "mTEdetail", [](frmMain *w) { save(w, detailPageOf(w, Output::Export)); });
}

} // namespace reports
