#include "reports/reportoutput.h"

#include "lang/texts.h"
#include "reports/frmprint.h"
#include "reports/reportpages.h"
#include "store/recordfile.h"
#include "store/textcodec.h"
#include "ui/busycursor.h"
#include "ui/filechooser.h"
#include "ui/messages.h"

#include <memory>

namespace reports {

void printReport(QWidget *parent, const AppPaths &paths, const QString &page)
{
    std::unique_ptr<frmPrint> window;
    {
        BusyCursor busy;
        const QString path = paths.previewPath();
        const bool written =
            recordfile::saveTextFile(path, page + QLatin1String(textcodec::lineEnd), nullptr);
        window = std::make_unique<frmPrint>(paths, parent);
        // An older preview file must never stand in for this page.
        if (written)
            window->navigate(path);
        else
            window->showPage(page, paths.printDir());
    }
    window->exec();
}

bool exportReport(QWidget *parent, const QString &allFilesText, const QString &page)
{
    const QString name =
        FileChooser::saveFile(parent, QString(), QString(), exportFilters(allFilesText));
    if (name.isEmpty())
        return false;

    QString reason;
    bool written = false;
    {
        BusyCursor busy;
        written = recordfile::saveTextFile(name, page + QLatin1String(textcodec::lineEnd), &reason);
    }
    if (!written)
        ui::message(parent, texts::fileNotWritten(name, reason), ui::Icon::Warning);
    return written;
}

} // namespace reports
