/*
 * Builds report pages from the main window's Catalogue and binds them to its menu commands. Each
 * command first needs a selected row; selectedTitle shows a message and stops when there is none.
 * It then gathers the field headers, list heading, application title and letterhead through
 * textsOf, renders a page with the reportpages functions and hands it to printReport or
 * exportReport. An empty page string means nothing is output, so print and save skip it.
 */
#include "reports/reportscommands.h"

#include "catalogue/catalogue.h"
#include "lang/texts.h"
#include "reports/frmletterhead.h"
#include "reports/reportoutput.h"
#include "reports/reportpages.h"
#include "ui/busycursor.h"
#include "ui/messages.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include <vector>

namespace reports {

namespace {

// One header per TitleRecord field, in field order 0 to FieldCount-1. The letterhead is read from
// the ini file on each call, so an edit made through editLetterhead shows in the next report.
ReportTexts textsOf(const Catalogue *main)
{
    ReportTexts texts;
    for (int field = 0; field < TitleRecord::FieldCount; ++field)
        texts.headers << main->fieldHeader(field);
    texts.listHeading = main->messageText(MessageLabel::ListHeading);
    texts.applicationTitle = ui::applicationTitle();
    texts.letterhead = Letterhead::read(main->paths().iniPath());
    return texts;
}

// "Hlavička sestav...": the dialog, and the letterhead written on OK.
void editLetterhead(Catalogue *main)
{
    const QString iniPath = main->paths().iniPath();
    // The dialog starts from the letterhead now stored. Cancelling leaves the file untouched, and
    // a failed write only brings a warning.
    frmLetterhead dialog(main->ownerWindow(), Letterhead::read(iniPath));
    if (dialog.exec() != QDialog::Accepted)
        return;
    QString reason;
    if (!dialog.letterhead().write(iniPath, &reason))
        ui::message(main->ownerWindow(), texts::fileNotWritten(iniPath, reason), ui::Icon::Warning);
}

// The selected title; with none the user is told so and there is no report.
bool selectedTitle(Catalogue *main, TitleRecord *title)
{
    const int row = main->selectedRow();
    if (row < 0) {
        ui::message(main->ownerWindow(), main->messageText(MessageLabel::NoTitleSelected),
                    ui::Icon::Information);
        return false;
    }
    *title = main->shownTitle(row);
    return true;
}

// The titles of the list as it is shown, in display order: with a filter set, the ones it lets
// through, so that the page holds what the user sees.
std::vector<TitleRecord> allTitles(const Catalogue *main)
{
    std::vector<TitleRecord> titles;
    // shownCount is read again on each pass of the loop; the reserve only spares reallocation.
    titles.reserve(std::size_t(main->shownCount()));
    for (int row = 0; row < main->shownCount(); ++row)
        titles.push_back(main->shownTitle(row));
    return titles;
}

// The list page covers all shown titles, yet still requires a selection: with none selected it
// returns an empty page, which print and save ignore.
QString listPageOf(Catalogue *main, Output output, QString *name = nullptr)
{
    TitleRecord selected;
    if (!selectedTitle(main, &selected))
        return QString();
    // The busy cursor covers building the texts and the page of all rows, and ends on return,
    // before the print or save window opens.
    BusyCursor busy;
    const ReportTexts texts = textsOf(main);
    if (name)
        *name = texts.listHeading;
    return listPage(texts, allTitles(main), output);
}

QString detailPageOf(Catalogue *main, Output output, QString *name = nullptr)
{
    TitleRecord title;
    if (!selectedTitle(main, &title))
        return QString();
    // The proposed PDF name is the heading that detailHeading derives from the title.
    if (name)
        *name = detailHeading(title);
    return detailPage(textsOf(main), title, output);
}

void print(Catalogue *main, const QString &page, const QString &name)
{
    // name serves only as the PDF name proposed when there is no printer.
    if (!page.isEmpty())
        printReport(main->ownerWindow(), main->paths(), page, name);
}

void save(Catalogue *main, const QString &page)
{
    // The export proposes no file name, so suggestedName stays empty, and its result is not used
    // here.
    if (!page.isEmpty())
        exportReport(main->ownerWindow(), main->paths(), main->messageText(MessageLabel::AllFiles),
                     page);
}

} // namespace

void attachCommands(Catalogue *main)
{
    // If no menu has that object name, the letterhead command is simply not added. main is
    // captured as a raw pointer and used each time the action fires.
    if (auto *database = main->ownerWindow()->findChild<QMenu *>(QStringLiteral("mDatabase"))) {
        QAction *letterhead = database->addAction(texts::text(texts::LetterheadMenu));
        letterhead->setObjectName(QStringLiteral("mDletterhead"));
        QObject::connect(letterhead, &QAction::triggered, main->ownerWindow(),
                         [main] { editLetterhead(main); });
    }
    // The lending sheet takes no Output choice and no busy cursor; its PDF name is the title's
    // Title field.
    main->onCommand(MenuCommand::PrintSheet, [main] {
        TitleRecord title;
        if (selectedTitle(main, &title))
            print(main, lendingSheetPage(textsOf(main), title),
                  title.fieldText(TitleRecord::Title));
    });
    // name is filled only when a page is built. With no selection both stay empty, and print does
    // nothing.
    main->onCommand(MenuCommand::PrintList, [main] {
        QString name;
        const QString page = listPageOf(main, Output::Print, &name);
        print(main, page, name);
    });
    main->onCommand(MenuCommand::PrintDetail, [main] {
        QString name;
        const QString page = detailPageOf(main, Output::Print, &name);
        print(main, page, name);
    });
    // The export commands pass no name pointer, since exportReport proposes none.
    main->onCommand(MenuCommand::ExportList,
                    [main] { save(main, listPageOf(main, Output::Export)); });
    main->onCommand(MenuCommand::ExportDetail,
                    [main] { save(main, detailPageOf(main, Output::Export)); });
}

} // namespace reports
