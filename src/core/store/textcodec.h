#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstring>

// The one place where bytes become text and back. Every file the program reads or writes is
// 8-bit Windows-1250 text with CR LF line ends. The code page is a table of 256 characters, so
// both directions are a table lookup a character.
namespace textcodec {

inline constexpr char lineEnd[] = "\r\n";

QString decode(QByteArrayView bytes);

// The 256 characters of the code page, by byte.
const char16_t *decodingTable();

// Decodes into room for bytes.size() characters.
inline void decodeInto(QChar *out, QByteArrayView bytes, const char16_t *table = decodingTable())
{
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i)
        out[i] = QChar(table[in[i]]);
}

// A character that Windows-1250 cannot hold becomes '?'.
QByteArray encode(QStringView text);
void appendEncoded(QByteArray &out, QStringView text);
// Encodes into room for text.size() bytes and returns how many were written (a surrogate pair
// is one character and one byte).
qsizetype encodeInto(char *out, QStringView text);
// The same for a field of a record, where a double quote cannot stand: it becomes an apostrophe.
qsizetype encodeFieldInto(char *out, QStringView text);

// The byte written for each UTF-16 code unit: '?' for a character the code page cannot hold,
// 0 for U+0000 and for the surrogates, which the encoder looks at itself. The double quote is
// written as itself, or as an apostrophe where a field of a record cannot hold it.
enum class Quote { Kept, AsApostrophe };
const char *writingTable(Quote quote);

// encodeInto for many texts one after another, written out where it is used, so that a record
// of short fields does not pay a call a field.
class FieldEncoder
{
public:
    explicit FieldEncoder(Quote quote = Quote::AsApostrophe)
        : m_bytes(writingTable(quote))
    {
    }
    qsizetype encode(char *dst, QStringView text) const
    {
        const qsizetype n = lookUp(dst, text);
        if (n <= 0) // an empty text (said so, that memchr is never asked for a negative size)
            return 0;
        // A zero byte means U+0000 or a surrogate, met so seldom that the text is then written
        // again more carefully.
        return Q_LIKELY(std::memchr(dst, 0, std::size_t(n)) == nullptr)
                   ? n
                   : encodeWithSurrogates(dst, text.utf16(), n);
    }
    // A byte a UTF-16 code unit, straight from the table: 0 for U+0000 and the surrogates, which
    // encode() then writes again. For callers that look for the zero byte once over much text.
    qsizetype lookUp(char *dst, QStringView text) const
    {
        const char16_t *src = text.utf16();
        const qsizetype n = text.size();
        for (qsizetype i = 0; i < n; ++i)
            dst[i] = m_bytes[src[i]];
        return n;
    }

private:
    qsizetype encodeWithSurrogates(char *dst, const char16_t *src, qsizetype n) const;

    const char *m_bytes;
};

// A control character that a stored field cannot keep: a record holds tab and line ends as text,
// but any other character below a blank is no text (a NUL byte would end the record's reading).
inline bool isUnstorableControl(QChar c)
{
    return c.unicode() < 0x20 && c != u'\t' && c != u'\r' && c != u'\n';
}
// The characters of the text that a field cannot store, each once, in the order they first
// appear: those Windows-1250 cannot hold (a surrogate pair is one character) and the control
// characters above.
QStringList unstorableCharacters(QStringView text);
// A text of several lines on one line (a table cell): each line end a blank.
QString oneLine(QStringView text);

// Whether Windows-1250 holds the character.
bool canEncode(char16_t c);
// The position of the first character at or after `from` that Windows-1250 cannot hold, or -1.
qsizetype findUnencodable(QStringView text, qsizetype from = 0);

// Files exchanged with other programs (spreadsheets' CSV) are Unicode: UTF-8, or UTF-16 when
// they begin with its byte-order mark.
inline constexpr char utf8Bom[] = "\xEF\xBB\xBF";
QByteArray encodeUtf8(QStringView text);
// The text of UTF-8 bytes, a byte-order mark left out; false when they are not valid UTF-8
// (each invalid sequence is then U+FFFD in the text).
bool decodeUtf8(QByteArrayView bytes, QString *text);
// The text of UTF-16 bytes in the byte order that their mark (FF FE or FE FF) gives.
QString decodeUtf16(QByteArrayView bytesWithMark);

// Splits text into lines at CR LF, a lone CR or a lone LF; the line ends are not kept.
// A final line end adds no empty line.
QStringList splitLines(const QString &text);

} // namespace textcodec
