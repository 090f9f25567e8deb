#include "store/apppaths.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>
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
    QTemporaryDir m_home;
};

namespace {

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
    makeFile(root + "/share/mediorka/data/genre.txt", "Drama\r\n");
    makeFile(root + "/share/mediorka/data/.keep", "");
    QDir().mkpath(root + "/share/mediorka/database");
    return root + "/bin/mediorka";
}

} // namespace

void tst_AppPaths::init()
{
    QVERIFY(m_home.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.path() + "/config"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.path() + "/data"));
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
    QVERIFY(paths.prepareUserFolders(&failed, &reason));
    QCOMPARE(QDir(m_home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void tst_AppPaths::installedWritesOnlyIntoTheUsersFolders()
{
    QTemporaryDir prefix;
    const AppPaths paths = AppPaths::locate(installedTree(prefix.path()));
    QVERIFY(!paths.portable());
    const QString config = m_home.path() + "/config/mediorka";
    const QString data = m_home.path() + "/data/mediorka";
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
    QVERIFY2(paths.prepareUserFolders(&failed, &reason), qPrintable(failed + reason));
    QCOMPARE(readFile(paths.dataFile("genre.txt")), QByteArray("Drama\r\n"));
    QVERIFY(!QFileInfo::exists(paths.dataFile(".keep")));
    QVERIFY(QFileInfo(paths.defaultDatabaseDir()).isDir());
    QVERIFY(QFileInfo(QFileInfo(paths.iniPath()).absolutePath()).isDir());

    // The user's own list stays the user's at the next start.
    writeFile(paths.dataFile("genre.txt"), "Drama\r\nKomedie\r\n");
    QVERIFY(paths.prepareUserFolders(&failed, &reason));
    QCOMPARE(readFile(paths.dataFile("genre.txt")), QByteArray("Drama\r\nKomedie\r\n"));

    // A folder that cannot be made is named.
    writeFile(m_home.path() + "/blocked", "");
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.path() + "/blocked"));
    const AppPaths blocked = AppPaths::locate(installedTree(prefix.path()));
    QVERIFY(!blocked.prepareUserFolders(&failed, &reason));
    QVERIFY2(failed.startsWith(m_home.path() + "/blocked/mediorka"), qPrintable(failed));
}

void tst_AppPaths::usersLanguageFileWins()
{
    QTemporaryDir prefix;
    const AppPaths paths = AppPaths::locate(installedTree(prefix.path()));
    const QString own = m_home.path() + "/config/mediorka/lang.abc";
    QCOMPARE(paths.langPath(), own); // neither: where the user would put one
    makeFile(prefix.path() + "/share/mediorka/lang.abc", "0001 x\r\n");
    QCOMPARE(paths.langPath(), prefix.path() + "/share/mediorka/lang.abc");
    makeFile(own, "0001 y\r\n");
    QCOMPARE(paths.langPath(), own);
}

QTEST_GUILESS_MAIN(tst_AppPaths)
#include "tst_apppaths.moc"
