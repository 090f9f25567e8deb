// A request to end (SIGTERM, as a session ending sends it; on Windows WM_CLOSE to the main
// window, as `taskkill` sends it) while a modal window runs closes the program as the user's
// close does: the modal window is answered first and returns, then the pending edit is saved,
// the settings written and the folder's lock released.
#include "main/frmmain.h"
#include "store/textcodec.h"
#include "support/widgets.h"
#include "ui/filechooser.h"
#include "ui/messages.h"
#include "ui/termination.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QtTest>

#if defined(Q_OS_WIN)
#include <QAbstractEventDispatcher>
#include <windows.h>
#else
#include <csignal>
#include <unistd.h>
#endif

namespace {

// Asks the program to end as the system does.
void askToEnd()
{
#if defined(Q_OS_WIN)
    // The message as the window procedure hands it to the program's filters; the offscreen
    // windows of a test have no window handle of their own.
    MSG msg = {};
    msg.message = WM_CLOSE;
    qintptr result = 0;
    QAbstractEventDispatcher::instance()->filterNativeEvent("windows_generic_MSG", &msg, &result);
#else
    ::kill(::getpid(), SIGTERM);
#endif
}

} // namespace

class tst_Termination : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { closeWindowsOnTermination(); }
    void init() { ui::captureMessages(false); }

    void signalDuringAModalWindow_data();
    void signalDuringAModalWindow();
};

void tst_Termination::signalDuringAModalWindow_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("withChooserAnswer"); // a CSV file for the import dialog
    QTest::newRow("lend dialog") << "mTpujceni" << false;
    QTest::newRow("client register") << "mTclients" << false;
    QTest::newRow("add dialog") << "mTadd" << false;
    QTest::newRow("edit dialog") << "mTedit" << false;
    QTest::newRow("import dialog") << "mFimportCsv" << true;
    QTest::newRow("file chooser") << "mFimportTellico" << false;
    QTest::newRow("question (export separator)") << "mFexportCsv" << false;
    QTest::newRow("report window") << "mTTlist" << false;
    QTest::newRow("about box") << "mHabout" << false;
}

void tst_Termination::signalDuringAModalWindow()
{
    QFETCH(QString, action);
    QFETCH(bool, withChooserAnswer);
    ProgramFolder folder;
    folder.writeTitles(QStringLiteral("magazine"),
                       {titleFields("00001", "Pelíšky"), titleFields("00002", "Amélie")});
    const QString csv = folder.path(QStringLiteral("import.csv"));
    writeFile(csv, "Titul;Rok\r\nKolja;1996\r\n");
    if (withChooserAnswer)
        FileChooser::setNextAnswer(csv);

    auto w = startMainWindow(folder);
    w->show();
    QVERIFY(QFileInfo::exists(folder.path(QStringLiteral("database/mediorka.lock"))));
    clickRow(*w, 0);
    // An edit of the panel, not saved yet: the close saves it.
    typeText(child<QLineEdit>(*w, QStringLiteral("txtAlbum")), QStringLiteral("ukončeno"));
    QVERIFY(w->hasUnsavedChanges());
    const QPointer<frmMain> window = w.get();

    QString opened;
    bool closedByRequest = false;
    whenModal(
        [&](QDialog *dialog) {
            askToEnd();
            // Answered while its loop still runs; the main window waits for it to return.
            QTRY_VERIFY(!dialog->isVisible());
            closedByRequest = true;
            QVERIFY(window && window->isVisible());
        },
        &opened);
    trigger(*w, action);
    QVERIFY2(closedByRequest, qPrintable(opened));
    QTRY_VERIFY(!w->isVisible());

    QVERIFY(!w->hasUnsavedChanges());
    QVERIFY(folder.titlesFile(QStringLiteral("magazine"))
                .contains(textcodec::encode(QStringLiteral("\"Pelíšky\",\"ukončeno\""))));
    QCOMPARE(folder.setting(QStringLiteral("Application"), QStringLiteral("loadTitle")),
             QStringLiteral("magazine"));
    QVERIFY(!QFileInfo::exists(folder.path(QStringLiteral("database/mediorka.lock"))));
}

QTEST_MAIN(tst_Termination)
#include "tst_termination.moc"
