/*
 * Tests the report windows of the main window: the brief list, the detail page and the lending
 * sheet, shown in the frmPrint window, printed to PDF, previewed or exported to a file. Each test
 * starts the main window over a program folder filled with three or more titles, selects a row,
 * fires a menu action and inspects the modal window that opens through duringModal. The pages
 * written to print/preview.htm are checked byte for byte against listPage, detailPage or
 * lendingSheetPage run on the same model data. The file chooser and message boxes are driven
 * through queued answers and captured messages, so init drains the chooser queue and cleanup
 * requires every test to have taken all its messages.
 */
#include "main/frmmain.h"
#include "main/titlelistmodel.h"
#include "reports/frmprint.h"
#include "reports/reportpages.h"
#include "store/textcodec.h"
#include "support/widgets.h"
#include "ui/filechooser.h"
#include "ui/messages.h"
#include "ui/translateform.h"

#include <QAction>
#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QProcess>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextTable>
#include <QToolBar>
#include <QTreeView>
#include <QtTest>

#include <functional>

using namespace reports;

namespace {

// Three films, written out of display order; the second has an ampersand and a cover next to
// the preview page.
QList<QStringList> films()
{
    // The IDs are not in order, so the list's own ordering shows in the reports; the sort test
    // expects Amélie (2005), Tom & Jerry (2001), Pelíšky (1999) after sorting by year, newest
    // first.
    return {titleFields("00002", "Pelíšky",
                        {{2, "Kolekce"}, {3, "DVD"}, {5, "1999"}, {9, "115"}, {20, "Vánoce 1967"}}),
            titleFields("00001", "Tom & Jerry", {{5, "2001"}, {21, "cover.png"}}),
            titleFields("00003", "Amélie", {{3, "VHS"}, {5, "2005"}, {9, "1:35"}})};
}

// Builds the texts a report page needs from the running window: one header per title field, read
// from the model's horizontal header, and the list heading. Pages built with it then use the same
// language the window uses.
ReportTexts textsOf(frmMain &w)
{
    ReportTexts texts;
    for (int c = 0; c < TitleRecord::FieldCount; ++c)
        texts.headers << titleModel(w)->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    texts.listHeading = w.messageText(MessageLabel::ListHeading);
    // A fixed title; the page checks below look for this same string in the titles and headings of
    // the written pages.
    texts.applicationTitle = "Mediorka 2007";
    return texts;
}

// The titles in the rows the model holds now, in display order, so a sort or filter applied before
// the call is reflected in the result.
std::vector<TitleRecord> shownTitles(frmMain &w)
{
    std::vector<TitleRecord> titles;
    for (int row = 0; row < titleModel(w)->rowCount(); ++row)
        titles.push_back(titleModel(w)->title(row));
    return titles;
}

// The expected bytes of a written page: its text with a CRLF line end, encoded through textcodec
// as the program writes it.
QByteArray fileBytes(const QString &page)
{
    return textcodec::encode(page + "\r\n");
}

// Returns an empty string when the window is not a frmPrint, so a wrong modal fails the later
// contains() checks instead of crashing.
QString viewerText(QWidget *window)
{
    auto *print = qobject_cast<frmPrint *>(window);
    return print ? print->viewer()->toPlainText() : QString();
}

// The text of a PDF file, when the system has a tool to read it.
bool pdfText(const QString &path, QString *text)
{
    // Returns false when pdftotext is not on the PATH or does not finish within 60 seconds; the
    // callers then skip their text checks. The exit code is not checked, and "-" sends the text to
    // standard output.
    const QString tool = QStandardPaths::findExecutable("pdftotext");
    if (tool.isEmpty())
        return false;
    QProcess p;
    p.start(tool, {"-enc", "UTF-8", path, "-"});
    if (!p.waitForFinished(60000))
        return false;
    *text = QString::fromUtf8(p.readAllStandardOutput());
    return true;
}

// Keeps the folder alive as long as the window; the members are destroyed in reverse order, so the
// window goes before its folder.
struct Started
{
    ProgramFolder folder;
    std::unique_ptr<frmMain> window;
};

// The titles and the language are written into the folder before the window starts, so the window
// reads them at startup; an empty language leaves the built-in texts.
std::unique_ptr<Started> startWithFilms(const QString &language = QString())
{
    auto s = std::make_unique<Started>();
    s->folder.writeTitles("magazine", films());
    if (!language.isEmpty())
        s->folder.useLanguage(language);
    s->window = startMainWindow(s->folder);
    return s;
}

} // namespace

class tst_ReportWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Drains any chooser answer a previous test queued but did not use, calling saveFile once per
    // pending answer, so a stale answer never feeds this test's chooser.
    void init()
    {
        ui::captureMessages(true);
        while (FileChooser::pendingAnswers() > 0)
            FileChooser::saveFile(nullptr, {}, {}, {});
    }
    // Every message a test causes must be taken and checked by that test; a leftover one fails
    // here.
    void cleanup() { QCOMPARE(ui::takeMessages().size(), 0); }

    void printBriefListInDisplayOrder();
    void briefListOfFilteredList();
    void printToPdf();
    void printWithoutPrinter_data();
    void printWithoutPrinter();
    void longListShowsEveryRow();
    void printPreviewOfThePage();
    void detailShowsCoverAndStyle();
    void coverFillsThePageWidth();
    void printingAgainReplacesPreview();
    void missingPrintFolder();
    void lendingSheetWithTranslatedHeaders();
    void noSelectedTitle_data();
    void noSelectedTitle();
    void exportUsesNameAsGiven_data();
    void exportUsesNameAsGiven();
    void exportCopiesStyleSheet_data();
    void exportCopiesStyleSheet();
    void exportCancelled();
    void exportFailureIsTold_data();
    void exportFailureIsTold();
    void previewToolBar_data();
    void previewToolBar();
    void previewResizeRule();
};

void tst_ReportWindows::printBriefListInDisplayOrder()
{
    // Sorting by year descending reverses the written order, so the checks show the report follows
    // the list as shown, not the file.
    auto s = startWithFilms();
    frmMain &w = *s->window;
    titleModel(w)->sortBy(TitleRecord::Year, Qt::DescendingOrder);
    // A report needs a selected row; without one the command only tells the user no title is
    // selected.
    selectRow(w, 2);

    QString shown;
    QVERIFY(duringModal(action(w, "mTTlist"), [&](QWidget *modal) {
        QCOMPARE(modal->objectName(), QString("frmPrint"));
        QCOMPARE(modal->windowTitle(), QString("Připravené data k vytisknutí..."));
        shown = viewerText(modal);
        // Closing through the toolbar's exit action must hide the modal, which the next line
        // checks while still inside it.
        modal->findChild<QToolBar *>("tlbMain")->findChild<QAction *>("exit")->trigger();
        QVERIFY(!modal->isVisible());
    }));

    const std::vector<TitleRecord> titles = shownTitles(w);
    QCOMPARE(titles.front().fieldText(TitleRecord::Year), QString("2005"));
    // The preview file must equal the page built from the titles as the model holds them after the
    // sort.
    QCOMPARE(s->folder.read("print/preview.htm"),
             fileBytes(listPage(textsOf(w), titles, Output::Print)));
    // The viewer shows the decoded page: Czech letters and the ampersand as typed, rows in
    // display order.
    QVERIFY(shown.contains("Seznam titulů"));
    const qsizetype amelie = shown.indexOf("Amélie"), tom = shown.indexOf("Tom & Jerry"),
                    pelisky = shown.indexOf("Pelíšky");
    // amelie > 0 requires text, such as the heading, before the first row; the order checks match
    // the sorted years 2005, 2001, 1999.
    QVERIFY(amelie > 0 && amelie < tom && tom < pelisky);
    // The length "1:35" is shown with a minutes suffix added.
    QVERIFY(shown.contains("1:35 min."));
}

// With a filter on, the brief list holds the titles the list shows, as the user sees them.
void tst_ReportWindows::briefListOfFilteredList()
{
    auto s = startWithFilms();
    frmMain &w = *s->window;
    w.applyFilter("LI"); // Pelíšky and Amélie; Tom & Jerry is hidden
    selectRow(w, 0);
    QVERIFY(duringModal(action(w, "mTTlist"), [](QWidget *) {}));

    const std::vector<TitleRecord> titles = shownTitles(w);
    // The filter leaves two rows, so shownTitles holds exactly the titles the page must contain.
    QCOMPARE(titles.size(), std::size_t(2));
    const QByteArray page = s->folder.read("print/preview.htm");
    QCOMPARE(page, fileBytes(listPage(textsOf(w), titles, Output::Print)));
    QVERIFY(!page.contains("Tom & Jerry"));
}

void tst_ReportWindows::printToPdf()
{
    auto s = startWithFilms();
    frmMain &w = *s->window;
    selectRow(w, 0);
    const QString pdf = s->folder.path("tisk.pdf");
    // Sends the next print into this PDF file instead of to a printer.
    frmPrint::setNextPrintFile(pdf);
    QVERIFY(duringModal(action(w, "mTTlist"), [](QWidget *modal) {
        action(*modal, "print")->trigger();
        QVERIFY(modal->isVisible()); // printing asks nothing and leaves the window open
    }));

    // The file must exist and start with the PDF signature even when its text cannot be read back
    // below.
    QVERIFY(s->folder.read("tisk.pdf").startsWith("%PDF"));
    QString text;
    if (!pdfText(pdf, &text))
        QSKIP("no pdftotext here to read the printed text back");
    QVERIFY2(text.contains("Seznam titulů"), qPrintable(text));
    QVERIFY(text.contains("Tom & Jerry"));
    QVERIFY(text.contains("Pelíšky"));
    QVERIFY(text.contains("mediorka.example"));
}

void tst_ReportWindows::printWithoutPrinter_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("selected");
    // An empty answer leaves pdf empty below, which the chooser takes as cancelled.
    QTest::addColumn<QString>("answer"); // the chooser's answer in the folder; empty: cancelled
    // The file name the chooser is offered first, built from the report and, for a detail, from
    // the title and album.
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<QString>("printed"); // a text the PDF holds; empty: no file written
    // True when a warning about the file is expected.
    QTest::addColumn<bool>("told");

    QTest::newRow("brief list") << "mTTlist"
                                << "Tom & Jerry"
                                << "seznam.pdf"
                                << "Seznam titulů.pdf"
                                << "Tom & Jerry" << false;
    QTest::newRow("details: title/album") << "mTTdetail"
                                          << "Pelíšky"
                                          << "pelisky.pdf"
                                          << "Pelíšky-Kolekce.pdf"
                                          << "Vánoce 1967" << false;
    QTest::newRow("lending sheet") << "mTTlistpujcovny"
                                   << "Amélie"
                                   << "list.pdf"
                                   << "Amélie.pdf"
                                   << "Amélie" << false;
    // The row writes a different file under this name before printing, so the check shows the PDF
    // replaces it.
    QTest::newRow("over a file that was there") << "mTTlist"
                                                << "Tom & Jerry"
                                                << "stary.pdf"
                                                << "Seznam titulů.pdf"
                                                << "Pelíšky" << false;
    QTest::newRow("chooser closed") << "mTTlist"
                                    << "Tom & Jerry"
                                    << ""
                                    << "Seznam titulů.pdf"
                                    << "" << false;
    // The answer points into a folder that does not exist, so writing fails and one warning naming
    // the path is expected.
    QTest::newRow("folder that is not there") << "mTTdetail"
                                              << "Amélie"
                                              << "chybi/amelie.pdf"
                                              << "Amélie.pdf"
                                              << "" << true;
}

// Without a printer, print offers a PDF file named after the report, as the print preview's
// print does; the file is written whole, and one that could not be written is told.
void tst_ReportWindows::printWithoutPrinter()
{
    // Runs only where there is no default printer, since only then does print ask for a PDF file.
    if (!QPrinterInfo::defaultPrinter().isNull())
        QSKIP("this system has a default printer; the test would print on it");
    QFETCH(QString, command);
    QFETCH(QString, selected);
    QFETCH(QString, answer);
    QFETCH(QString, proposed);
    QFETCH(QString, printed);
    QFETCH(bool, told);

    auto s = startWithFilms();
    frmMain &w = *s->window;
    // Finds the row by title, so the rows do not depend on the list's order.
    for (int row = 0; row < titleModel(w)->rowCount(); ++row) {
        if (titleModel(w)->title(row).fieldText(TitleRecord::Title) == selected)
            selectRow(w, row);
    }
    const QString pdf = answer.isEmpty() ? QString() : s->folder.path(answer);
    const QByteArray before = "jiný soubor";
    if (answer == "stary.pdf")
        s->folder.write(answer, before);
    FileChooser::setNextAnswer(pdf);
    QVERIFY(duringModal(action(w, command), [](QWidget *modal) {
        action(*modal, "print")->trigger();
        QVERIFY(modal->isVisible()); // the print window stays for another try
    }));
    // Exactly the one queued answer was used, so the chooser was asked once.
    QCOMPARE(FileChooser::pendingAnswers(), 0);
    QCOMPARE(QFileInfo(FileChooser::lastStart()).fileName(), proposed);

    const QList<ui::Said> said = ui::takeMessages();
    QCOMPARE(said.size(), told ? 1 : 0);
    if (told) {
        QCOMPARE(said[0].icon, ui::Icon::Warning);
        QVERIFY2(said[0].text.contains(QDir::toNativeSeparators(pdf)), qPrintable(said[0].text));
    }
    // For a cancelled or failed print no PDF may exist, neither at the chosen path nor anywhere in
    // the folder.
    if (printed.isEmpty()) {
        if (!pdf.isEmpty())
            QVERIFY(!QFileInfo::exists(pdf));
        QCOMPARE(QDir(s->folder.path(".")).entryList({"*.pdf"}), QStringList());
        return;
    }
    QVERIFY(s->folder.read(answer).startsWith("%PDF"));
    QString text;
    if (!pdfText(pdf, &text))
        QSKIP("no pdftotext here to read the printed text back");
    // The text must come from the report that was printed, for example "Vánoce 1967" from the
    // Pelíšky detail.
    QVERIFY2(text.contains(printed), qPrintable(text));
}

void tst_ReportWindows::longListShowsEveryRow()
{
    // A long list shows its first rows at once and the rest while the window runs; the rows
    // come in order, in columns of one width, and printing takes all of them.
    ProgramFolder folder;
    // Builds 450 titles with IDs zero-padded to five digits, so 7 becomes "00007", and years 1900
    // + i % 100, so title 450 gets 1950.
    QList<QStringList> many;
    for (int i = 1; i <= 450; ++i)
        many << titleFields(QString("%1").arg(i, 5, 10, QChar('0')), QString("Titul %1").arg(i),
                            {{5, QString::number(1900 + i % 100)}});
    folder.writeTitles("magazine", many);
    auto w = startMainWindow(folder);
    selectRow(*w, 0);
    const QString pdf = folder.path("seznam.pdf");
    QVERIFY(duringModal(action(*w, "mTTlist"), [&](QWidget *modal) {
        PageViewer *viewer = qobject_cast<frmPrint *>(modal)->viewer();
        // The spy is made only when the page is not yet complete, and then waits up to 60 seconds
        // for pageComplete.
        if (!viewer->isPageComplete()) {
            QSignalSpy complete(viewer, &PageViewer::pageComplete);
            QVERIFY(complete.wait(60000));
        }
        int rows = 0;
        QList<QTextLength> widths;
        const QList<QTextFrame *> frames = viewer->document()->rootFrame()->childFrames();
        // More than one frame shows the list was added in several tables, each checked for 7
        // columns and one set of column widths.
        QVERIFY(frames.size() > 1);
        for (QTextFrame *frame : frames) {
            auto *table = qobject_cast<QTextTable *>(frame);
            QVERIFY(table);
            QCOMPARE(table->columns(), 7);
            rows += table->rows();
            if (widths.isEmpty())
                widths = table->format().columnWidthConstraints();
            QCOMPARE(table->format().columnWidthConstraints(), widths);
        }
        // 450 title rows plus one header row, summed over all the tables.
        QCOMPARE(rows, 451);
        const QString text = viewer->toPlainText();
        // The "\n" after each number keeps "Titul 1" from matching the start of "Titul 10" and
        // later titles.
        QVERIFY(text.indexOf("Titul 1\n") < text.indexOf("Titul 2\n"));
        QVERIFY(text.indexOf("Titul 449\n") < text.indexOf("Titul 450\n"));
        // Printing from inside the modal after the page is complete, so the PDF must hold the last
        // title too.
        frmPrint::setNextPrintFile(pdf);
        action(*modal, "print")->trigger();
    }));
    QString text;
    if (!pdfText(pdf, &text))
        QSKIP("no pdftotext here to read the printed text back");
    QVERIFY(text.contains("Titul 450"));
}

void tst_ReportWindows::printPreviewOfThePage()
{
    auto s = startWithFilms();
    frmMain &w = *s->window;
    selectRow(w, 0);
    bool previewed = false;
    QVERIFY(duringModal(action(w, "mTTdetail"), [&](QWidget *modal) {
        // The preview dialog opens as a second modal from inside the print window; the flag
        // records that it did.
        previewed = duringModal(action(*modal, "printpreview"), [](QWidget *preview) {
            QVERIFY(qobject_cast<QPrintPreviewDialog *>(preview));
            auto *pages = preview->findChild<QPrintPreviewWidget *>();
            QVERIFY(pages);
            // Renders the pages now, so pageCount reports them before the check.
            pages->updatePreview();
            QVERIFY(pages->pageCount() >= 1);
        });
        QVERIFY(modal->isVisible()); // back in the print window after the preview
    }));
    QVERIFY(previewed);
}

void tst_ReportWindows::detailShowsCoverAndStyle()
{
    auto s = startWithFilms();
    frmMain &w = *s->window;
    // A 40 by 30 red picture saved under the name the Tom & Jerry record gives its cover, in the
    // print folder beside the preview page.
    QImage cover(40, 30, QImage::Format_RGB32);
    cover.fill(Qt::red);
    QVERIFY(cover.save(s->folder.path("print/cover.png")));
    const int row = 0;
    selectRow(w, row);
    QCOMPARE(titleModel(w)->title(row).fieldText(TitleRecord::Title), QString("Tom & Jerry"));

    QVERIFY(duringModal(action(w, "mTTdetail"), [&](QWidget *modal) {
        QTextDocument *doc = qobject_cast<frmPrint *>(modal)->viewer()->document();
        const QString text = doc->toPlainText();
        QVERIFY(text.contains("Tom & Jerry"));
        QVERIFY(text.contains("Přenos. rychlost:"));
        // The cover and the stylesheet are found next to the page.
        const QVariant image = doc->resource(QTextDocument::ImageResource, QUrl("cover.png"));
        QVERIFY(image.isValid());
        QCOMPARE(qvariant_cast<QImage>(image).size(), QSize(40, 30));
        const QVariant css =
            doc->resource(QTextDocument::StyleSheetResource, QUrl("styles_tab.css"));
        QVERIFY(css.toString().contains(".divL0"));
    }));
    const QByteArray page = s->folder.read("print/preview.htm");
    QCOMPARE(page, fileBytes(detailPage(textsOf(w), titleModel(w)->title(row), Output::Print)));
    // The ampersand must be escaped in the written page, while the viewer shows it as typed.
    QVERIFY(page.contains("<B>Tom &amp; Jerry</B><BR><BIG><B>Mediorka 2007</B>"));
}

// The widest run of red pixels in any row of the picture, as a share of its width.
static qreal redShare(const QImage &image)
{
    // Counts consecutive strongly red pixels, restarting at any other pixel; in a row 100 pixels
    // wide a run of 96 red pixels gives 0.96.
    int widest = 0;
    for (int y = 0; y < image.height(); ++y) {
        int run = 0;
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            run = (c.red() > 200 && c.green() < 60 && c.blue() < 60) ? run + 1 : 0;
            widest = std::max(widest, run);
        }
    }
    return qreal(widest) / image.width();
}

void tst_ReportWindows::coverFillsThePageWidth()
{
    auto s = startWithFilms();
    frmMain &w = *s->window;
    QImage cover(40, 30, QImage::Format_RGB32);
    cover.fill(Qt::red);
    QVERIFY(cover.save(s->folder.path("print/cover.png")));
    selectRow(w, 0);
    const QString pdf = s->folder.path("detail.pdf");

    QVERIFY(duringModal(action(w, "mTTdetail"), [&](QWidget *modal) {
        auto *viewer = qobject_cast<frmPrint *>(modal)->viewer();
        // With the window at 700 by 500 and the view scrolled to the bottom, the cover must span
        // over 95 % of the viewport's width.
        modal->resize(700, 500);
        viewer->verticalScrollBar()->setValue(viewer->verticalScrollBar()->maximum());
        const QImage shown = viewer->viewport()->grab().toImage();
        QVERIFY2(redShare(shown) > 0.95, qPrintable(QString::number(redShare(shown))));
        frmPrint::setNextPrintFile(pdf);
        action(*modal, "print")->trigger();
    }));

    const QString tool = QStandardPaths::findExecutable("pdftoppm");
    if (tool.isEmpty())
        QSKIP("no pdftoppm here to look at the printed page");
    QProcess render;
    // Renders only the first page at 30 dpi to a PNG whose name starts with the prefix "page",
    // which the entryList below finds.
    render.start(tool, {"-png", "-r", "30", "-f", "1", "-l", "1", pdf, s->folder.path("page")});
    QVERIFY(render.waitForFinished(60000));
    const QStringList pages = QDir(s->folder.path("")).entryList({"page*.png"});
    QCOMPARE(pages.size(), 1);
    const QImage page(s->folder.path(pages.first()));
    // A4 less the 2 cm margins on both sides is 81 % of the paper.
    QVERIFY2(redShare(page) > 0.75, qPrintable(QString::number(redShare(page))));
}

void tst_ReportWindows::printingAgainReplacesPreview()
{
    auto s = startWithFilms();
    frmMain &w = *s->window;
    // Row 1 is Pelíšky, whose detail holds "Vánoce 1967" and whose lending sheet does not.
    selectRow(w, 1);
    QString first, second;
    QVERIFY(duringModal(action(w, "mTTdetail"), [&](QWidget *m) { first = viewerText(m); }));
    QVERIFY(duringModal(action(w, "mTTlistpujcovny"), [&](QWidget *m) { second = viewerText(m); }));
    QVERIFY(first.contains("Vánoce 1967"));
    QVERIFY(!second.contains("Vánoce 1967"));
    QVERIFY(second.contains("Půjčení"));
    // The second report's page replaces the first in the same preview file.
    QCOMPARE(s->folder.read("print/preview.htm"),
             fileBytes(lendingSheetPage(textsOf(w), titleModel(w)->title(1))));
}

void tst_ReportWindows::missingPrintFolder()
{
    auto s = startWithFilms();
    frmMain &w = *s->window;
    // An old preview elsewhere must not be shown instead of the new page.
    QVERIFY(QDir(s->folder.path("print")).removeRecursively());
    selectRow(w, 1);
    QString shown;
    QVERIFY(duringModal(action(w, "mTTdetail"), [&](QWidget *m) { shown = viewerText(m); }));
    QVERIFY(shown.contains("Pelíšky/Kolekce"));
    QVERIFY(shown.contains("Vánoce 1967"));
    QVERIFY(!s->folder.exists("print"));
}

void tst_ReportWindows::lendingSheetWithTranslatedHeaders()
{
    // Starts with the English language, so captions, headers and the list heading come from the
    // translation.
    auto s = startWithFilms("english");
    frmMain &w = *s->window;
    selectRow(w, 1);
    QString caption;
    QVERIFY(
        duringModal(action(w, "mTTlistpujcovny"), [&](QWidget *m) { caption = m->windowTitle(); }));
    QCOMPARE(caption, QString("Ready to print..."));
    const QString page = textcodec::decode(s->folder.read("print/preview.htm"));
    QVERIFY(page.contains("<B>Pelíšky</B><BR> &nbsp; <BIG><B>Mediorka 2007</B>"));
    QVERIFY(page.contains("<TR CLASS=\"lineL0\"><TD WIDTH=\"80\">Lent on</TD><TD>Client</TD>"));
    // The lending sheet's page must hold exactly 90 table rows.
    QCOMPARE(page.count("<TR"), 90);

    // The brief list takes the translated headers and heading too.
    QVERIFY(duringModal(action(w, "mTTlist"), [](QWidget *) {}));
    const QString list = textcodec::decode(s->folder.read("print/preview.htm"));
    QVERIFY(list.contains("<TR CLASS=\"lineL0\"><TD>ID</TD><TD>Title</TD><TD>Album</TD>"
                          "<TD>Medium</TD><TD>Genre</TD><TD>Year</TD><TD>Length</TD></TR>"));
    QVERIFY(list.contains("<DIV CLASS=\"divL0\"><B>List of titles</B>"));
}

void tst_ReportWindows::noSelectedTitle_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("message");
    // Each report command, and each export, must refuse without a selected row.
    QTest::newRow("lending sheet") << "mTTlistpujcovny"
                                   << ""
                                   << "Nebyl vybrán žádný záznam.";
    QTest::newRow("brief list") << "mTTlist"
                                << ""
                                << "Nebyl vybrán žádný záznam.";
    QTest::newRow("detail") << "mTTdetail"
                            << ""
                            << "Nebyl vybrán žádný záznam.";
    QTest::newRow("list export") << "mTElist"
                                 << ""
                                 << "Nebyl vybrán žádný záznam.";
    QTest::newRow("detail export, English") << "mTEdetail"
                                            << "english"
                                            << "No title is selected.";
}

void tst_ReportWindows::noSelectedTitle()
{
    QFETCH(QString, item);
    QFETCH(QString, language);
    QFETCH(QString, message);
    auto s = startWithFilms(language);
    frmMain &w = *s->window;
    // No row is selected at start, which the refusal depends on.
    QCOMPARE(w.selectedRow(), -1);
    const QString target = s->folder.path("export.htm");
    // Queues a chooser answer that must stay unused; the check below expects it still pending, and
    // init drains it for the next test.
    FileChooser::setNextAnswer(target);

    // No modal may open for any of the commands.
    QVERIFY(!duringModal(action(w, qPrintable(item)), [](QWidget *) {}));

    const QList<ui::Said> said = ui::takeMessages();
    QCOMPARE(said.size(), 1);
    QCOMPARE(said[0].text, message);
    QCOMPARE(said[0].icon, ui::Icon::Information);
    QCOMPARE(said[0].title, QString("Mediorka 2007"));
    QCOMPARE(FileChooser::pendingAnswers(), 1); // no save chooser
    QVERIFY(!s->folder.exists("print/preview.htm"));
    QVERIFY(!QFile::exists(target));
}

void tst_ReportWindows::exportUsesNameAsGiven_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("existing");
    QTest::addColumn<QString>("written"); // the file's name
    // A name without an extension gets the page's (the chooser's first filter is all files).
    QTest::newRow("list, no extension") << "mTElist"
                                        << "seznam" << false << "seznam.htm";
    QTest::newRow("list over an existing file") << "mTElist"
                                                << "seznam.php" << true << "seznam.php";
    QTest::newRow("detail, Czech name") << "mTEdetail"
                                        << "podrobnosti ž.xhtml" << false << "podrobnosti ž.xhtml";
}

void tst_ReportWindows::exportUsesNameAsGiven()
{
    QFETCH(QString, item);
    QFETCH(QString, name);
    QFETCH(bool, existing);
    QFETCH(QString, written);
    auto s = startWithFilms();
    frmMain &w = *s->window;
    selectRow(w, 1);
    const QString target = s->folder.path(name);
    if (existing)
        s->folder.write(name, QByteArray(5000, 'x'));
    FileChooser::setNextAnswer(target);

    // An export writes the file and shows no print window.
    QVERIFY(!duringModal(action(w, qPrintable(item)), [](QWidget *) {})); // no preview after export

    QCOMPARE(FileChooser::pendingAnswers(), 0);
    const QString expected = item == "mTElist"
                                 ? listPage(textsOf(w), shownTitles(w), Output::Export)
                                 : detailPage(textsOf(w), titleModel(w)->title(1), Output::Export);
    QCOMPARE(s->folder.read(written), fileBytes(expected));
    QVERIFY(!s->folder.exists("print/preview.htm"));
    // When an extension was added, no file under the bare name may be left.
    QVERIFY(written == name || !s->folder.exists(name));
    QVERIFY(expected.contains(item == "mTElist"
                                  ? "<TITLE>Seznam titulů Mediorka 2007</TITLE>"
                                  : "<TITLE>[Pelíšky/Kolekce] Mediorka 2007</TITLE>"));
    // The page's style sheet beside it, and a short message that names the file.
    QCOMPARE(s->folder.read("styles_tab.css"), s->folder.read("print/styles_tab.css"));
    const QList<ui::Said> said = ui::takeMessages();
    QCOMPARE(said.size(), 1);
    QCOMPARE(said[0].icon, ui::Icon::Information);
    QVERIFY(said[0].text.contains(QDir::toNativeSeparators(s->folder.path(written))));
}

void tst_ReportWindows::exportCopiesStyleSheet_data()
{
    // An empty value means no style sheet there; "same" is replaced in the test by the program's
    // own sheet.
    QTest::addColumn<QByteArray>("present"); // styles_tab.css in the export folder before
    QTest::addColumn<bool>("programHasOne");
    // Choices for the next message boxes, by button index; an empty list leaves the default
    // button.
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QString>("expected"); // the sheet afterwards: "program" or "present"

    // A sheet is asked about only when one with other content is already beside the page.
    QTest::newRow("none there") << QByteArray() << true << QList<int>{} << false << "program";
    QTest::newRow("the same there")
        << QByteArray("same") << true << QList<int>{} << false << "program";
    QTest::newRow("another kept by default")
        << QByteArray("body { color: red }") << true << QList<int>{} << true << "present";
    QTest::newRow("another overwritten")
        << QByteArray("body { color: red }") << true << QList<int>{0} << true << "program";
    QTest::newRow("the program has none")
        << QByteArray() << false << QList<int>{} << false << "present";
}

// The exported page opens styled anywhere: the style sheet goes beside it, and a different file
// of that name is replaced only when the user says so.
void tst_ReportWindows::exportCopiesStyleSheet()
{
    QFETCH(QByteArray, present);
    QFETCH(bool, programHasOne);
    QFETCH(QList<int>, answers);
    QFETCH(bool, asked);
    QFETCH(QString, expected);

    auto s = startWithFilms();
    frmMain &w = *s->window;
    selectRow(w, 0);
    // The program's sheet in its print folder is read before it may be removed for the row that
    // has none.
    const QByteArray program = s->folder.read("print/styles_tab.css");
    QVERIFY(!program.isEmpty());
    if (!programHasOne)
        s->folder.remove("print/styles_tab.css");
    if (present == "same")
        present = program;
    if (!present.isEmpty())
        s->folder.write("web/styles_tab.css", present);
    else
        QVERIFY(QDir().mkpath(s->folder.path("web")));
    FileChooser::setNextAnswer(s->folder.path("web/seznam.htm"));
    // Answer 0 picks the first button, which overwrites; with no answer the default button keeps
    // the present sheet.
    ui::setNextChoices(answers);
    QVERIFY(!duringModal(action(w, "mTElist"), [](QWidget *) {}));

    QVERIFY(s->folder.exists("web/seznam.htm"));
    QCOMPARE(s->folder.read("web/styles_tab.css"), expected == "program" ? program : present);
    QList<ui::Said> said = ui::takeMessages();
    QCOMPARE(said.size(), asked ? 2 : 1);
    if (asked) {
        const ui::Said question = said.takeFirst();
        QVERIFY(
            question.text.contains(QDir::toNativeSeparators(s->folder.path("web/styles_tab.css"))));
        QCOMPARE(question.buttons, (QStringList{"&Přepsat", "P&onechat"}));
        // The default button is the second one, so the present sheet is kept unless the user
        // chooses otherwise.
        QCOMPARE(question.defaultIndex, 1);
    }
    // The message after the export names the page, and the style sheet when there is one.
    QVERIFY(said[0].text.contains(QDir::toNativeSeparators(s->folder.path("web/seznam.htm"))));
    // The closing message mentions the sheet only when the program had one to copy.
    QCOMPARE(said[0].text.contains("styles_tab.css"), programHasOne);
}

void tst_ReportWindows::exportCancelled()
{
    auto s = startWithFilms();
    frmMain &w = *s->window;
    selectRow(w, 0);
    const QStringList before = QDir(s->folder.path(".")).entryList(QDir::Files);
    // An empty answer cancels the chooser; the folder's files must then stay as they were.
    FileChooser::setNextAnswer(QString());
    QVERIFY(!duringModal(action(w, "mTElist"), [](QWidget *) {}));
    QCOMPARE(FileChooser::pendingAnswers(), 0);
    QCOMPARE(QDir(s->folder.path(".")).entryList(QDir::Files), before);
    QVERIFY(!s->folder.exists("print/preview.htm"));
}

void tst_ReportWindows::exportFailureIsTold_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("readOnly");
    // One row points into a folder that does not exist, the other into one without write
    // permission.
    QTest::newRow("missing folder") << "nowhere" << false;
    QTest::newRow("read-only folder") << "locked" << true;
}

void tst_ReportWindows::exportFailureIsTold()
{
    QFETCH(QString, folder);
    QFETCH(bool, readOnly);
    auto s = startWithFilms();
    frmMain &w = *s->window;
    selectRow(w, 0);
    const QString dir = s->folder.path(folder);
    if (readOnly) {
        QVERIFY(QDir().mkpath(dir));
        // Leaves read and execute only; the probe then checks whether this user can still write
        // there, as a privileged user may.
        QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        QFile probe(dir + "/probe");
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            // Write permission comes back before skipping, so the skipped row leaves no locked
            // folder.
            QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                           | QFileDevice::ExeOwner);
            QSKIP("this user can write into read-only folders");
        }
    }
    const QString target = dir + "/seznam.htm";
    FileChooser::setNextAnswer(target);
    QVERIFY(!duringModal(action(w, "mTElist"), [](QWidget *) {}));

    // Permission is restored before any check, so a failed check below still leaves the folder
    // writable.
    if (readOnly)
        QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                       | QFileDevice::ExeOwner);
    QVERIFY(!QFile::exists(target));
    const QList<ui::Said> said = ui::takeMessages();
    QCOMPARE(said.size(), 1);
    QCOMPARE(said[0].icon, ui::Icon::Warning);
    QVERIFY2(said[0].text.contains(QDir::toNativeSeparators(target)), qPrintable(said[0].text));
    // The warning's second CRLF-separated line must hold text from the system.
    QVERIFY(said[0].text.split("\r\n").value(1).size() > 0); // the system's reason
}

void tst_ReportWindows::previewToolBar_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("tips");
    // An empty language means the built-in Czech texts; the tips follow the order exit, print
    // preview, print.
    QTest::newRow("built in") << ""
                              << "Připravené data k vytisknutí..."
                              << QStringList{"Zavřít", "Náhled před tiskem", "Tisk"};
    QTest::newRow("english") << "english"
                             << "Ready to print..."
                             << QStringList{"Close", "Print preview", "Print"};
}

void tst_ReportWindows::previewToolBar()
{
    QFETCH(QString, language);
    QFETCH(QString, caption);
    QFETCH(QStringList, tips);
    ProgramFolder folder;
    if (!language.isEmpty())
        folder.useLanguage(language);
    // The print window is made alone from the folder's paths, without the main window.
    frmPrint window(folder.paths());
    QCOMPARE(window.windowTitle(), caption);

    const QList<QAction *> buttons = window.findChild<QToolBar *>("tlbMain")->actions();
    // Four actions: exit, a separator, then print preview and print.
    QCOMPARE(buttons.size(), 4);
    QVERIFY(buttons[1]->isSeparator());
    const QStringList keys{"exit", "printpreview", "print"};
    const QList<QAction *> commands{buttons[0], buttons[2], buttons[3]};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(commands[i]->objectName(), keys[i]);
        QCOMPARE(commands[i]->toolTip(), tips[i]);
    }
    // The window must use string numbers 116, 1171, 1183 and 1194 from the translation, and not
    // 117.
    const QSet<int> numbers = translation::stringNumbers(&window);
    for (int n : {116, 1171, 1183, 1194})
        QVERIFY2(numbers.contains(n), qPrintable(QString::number(n)));
    QVERIFY(!numbers.contains(117));
}

void tst_ReportWindows::previewResizeRule()
{
    ProgramFolder folder;
    frmPrint window(folder.paths());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWidget *viewer = window.viewer();
    const int bar = window.findChild<QToolBar *>("tlbMain")->height();
    QVERIFY(bar > 0);

    window.resize(500, 300);
    // The viewer fills the window below the toolbar; with a toolbar 30 pixels high this is
    // QRect(0, 30, 500, 270).
    QCOMPARE(viewer->geometry(), QRect(0, bar, 500, 300 - bar));
    const QRect before = viewer->geometry();
    window.resize(420, bar - 4);
    // Only when the window really became lower than the toolbar must the viewer keep its earlier
    // geometry.
    if (window.height() < bar) // the window system may refuse so small a window
        QCOMPARE(viewer->geometry(), before);
    window.resize(640, 480);
    // After a normal size again the viewer follows the window, below the toolbar.
    QCOMPARE(viewer->geometry(), QRect(0, bar, 640, 480 - bar));
}

QTEST_MAIN(tst_ReportWindows)
#include "tst_reportwindows.moc"
