/*
 * A pull reader for XML documents. The constructor turns the bytes into UTF-16, choosing the codec
 * by a byte order mark, else by the declaration's encoding, else UTF-8. readNext then moves one
 * cursor through that text and hands out start elements, end elements and character text, one per
 * call, passing over comments, processing instructions, the DTD and blanks outside the root. It
 * shares state across calls: the stack of open element names, the current tag's attributes and the
 * current text, which is a view into the document or a buffer that the next call reuses. General
 * entities that the internal DTD subset declares are expanded, with a cap on entity nesting and on
 * total expanded text. The first error is kept, and from then on every readNext returns Invalid.
 */
#include "exchange/xmlreader.h"

#include "lang/texts.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace {

// Entities that refer to entities: this many levels at most.
constexpr int deepestExpansion = 32;

// Name starts are ASCII letters, '_', ':' and every UTF-16 unit from U+00C0 up, surrogates
// included, so non-Latin names pass one unit at a time.
bool isNameStart(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '_' || u == ':' || u >= 0xC0;
}

// Beyond name starts, digits, '-', '.' and U+00B7 may follow; '-' and '.' being name characters is
// what tells "<?xml-stylesheet" apart from the declaration.
bool isNameChar(QChar c)
{
    const char16_t u = c.unicode();
    return isNameStart(c) || (u >= '0' && u <= '9') || u == '-' || u == '.' || u == 0xB7;
}

// Whether XML allows the character in a document (surrogates come in pairs from the decoder).
bool isAllowed(char16_t u)
{
    // From U+0020 up, all but U+FFFE and U+FFFF; below it only tab, LF and CR, so U+0001 is
    // refused.
    return u >= 0x20 ? u < 0xFFFE : (u == '\t' || u == '\n' || u == '\r');
}

// For code points from character references: U+10000 to U+10FFFF pass, and the surrogate range
// U+D800 to U+DFFF is refused, since a reference cannot name half a pair.
bool isAllowedCode(char32_t u)
{
    return u >= 0x10000 ? u <= 0x10FFFF : (u < 0xD800 || u > 0xDFFF) && isAllowed(char16_t(u));
}

// "tc:entry" gives "entry" and "entry" stays whole; with two colons, as in "a:b:c", only "c" is
// left.
QStringView localPart(QStringView qualified)
{
    const qsizetype colon = qualified.lastIndexOf(u':');
    return colon < 0 ? qualified : qualified.sliced(colon + 1);
}

// The encoding that the XML declaration at the start of a document names, if any.
QByteArray declaredEncoding(const QByteArray &document)
{
    // Only a declaration at the very first byte counts. With no "?>" the searched part is empty
    // and nothing matches. Reading the bytes as Latin-1 works because the declaration is ASCII in
    // any ASCII-based encoding; encoding="windows-1250" gives "windows-1250".
    if (!document.startsWith("<?xml"))
        return QByteArray();
    const qsizetype end = document.indexOf("?>");
    static const QRegularExpression encoding(
        QStringLiteral("\\sencoding\\s*=\\s*[\"']([A-Za-z0-9._-]+)[\"']"));
    const QRegularExpressionMatch match =
        encoding.match(QString::fromLatin1(document.left(end < 0 ? 0 : end)));
    return match.hasMatch() ? match.captured(1).toLatin1() : QByteArray();
}

} // namespace

// When decoding fails, fail has already set the token to Invalid, so readNext returns at once
// without touching the cursor.
XmlReader::XmlReader(const QByteArray &document, qint64 mostEntityText)
    : m_mostEntityText(mostEntityText)
{
    if (!decode(document))
        return;
    m_begin = m_document.constData();
    m_pos = m_begin;
    m_end = m_begin + m_document.size();
    // Lines are counted lazily from here. The carriage return scan stops at the first CR not
    // followed by LF: "a\r\nb" keeps the fast LF-only count, while "a\rb" makes lineNumber look at
    // each character.
    m_linesCountedTo = m_begin;
    // A carriage return alone ends a line too; most documents have none.
    for (qsizetype r = m_document.indexOf(u'\r'); r >= 0 && m_lineFeedsOnly;
         r = m_document.indexOf(u'\r', r + 1))
        m_lineFeedsOnly = r + 1 < m_document.size() && m_document.at(r + 1) == u'\n';
}

// A byte order mark wins over the declaration. An encoding name the codec does not know gives an
// invalid decoder, and bytes invalid in the chosen encoding set hasError; both end in the
// bad-encoding error naming the encoding.
bool XmlReader::decode(const QByteArray &document)
{
    QStringDecoder decoder;
    QString encodingName;
    if (const auto bom = QStringConverter::encodingForData(document)) {
        decoder = QStringDecoder(*bom, QStringDecoder::Flag::ConvertInitialBom);
        encodingName = QString::fromLatin1(QStringConverter::nameForEncoding(*bom));
    } else {
        const QByteArray declared = declaredEncoding(document);
        encodingName = declared.isEmpty() ? QStringLiteral("UTF-8") : QString::fromLatin1(declared);
        decoder = QStringDecoder(declared.isEmpty() ? "UTF-8" : declared.constData());
    }
    if (decoder.isValid()) {
        m_document = decoder(document);
        // ConvertInitialBom keeps the mark as U+FEFF. It is dropped so the document starts at '<',
        // which readMarkup needs for its check that the declaration stands at m_begin.
        if (m_document.startsWith(QChar::ByteOrderMark))
            m_document.remove(0, 1);
    }
    if (decoder.isValid() && !decoder.hasError())
        return true;
    // The text is emptied so nothing decoded only in part is read.
    m_document.clear();
    fail(texts::text(texts::XmlBadEncoding).arg(encodingName));
    return false;
}

// Compares the name as written, prefix included. The first match wins, and a missing attribute
// gives the same empty string as an empty value.
QString XmlReader::attribute(QLatin1StringView name) const
{
    for (const auto &[qualified, value] : m_attributes) {
        if (qualified == name)
            return value;
    }
    return QString();
}

// Adds to m_line only the newline characters between the last counted point and the cursor, so
// repeated calls cost only the newly read text. CR LF counts once, by its LF, and a lone CR counts
// itself. The number is that of the cursor, after the token just read.
qint64 XmlReader::lineNumber() const
{
    const QStringView read(m_linesCountedTo, m_pos);
    if (m_lineFeedsOnly) {
        m_line += read.count(u'\n');
    } else {
        for (const QChar *c = m_linesCountedTo; c < m_pos; ++c) {
            if (*c == u'\n' || (*c == u'\r' && (c + 1 == m_end || c[1] != u'\n')))
                ++m_line;
        }
    }
    m_linesCountedTo = m_pos;
    return m_line;
}

// Lets the reader's user stop the reading with its own message, under the same rule: the first
// message kept.
void XmlReader::raiseError(const QString &message)
{
    fail(message);
}

// Only the first message is kept; later failures just keep the token Invalid. It returns that
// token so callers can return its result directly.
XmlReader::TokenType XmlReader::fail(const QString &message)
{
    if (m_error.isEmpty())
        m_error = message;
    m_token = Invalid;
    return m_token;
}

// A cursor at the end means input ran out: skipPast moves the cursor to the end when it finds no
// terminator, so an unclosed comment reports an unexpected end.
XmlReader::TokenType XmlReader::failSyntax()
{
    return fail(m_pos >= m_end ? texts::text(texts::XmlUnexpectedEnd)
                               : texts::text(texts::XmlBadMarkup));
}

XmlReader::TokenType XmlReader::readNext()
{
    // Invalid and EndDocument are final; every later call returns them again.
    if (m_token == Invalid || m_token == EndDocument)
        return m_token;
    m_attributes.clear();
    m_attributeNames.clear();
    // After an empty element's start tag, its end is handed out without reading input; m_name
    // still holds the start tag's local name.
    if (m_emptyElement) {
        // <name/>: the start element was handed out, now its end.
        m_emptyElement = false;
        m_open.removeLast();
        return m_token = EndElement;
    }
    while (m_pos < m_end) {
        if (*m_pos == u'<') {
            const TokenType token = readMarkup();
            if (token != NoToken)
                return m_token = token;
            // NoToken means markup that was passed over, such as a comment, a processing
            // instruction or the DTD; the loop reads on.
            continue;
        }
        const TokenType token = readText();
        if (token != NoToken)
            return m_token = token;
    }
    // Input that ends with elements still open, or before any root element, is an error.
    if (!m_open.isEmpty() || !m_rootSeen)
        return fail(texts::text(texts::XmlUnexpectedEnd));
    return m_token = EndDocument;
}

// Markup at '<': an element's tag, or something passed over (NoToken).
XmlReader::TokenType XmlReader::readMarkup()
{
    // At the very end of input `next` is a null QChar, and readStartTag then fails for want of a
    // name.
    const QChar next = m_pos + 1 < m_end ? m_pos[1] : QChar();
    if (next == u'/')
        return readEndTag();
    if (next == u'?') {
        // "<?xml" followed by a blank is the declaration and is allowed only at the document's
        // start. Any other "<?" is a processing instruction, skipped whole.
        const bool declaration =
            at(QLatin1StringView("<?xml")) && (m_pos + 5 < m_end && !isNameChar(m_pos[5]));
        if (declaration && m_pos != m_begin)
            return failSyntax();
        m_pos += 2;
        return skipPast(QLatin1StringView("?>")) ? NoToken : failSyntax();
    }
    if (next != u'!')
        return readStartTag();
    if (at(QLatin1StringView("<!--"))) {
        m_pos += 4;
        return skipPast(QLatin1StringView("-->")) ? NoToken : failSyntax();
    }
    // CDATA is allowed only inside the root. Its text is handed out without expanding references.
    // CR LF and a lone CR become LF, and without CRs the text is a view into the document.
    if (at(QLatin1StringView("<![CDATA["))) {
        if (m_open.isEmpty())
            return fail(texts::text(texts::XmlOutsideRoot));
        m_pos += 9;
        const QChar *start = m_pos;
        if (!skipPast(QLatin1StringView("]]>")))
            return failSyntax();
        // m_pos - 3 leaves out the closing "]]>".
        const QStringView raw(start, m_pos - 3);
        if (!raw.contains(u'\r')) {
            m_text = raw;
        } else {
            m_textBuffer = raw.toString();
            m_textBuffer.replace(QLatin1StringView("\r\n"), QLatin1StringView("\n"));
            m_textBuffer.replace(u'\r', u'\n');
            m_text = m_textBuffer;
        }
        return Characters;
    }
    // A DOCTYPE after the root element has begun falls through to the syntax error.
    if (at(QLatin1StringView("<!DOCTYPE")) && !m_rootSeen) {
        readDtd();
        return hasError() ? Invalid : NoToken;
    }
    return failSyntax();
}

XmlReader::TokenType XmlReader::readStartTag()
{
    ++m_pos; // '<'
    QStringView qualified;
    // A second root element is refused.
    if (m_open.isEmpty() && m_rootSeen)
        return fail(texts::text(texts::XmlOutsideRoot));
    if (!readName(&qualified))
        return failSyntax();
    for (;;) {
        // Whether a blank preceded is noted before skipping, so each attribute must be set off by
        // a blank: <a b="1"c="2"> fails.
        const bool blank = atBlank();
        skipBlanks();
        if (m_pos >= m_end)
            return failSyntax();
        if (*m_pos == u'>') {
            ++m_pos;
            break;
        }
        if (*m_pos == u'/') {
            ++m_pos;
            if (!take(u'>'))
                return failSyntax();
            // The flag makes the next readNext hand out this element's end.
            m_emptyElement = true;
            break;
        }
        QStringView attribute;
        if (!blank || !readName(&attribute))
            return failSyntax();
        skipBlanks();
        if (!take(u'='))
            return failSyntax();
        skipBlanks();
        if (m_pos >= m_end || (*m_pos != u'"' && *m_pos != u'\''))
            return failSyntax();
        QString value;
        // A value that failed without a message, such as an unclosed quote or a '<' in it, gets
        // the generic syntax error; a message already set is kept.
        if (!readAttributeValue(*m_pos++, &value))
            return hasError() ? Invalid : failSyntax();
        if (isAttributeTwice(attribute))
            return failSyntax();
        m_attributes.append({attribute, value});
    }
    m_rootSeen = true;
    // Open names are views into m_document, compared whole, prefix included, against each end tag.
    // m_name is the local part, without any prefix.
    m_open.append(qualified);
    m_name = localPart(qualified);
    return StartElement;
}

// Whether the start tag has an attribute of that name already: looked through for the few an
// element usually has, in a set beyond them, so that a tag of many attributes takes linear time.
bool XmlReader::isAttributeTwice(QStringView name)
{
    constexpr qsizetype fewAttributes = 8;
    // The 8th attribute and later ones are checked through the set. It is built from the ones
    // before on first use and holds until the next readNext clears it, so a tag with n attributes
    // takes linear time.
    if (m_attributes.size() < fewAttributes) {
        for (const auto &other : std::as_const(m_attributes)) {
            if (other.first == name)
                return true;
        }
        return false;
    }
    if (m_attributeNames.isEmpty()) {
        for (const auto &other : std::as_const(m_attributes))
            m_attributeNames.insert(other.first);
    }
    if (m_attributeNames.contains(name))
        return true;
    m_attributeNames.insert(name);
    return false;
}

XmlReader::TokenType XmlReader::readEndTag()
{
    m_pos += 2; // "</"
    QStringView qualified;
    if (!readName(&qualified))
        return failSyntax();
    skipBlanks();
    if (!take(u'>'))
        return failSyntax();
    // The end tag must match the innermost open name exactly; the message gives both names, the
    // second one empty when no element is open.
    if (m_open.isEmpty() || m_open.last() != qualified)
        return fail(texts::text(texts::XmlTagMismatch)
                        .arg(qualified, m_open.isEmpty() ? QString() : m_open.last().toString()));
    m_open.removeLast();
    m_name = localPart(qualified);
    return EndElement;
}

// Text up to the next markup: a view into the document when it holds no reference and no
// carriage return, else the text made.
XmlReader::TokenType XmlReader::readText()
{
    // A first pass finds the next '<', refuses disallowed characters and notes whether any
    // reference or CR needs the slower second pass.
    const QChar *start = m_pos;
    bool plain = true;
    while (m_pos < m_end) {
        const char16_t u = m_pos->unicode();
        if (u == '<')
            break;
        if (u == '&' || u == '\r') {
            plain = false;
        } else if (!isAllowed(u)) {
            return fail(texts::text(texts::XmlBadCharacter)
                            .arg(QString::number(u, 16).toUpper().rightJustified(4, u'0')));
        }
        ++m_pos;
    }
    const QStringView raw(start, m_pos);
    // The blanks between the declaration, the DTD and the root give no token.
    if (m_open.isEmpty()) {
        // Between the declaration, the DTD and the root element only blanks may stand.
        if (!raw.trimmed().isEmpty())
            return fail(texts::text(texts::XmlOutsideRoot));
        return NoToken;
    }
    if (plain) {
        m_text = raw;
        return Characters;
    }
    m_textBuffer.clear();
    m_textBuffer.reserve(raw.size());
    const QChar *end = m_pos;
    // The second pass rewinds the cursor to the start and rebuilds the text. readReference moves
    // the cursor past each reference, and the pass ends with the cursor at the '<' again.
    for (m_pos = start; m_pos < end;) {
        if (*m_pos == u'&') {
            if (!readReference(&m_textBuffer))
                return hasError() ? Invalid : failSyntax();
        } else if (*m_pos == u'\r') {
            m_textBuffer += u'\n';
            ++m_pos;
            if (m_pos < end && *m_pos == u'\n')
                ++m_pos;
        } else {
            m_textBuffer += *m_pos++;
        }
    }
    m_text = m_textBuffer;
    return Characters;
}

// The name is a view into the document; without a name start the cursor does not move.
bool XmlReader::readName(QStringView *name)
{
    const QChar *start = m_pos;
    if (m_pos >= m_end || !isNameStart(*m_pos))
        return false;
    while (m_pos < m_end && isNameChar(*m_pos))
        ++m_pos;
    *name = QStringView(start, m_pos);
    return true;
}

// An attribute's value up to its closing quote, its references expanded and its line breaks
// and tabs made blanks, as XML normalises them.
bool XmlReader::readAttributeValue(QChar quote, QString *value)
{
    while (m_pos < m_end && *m_pos != quote) {
        const char16_t u = m_pos->unicode();
        // A '<' fails without a message, so the caller reports a syntax error.
        if (u == '<')
            return false;
        // Expanded text is added as it is, without normalising: a tab from &#9; stays a tab.
        if (u == '&') {
            QString expanded;
            if (!readReference(&expanded))
                return false;
            *value += expanded;
            continue;
        }
        if (!isAllowed(u)) {
            fail(texts::text(texts::XmlBadCharacter)
                     .arg(QString::number(u, 16).toUpper().rightJustified(4, u'0')));
            return false;
        }
        // For CR LF the CR is passed over and the LF becomes the blank, so "a\r\nb" gives "a b".
        if (u == '\r' && m_pos + 1 < m_end && m_pos[1] == u'\n')
            ++m_pos;
        *value += (u == '\t' || u == '\n' || u == '\r') ? QChar(u' ') : *m_pos;
        ++m_pos;
    }
    // Fails when input ends before the closing quote.
    return take(quote);
}

// A reference at '&': a character's (&#233; &#xE9;) or an entity's (&amp; or one the DTD
// declares), expanded into `into`.
bool XmlReader::readReference(QString *into)
{
    ++m_pos; // '&'
    // Only a lowercase 'x' means hex. The digits are taken as letters and numbers and then parsed,
    // so "&#12a;" and "&#x;" fail the parse.
    if (take(u'#')) {
        const bool hex = take(u'x');
        const QChar *start = m_pos;
        while (m_pos < m_end && m_pos->isLetterOrNumber())
            ++m_pos;
        bool ok = false;
        const uint code = QStringView(start, m_pos).toUInt(&ok, hex ? 16 : 10);
        if (!ok || !take(u';'))
            return false;
        // &#0; is refused with the message "0000", for instance.
        if (!isAllowedCode(char32_t(code))) {
            fail(texts::text(texts::XmlBadCharacter)
                     .arg(QString::number(code, 16).toUpper().rightJustified(4, u'0')));
            return false;
        }
        *into += QString::fromUcs4(reinterpret_cast<const char32_t *>(&code), 1);
        return true;
    }
    QStringView name;
    if (!readName(&name) || !take(u';'))
        return false;
    return expandEntity(name, into, 0);
}

// The five predefined entities come first, then those the DTD declared. `level` counts nested
// references; 32 of them end the reading as recursive, which also stops an entity that refers to
// itself.
bool XmlReader::expandEntity(QStringView name, QString *into, int level)
{
    static const QHash<QString, QChar> predefined{{QStringLiteral("amp"), u'&'},
                                                  {QStringLiteral("lt"), u'<'},
                                                  {QStringLiteral("gt"), u'>'},
                                                  {QStringLiteral("quot"), u'"'},
                                                  {QStringLiteral("apos"), u'\''}};
    const QString key = name.toString();
    if (const auto it = predefined.constFind(key); it != predefined.cend()) {
        *into += *it;
        return true;
    }
    const auto entity = m_entities.constFind(key);
    if (entity == m_entities.cend()) {
        fail(texts::text(texts::XmlUnknownEntity).arg(key));
        return false;
    }
    if (level >= deepestExpansion) {
        fail(texts::text(texts::XmlRecursiveEntity).arg(key));
        return false;
    }
    const QString value = *entity;
    // Each expansion counts its whole replacement text, and an empty one counts 1, so many
    // references to an empty entity still reach the limit. Nested ones count again: a = "&b;&b;"
    // with b = "xxxx" counts 6 + 4 + 4 = 14.
    if (!countEntityText(std::max<qsizetype>(value.size(), 1)))
        return false;
    // The replacement text is read as text: references in it expand in their turn.
    for (qsizetype i = 0; i < value.size();) {
        const QChar c = value.at(i);
        // A replacement text carrying markup is refused.
        if (c == u'<') {
            fail(texts::text(texts::XmlBadMarkup));
            return false;
        }
        if (c != u'&') {
            *into += c;
            ++i;
            continue;
        }
        const qsizetype end = value.indexOf(u';', i);
        if (end < 0) {
            fail(texts::text(texts::XmlBadMarkup));
            return false;
        }
        // A character reference in a replacement text gives its character as text, so &#60; gives
        // '<' without starting markup; a bad one fails as bad markup.
        const QStringView inner = QStringView(value).sliced(i + 1, end - i - 1);
        if (inner.startsWith(u'#')) {
            const bool hex = inner.startsWith(QLatin1StringView("#x"));
            bool ok = false;
            const uint code = inner.sliced(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
            if (!ok || !isAllowedCode(char32_t(code))) {
                fail(texts::text(texts::XmlBadMarkup));
                return false;
            }
            *into += QString::fromUcs4(reinterpret_cast<const char32_t *>(&code), 1);
        } else if (!expandEntity(inner, into, level + 1)) {
            return false;
        }
        i = end + 1;
    }
    return true;
}

bool XmlReader::countEntityText(qsizetype characters)
{
    // A running total over the whole document. The flag lets the reader's user tell this limit
    // apart from other markup errors, which share its message.
    m_entityText += characters;
    if (m_entityText <= m_mostEntityText)
        return true;
    m_tooMuchEntityText = true;
    fail(texts::text(texts::XmlBadMarkup));
    return false;
}

// <!DOCTYPE name [external id] [internal subset]>: the general entities the internal subset
// declares are kept; every other declaration is passed over.
void XmlReader::readDtd()
{
    m_pos += 9; // "<!DOCTYPE"
    // The doctype name and external id are passed over up to '[' or '>', with quoted literals
    // whole so that a '>' inside them does not end the declaration.
    while (m_pos < m_end && *m_pos != u'[' && *m_pos != u'>') {
        if (*m_pos == u'"' || *m_pos == u'\'') {
            const QChar quote = *m_pos++;
            while (m_pos < m_end && *m_pos != quote)
                ++m_pos;
        }
        ++m_pos;
    }
    if (take(u'[')) {
        for (;;) {
            skipBlanks();
            if (m_pos >= m_end) {
                failSyntax();
                return;
            }
            if (take(u']'))
                break;
            if (at(QLatin1StringView("<!ENTITY"))) {
                if (!readEntityDeclaration()) {
                    failSyntax();
                    return;
                }
            } else if (at(QLatin1StringView("<!--"))) {
                m_pos += 4;
                if (!skipPast(QLatin1StringView("-->")))
                    return void(failSyntax());
            } else if (at(QLatin1StringView("<?"))) {
                if (!skipPast(QLatin1StringView("?>")))
                    return void(failSyntax());
            } else if (at(QLatin1StringView("<!"))) {
                // An element, attribute list or notation declaration, its quoted parts whole.
                while (m_pos < m_end && *m_pos != u'>') {
                    if (*m_pos == u'"' || *m_pos == u'\'') {
                        const QChar quote = *m_pos++;
                        while (m_pos < m_end && *m_pos != quote)
                            ++m_pos;
                    }
                    ++m_pos;
                }
                if (!take(u'>'))
                    return void(failSyntax());
            } else if (take(u'%')) {
                // A parameter entity reference: its declarations are not read.
                QStringView name;
                if (!readName(&name) || !take(u';'))
                    return void(failSyntax());
            } else {
                return void(failSyntax());
            }
        }
        // Blanks may stand between ']' and the closing '>'.
        skipBlanks();
    }
    if (!take(u'>'))
        failSyntax();
}

// <!ENTITY name "value">; a parameter entity (<!ENTITY % name ...>) or an external one
// (SYSTEM, PUBLIC) is read and left aside. The first declaration of a name holds.
bool XmlReader::readEntityDeclaration()
{
    m_pos += 8; // "<!ENTITY"
    // A blank must follow "<!ENTITY".
    if (!atBlank())
        return false;
    skipBlanks();
    const bool parameter = take(u'%');
    skipBlanks();
    QStringView name;
    if (!readName(&name))
        return false;
    skipBlanks();
    // Internal only when a quote comes right after the name; SYSTEM "x" has a quoted literal but
    // is external.
    const bool internal = m_pos < m_end && (*m_pos == u'"' || *m_pos == u'\'');
    QString value;
    bool valueRead = false;
    while (m_pos < m_end && *m_pos != u'>') {
        if (*m_pos == u'"' || *m_pos == u'\'') {
            const QChar quote = *m_pos++;
            const QChar *start = m_pos;
            while (m_pos < m_end && *m_pos != quote)
                ++m_pos;
            if (m_pos >= m_end)
                return false;
            // The first quoted literal is the value, and any later one is passed over. The value
            // is kept raw, and its references expand at use in expandEntity.
            if (!valueRead)
                value = QStringView(start, m_pos).toString();
            valueRead = true;
        }
        ++m_pos;
    }
    if (!take(u'>'))
        return false;
    // A redeclared name keeps its first value; parameter and external entities are read through
    // but not kept.
    if (internal && !parameter && !m_entities.contains(name.toString()))
        m_entities.insert(name.toString(), value);
    return true;
}

bool XmlReader::skipPast(QLatin1StringView end)
{
    // When the terminator is missing, the cursor goes to the end, which failSyntax reports as an
    // unexpected end.
    const qsizetype found = QStringView(m_pos, m_end).indexOf(end);
    if (found < 0) {
        m_pos = m_end;
        return false;
    }
    m_pos += found + end.size();
    return true;
}

bool XmlReader::atBlank() const
{
    // The four characters XML counts as blanks.
    return m_pos < m_end
           && (*m_pos == u' ' || *m_pos == u'\t' || *m_pos == u'\n' || *m_pos == u'\r');
}

void XmlReader::skipBlanks()
{
    while (atBlank())
        ++m_pos;
}

bool XmlReader::at(QLatin1StringView text) const
{
    // Looks at the cursor without moving it.
    return QStringView(m_pos, m_end).startsWith(text);
}

bool XmlReader::take(QChar c)
{
    // Moves past the character only when it matches.
    if (m_pos >= m_end || *m_pos != c)
        return false;
    ++m_pos;
    return true;
}
