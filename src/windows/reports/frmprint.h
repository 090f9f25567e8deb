#pragma once

#include "store/apppaths.h"

#include <QDialog>
#include <QStringList>
#include <QTextBrowser>
#include <QTextLength>
#include <QTimer>
#include <QUrl>

class QAction;
class QPrinter;
class QToolBar;

namespace reports {

// The viewer of the print preview: shows a report page, which is Windows-1250 text, and finds
// the stylesheet and the pictures it links next to the page.
class PageViewer : public QTextBrowser
{
    Q_OBJECT

public:
    explicit PageViewer(QWidget *parent = nullptr);

    // Shows the page; relative links are resolved in the folder baseFolder. A long page shows
    // its first rows at once and the rest a few hundred rows at a time while the window runs.
    void showPage(const QString &html, const QString &baseFolder);
    // Adds what is still waiting at once: printing needs the whole page.
    void finishPage();
    bool isPageComplete() const { return m_pending.isEmpty(); }
    // Prints the whole page; pictures given a share of the page's width (WIDTH="100%") take
    // that share of the paper's width, as they take it of the window's.
    void printPage(QPagedPaintDevice *printer);

    QVariant loadResource(int type, const QUrl &name) override;

Q_SIGNALS:
    void pageComplete();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showNextPiece();
    void shapeTables(int from);
    // Sets the width of every picture with a share of the page's width from the width given.
    void fitPictures(qreal pageWidth);

    QUrl m_base;
    QString m_styleSheet; // the page's stylesheet as it was read
    QStringList m_pending;
    int m_nextPiece = 0;
    QTimer m_step;
    // The column widths of a long table, the same in all its pieces so that they read as one.
    QList<QTextLength> m_columns;
    // For each picture of the page in order: its share of the page's width in percent, or 0
    // when it has a width of its own. The text engine reads no percentage for a picture.
    QList<qreal> m_pictureShares;
};

} // namespace reports

// The print preview window: a report page with three tool-bar commands, close, print preview
// and print. Each print command loads a fresh one and shows it modally.
class frmPrint : public QDialog
{
    Q_OBJECT

public:
    explicit frmPrint(const AppPaths &paths, QWidget *parent = nullptr);

    // Shows the page file; a file that cannot be read leaves the viewer empty.
    void navigate(const QString &path);
    // Shows a page that could not be written to its file, as if it stood in the folder.
    void showPage(const QString &html, const QString &folder);

    reports::PageViewer *viewer() const { return wbPrint; }
    // The report's name (its heading), proposed for the PDF file when there is no printer.
    void setReportName(const QString &name);

    // Test hook: the next "print" writes this PDF file instead of going to the default printer.
    static void setNextPrintFile(const QString &pdfPath);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void onButton(QAction *button);
    void printPreview();
    void print();
    void printToPdf();
    void applyLayout();

    AppPaths m_paths;
    QString m_reportName;
    QToolBar *tlbMain = nullptr;
    reports::PageViewer *wbPrint = nullptr;
};
