/*
 * Checks the text helpers behind an about box: memory sizes in kB with a chosen thousands
 * separator, screen sizes, a system name and version built from kernel facts, figures parsed from
 * a /proc/meminfo style text, and the message listing the help files that were not found. Each
 * data-driven test passes its rows through one helper and compares the result exactly. Every
 * non-empty result expected here begins with a space, and unknown or absent input gives an empty
 * string.
 */
#include "about/helpfiles.h"
#include "about/systemfacts.h"
#include "store/apppaths.h"

#include <QDir>
#include <QtTest>

class tst_SystemFacts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void memoryText_data();
    void memoryText();
    void screenText_data();
    void screenText();
    void systemName_data();
    void systemName();
    void memInfo_data();
    void memInfo();
    void missingHelpText();
};

// Bytes are divided by 1024, the fraction is dropped, and the result is grouped in threes from the
// right with the given separator: 536870912 / 1024 = 524288, printed as " 524,288 kB".
void tst_SystemFacts::memoryText_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("text");

    QTest::newRow("512 MB") << qint64(536870912) << ","
                            << " 524,288 kB";
    QTest::newRow("Czech no-break space") << qint64(536870912) << "\u00a0"
                                          << " 524\u00a0288 kB";
    QTest::newRow("dot") << qint64(17179869184) << "."
                         << " 16.777.216 kB";
    // 999 has no separator and 1000 has one, so grouping starts at the fourth digit.
    QTest::newRow("three digits") << qint64(999 * 1024) << ","
                                  << " 999 kB";
    QTest::newRow("four digits") << qint64(1000 * 1024) << ","
                                 << " 1,000 kB";
    // 2047 / 1024 is 1.999, and it is cut to 1, not rounded to 2.
    QTest::newRow("part of a kB is dropped") << qint64(2047) << ","
                                             << " 1 kB";
    QTest::newRow("zero") << qint64(0) << ","
                          << " 0 kB";
    // A value well above 32 bits: grouping goes on for every further three digits instead of
    // stopping after a fixed count.
    QTest::newRow("beyond the pattern") << qint64(1024) * 1234567890123 << ","
                                        << " 1,234,567,890,123 kB";
    // Minus one means the size is unknown and gives an empty text, while zero still prints " 0
    // kB".
    QTest::newRow("unknown") << qint64(-1) << ","
                             << "";
}

void tst_SystemFacts::memoryText()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, separator);
    QFETCH(QString, text);
    QCOMPARE(about::memoryText(bytes, separator), text);
}

// Width and height are printed as plain numbers with " x " between them and are never grouped; a 0
// by 0 screen counts as no screen and gives an empty text.
void tst_SystemFacts::screenText_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("text");

    QTest::newRow("1024 by 768") << 1024 << 768 << " 1024 x 768";
    QTest::newRow("no grouping") << 3840 << 2160 << " 3840 x 2160";
    QTest::newRow("no screen") << 0 << 0 << "";
}

void tst_SystemFacts::screenText()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QString, text);
    QCOMPARE(about::screenText(width, height), text);
}

// Rows with kernel type "winnt" and an old kernel version get a release name (5.1 gives " Windows
// XP"). For 10.0, and for the other kernel, the product name is used as given, with a space in
// front.
void tst_SystemFacts::systemName_data()
{
    QTest::addColumn<QString>("kernelType");
    QTest::addColumn<QString>("kernelVersion");
    QTest::addColumn<QString>("productName");
    QTest::addColumn<QString>("name");

    QTest::newRow("NT 3") << "winnt"
                          << "3.51.1057"
                          << "Windows"
                          << " Windows NT 3.1";
    QTest::newRow("NT 4") << "winnt"
                          << "4.0.1381"
                          << "Windows"
                          << " Windows NT 4.0";
    QTest::newRow("2000") << "winnt"
                          << "5.0.2195"
                          << "Windows"
                          << " Windows 2000";
    QTest::newRow("XP") << "winnt"
                        << "5.1.2600"
                        << "Windows"
                        << " Windows XP";
    QTest::newRow("2003") << "winnt"
                          << "5.2.3790"
                          << "Windows"
                          << " Windows 2003";
    QTest::newRow("Windows 10") << "winnt"
                                << "10.0.19045"
                                << "Windows 10 Version 22H2"
                                << " Windows 10 Version 22H2";
    QTest::newRow("Linux") << "linux"
                           << "6.1.0-18-amd64"
                           << "Debian GNU/Linux 12 (bookworm)"
                           << " Debian GNU/Linux 12 (bookworm)";
    QTest::newRow("nothing known") << ""
                                   << ""
                                   << ""
                                   << "";
}

// systemVersionText uses only the kernel version: it puts a space in front, or returns empty when
// the version is empty.
void tst_SystemFacts::systemName()
{
    QFETCH(QString, kernelType);
    QFETCH(QString, kernelVersion);
    QFETCH(QString, productName);
    QFETCH(QString, name);
    QCOMPARE(about::systemNameText(kernelType, kernelVersion, productName), name);
    QCOMPARE(about::systemVersionText(kernelVersion),
             kernelVersion.isEmpty() ? QString() : " " + kernelVersion);
}

// Free physical memory is taken from MemAvailable, not MemFree, and each kB figure is multiplied
// by 1024: MemAvailable 262144 kB gives 268435456 bytes. A figure that is missing or not a number
// stays -1.
void tst_SystemFacts::memInfo_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<qint64>("totalPhysical");
    QTest::addColumn<qint64>("freePhysical");
    QTest::addColumn<qint64>("totalVirtual");
    QTest::addColumn<qint64>("freeVirtual");

    QTest::newRow("full") << QByteArray("MemTotal:         524288 kB\n"
                                        "MemFree:           10000 kB\n"
                                        "MemAvailable:     262144 kB\n"
                                        "Buffers:            1000 kB\n"
                                        "SwapCached:            0 kB\n"
                                        "SwapTotal:       1048576 kB\n"
                                        "SwapFree:        1048000 kB\n")
                          << qint64(536870912) << qint64(268435456) << qint64(1073741824)
                          << qint64(1048000) * 1024;
    // Without swap the figures are 0, not unknown; an old kernel has no MemAvailable.
    QTest::newRow("no swap, no MemAvailable")
        << QByteArray("MemTotal: 2048 kB\nMemFree: 1024 kB\nSwapTotal: 0 kB\nSwapFree: 0 kB")
        << qint64(2097152) << qint64(-1) << qint64(0) << qint64(0);
    // "lots" is not a number, so MemTotal stays -1, and the MemTotalX line must not be read as
    // MemTotal.
    QTest::newRow("damaged value") << QByteArray("MemTotal: lots kB\nMemTotalX: 5 kB\n")
                                   << qint64(-1) << qint64(-1) << qint64(-1) << qint64(-1);
    QTest::newRow("empty") << QByteArray() << qint64(-1) << qint64(-1) << qint64(-1) << qint64(-1);
}

void tst_SystemFacts::memInfo()
{
    QFETCH(QByteArray, text);
    const about::MemoryFacts facts = about::parseMemInfo(text);
    QTEST(facts.totalPhysical, "totalPhysical");
    QTEST(facts.freePhysical, "freePhysical");
    QTEST(facts.totalVirtual, "totalVirtual");
    QTEST(facts.freeVirtual, "freeVirtual");
}

// The help paths are built from the AppPaths root as help/ plus four names in a fixed order. The
// message then puts a blank line after the heading, writes each path in brackets on its own line,
// separates lines with CRLF and adds no line end after the last one.
void tst_SystemFacts::missingHelpText()
{
    const AppPaths paths{"/opt/mediorka"};
    const QStringList files = about::helpFilePaths(paths);
    QCOMPARE(files,
             QStringList({"/opt/mediorka/help/MEDIORKA.chm", "/opt/mediorka/help/index.htm",
                          "/opt/mediorka/help/MEDIORKA.hlp", "/opt/mediorka/help/MEDIORKA.pdf"}));
    // The paths as the user reads them: with the system's separators.
    QCOMPARE(about::missingHelpText("Nápověda chybí!", files),
             QDir::toNativeSeparators("Nápověda chybí!\r\n\r\n"
                                      "[ /opt/mediorka/help/MEDIORKA.chm ]\r\n"
                                      "[ /opt/mediorka/help/index.htm ]\r\n"
                                      "[ /opt/mediorka/help/MEDIORKA.hlp ]\r\n"
                                      "[ /opt/mediorka/help/MEDIORKA.pdf ]"));
}

// QTEST_APPLESS_MAIN creates no QApplication, so none of these helpers may need one.
QTEST_APPLESS_MAIN(tst_SystemFacts)
#include "tst_systemfacts.moc"
