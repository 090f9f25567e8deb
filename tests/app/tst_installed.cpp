/*
 * Tests the program as installed rather than as built. initTestCase runs cmake --install once into
 * a temporary prefix that all tests then share. Each test starts the installed binary as a child
 * process with a temporary HOME and an environment stripped of the caller's display, XDG and
 * locale settings. One test starts the program twice to check that it writes only below HOME and
 * keeps the user's changes; another runs command-line options with no display. The last two
 * validate the desktop metadata and build a Debian package, and are skipped when their external
 * tools are not found.
 */
#include "support/fixture.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

// The installed program: laid out by `cmake --install` in a prefix, started with a home folder
// of its own, packaged by cpack.
class tst_Installed : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void writesOnlyIntoTheUsersHome();
    void commandLineNeedsNoDisplay_data();
    void commandLineNeedsNoDisplay();
    void desktopFilesValidate_data();
    void desktopFilesValidate();
    void debianPackageHoldsTheStandardTree();

private:
    // The binary below the prefix; it exists only after initTestCase has installed successfully.
    QString program() const { return m_prefix.path() + QStringLiteral("/bin/mediorka"); }
    QProcessEnvironment environment(const QString &home, bool display) const;
    // Starts the installed program, waits until it has opened its database folder, then asks
    // it to end as the session would.
    void startAndEnd(const QString &home);

    // Created once per test object, so every test uses the same installed tree.
    QTemporaryDir m_prefix;
};

namespace {

const QString buildDir = QStringLiteral(MEDIORKA_BUILD_DIR);

// Every file under the folder with its size and time of change.
QStringList snapshot(const QString &folder)
{
    QStringList files;
    // Hidden files are included and subfolders are followed.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo file(it.next());
        files << file.filePath() + u' ' + QString::number(file.size()) + u' '
                     + QString::number(file.lastModified().toMSecsSinceEpoch());
    }
    // Sorting makes two snapshots comparable whatever order the iterator walks the folders in.
    files.sort();
    return files;
}

QString run(const QString &command, const QStringList &arguments, int *exitCode = nullptr)
{
    QProcess process;
    process.start(command, arguments);
    // If the command cannot start, or does not end within two minutes, the marker text is returned
    // and exitCode is not written. Callers therefore set it to -1 first, so their check for 0
    // fails.
    if (!process.waitForFinished(120000))
        return QStringLiteral("<did not finish>");
    if (exitCode)
        *exitCode = process.exitCode();
    // Standard output comes first and standard error after it, so a failed step shows everything
    // it printed in the failure message.
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}

} // namespace

void tst_Installed::initTestCase()
{
    QVERIFY(m_prefix.isValid());
    int code = -1;
    // Installs from the build folder into the temporary prefix; a non-zero exit fails
    // initTestCase, which stops every test, and cmake's output becomes the message.
    const QString output = run(QStringLiteral(CMAKE_COMMAND),
                               {"--install", buildDir, "--prefix", m_prefix.path()}, &code);
    QVERIFY2(code == 0, qPrintable(output));
}

QProcessEnvironment tst_Installed::environment(const QString &home, bool display) const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With the XDG folder variables gone, Qt derives the config and data folders from HOME, which
    // is where writesOnlyIntoTheUsersHome looks. Removing LANG and LC_ALL keeps the printed texts
    // from following the caller's locale, and removing DISPLAY and WAYLAND_DISPLAY leaves no
    // display to connect to.
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "DISPLAY", "WAYLAND_DISPLAY",
                             "QT_QPA_PLATFORM", "MEDIORKA_DIST", "LANG", "LC_ALL"})
        env.remove(QLatin1String(name));
    env.insert(QStringLiteral("HOME"), home);
    // The offscreen platform lets the window open without any screen. When no display is asked
    // for, no platform is set, and commandLineNeedsNoDisplay relies on that.
    if (display)
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

void tst_Installed::startAndEnd(const QString &home)
{
    // The lock file appears once the program has taken its database folder, so it marks the end of
    // startup.
    const QString lock = home + QStringLiteral("/.local/share/mediorka/database/mediorka.lock");
    QProcess process;
    process.setProcessEnvironment(environment(home, true));
    process.start(program(), QStringList());
    QVERIFY(process.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(lock), 30000);
    ::kill(pid_t(process.processId()), SIGTERM);
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QVERIFY2(!QFileInfo::exists(lock), "the folder is let go at the end");
}

void tst_Installed::writesOnlyIntoTheUsersHome()
{
    QTemporaryDir home;
    // Recorded before the first start; at the end every file in the prefix must still have the
    // same size and change time.
    const QStringList installed = snapshot(m_prefix.path());
    startAndEnd(home.path());

    const QString ini = home.path() + QStringLiteral("/.config/mediorka/vtkmedia.ini");
    const QString data = home.path() + QStringLiteral("/.local/share/mediorka");
    const QByteArray settings = readFile(ini);
    // The settings file uses CRLF line ends, and CPath must point to the database folder inside
    // the new HOME's data folder.
    QVERIFY2(settings.contains("CPath=" + QFile::encodeName(data) + "/database\r\n"), settings);
    // On the first start the pick list is copied from the installed share folder.
    QCOMPARE(readFile(data + QStringLiteral("/data/genre.txt")),
             readFile(m_prefix.path() + QStringLiteral("/share/mediorka/data/genre.txt")));

    // The second start finds what the first left: the user's pick list and the last category.
    writeFile(data + QStringLiteral("/data/genre.txt"), "Vlastní\r\n");
    // The category is changed from magazine to films so the second start must read the file and
    // keep the value when it writes the file back.
    writeFile(ini, QByteArray(settings).replace("loadTitle=magazine", "loadTitle=films"));
    startAndEnd(home.path());
    QCOMPARE(readFile(data + QStringLiteral("/data/genre.txt")), QByteArray("Vlastní\r\n"));
    QVERIFY(readFile(ini).contains("loadTitle=films\r\n"));

    QCOMPARE(snapshot(m_prefix.path()), installed);
}

// Each row gives the arguments, the expected exit code and a text the combined output must
// contain: 0 for success, 1 for a failed action or no display, 2 for an option without its value.
void tst_Installed::commandLineNeedsNoDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");

    QTest::newRow("--version") << QStringList{"--version"} << 0 << "Mediorka 1.0.0\n";
    QTest::newRow("--help") << QStringList{"--help"} << 0 << "Použití: mediorka [volby] [složka]";
    // With no arguments the program wants a window; having no display, it must exit with 1 and
    // print the xvfb-run hint.
    QTest::newRow("no display") << QStringList() << 1 << "xvfb-run -a mediorka";
    QTest::newRow("--import, a file that is not there")
        << QStringList{"--import", "/nikde/seznam.csv"} << 1 << "/nikde/seznam.csv";
    QTest::newRow("--import without its file")
        << QStringList{"--import"} << 2 << "Za volbou --import chybí hodnota.";
    QTest::newRow("--import into a category that does not exist")
        << QStringList{"--import", "/nikde/a.tc", "--category", "nic"} << 1
        << "Kategorie „nic“ neexistuje";
}

void tst_Installed::commandLineNeedsNoDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, output);

    QTemporaryDir home;
    QProcess process;
    // No platform is set and the display variables are removed, so any option that tried to open a
    // window would fail here.
    process.setProcessEnvironment(environment(home.path(), false));
    process.start(program(), arguments);
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), exitCode);
    const QString printed =
        QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
    // Only containment is checked, so the output may say more than the row's text.
    QVERIFY2(printed.contains(output), qPrintable(printed));
}

void tst_Installed::desktopFilesValidate_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("file");

    QTest::newRow("desktop entry") << "desktop-file-validate" << QStringList()
                                   << "share/applications/example.mediorka.Mediorka.desktop";
    QTest::newRow("AppStream") << "appstreamcli" << QStringList{"validate", "--no-net"}
                               << "share/metainfo/example.mediorka.Mediorka.metainfo.xml";
}

void tst_Installed::desktopFilesValidate()
{
    QFETCH(QString, tool);
    QFETCH(QStringList, arguments);
    QFETCH(QString, file);

    // A tool missing from PATH skips the row instead of failing it.
    const QString path = QStandardPaths::findExecutable(tool);
    if (path.isEmpty())
        QSKIP(qPrintable(tool + QStringLiteral(" is not installed")));
    QVERIFY(QFileInfo::exists(m_prefix.filePath(file)));
    int code = -1;
    const QString output = run(path, arguments << m_prefix.filePath(file), &code);
    QVERIFY2(code == 0, qPrintable(output));
    // Besides exit code 0, the output must not contain "error" in any letter case.
    QVERIFY2(!output.contains(QLatin1String("error"), Qt::CaseInsensitive), qPrintable(output));
    // The PNG icons are checked in every row, in four sizes under the hicolor theme.
    for (const char *size : {"16x16", "32x32", "48x48", "256x256"}) {
        QVERIFY(QFileInfo::exists(m_prefix.filePath(QStringLiteral("share/icons/hicolor/")
                                                    + QLatin1String(size)
                                                    + QStringLiteral("/apps/mediorka.png"))));
    }
}

void tst_Installed::debianPackageHoldsTheStandardTree()
{
    const QString dpkgDeb = QStandardPaths::findExecutable(QStringLiteral("dpkg-deb"));
    // Both tools are required; if either is missing the test is skipped.
    if (dpkgDeb.isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("dpkg-shlibdeps")).isEmpty())
        QSKIP("dpkg-deb or dpkg-shlibdeps is not installed");
    QTemporaryDir packages;
    int code = -1;
    // cpack reads the build folder's CPackConfig.cmake and writes into an empty temporary folder,
    // so exactly one .deb is expected there.
    QString output = run(QStringLiteral(CPACK_COMMAND),
                         {"-G", "DEB", "--config", buildDir + QStringLiteral("/CPackConfig.cmake"),
                          "-B", packages.path()},
                         &code);
    QVERIFY2(code == 0, qPrintable(output));
    const QStringList debs = QDir(packages.path()).entryList({QStringLiteral("*.deb")});
    QCOMPARE(debs.size(), 1);
    const QString deb = packages.filePath(debs.first());

    // dpkg-deb -c lists the archive's paths with a leading ./, and each expected file must appear
    // below ./usr.
    const QString contents = run(dpkgDeb, {"-c", deb});
    for (const char *path :
         {"./usr/bin/mediorka", "./usr/share/mediorka/print/styles_tab.css",
          "./usr/share/mediorka/data/genre.txt", "./usr/share/mediorka/languages/english.abc",
          "./usr/share/mediorka/help/index.htm", "./usr/share/mediorka/help/en/index.htm",
          "./usr/share/mediorka/help/en/hlavni-okno.png",
          "./usr/share/applications/example.mediorka.Mediorka.desktop",
          "./usr/share/metainfo/example.mediorka.Mediorka.metainfo.xml",
          "./usr/share/icons/hicolor/scalable/apps/mediorka.svg"})
        QVERIFY2(contents.contains(QLatin1String(path)), path);
    // -f prints only the Depends field, which must name the Qt widgets library package and the
    // platform plugins package.
    const QString depends = run(dpkgDeb, {"-f", deb, "Depends"});
    QVERIFY2(depends.contains(QLatin1String("libqt6widgets6")), qPrintable(depends));
    QVERIFY2(depends.contains(QLatin1String("qt6-qpa-plugins")), qPrintable(depends));
}

// QTEST_GUILESS_MAIN creates a QCoreApplication: the test itself needs no display, only the
// program it starts does.
QTEST_GUILESS_MAIN(tst_Installed)
#include "tst_installed.moc"
