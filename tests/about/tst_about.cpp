/*
 * Tests the About box and the help commands of the main window. They cover the search of the help
 * folder, the messages shown when no guide exists or none opens, F1 from several widgets and
 * languages, the box's page buttons and keys, the values it shows, and its translation.
 * DesktopRecorder replaces the URL opener and the program starter for the length of a test, so
 * nothing is really opened or started and the tests read the recorded lists instead. Messages are
 * captured: init turns capture on, and cleanup fails any test that leaves a message untaken, so
 * each test that expects a message must take it.
 */
#include "about/desktop.h"
#include "about/frmabout.h"
#include "buildinfo.h"
#include "lang/texts.h"
#include "main/frmmain.h"
#include "support/widgets.h"
#include "ui/messages.h"
#include "ui/translateform.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The exact text of the message shown both when no system information tool is found and when one
// fails to start.
const char *const noSystemInformation = "Information on system are not in this sometime available.";

// Returns null after a warning, so the missing name shows in the log before callers use the
// result.
QLabel *label(QWidget &w, const QString &name)
{
    auto *found = w.findChild<QLabel *>(name);
    if (!found)
        qWarning("no label %s", qPrintable(name));
    return found;
}

// Labels of a control array are named name(index); for example, text(box, "lblSysValue", 4) reads
// the label lblSysValue(4).
QString text(QWidget &w, const char *name, int index)
{
    return label(w, QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index))->text();
}

QWidget *page(frmAbout &box, const char *name)
{
    return box.findChild<QWidget *>(QLatin1String(name));
}

// Checks the three page widgets in this fixed order. The comparisons with a one-element list
// require exactly one page to be visible.
QList<QWidget *> visiblePages(frmAbout &box)
{
    QList<QWidget *> shown;
    for (const char *name : {"picProgram", "picAuthor", "picSystem"}) {
        if (page(box, name)->isVisible())
            shown << page(box, name);
    }
    return shown;
}

// Records what would have been opened or started instead of asking the desktop.
struct DesktopRecorder
{
    QStringList opened;
    QStringList started;
    bool openSucceeds = true;
    bool startSucceeds = true;

    // Local file URLs are recorded as file paths and other URLs as their text, so tests can
    // compare them with folder paths and the homepage. Both hooks capture this, and the destructor
    // puts empty functions back.
    DesktopRecorder()
    {
        about::setUrlOpener([this](const QUrl &url) {
            opened << (url.isLocalFile() ? url.toLocalFile() : url.toString());
            return openSucceeds;
        });
        about::setProgramStarter([this](const QString &program) {
            started << program;
            return startSucceeds;
        });
    }
    ~DesktopRecorder()
    {
        about::setUrlOpener({});
        about::setProgramStarter({});
    }
};

// PATH for one test.
struct SearchPath
{
    // The member initialiser runs before the constructor body replaces PATH, so the destructor
    // restores the value from before the test.
    QByteArray saved = qgetenv("PATH");
    explicit SearchPath(const QString &folder) { qputenv("PATH", QFile::encodeName(folder)); }
    ~SearchPath() { qputenv("PATH", saved); }
};

// A failing QVERIFY returns only from this helper; the calling test records the failure and goes
// on.
void makeExecutable(const QString &path)
{
    writeFile(path, "#!/bin/sh\n");
    QFile file(path);
    QVERIFY(file.setPermissions(file.permissions() | QFile::ExeOwner));
}

} // namespace

class tst_About : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { ui::captureMessages(true); }
    // Any message left untaken fails the test here, after each test function and each data row.
    void cleanup() { QCOMPARE(ui::takeMessages().size(), 0); }

    void helpMissing_data();
    void helpMissing();
    void helpPresent_data();
    void helpPresent();
    void f1OpensTheGuide_data();
    void f1OpensTheGuide();
    void f1OpensTheGuideOfTheLanguage_data();
    void f1OpensTheGuideOfTheLanguage();
    void helpOpenerFindsNoProgram();
    void pageButtonsByClick();
    void pageKeys_data();
    void pageKeys();
    void opensOnProgramPageFromMenu();
    void programAndContactValues();
    void systemValues();
    void heldCategories();
    void logoOpensHomepage();
    void systemInformationTool();
    void stringNumbersAndTranslation();
};

// helpFolder says whether an empty help folder is created, language names a language file (empty
// for none), and firstLine is the expected first line of the only message.
void tst_About::helpMissing_data()
{
    QTest::addColumn<bool>("helpFolder");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("firstLine");

    QTest::newRow("no help folder")
        << false << ""
        << "Bohužel soubor s nápovědou je na jiném místě nebo nebyl nainstalován!";
    QTest::newRow("empty help folder")
        << true << ""
        << "Bohužel soubor s nápovědou je na jiném místě nebo nebyl nainstalován!";
    QTest::newRow("translated first line")
        << false << "english"
        << "Sorry, the help file is somewhere else or was not installed!";
}

void tst_About::helpMissing()
{
    QFETCH(bool, helpFolder);
    QFETCH(QString, language);
    QFETCH(QString, firstLine);

    // The help folder is removed first, so it holds only what the row creates.
    ProgramFolder folder;
    QDir(folder.path("help")).removeRecursively();
    if (helpFolder)
        QVERIFY(QDir().mkpath(folder.path("help")));
    if (!language.isEmpty())
        folder.useLanguage(language);
    DesktopRecorder desktop;
    auto window = startMainWindow(folder);
    trigger(*window, "mHcontent");

    const QList<ui::Said> said = ui::takeMessages();
    QCOMPARE(said.size(), 1);
    QCOMPARE(said.at(0).title, QString("Mediorka 2007"));
    QCOMPARE(said.at(0).icon, ui::Icon::None);
    const QString dir = folder.path("help");
    // The message is the first line, a blank line, then the four places searched, in this order,
    // each in brackets, with CRLF between them and native separators.
    QCOMPARE(said.at(0).text, firstLine + "\r\n\r\n"
                                  + QDir::toNativeSeparators("[ " + dir + "/MEDIORKA.chm ]\r\n"
                                                             + "[ " + dir + "/index.htm ]\r\n"
                                                             + "[ " + dir + "/MEDIORKA.hlp ]\r\n"
                                                             + "[ " + dir + "/MEDIORKA.pdf ]"));
    // With nothing found, the opener is never called.
    QVERIFY(desktop.opened.isEmpty());
}

void tst_About::helpPresent_data()
{
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<bool>("openSucceeds");
    QTest::addColumn<QStringList>("opened");

    // present lists the files written to the help folder; opened lists the files expected to reach
    // the opener, in call order: chm, index.htm, hlp, pdf, whatever order they were written in.
    QTest::newRow("only index.htm") << QStringList{"index.htm"} << true << QStringList{"index.htm"};
    QTest::newRow("chm and pdf, chm first") << QStringList{"MEDIORKA.pdf", "MEDIORKA.chm"} << true
                                            << QStringList{"MEDIORKA.chm", "MEDIORKA.pdf"};
    QTest::newRow("all four in order")
        << QStringList{"MEDIORKA.hlp", "index.htm", "MEDIORKA.pdf", "MEDIORKA.chm"} << true
        << QStringList{"MEDIORKA.chm", "index.htm", "MEDIORKA.hlp", "MEDIORKA.pdf"};
    // File names are case-insensitive on Windows: "mediorka.pdf" is the guide there.
#ifdef Q_OS_WIN
    const QStringList otherCase{"MEDIORKA.hlp", "MEDIORKA.pdf"};
#else
    const QStringList otherCase{"MEDIORKA.hlp"};
#endif
    // index.html and the lower-case mediorka.pdf are not searched names; only a case-insensitive
    // file system, as on Windows, makes the second one count.
    QTest::newRow("other files are not help")
        << QStringList{"index.html", "mediorka.pdf", "MEDIORKA.hlp"} << true << otherCase;
    // Nothing can open them: every file is still tried, and one message names them.
    QTest::newRow("no program for the type") << QStringList{"MEDIORKA.chm", "MEDIORKA.hlp"} << false
                                             << QStringList{"MEDIORKA.chm", "MEDIORKA.hlp"};
}

void tst_About::helpPresent()
{
    QFETCH(QStringList, present);
    QFETCH(bool, openSucceeds);
    QFETCH(QStringList, opened);

    ProgramFolder folder;
    QDir(folder.path("help")).removeRecursively();
    for (const QString &name : present)
        folder.write("help/" + name, "help");
    // A folder by a help file's name is not a help file.
    QVERIFY(QDir().mkpath(folder.path("help/MEDIORKA.pdf"))
            || present.contains("MEDIORKA.pdf", Qt::CaseInsensitive));
    // With openSucceeds false, every opener call fails, so all found files are tried before the
    // message.
    DesktopRecorder desktop;
    desktop.openSucceeds = openSucceeds;
    auto window = startMainWindow(folder);
    trigger(*window, "mHcontent");

    QStringList expected;
    for (const QString &name : opened)
        expected << folder.path("help/" + name);
    // A folder named help/MEDIORKA.pdf, made above when no file has that name, must not appear
    // among the opened paths.
    QCOMPARE(desktop.opened, expected);

    const QList<ui::Said> said = ui::takeMessages();
    // A successful open shows no message; a failed one shows exactly one, naming each tried file
    // in native form.
    QCOMPARE(said.size(), openSucceeds ? 0 : 1);
    if (!openSucceeds) {
        QVERIFY(said[0].text.startsWith(
            "Nápovědu se nepodařilo otevřít: žádný program ji neotevřel. Otevřete soubor ručně:"));
        for (const QString &path : expected)
            QVERIFY(said[0].text.contains(QDir::toNativeSeparators(path)));
    }
}

// xdg-open starts, but finds no program for the guide and ends with an error: the message
// comes then, naming the file.
void tst_About::helpOpenerFindsNoProgram()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // The script in bin writes its first argument to bin/asked and exits with code 3.
    ProgramFolder folder;
    folder.write("help/index.htm", "help");
    folder.write("bin/xdg-open", "#!/bin/sh\necho \"$1\" > \"${0%/*}/asked\"\nexit 3\n");
    QFile opener(folder.path("bin/xdg-open"));
    QVERIFY(opener.setPermissions(opener.permissions() | QFile::ExeOwner));
    // Only bin is on PATH during the test, so the opener found is the script.
    const SearchPath path(folder.path("bin"));
    auto window = startMainWindow(folder);
    trigger(*window, "mHcontent");

    QList<ui::Said> said;
    // The message arrives after the process ends, so messages are collected until at least one is
    // there or QTRY_VERIFY times out.
    QTRY_VERIFY(!(said += ui::takeMessages()).isEmpty());
    QCOMPARE(said.size(), 1);
    QVERIFY(said[0].text.contains(QDir::toNativeSeparators(folder.path("help/index.htm"))));
    // The script received the guide's path as its argument.
    QCOMPARE(folder.read("bin/asked").trimmed(), folder.path("help/index.htm").toUtf8());
#else
    QSKIP("xdg-open belongs to Unix desktops");
#endif
}

void tst_About::pageButtonsByClick()
{
    ProgramFolder folder;
    frmAbout box(folder.paths());
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // The box opens on the program page.
    QCOMPARE(visiblePages(box), QList<QWidget *>{page(box, "picProgram")});

    const struct
    {
        int button;
        const char *page;
    } clicks[] = {{2, "picSystem"}, {1, "picAuthor"}, {0, "picProgram"}, {2, "picSystem"}};
    for (const auto &click : clicks) {
        QLabel *image = label(box, QStringLiteral("imgButton(%1)").arg(click.button));
        // The pixmap must change while the mouse is down and return to the same image on release.
        const QImage normal = image->pixmap().toImage();
        QTest::mousePress(image, Qt::LeftButton);
        QVERIFY2(image->pixmap().toImage() != normal, "pressed look while the mouse is down");
        QTest::mouseRelease(image, Qt::LeftButton);
        QCOMPARE(image->pixmap().toImage(), normal);
        QCOMPARE(visiblePages(box), QList<QWidget *>{page(box, click.page)});
    }

    // Pressed on a button but let go outside it: no page change, the normal look comes back.
    QLabel *author = label(box, "imgButton(1)");
    const QImage normal = author->pixmap().toImage();
    QTest::mousePress(author, Qt::LeftButton);
    // The release at (-5,-5) lies outside the label, so the page stays the system page left by the
    // last click.
    QTest::mouseRelease(author, Qt::LeftButton, {}, QPoint(-5, -5));
    QCOMPARE(author->pixmap().toImage(), normal);
    QCOMPARE(visiblePages(box), QList<QWidget *>{page(box, "picSystem")});

    QTest::mouseClick(label(box, "imgButton(3)"), Qt::LeftButton);
    QVERIFY(!box.isVisible());
    // Closing with the button rejects the dialog.
    QCOMPARE(box.result(), int(QDialog::Rejected));
}

void tst_About::pageKeys_data()
{
    QTest::addColumn<int>("startPage");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("page"); // empty: the box closed

    QTest::newRow("S") << int(frmAbout::ProgramPage) << int(Qt::Key_S) << "picSystem";
    QTest::newRow("A") << int(frmAbout::SystemPage) << int(Qt::Key_A) << "picAuthor";
    QTest::newRow("P") << int(frmAbout::SystemPage) << int(Qt::Key_P) << "picProgram";
    // A key with no page of its own shows the program page.
    QTest::newRow("any other key") << int(frmAbout::AuthorPage) << int(Qt::Key_5) << "picProgram";
    QTest::newRow("Z closes") << int(frmAbout::SystemPage) << int(Qt::Key_Z) << "";
    // Letting go of Alt after Alt+S must not undo the choice.
    QTest::newRow("modifier alone") << int(frmAbout::SystemPage) << int(Qt::Key_Alt) << "picSystem";
}

void tst_About::pageKeys()
{
    QFETCH(int, startPage);
    QFETCH(int, key);
    QFETCH(QString, page);

    ProgramFolder folder;
    frmAbout box(folder.paths());
    box.show();
    QVERIFY(QTest::qWaitForWindowActive(&box));
    QWidget *bar = box.findChild<QWidget *>("picButtons");
    // The button strip has the focus when the box opens, so keys sent to it are what the user's
    // first keystrokes reach.
    QCOMPARE(QApplication::focusWidget(), bar);
    box.showPage(frmAbout::Page(startPage));

    QTest::keyClick(bar, Qt::Key(key));
    if (page.isEmpty()) {
        QVERIFY(!box.isVisible());
    } else {
        QVERIFY(box.isVisible());
        // ::page is the helper function; the unqualified name is the QString fetched above.
        QCOMPARE(visiblePages(box), QList<QWidget *>{::page(box, page.toLatin1())});
    }
}

void tst_About::opensOnProgramPageFromMenu()
{
    ProgramFolder folder;
    auto window = startMainWindow(folder);

    QStringList seen;
    bool closedByKey = false;
    // The handler runs while the box is modal, so it drives and inspects the box from inside its
    // exec.
    whenModal([&](QDialog *dialog) {
        auto *box = qobject_cast<frmAbout *>(dialog);
        QVERIFY(box);
        QTest::keyClick(child(box, "picButtons"), Qt::Key_S);
        seen << visiblePages(*box).at(0)->objectName();
        QTest::keyClick(child(box, "picButtons"), Qt::Key_Z);
        closedByKey = !box->isVisible();
    });
    trigger(*window, "mHabout");
    QVERIFY(closedByKey);
    whenModal([&](QDialog *dialog) {
        auto *box = qobject_cast<frmAbout *>(dialog);
        QVERIFY(box);
        seen << visiblePages(*box).at(0)->objectName();
    });
    // The second opening must show the program page, although the first was closed on the system
    // page.
    trigger(*window, "mHabout");
    QCOMPARE(seen, QStringList({"picSystem", "picProgram"}));
    // No modal window may be left open after either run.
    QVERIFY(!QApplication::activeModalWidget());
}

void tst_About::programAndContactValues()
{
    ProgramFolder folder;
    AppPaths paths = folder.paths();
    // A changed programName shows that row 2 reports the paths' name rather than a fixed one.
    paths.programName = QStringLiteral("mediorka-portable");
    frmAbout box(paths);

    // Each value label begins with a space; row 0 is major.minor.patch from the build info.
    QCOMPARE(text(box, "lblPrgValue", 0), QString(" %1.%2.%3")
                                              .arg(MEDIORKA_VERSION_MAJOR)
                                              .arg(MEDIORKA_VERSION_MINOR)
                                              .arg(MEDIORKA_VERSION_PATCH));
    QVERIFY(text(box, "lblPrgValue", 0).count('.') == 2);
    QCOMPARE(text(box, "lblPrgValue", 1), QString(" ") + MEDIORKA_COMPANY);
    QCOMPARE(text(box, "lblPrgValue", 2), QString(" mediorka-portable"));
    QCOMPARE(text(box, "lblPrgValue", 3),
             " " + QDir::toNativeSeparators(folder.paths().programDir));
    QCOMPARE(text(box, "lblPrgValue", 4), QString(" ") + QString::fromUtf8(MEDIORKA_DESCRIPTION));

    // The project's name and web address; no person, street or telephone is made up.
    QCOMPARE(text(box, "lblAutValue", 0), QString(" ") + MEDIORKA_COMPANY);
    QCOMPARE(text(box, "lblAutValue", 9), QString(" ") + MEDIORKA_HOMEPAGE);
    // Author rows 1 to 8 stay empty; a failure names the caption of that row.
    for (int i = 1; i <= 8; ++i)
        QVERIFY2(text(box, "lblAutValue", i).isEmpty(), qPrintable(text(box, "lblAutCap", i)));
}

void tst_About::systemValues()
{
    ProgramFolder folder;
    frmAbout box(folder.paths());

    // Screen size in physical pixels: the logical size times the device pixel ratio.
    const QSize screen = QGuiApplication::primaryScreen()->size()
                         * QGuiApplication::primaryScreen()->devicePixelRatio();
    QCOMPARE(text(box, "lblSysValue", 4),
             QString(" %1 x %2").arg(screen.width()).arg(screen.height()));
    QCOMPARE(text(box, "lblSysValue", 3), " " + QSysInfo::machineHostName());
    QVERIFY(text(box, "lblSysValue", 2).startsWith(' '));
#ifdef Q_OS_LINUX
    QVERIFY(!text(box, "lblSysValue", 0).trimmed().isEmpty());
    // On Linux, rows 5 to 8 are memory amounts, each of the form " n kB".
    for (int i = 5; i <= 8; ++i) {
        const QString value = text(box, "lblSysValue", i);
        QVERIFY2(value.startsWith(' ') && value.endsWith(" kB"), qPrintable(value));
    }
#endif
}

void tst_About::heldCategories()
{
    // The system page tells how much memory the categories opened in this run take.
    ProgramFolder folder;
    // 300 titles of 22 fields, with long names, make each category's memory large enough to
    // measure.
    QList<QStringList> titles;
    for (int i = 1; i <= 300; ++i) {
        QStringList title(22);
        title[0] = QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
        title[1] = QStringLiteral("Titul s dlouhým názvem číslo %1").arg(i);
        titles << title;
    }
    folder.writeTitles(QStringLiteral("films"), titles);
    folder.writeTitles(QStringLiteral("books"), titles);
    auto window = startShown(folder, QStringLiteral("films"));
    // Opens the box through the menu, reads row 9 and returns its number, or -1 when the box did
    // not open or the text lacks " kB". Group separators of the current locale are removed first,
    // so " 1,234 kB" under an English locale becomes " 1234 kB" and then 1234.
    const auto heldKiB = [&] {
        QString shown;
        const bool opened =
            duringModal(action(*window, QStringLiteral("mHabout")), [&](QDialog *box) {
                shown = text(*static_cast<frmAbout *>(box), "lblSysValue", 9);
            });
        shown.remove(QLocale().groupSeparator());
        return opened && shown.endsWith(QLatin1String(" kB")) ? shown.chopped(3).toInt() : -1;
    };
    const int oneCategory = heldKiB();
    QVERIFY2(oneCategory > 0, qPrintable(QString::number(oneCategory)));
    // Opening a second category must raise the figure.
    QVERIFY(window->openCategory(QStringLiteral("books")));
    QVERIFY(heldKiB() > oneCategory);
}

void tst_About::logoOpensHomepage()
{
    ProgramFolder folder;
    DesktopRecorder desktop;
    frmAbout box(folder.paths());
    box.show();
    // The logo opens the homepage and leaves the box open.
    QTest::mouseClick(label(box, "imgLogo"), Qt::LeftButton);
    QCOMPARE(desktop.opened, QStringList{MEDIORKA_HOMEPAGE});
    QVERIFY(box.isVisible());
}

void tst_About::systemInformationTool()
{
    ProgramFolder folder;
    QTemporaryDir bin;
    DesktopRecorder desktop;
    // PATH holds only an empty temporary folder, so at first no tool is found.
    SearchPath path(bin.path());
    frmAbout box(folder.paths());
    box.show();
    box.showPage(frmAbout::SystemPage);
    auto *button = box.findChild<QPushButton *>("cmdSysInfo");
    QCOMPARE(button->text(), QString("Více systémových informací"));

    // None installed.
    QTest::mouseClick(button, Qt::LeftButton);
    QList<ui::Said> said = ui::takeMessages();
    QCOMPARE(said.size(), 1);
    QCOMPARE(said.at(0).text, QString(noSystemInformation));
    QCOMPARE(said.at(0).title, QString("Mediorka 2007"));
    QCOMPARE(said.at(0).icon, ui::Icon::None);
    QVERIFY(desktop.started.isEmpty());

#ifdef Q_OS_WIN
    // Windows' own tool.
    const QStringList tools{bin.filePath("msinfo32.exe")};
#else
    // A general monitor and a hardware lister: the lister is preferred.
    const QStringList tools{bin.filePath("gnome-system-monitor"), bin.filePath("hardinfo")};
#endif
    // Each tool is made executable in turn before a click. First only the general monitor exists;
    // then the lister is added and is started in preference, so started lists the tools in
    // creation order.
    for (const QString &tool : tools) {
        makeExecutable(tool);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QCOMPARE(desktop.started, tools);
    QCOMPARE(ui::takeMessages().size(), 0);

    // Found but failing to start.
    desktop.startSucceeds = false;
    // A tool that is found but fails to start brings the same message as no tool at all.
    QTest::mouseClick(button, Qt::LeftButton);
    said = ui::takeMessages();
    QCOMPARE(said.size(), 1);
    QCOMPARE(said.at(0).text, QString(noSystemInformation));
}

void tst_About::stringNumbersAndTranslation()
{
    ProgramFolder folder;
    {
        frmAbout box(folder.paths());
        // The box uses string numbers 125 to 152, plus 154, 180 and the held-categories caption.
        QSet<int> expected{149, 150, 151, 152, 154, 180, texts::HeldCategoriesCaption};
        for (int n = 125; n <= 148; ++n)
            expected << n;
        QCOMPARE(translation::stringNumbers(&box), expected);
        QCOMPARE(box.windowTitle(), QString(" O programu..."));
    }

    // After switching to the English language file, captions, the button and the window title are
    // translated.
    folder.useLanguage("english");
    frmAbout box(folder.paths());
    QCOMPARE(box.windowTitle(), QString(" About..."));
    QCOMPARE(text(box, "lblSysCap", 5), QString("Total physical memory:"));
    QCOMPARE(text(box, "lblSysCap", 9), QString("Categories in memory:"));
    QCOMPARE(text(box, "lblButton", 1), QString("&Author"));
    QCOMPARE(box.findChild<QPushButton *>("cmdSysInfo")->text(),
             QString("More system information"));
    // Values are not translated.
    QCOMPARE(text(box, "lblAutValue", 0), QString(" ") + MEDIORKA_COMPANY);
}

void tst_About::f1OpensTheGuide_data()
{
    QTest::addColumn<QString>("focus"); // the widget that has the keyboard when F1 is pressed

    QTest::newRow("the list") << "lvTitle";
    QTest::newRow("a text box of the panel") << "txtTitle";
    QTest::newRow("the year spinner of the panel") << "txtYear";
}

void tst_About::f1OpensTheGuide()
{
    QFETCH(QString, focus);

    ProgramFolder folder;
    folder.write("help/index.htm", "help");
    folder.writeTitles("magazine", {titleFields("1", "Reflex")});
    DesktopRecorder desktop;
    auto window = startMainWindow(folder);
    window->show();
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    clickRow(*window, 0);
    // A row is selected first, with the window active, before focus moves to the widget under
    // test.
    QWidget *target = child(window.get(), focus);
    target->setFocus();
    QTest::keyClick(target, Qt::Key_F1);
    // Only index.htm is present, so it is the file opened.
    QCOMPARE(desktop.opened, QStringList{folder.path("help/index.htm")});
}

void tst_About::f1OpensTheGuideOfTheLanguage_data()
{
    QTest::addColumn<QString>("language"); // the language file in use; empty: none
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("opened");

    // The English guide lives in help/en. The row with only the English PDF shows that the
    // language folder wins over the main folder's files; with no English file, the main folder is
    // used.
    const QStringList both{"index.htm", "en/index.htm"};
    QTest::newRow("English: the English guide") << "english" << both << QStringList{"en/index.htm"};
    QTest::newRow("English, only its PDF: that one")
        << "english" << QStringList{"index.htm", "MEDIORKA.chm", "en/MEDIORKA.pdf"}
        << QStringList{"en/MEDIORKA.pdf"};
    QTest::newRow("English without its guide: the Czech one")
        << "english" << QStringList{"index.htm"} << QStringList{"index.htm"};
    // The Czech language file and no language file both use the main folder.
    QTest::newRow("Czech language file") << "cestina" << both << QStringList{"index.htm"};
    QTest::newRow("no language file") << "" << both << QStringList{"index.htm"};
}

// F1 opens the guide in the language of the language file (its locale, string 2030).
void tst_About::f1OpensTheGuideOfTheLanguage()
{
    QFETCH(QString, language);
    QFETCH(QStringList, present);
    QFETCH(QStringList, opened);

    ProgramFolder folder;
    QDir(folder.path("help")).removeRecursively();
    for (const QString &name : present)
        folder.write("help/" + name, "help");
    if (!language.isEmpty())
        folder.useLanguage(language);
    folder.writeTitles("magazine", {titleFields("1", "Reflex")});
    DesktopRecorder desktop;
    auto window = startMainWindow(folder);
    window->show();
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    clickRow(*window, 0);
    QTest::keyClick(child(window.get(), "lvTitle"), Qt::Key_F1);
    QStringList expected;
    for (const QString &name : opened)
        expected << folder.path("help/" + name);
    QCOMPARE(desktop.opened, expected);
}

QTEST_MAIN(tst_About)
#include "tst_about.moc"
