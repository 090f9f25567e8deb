/*
 * Turns a finished report page into output: printReport writes it to the preview file and shows it
 * modally in frmPrint, and exportReport saves it where the user chooses, then places the shared
 * stylesheet beside it through copyStyleSheet. Both append textcodec::lineEnd to the page before
 * saving, and both hold a BusyCursor only around the file work, never around the modal window or
 * the messages. copyStyleSheet reports its outcome as a StyleSheetCopy value, and exportReport
 * turns each value into a line of its closing message or into a warning.
 */
#include "reports/reportoutput.h"

#include "lang/texts.h"
#include "reports/frmprint.h"
#include "reports/reportpages.h"
#include "store/recordfile.h"
#include "store/textcodec.h"
#include "ui/busycursor.h"
#include "ui/filechooser.h"
#include "ui/messages.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

namespace reports {

void printReport(QWidget *parent, const AppPaths &paths, const QString &page, const QString &name)
{
    // The window is created inside the busy scope but runs exec after it, so the wait cursor is
    // gone before the modal loop starts; the unique_ptr deletes the window when exec returns.
    std::unique_ptr<frmPrint> window;
    {
        BusyCursor busy;
        const QString path = paths.previewPath();
        // No reason pointer is passed, so a failed write is never told; it only switches to
        // showing the page from memory, with printDir as the base for its links.
        const bool written =
            recordfile::saveTextFile(path, page + QLatin1String(textcodec::lineEnd), nullptr);
        window = std::make_unique<frmPrint>(paths, parent);
        window->setReportName(name);
        // An older preview file must never stand in for this page.
        if (written)
            window->navigate(path);
        else
            window->showPage(page, paths.printDir());
    }
    window->exec();
}

StyleSheetCopy copyStyleSheet(QWidget *parent, const AppPaths &paths, const QString &pagePath,
                              QString *reason)
{
    // The source lies in the print folder and the target in the folder of pagePath itself, so the
    // page's relative link finds it. A source that is missing or unreadable returns NoStyleSheet
    // before anything is asked or written.
    const QString name = QStringLiteral("styles_tab.css");
    const QString source = QDir(paths.printDir()).filePath(name);
    const QString target = QFileInfo(pagePath).absoluteDir().filePath(name);
    QByteArray sheet;
    if (!recordfile::readWholeFile(source, &sheet))
        return StyleSheetCopy::NoStyleSheet;
    if (QFileInfo(target).exists()) {
        QByteArray present;
        // Equal bytes leave nothing to do. A target that cannot be read counts as different and
        // leads to the question.
        if (recordfile::readWholeFile(target, &present) && present == sheet)
            return StyleSheetCopy::AlreadyThere;
        enum { Overwrite, Keep };
        const QString question = texts::lines(
            {texts::text(texts::StyleSheetDiffers).arg(QDir::toNativeSeparators(target)),
             texts::text(texts::StyleSheetQuestion)});
        // Overwrite is index 0 of the buttons; any other answer keeps the present file and returns
        // Kept.
        if (ui::choose(parent, question,
                       {texts::text(texts::OverwriteButton), texts::text(texts::KeepButton)}, Keep,
                       Keep, ui::Icon::Question)
            != Overwrite)
            return StyleSheetCopy::Kept;
    }
    BusyCursor busy;
    // When no target existed, the copy is made without asking. On failure saveFile fills reason
    // for the caller's warning.
    return recordfile::saveFile(target, sheet, reason) ? StyleSheetCopy::Copied
                                                       : StyleSheetCopy::Failed;
}

bool exportReport(QWidget *parent, const AppPaths &paths, const QString &allFilesText,
                  const QString &page, const QString &suggestedName)
{
    // An empty name means the chooser was cancelled: nothing is written, and false comes back
    // without a message.
    const QString name = FileChooser::saveFile(parent, QString(), suggestedName,
                                               exportFilters(allFilesText), QStringLiteral("htm"));
    if (name.isEmpty())
        return false;

    QString reason;
    bool written = false;
    {
        BusyCursor busy;
        written = recordfile::saveTextFile(name, page + QLatin1String(textcodec::lineEnd), &reason);
    }
    if (!written) {
        ui::message(parent, texts::fileNotWritten(name, reason), ui::Icon::Warning);
        return false;
    }

    // This path is built only for the messages; copyStyleSheet derives the same path itself from
    // name.
    const QString sheet = QDir::toNativeSeparators(
        QFileInfo(name).absoluteDir().filePath(QStringLiteral("styles_tab.css")));
    QStringList said{texts::text(texts::PageExported).arg(QDir::toNativeSeparators(name))};
    // A failed stylesheet copy shows its own warning, yet the export still returns true because
    // the page was written. The information message follows in every case.
    switch (copyStyleSheet(parent, paths, name, &reason)) {
    case StyleSheetCopy::Copied:
    case StyleSheetCopy::AlreadyThere:
        said << texts::text(texts::StyleSheetBeside).arg(sheet);
        break;
    case StyleSheetCopy::Kept:
        said << texts::text(texts::StyleSheetKept).arg(sheet);
        break;
    case StyleSheetCopy::Failed:
        ui::message(parent, texts::fileNotWritten(sheet, reason), ui::Icon::Warning);
        break;
    // No line is added here, so the message only names the page.
    case StyleSheetCopy::NoStyleSheet:
        break;
    }
    ui::message(parent, texts::lines(said), ui::Icon::Information);
    return true;
}

} // namespace reports
