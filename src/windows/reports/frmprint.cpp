#include "reports/frmprint.h"

#include "lang/texts.h"
#include "reports/reportpages.h"
#include "store/recordfile.h"
#include "store/textcodec.h"
#include "ui/busycursor.h"
#include "ui/filechooser.h"
#include "ui/messages.h"
#include "ui/translateform.h"
#include "ui/twips.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QToolBar>

#include <algorithm>

namespace {

QString nextPrintFile;

// The share of the page's width that each <IMG> of the page asks for, in order: the percentage
// of a WIDTH="n%", or 0.
QList<qreal> pictureShares(const QString &html)
{
    static const QRegularExpression image(QStringLiteral("<IMG\\b[^>]*>"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression share(QStringLiteral("\\bWIDTH\\s*=\\s*\"?\\s*([0-9.]+)\\s*%"),
                                          QRegularExpression::CaseInsensitiveOption);
    QList<qreal> shares;
    for (QRegularExpressionMatchIterator it = image.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch width = share.match(it.next().captured());
        shares << (width.hasMatch() ? width.captured(1).toDouble() : 0.0);
    }
    return shares;
}

// Rows shown in one step of a long page: small enough to keep the window answering.
constexpr int rowsPerStep = 100;

enum class Picture { Close, Preview, Printer };

// The tool bar's pictures and the window's icon, drawn so that they look the same on every
// desktop.
QPixmap picture(Picture which, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 16.0, size / 16.0);
    const QColor ink(60, 60, 70);
    switch (which) {
    case Picture::Close:
        p.setPen(QPen(QColor(180, 30, 30), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
        break;
    case Picture::Preview:
        p.setPen(QPen(ink, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 1.5, 9, 12));
        p.setPen(QPen(QColor(150, 150, 160), 1));
        for (double y = 4.5; y < 11; y += 2)
            p.drawLine(QPointF(4, y), QPointF(10, y));
        p.setPen(QPen(QColor(30, 80, 150), 1.6));
        p.setBrush(QColor(200, 225, 255, 200));
        p.drawEllipse(QPointF(9.5, 9.5), 3.2, 3.2);
        p.setPen(QPen(QColor(30, 80, 150), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(11.8, 11.8), QPointF(14.5, 14.5));
        break;
    case Picture::Printer:
        p.setPen(QPen(ink, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 1.5, 7, 5));
        p.setBrush(QColor(150, 160, 175));
        p.drawRoundedRect(QRectF(1.5, 5.5, 13, 6), 1.5, 1.5);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 9.5, 7, 5));
        p.setPen(QPen(QColor(150, 150, 160), 1));
        p.drawLine(QPointF(6, 11.5), QPointF(10, 11.5));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 200, 60));
        p.drawEllipse(QPointF(12.5, 7.5), 0.9, 0.9);
        break;
    }
    p.end();
    return pixmap;
}

QIcon icon(Picture which)
{
    QIcon result;
    for (int size : {16, 24, 32})
        result.addPixmap(picture(which, size));
    return result;
}

QAction *button(QToolBar *bar, const char *key, Picture which, const char *tip, const char *tag)
{
    QAction *action = bar->addAction(icon(which), QString());
    action->setObjectName(QLatin1String(key));
    action->setToolTip(QString::fromUtf8(tip));
    action->setProperty(translation::tagProperty, QLatin1String(tag));
    return action;
}

} // namespace

namespace reports {

PageViewer::PageViewer(QWidget *parent)
    : QTextBrowser(parent)
{
    setOpenLinks(false);
    // The scroll bar is always there, so a long page is laid out once and not again when the
    // bar appears.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_step.setInterval(0);
    connect(&m_step, &QTimer::timeout, this, &PageViewer::showNextPiece);
}

void PageViewer::showPage(const QString &html, const QString &baseFolder)
{
    m_step.stop();
    m_base = QUrl::fromLocalFile(QDir(baseFolder).absolutePath() + u'/');
    document()->setBaseUrl(m_base);
    // A table of tens of thousands of rows takes the text engine many seconds to lay out in one
    // go; cut into pieces, the first rows show at once and the rest follow.
    reports::PagePieces pieces = reports::cutLongTables(html, rowsPerStep);
    m_pending = std::move(pieces.more);
    m_nextPiece = 0;
    m_columns.clear();
    for (qreal share : std::as_const(pieces.columnShares))
        m_columns << QTextLength(QTextLength::PercentageLength, share);
    m_styleSheet.clear();
    document()->setDefaultStyleSheet(QString());
    m_pictureShares = pictureShares(pieces.first);
    setHtml(pieces.first);
    fitPictures(viewport()->width() - 2 * document()->documentMargin());
    // The pieces that follow are read as parts of this page: with its stylesheet.
    document()->setDefaultStyleSheet(m_styleSheet);
    document()->setUndoRedoEnabled(false);
    shapeTables(0);
    if (m_pending.isEmpty())
        Q_EMIT pageComplete();
    else
        m_step.start();
}

void PageViewer::finishPage()
{
    while (!m_pending.isEmpty())
        showNextPiece();
}

void PageViewer::resizeEvent(QResizeEvent *event)
{
    QTextBrowser::resizeEvent(event);
    fitPictures(viewport()->width() - 2 * document()->documentMargin());
}

void PageViewer::fitPictures(qreal pageWidth)
{
    if (std::none_of(m_pictureShares.cbegin(), m_pictureShares.cend(),
                     [](qreal share) { return share > 0; }))
        return;
    int index = 0;
    QTextCursor cursor(document());
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextImageFormat format = fragment.charFormat().toImageFormat();
            if (!format.isValid())
                continue;
            const qreal share = index < m_pictureShares.size() ? m_pictureShares.at(index) : 0;
            ++index;
            // A picture that is not there keeps its place empty; stretched, the text engine's
            // stand-in for it would run across the page.
            if (share <= 0
                || document()->resource(QTextDocument::ImageResource, QUrl(format.name())).isNull())
                continue;
            // The height follows the picture's own proportions.
            format.setWidth(std::max<qreal>(1, pageWidth * share / 100));
            format.clearProperty(QTextFormat::ImageHeight);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
        }
    }
}

void PageViewer::printPage(QPagedPaintDevice *printer)
{
    finishPage();
    // The text engine prints a copy of the page on the paper's width less margins of 2 cm,
    // scaling what it measures in screen pixels to the printer's resolution.
    const qreal screenDpi = qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchX());
    const qreal paperWidth = printer->width() * screenDpi / printer->logicalDpiX();
    const qreal margin = int(2 / 2.54 * screenDpi);
    fitPictures(paperWidth - 2 * margin);
    document()->print(printer);
    fitPictures(viewport()->width() - 2 * document()->documentMargin());
}

void PageViewer::showNextPiece()
{
    if (m_nextPiece >= m_pending.size())
        return;
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    const int start = cursor.position();
    // One change for the whole piece: the layout follows once, not after every cell.
    cursor.beginEditBlock();
    cursor.insertHtml(m_pending.at(m_nextPiece++));
    cursor.endEditBlock();
    shapeTables(start);
    if (m_nextPiece >= m_pending.size()) {
        m_step.stop();
        m_pending.clear();
        m_nextPiece = 0;
        Q_EMIT pageComplete();
    }
}

void PageViewer::shapeTables(int from)
{
    // The stylesheet asks for tables as wide as the page, which the text engine does not read
    // from a stylesheet; the pieces of a long table share one set of column widths.
    for (QTextFrame *frame : document()->rootFrame()->childFrames()) {
        auto *table = qobject_cast<QTextTable *>(frame);
        if (!table || table->firstPosition() < from)
            continue;
        QTextTableFormat format = table->format();
        format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        if (!m_columns.isEmpty())
            format.setColumnWidthConstraints(m_columns);
        table->setFormat(format);
    }
}

QVariant PageViewer::loadResource(int type, const QUrl &name)
{
    const QUrl url = name.isRelative() ? m_base.resolved(name) : name;
    if (!url.isLocalFile())
        return QVariant();
    QFile file(url.toLocalFile());
    if (!file.open(QIODevice::ReadOnly))
        return QVariant();
    const QByteArray bytes = file.readAll();
    // Pages and the stylesheet are Windows-1250 text; everything else goes as it is.
    if (type == QTextDocument::StyleSheetResource) {
        const QString css = textcodec::decode(bytes);
        m_styleSheet = css;
        return css;
    }
    if (type == QTextDocument::HtmlResource)
        return textcodec::decode(bytes);
    return bytes;
}

} // namespace reports

frmPrint::frmPrint(const AppPaths &paths, QWidget *parent)
    : QDialog(parent)
    , m_paths(paths)
{
    BusyCursor busy;
    setObjectName(QStringLiteral("frmPrint"));
    setProperty(translation::tagProperty, QStringLiteral("0116"));
    setWindowTitle(QString::fromUtf8("Připravené data k vytisknutí..."));
    setWindowIcon(icon(Picture::Printer));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);

    tlbMain = new QToolBar(this);
    tlbMain->setObjectName(QStringLiteral("tlbMain"));
    tlbMain->setMovable(false);
    tlbMain->setFloatable(false);
    tlbMain->setIconSize(QSize(16, 16));
    button(tlbMain, "exit", Picture::Close, "Zavřít", "0117");
    tlbMain->addSeparator();
    button(tlbMain, "printpreview", Picture::Preview, "Náhled před tiskem", "0118");
    button(tlbMain, "print", Picture::Printer, "Tisk", "0119");
    connect(tlbMain, &QToolBar::actionTriggered, this, &frmPrint::onButton);

    wbPrint = new reports::PageViewer(this);
    wbPrint->setObjectName(QStringLiteral("wbPrint"));

    resize(twips::toPixels(9480) - 8, twips::toPixels(6690) - 32);
    applyLayout();

    if (QFileInfo::exists(paths.langPath()))
        translateForm(this, paths.langPath());
}

void frmPrint::navigate(const QString &path)
{
    BusyCursor busy;
    QString html;
    if (!recordfile::readTextFile(path, &html))
        html.clear();
    wbPrint->showPage(html, QFileInfo(path).absolutePath());
}

void frmPrint::showPage(const QString &html, const QString &folder)
{
    BusyCursor busy;
    wbPrint->showPage(html, folder);
}

void frmPrint::setReportName(const QString &name)
{
    m_reportName = name;
}

void frmPrint::setNextPrintFile(const QString &pdfPath)
{
    nextPrintFile = pdfPath;
}

void frmPrint::onButton(QAction *button)
{
    const QString key = button->objectName();
    if (key == QLatin1String("exit"))
        close();
    else if (key == QLatin1String("printpreview"))
        printPreview();
    else if (key == QLatin1String("print"))
        print();
}

void frmPrint::printPreview()
{
    {
        BusyCursor busy;
        wbPrint->finishPage();
    }
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, this);
    preview.setObjectName(QStringLiteral("printPreviewDialog"));
    preview.setWindowTitle(windowTitle());
    const QSize smallestPreview(800, 600); // pixels: room for a page beside the preview's tools
    preview.resize(size().expandedTo(smallestPreview));
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter *target) {
        BusyCursor busy;
        wbPrint->printPage(target);
    });
    preview.exec();
}

void frmPrint::print()
{
    QPrinter printer(QPrinter::HighResolution);
    if (!nextPrintFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(nextPrintFile);
        nextPrintFile.clear();
    } else if (QPrinterInfo::defaultPrinter().isNull()) {
        printToPdf();
        return;
    }
    {
        BusyCursor busy;
        wbPrint->printPage(&printer);
    }
    if (printer.printerState() == QPrinter::Error)
        ui::message(this, texts::text(texts::PrintFailed), ui::Icon::Warning);
}

void frmPrint::printToPdf()
{
    // No printer: the page goes to a PDF file, as the print preview's print offers, under the
    // report's name in the user's documents.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    const QString proposed = QDir(folder).filePath(
        reports::reportFileName(m_reportName, ui::applicationTitle(), QLatin1String(".pdf")));
    const QString file = FileChooser::saveFile(
        this, texts::text(texts::PrintToPdfTitle), proposed,
        {texts::text(texts::PdfFiles) + QLatin1String(" (*.pdf)")}, QStringLiteral("pdf"));
    if (file.isEmpty())
        return;

    // Printed beside, then written whole: a failed print never leaves half a file in place of
    // one that was there.
    QByteArray pdf;
    QString reason;
    bool printed = false;
    {
        BusyCursor busy;
        QTemporaryDir scratch;
        const QString printedFile = scratch.filePath(QStringLiteral("page.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printedFile);
        printer.setDocName(m_reportName);
        if (scratch.isValid()) {
            wbPrint->printPage(&printer);
            printed = printer.printerState() != QPrinter::Error
                      && recordfile::readWholeFile(printedFile, &pdf) && !pdf.isEmpty();
        }
    }
    if (!printed) {
        ui::message(this, texts::text(texts::PrintFailed), ui::Icon::Warning);
        return;
    }
    bool written = false;
    {
        BusyCursor busy;
        written = recordfile::saveFile(file, pdf, &reason);
    }
    if (!written)
        ui::message(this, texts::fileNotWritten(file, reason), ui::Icon::Warning);
}

void frmPrint::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    applyLayout();
}

void frmPrint::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    applyLayout();
}

void frmPrint::applyLayout()
{
    tlbMain->setGeometry(0, 0, width(), twips::toPixels(reports::previewToolBarHeight));
    QRect viewer;
    if (reports::previewViewerRect(twips::fromPixels(width()), twips::fromPixels(height()),
                                   isMinimized(), &viewer))
        wbPrint->setGeometry(twips::toPixels(viewer));
}
