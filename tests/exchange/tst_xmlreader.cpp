/*
 * Tests XmlReader by flattening each document's tokens into one line of text and comparing that
 * line with an expected result. The data-driven pairs feed documents through tokensOf: wellFormed
 * needs an exact match, while refused needs only that the error line contains the expected text.
 * The encoding and entity-limit tests check decoding and the bound on expansion, calling the
 * reader directly where tokensOf would hide a flag.
 */
#include "exchange/xmlreader.h"

#include <QStringEncoder>
#include <QtTest>

namespace {

// The tokens of a document in one line: "<a x=1>" a start element with its attributes in the
// order asked, "</a>" an end, the text between as it is; or "error at line N: message".
QString tokensOf(const QByteArray &document, const QStringList &attributes = {})
{
    XmlReader xml(document, 1000);
    QString out;
    // The loop leaves only through the EndDocument or Invalid returns; NoToken just asks for the
    // next token.
    for (;;) {
        switch (xml.readNext()) {
        case XmlReader::StartElement:
            out += u'<' + xml.name().toString();
            // Attributes print in the order of the list passed in, not the document's order, so <b
            // y='2' x = "3"/> with {"x", "y"} gives "<b x=3 y=2>".
            for (const QString &name : attributes) {
                // The lookup takes a Latin-1 view, so the name is converted to bytes that live
                // until the end of this statement.
                const QString value = xml.attribute(QLatin1StringView(name.toLatin1()));
                // A null result counts as an absent attribute, so a present but empty one would
                // still print as "x=".
                if (!value.isNull())
                    out += u' ' + name + u'=' + value;
            }
            out += u'>';
            break;
        case XmlReader::EndElement:
            // An empty element such as <b/> gives a start and an end token, so the expected
            // strings spell it "<b></b>".
            out += QStringLiteral("</") + xml.name().toString() + u'>';
            break;
        case XmlReader::Characters:
            // Consecutive text tokens are appended with nothing between them, so text and a CDATA
            // section read as one run.
            out += xml.text();
            break;
        case XmlReader::EndDocument:
            return out;
        case XmlReader::Invalid:
            return QStringLiteral("error at line %1: %2")
                .arg(xml.lineNumber())
                .arg(xml.errorString());
        case XmlReader::NoToken:
            break;
        }
    }
}

} // namespace

// QtTest runs each private slot as a test, and each *_data slot supplies the rows for the slot of
// the same name without the suffix.
class tst_XmlReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wellFormed_data();
    void wellFormed();
    void refused_data();
    void refused();
    void encodings();
    void entityLimit();
};

void tst_XmlReader::wellFormed_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("tokens");

    QTest::newRow("elements, an empty one, attributes in either quotes")
        << QByteArray("<?xml version=\"1.0\"?>\n<a x=\"1\"><b y='2' x = \"3\"/>t</a>\n")
        << "<a x=1><b x=3 y=2></b>t</a>";
    QTest::newRow("references in text and attributes")
        << QByteArray("<a x=\"&lt;&#65;&#x10D;&quot;\">&amp;&apos;&gt;&#x1F600;</a>")
        << "<a x=<Ač\">&'>\U0001F600</a>";
    QTest::newRow("entities of the DTD, one inside another")
        << QByteArray("<!DOCTYPE a [\n<!ELEMENT a ANY>\n<!-- a comment -->\n"
                      "<!ENTITY kun \"kůň\">\n<!ENTITY věta 'žluťoučký &kun;'>\n"
                      "<!ENTITY % p \"x\">\n<!ENTITY ext SYSTEM \"a.txt\">\n"
                      "<!ATTLIST a x CDATA \"[>]\">\n]>\n<a x=\"&kun;\">&věta;</a>")
        << "<a x=kůň>žluťoučký kůň</a>";
    QTest::newRow("comments, instructions and a CDATA section")
        << QByteArray("<!-- před --><a><?pi data?><!-- <b> --><![CDATA[<b>&amp;]]></a><!-- po -->")
        << "<a><b>&amp;</a>";
    QTest::newRow("line ends made one, blanks in attributes")
        << QByteArray("<a x=\"1\r\n2\t3\">x\r\ny\rz<![CDATA[\r\n]]></a>")
        << "<a x=1 2 3>x\ny\nz\n</a>";
    QTest::newRow("a namespace prefix, even with a dot")
        << QByteArray("<tc.x:a xmlns:tc.x=\"u\"><tc.x:b>v</tc.x:b></tc.x:a>") << "<a><b>v</b></a>";
    // x comes after 100,000 other attributes, so handling that rescans earlier attributes for each
    // new one would take on the order of 10^10 steps.
    QByteArray many = "<a";
    for (int i = 0; i < 100000; ++i)
        many += " n" + QByteArray::number(i) + "=\"v\"";
    QTest::newRow("a tag of 100,000 attributes, in linear time") << many + " x=\"1\"/>"
                                                                 << "<a x=1></a>";
    QTest::newRow("names of letters beyond ASCII")
        << QByteArray("<můj.údaj_2 x-y=\"1\">v</můj.údaj_2>") << "<můj.údaj_2>v</můj.údaj_2>";
}

// Well-formed documents give their elements and text, with every reference expanded and every
// line end a line feed, as XML defines them.
void tst_XmlReader::wellFormed()
{
    QFETCH(QByteArray, document);
    QFETCH(QString, tokens);
    // Every row asks for x and y only, so other attributes never appear in the expected strings.
    QCOMPARE(tokensOf(document, {"x", "y"}), tokens);
}

void tst_XmlReader::refused_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("said"); // the error, with its line

    QTest::newRow("an end tag of another element")
        << QByteArray("<a>\n<b>x</a>\n</b>")
        << "error at line 2: koncová značka </a> nepatří k otevřenému prvku <b>";
    QTest::newRow("an end in the middle")
        << QByteArray("<a>\n<b>x</b>\n")
        << "error at line 3: dokument končí uprostřed prvku nebo značky";
    QTest::newRow("a tag cut short")
        << QByteArray("<a><b x=\"1\"") << "error at line 1: dokument končí uprostřed";
    QTest::newRow("an unknown entity")
        << QByteArray("<a>\n&nbsp;</a>") << "error at line 2: neznámá entita &nbsp;";
    QTest::newRow("an entity referring to itself")
        << QByteArray("<!DOCTYPE a [<!ENTITY e \"x&e;\">]><a>&e;</a>")
        << "error at line 1: entita &e; odkazuje sama na sebe";
    QTest::newRow("a control character")
        << QByteArray("<a>x\x01y</a>") << "error at line 1: znak U+0001, který XML nedovoluje";
    QTest::newRow("a character reference XML does not allow")
        << QByteArray("<a>&#0;</a>") << "error at line 1: znak U+0000";
    QTest::newRow("'<' in an attribute")
        << QByteArray("<a x=\"<\"/>") << "error at line 1: chybně zapsaná značka";
    QTest::newRow("an attribute twice")
        << QByteArray("<a x=\"1\" x=\"2\"/>") << "error at line 1: chybně zapsaná značka";
    // The repeated n3 comes after 20 distinct attributes, far from its first use.
    QByteArray twice = "<a";
    for (int i = 0; i < 20; ++i)
        twice += " n" + QByteArray::number(i) + "=\"v\"";
    QTest::newRow("an attribute twice among many") << twice + " n3=\"w\"/>"
                                                   << "error at line 1: chybně zapsaná značka";
    QTest::newRow("attributes without a blank between")
        << QByteArray("<a x=\"1\"y=\"2\"/>") << "error at line 1: chybně zapsaná značka";
    QTest::newRow("text before the root")
        << QByteArray("text<a/>") << "error at line 1: text nebo další prvek mimo kořenový prvek";
    QTest::newRow("a second root")
        << QByteArray("<a/>\n<b/>") << "error at line 2: text nebo další prvek mimo kořenový";
    QTest::newRow("a declaration not at the start")
        << QByteArray("\n<?xml version=\"1.0\"?><a/>") << "error at line 2: chybně zapsaná";
    QTest::newRow("no element at all")
        << QByteArray("<!-- jen -->") << "error at line 1: dokument končí uprostřed";
}

// What is not well-formed stops the reading with the reason and the line, as the import's
// message shows them.
void tst_XmlReader::refused()
{
    QFETCH(QByteArray, document);
    QFETCH(QString, said);
    const QString tokens = tokensOf(document);
    // contains lets a row give only the start of a message, as "dokument končí uprostřed" does for
    // a longer one; on failure the actual line is printed.
    QVERIFY2(tokens.contains(said), qPrintable(tokens));
}

// UTF-8 unless a byte-order mark or the declaration says otherwise; bytes that do not decode
// are refused, not replaced.
void tst_XmlReader::encodings()
{
    const QString text = QStringLiteral("<a>Žluťoučký kůň</a>");
    // WriteBom puts a byte-order mark first, and that mark alone tells the reader the bytes are
    // UTF-16LE.
    QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    QCOMPARE(tokensOf(utf16(text)), text);
    // Latin-1 is the one single-byte encoding that Qt decodes on every system.
    const QString french = QStringLiteral("<a>Amélie à Montmartre</a>");
    QStringEncoder latin1(QStringEncoder::Latin1);
    QCOMPARE(tokensOf("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + latin1(french)), french);
    // A UTF-8 byte-order mark must be consumed and not appear in the text.
    QCOMPARE(tokensOf("\xEF\xBB\xBF" + text.toUtf8()), text);
    // Without a declaration, the single Latin-1 byte for é is not a valid UTF-8 sequence, so the
    // document is refused.
    QVERIFY(tokensOf(latin1(french)).contains("text, který není v kódování UTF-8"));
    // An encoding name that no codec knows is refused with that name in the message.
    QVERIFY(tokensOf("<?xml version=\"1.0\" encoding=\"x-none\"?><a/>")
                .contains("text, který není v kódování x-none"));
}

// Entities expand into a bounded text, also when each expansion is empty or small.
void tst_XmlReader::entityLimit()
{
    // Each &c; expands 8 d's and each d expands 8 e's, so one &c; means 1 + 8 + 64 = 73 expansions
    // that produce no text at all, and 20 of them mean 1460.
    const QByteArray dtd = "<!DOCTYPE a [<!ENTITY e \"\"><!ENTITY d \"&e;&e;&e;&e;&e;&e;&e;&e;\">"
                           "<!ENTITY c \"&d;&d;&d;&d;&d;&d;&d;&d;\">]>";
    QByteArray references;
    for (int i = 0; i < 20; ++i)
        references += "&c;";
    XmlReader xml(dtd + "<a>" + references + "</a>", 1000);
    // atEnd becomes true after the end of the document or an error, so this loop ends on either.
    while (!xml.atEnd())
        xml.readNext();
    QVERIFY(xml.hasError());
    // The flag separates this refusal from other errors, which hasError alone cannot do.
    QVERIFY(xml.tooMuchEntityText());

    // One &c;, with 73 expansions, must still be read without error.
    XmlReader fewer(dtd + "<a>&c;</a>", 1000);
    while (!fewer.atEnd())
        fewer.readNext();
    QVERIFY2(!fewer.hasError(), qPrintable(fewer.errorString()));
}

// Builds a main that runs the tests without a GUI application; the moc include is needed because
// the Q_OBJECT class lives in this .cpp file.
QTEST_GUILESS_MAIN(tst_XmlReader)
#include "tst_xmlreader.moc"
