/*
 * Checks commandline::parse row by row: each argument list must give the expected request kind,
 * printed text and folder. "<folder>" in a row becomes the path of a fresh temporary directory
 * before parsing. Relative folders must come back absolute, and a folder that is missing or is a
 * file must still give Run, with no folder and a message that the remembered one opens.
 */
#include "main/commandline.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using commandline::Request;

class tst_CommandLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parse_data();
    void parse();
    void relativeFolderBecomesAbsolute();
    void folderThatCannotBeOpened_data();
    void folderThatCannotBeOpened();
};

void tst_CommandLine::parse_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("output"); // a part of what is printed
    QTest::addColumn<bool>("withFolder");

    const QString folder = QStringLiteral("<folder>");
    QTest::newRow("nothing") << QStringList() << int(Request::Run) << QString() << false;
    QTest::newRow("a folder") << QStringList{folder} << int(Request::Run) << QString() << true;
    QTest::newRow("after --") << QStringList{"--", folder} << int(Request::Run) << QString()
                              << true;
    QTest::newRow("--help") << QStringList{"--help"} << int(Request::Help)
                            << "Použití: mediorka [volby] [složka]" << false;
    // "--bogus" comes first, yet "-h" still gives Help, and the help text it prints mentions
    // --version.
    QTest::newRow("-h wins over a bad option")
        << QStringList{"--bogus", "-h"} << int(Request::Help) << "--version" << false;
    QTest::newRow("--version") << QStringList{"--version"} << int(Request::Version)
                               << "Mediorka 1.0.0\n"
                               << false;
    // A folder given before "-v" is not reported: the version request carries no folder.
    QTest::newRow("-v") << QStringList{folder, "-v"} << int(Request::Version) << "Mediorka 1."
                        << false;
    QTest::newRow("unknown option")
        << QStringList{"--bogus"} << int(Request::Error)
        << "Neznámý argument: --bogus\nNápovědu vypíše mediorka --help" << false;
    // A second folder argument is treated as unknown, so only one folder is accepted.
    QTest::newRow("two folders") << QStringList{folder, folder} << int(Request::Error)
                                 << "Neznámý argument: " << false;
}

void tst_CommandLine::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, kind);
    QFETCH(QString, output);
    QFETCH(bool, withFolder);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    arguments.replaceInStrings(QStringLiteral("<folder>"), dir.path());
    const Request request = commandline::parse(arguments, QStringLiteral("mediorka"));
    QCOMPARE(int(request.kind), kind);
    // Checked with contains, so an empty expected output passes whatever is printed.
    QVERIFY2(request.output.contains(output), qPrintable(request.output));
    QCOMPARE(request.folder, withFolder ? dir.path() : QString());
}

void tst_CommandLine::relativeFolderBecomesAbsolute()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("sub/db")));
    const QString before = QDir::currentPath();
    // From dir/sub, "./db/" must resolve to dir/sub/db, without "./" or a trailing slash; the old
    // current directory is restored before the compare so a failing check cannot leave it changed.
    QDir::setCurrent(dir.path() + QStringLiteral("/sub"));
    const Request request = commandline::parse({QStringLiteral("./db/")}, QStringLiteral("x"));
    QDir::setCurrent(before);
    QCOMPARE(request.folder, dir.path() + QStringLiteral("/sub/db"));
}

void tst_CommandLine::folderThatCannotBeOpened_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("problem");

    QTest::newRow("missing") << "/no/such/folder"
                             << "Složka databáze /no/such/folder neexistuje.\r\n"
                                "Otevírá se zapamatovaná složka databáze.";
    QTest::newRow("a file") << "<file>"
                            << "<file> je soubor, ne složka databáze.\r\n"
                               "Otevírá se zapamatovaná složka databáze.";
}

void tst_CommandLine::folderThatCannotBeOpened()
{
    QFETCH(QString, given);
    QFETCH(QString, problem);

    QTemporaryDir dir;
    const QString file = dir.filePath("films.mkd");
    // An empty films.mkd makes the "a file" row name a path that exists but is no folder.
    QFile(file).open(QIODevice::WriteOnly);
    given.replace("<file>", file);
    // The path as the user reads it: with the system's separators.
    problem.replace("<file>", file).replace(given, QDir::toNativeSeparators(given));
    const Request request = commandline::parse({given}, QStringLiteral("mediorka"));
    QCOMPARE(int(request.kind), int(Request::Run));
    QCOMPARE(request.folder, QString()); // the remembered one
    QCOMPARE(request.folderProblem, problem);
}

// No widgets are needed, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(tst_CommandLine)
#include "tst_commandline.moc"
