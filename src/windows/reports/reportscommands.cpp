#include "reports/reportscommands.h"

#include "main/catalogue.h"
#include "main/titlelistmodel.h"
#include "reports/reportoutput.h"
#include "reports/reportpages.h"
#include "ui/busycursor.h"
#include "ui/messages.h"

#include <QAction>
#include <QWidget>

#include <vector>

namespace reports {

namespace {

ReportTexts textsOf(const Catalogue *window)
{
    ReportTexts texts;
    const TitleListModel *model = window->titleModel();
    for (int c = 0; c < model->columnCount(); ++c)
        texts.headers << model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    texts.listHeading = window->messageText(MessageLabel::ListHeading);
    texts.applicationTitle = ui::applicationTitle();
    return texts;
}

// The selected title; with none the user is told so and there is no report.
bool selectedTitle(Catalogue *window, TitleRecord *title)
{
    const int row = window->selectedRow();
    if (row < 0) {
        ui::message(window->ownerWindow(), window->messageText(MessageLabel::NoTitleSelected),
                    ui::Icon::Information);
        return false;
    }
    *title = window->titleModel()->title(row);
    return true;
}

// The titles of the list as it is shown, in display order: with a filter set, the ones it lets
// through, so that the page holds what the user sees.
std::vector<TitleRecord> allTitles(const Catalogue *window)
{
    const TitleListModel *model = window->titleModel();
    std::vector<TitleRecord> titles;
    titles.reserve(std::size_t(model->rowCount()));
    for (int row = 0; row < model->rowCount(); ++row)
        titles.push_back(model->title(row));
    return titles;
}

QString listPageOf(Catalogue *window, Output output, QString *name = nullptr)
{
    TitleRecord selected;
    if (!selectedTitle(window, &selected))
        return QString();
    BusyCursor busy;
    const ReportTexts texts = textsOf(window);
    if (name)
        *name = texts.listHeading;
    return listPage(texts, allTitles(window), output);
}

QString detailPageOf(Catalogue *window, Output output, QString *name = nullptr)
{
    TitleRecord title;
    if (!selectedTitle(window, &title))
        return QString();
    if (name)
        *name = detailHeading(title);
    return detailPage(textsOf(window), title, output);
}

void print(Catalogue *window, const QString &page, const QString &name)
{
    if (!page.isEmpty())
        printReport(window->ownerWindow(), window->paths(), page, name);
}

void save(Catalogue *window, const QString &page)
{
    if (!page.isEmpty())
        exportReport(window->ownerWindow(), window->paths(),
                     window->messageText(MessageLabel::AllFiles), page);
}

} // namespace

void attachCommands(Catalogue *window)
{
    window->onCommand(MenuCommand::PrintSheet, [window] {
        TitleRecord title;
        if (selectedTitle(window, &title))
            print(window, lendingSheetPage(textsOf(window), title),
                  title.fieldText(TitleRecord::Title));
    });
    window->onCommand(MenuCommand::PrintList, [window] {
        QString name;
        const QString page = listPageOf(window, Output::Print, &name);
        print(window, page, name);
    });
    window->onCommand(MenuCommand::PrintDetail, [window] {
        QString name;
        const QString page = detailPageOf(window, Output::Print, &name);
        print(window, page, name);
    });
    window->onCommand(MenuCommand::ExportList,
                      [window] { save(window, listPageOf(window, Output::Export)); });
    window->onCommand(MenuCommand::ExportDetail,
                      [window] { save(window, detailPageOf(window, Output::Export)); });
}

} // namespace reports
