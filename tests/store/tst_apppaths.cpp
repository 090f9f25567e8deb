/*
 * Checks where AppPaths::locate puts the program's files, judged from the program's own path. A
 * program file alone in a folder is taken as portable, and everything lives beside it. A program
 * at <root>/bin with a <root>/share/mediorka tree is taken as installed: shipped files are read
 * from share, and settings, data and databases go into the user's folders. init() points those
 * user folders at an empty temporary place before each test, and userConfig() and userData()
 * rebuild the same locations to compare against. prepareUserFolders is checked to create the
 * folders, copy shipped data once without replacing the user's edits, and name the folder it could
 * not make.
 */
#include "store/apppaths.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// Where the program reads and writes its files in the portable and the installed layouts.
class tst_AppPaths : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void portableKeepsEverythingBesideTheProgram();
    void installedWritesOnlyIntoTheUsersFolders();
    void firstStartCopiesWithoutReplacing();
    void usersLanguageFileWins();

private:
    QString userConfig() const;
    QString userData() const;

    // One temporary home shared by every test of the object. Outside Windows the XDG folders point
    // into it, and the portable test checks that it stays empty.
    QTemporaryDir m_home;
};

namespace {

// Makes the parent folders first, so a path several levels deep is written in one call. A failing
// QVERIFY here returns only from this helper, not from the calling test.
void makeFile(const QString &path, const QByteArray &bytes)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    writeFile(path, bytes);
}

// <root>/bin/mediorka and <root>/share/mediorka/{print,data,database}.
QString installedTree(const QString &root)
{
    makeFile(root + "/bin/mediorka", "");
    makeFile(root + "/share/mediorka/print/styles_tab.css", "css");
    // The CRLF ending lets the copy made at first start be compared with the shipped file byte for
    // byte.
    makeFile(root + "/share/mediorka/data/genre.txt", "Drama\r\n");
    // A dot file among the shipped data; firstStartCopiesWithoutReplacing checks that it is not
    // copied into the user's data folder.
    makeFile(root + "/share/mediorka/data/.keep", "");
    QDir().mkpath(root + "/share/mediorka/database");
    // The program path is what locate() receives. Calling this again on the same root rewrites the
    // same files.
    return root + "/bin/mediorka";
}

} // namespace

// The user's folders of the installed layout: under the XDG folders that init() sets; on
// Windows, where Qt asks the system for the user's folders, under those of QStandardPaths' test
// mode, emptied before each test.
QString tst_AppPaths::userConfig() const
{
#if defined(Q_OS_WIN)
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Mediorka";
#else
    // XDG_CONFIG_HOME as set in init(), with the program's lower-case folder name under it.
    return m_home.path() + "/config/mediorka";
#endif
}

QString tst_AppPaths::userData() const
{
#if defined(Q_OS_WIN)
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Mediorka";
#else
    return m_home.path() + "/data/mediorka";
#endif
}

void tst_AppPaths::init()
{
    QVERIFY(m_home.isValid());
#if defined(Q_OS_WIN)
    // Test mode is switched on before userConfig() and userData() are asked, so the folders
    // removed below are the test ones and not the real user's.
    QStandardPaths::setTestModeEnabled(true);
    for (const QString &folder : {userConfig(), userData()}) {
        // A test may leave a plain file where the data folder belongs, so a file is removed as
        // well as a folder tree.
        QFile::remove(folder);
        QDir(folder).removeRecursively();
    }
#else
    // Set again before every test, because a test may point XDG_DATA_HOME at a blocked place and
    // the next test must start from the temporary home.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.path() + "/config"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.path() + "/data"));
#endif
}

void tst_AppPaths::portableKeepsEverythingBesideTheProgram()
{
    QTemporaryDir folder;
    makeFile(folder.path() + "/mediorka", "");
    const AppPaths paths = AppPaths::locate(folder.path() + "/mediorka");
    QVERIFY(paths.portable());
    const QString d = folder.path();
    QCOMPARE(paths.iniPath(), d + "/vtkmedia.ini");
    QCOMPARE(paths.langPath(), d + "/lang.abc");
    QCOMPARE(paths.dataFile("clients.mkd"), d + "/data/clients.mkd");
    QCOMPARE(paths.defaultDatabaseDir(), d + "/database");
    QCOMPARE(paths.previewPath(), d + "/print/preview.htm");
    QString failed, reason;
    // In the portable layout the call succeeds, yet the checks below show that it creates nothing
    // in the user's folders.
    QVERIFY(paths.prepareUserFolders(&failed, &reason));
    QCOMPARE(QDir(m_home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    QVERIFY(!QFileInfo::exists(userConfig()));
    QVERIFY(!QFileInfo::exists(userData()));
}

void tst_AppPaths::installedWritesOnlyIntoTheUsersFolders()
{
    QTemporaryDir prefix;
    const AppPaths paths = AppPaths::locate(installedTree(prefix.path()));
    QVERIFY(!paths.portable());
    const QString config = userConfig();
    const QString data = userData();
    // The path is built under share/mediorka even for a file that the tree does not contain.
    QCOMPARE(paths.shippedFile("help/index.htm"), prefix.path() + "/share/mediorka/help/index.htm");
    QCOMPARE(paths.printDir(), prefix.path() + "/share/mediorka/print");
    QCOMPARE(paths.iniPath(), config + "/vtkmedia.ini");
    QCOMPARE(paths.dataFile("genre.txt"), data + "/data/genre.txt");
    QCOMPARE(paths.defaultDatabaseDir(), data + "/database");
    QCOMPARE(paths.previewPath(), QString()); // shown from memory, nothing written
}

void tst_AppPaths::firstStartCopiesWithoutReplacing()
{
    QTemporaryDir prefix;
    const AppPaths paths = AppPaths::locate(installedTree(prefix.path()));
    QString failed, reason;
    // On failure the message joins the folder that failed with the reason.
    QVERIFY2(paths.prepareUserFolders(&failed, &reason), qPrintable(failed + reason));
    QCOMPARE(readFile(paths.dataFile("genre.txt")), QByteArray("Drama\r\n"));
    QVERIFY(!QFileInfo::exists(paths.dataFile(".keep")));
    QVERIFY(QFileInfo(paths.defaultDatabaseDir()).isDir());
    // The settings folder is made at first start, so the settings file can later be written there.
    QVERIFY(QFileInfo(QFileInfo(paths.iniPath()).absolutePath()).isDir());

    // The user's own list stays the user's at the next start.
    writeFile(paths.dataFile("genre.txt"), "Drama\r\nKomedie\r\n");
    // The second start succeeds and leaves the user's edited genre.txt as it is.
    QVERIFY(paths.prepareUserFolders(&failed, &reason));
    QCOMPARE(readFile(paths.dataFile("genre.txt")), QByteArray("Drama\r\nKomedie\r\n"));

    // A folder that cannot be made is named.
#if defined(Q_OS_WIN)
    QDir(userData()).removeRecursively();
    // A plain file at the data folder's path keeps the folder from being made.
    writeFile(userData(), "");
    const QString blockedFolder = userData();
#else
    writeFile(m_home.path() + "/blocked", "");
    // XDG_DATA_HOME now names a plain file, so the mediorka folder under it cannot be created.
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.path() + "/blocked"));
    const QString blockedFolder = m_home.path() + "/blocked/mediorka";
#endif
    // Located again after the data folder is blocked, so the paths come from the changed
    // environment.
    const AppPaths blocked = AppPaths::locate(installedTree(prefix.path()));
    QVERIFY(!blocked.prepareUserFolders(&failed, &reason));
    // Only the start is compared, so the message may name the folder with more after it.
    QVERIFY2(failed.startsWith(blockedFolder), qPrintable(failed));
}

void tst_AppPaths::usersLanguageFileWins()
{
    QTemporaryDir prefix;
    const AppPaths paths = AppPaths::locate(installedTree(prefix.path()));
    const QString own = userConfig() + "/lang.abc";
    QCOMPARE(paths.langPath(), own); // neither: where the user would put one
    makeFile(prefix.path() + "/share/mediorka/lang.abc", "0001 x\r\n");
    // With only a shipped language file present, the shipped one is used. The same object answers
    // differently as files appear, so the path is looked up on each call.
    QCOMPARE(paths.langPath(), prefix.path() + "/share/mediorka/lang.abc");
    makeFile(own, "0001 y\r\n");
    // Once the user has a file of their own, it wins over the shipped one.
    QCOMPARE(paths.langPath(), own);
}

QTEST_GUILESS_MAIN(tst_AppPaths)
#include "tst_apppaths.moc"
