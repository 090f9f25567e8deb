/*
 * Checks language::getText, which finds one numbered line in a language file and reports problems
 * through a LookupError. The lookup rows share one file with repeated, empty, short-numbered and
 * non-ASCII entries. Each bad-line row holds one malformed line and expects an empty result plus
 * that line's number, and a file that was never written gives FileMissing.
 */
#include "lang/language.h"
#include "support/fixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class tst_Language : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lookup_data();
    void lookup();
    void badLines_data();
    void badLines();
    void missingFile();

private:
    // Every call writes to the same lang.abc, so each row replaces the previous row's file.
    QString write(const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("lang.abc"));
        writeFile(path, bytes);
        return path;
    }
    QTemporaryDir m_dir;
};

void tst_Language::lookup_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("expected");

    const QByteArray file = "0001 Mediorka 2007\r\n0075 Title\r\n\r\n0009 Films\r\n0009 Movies\r\n"
                            "0033 \r\n0012 x\r\n12 Hrac\r\n0002 &File  \r\n0050 Tit&ul: \x9A\r\n";
    QTest::newRow("plain") << file << 75 << "Title";
    QTest::newRow("last one wins") << file << 9 << "Movies";
    QTest::newRow("no text") << file << 33 << "??????";
    QTest::newRow("absent") << file << 120 << "";
    // "12 Hrac" also reads as number 12 and comes after "0012 x", so it wins; the text starts five
    // characters in, where it would after four digits and a blank, which leaves "ac".
    QTest::newRow("short number loses characters") << file << 12 << "ac";
    QTest::newRow("trailing blanks and ampersand") << file << 2 << "&File  ";
    QTest::newRow("Windows-1250") << file << 50 << QStringLiteral("Tit&ul: š");
    QTest::newRow("LF only") << QByteArray("0001 A\n0002 B\n") << 2 << "B";
    // Five digits fill those five characters, so the text starts at the blank and gives " x".
    QTest::newRow("five digits keep the blank") << QByteArray("32767 x\r\n") << 32767 << " x";
}

void tst_Language::lookup()
{
    QFETCH(QByteArray, file);
    QFETCH(int, number);
    QFETCH(QString, expected);
    language::LookupError error;
    QCOMPARE(language::getText(number, write(file), &error), expected);
    // Even the absent number 120 is no error; it only gives an empty string.
    QCOMPARE(error.kind, language::LookupError::None);
}

void tst_Language::badLines_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("line");
    QTest::newRow("word and blank") << QByteArray("0001 A\r\nhello world\r\n") << 2;
    QTest::newRow("no blank") << QByteArray("0001 A\r\n\r\n0002\r\n") << 3;
    // lookup_data accepts 32767, so 32768 is the first number refused.
    QTest::newRow("above 32767") << QByteArray("32768 x\r\n") << 1;
    QTest::newRow("leading blank") << QByteArray(" 0001 x\r\n") << 1;
}

void tst_Language::badLines()
{
    QFETCH(QByteArray, file);
    QFETCH(int, line);
    language::LookupError error;
    // Number 1 is present in some of these files, yet the result is empty, so one bad line fails
    // the whole lookup. Lines count from 1 and include blank ones, as the "no blank" row's 3
    // shows.
    QCOMPARE(language::getText(1, write(file), &error), QString());
    QCOMPARE(error.kind, language::LookupError::BadLine);
    QCOMPARE(error.lineNumber, line);
}

void tst_Language::missingFile()
{
    language::LookupError error;
    QCOMPARE(language::getText(1, m_dir.filePath(QStringLiteral("none.abc")), &error), QString());
    QCOMPARE(error.kind, language::LookupError::FileMissing);
}

QTEST_APPLESS_MAIN(tst_Language)
#include "tst_language.moc"
