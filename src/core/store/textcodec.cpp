/*
 * Converts text between QString and a single-byte Windows-1250 code page, with UTF-8, UTF-16 and
 * line-splitting helpers beside it. A constant 256-entry table maps each byte to a character, and
 * a 65536-entry inverse built from it on first use answers which byte, if any, a character has.
 * Writing tables built from that inverse give a question mark for characters the page lacks, zero
 * for surrogates, and a chosen byte for the double quote.
 */
#include "store/textcodec.h"

#include <QStringDecoder>

#include <array>
#include <memory>

namespace textcodec {

namespace {

// Windows-1250 from 0x80 up; below, the code page is ASCII. The five bytes it leaves without a
// character (0x81, 0x83, 0x88, 0x90, 0x98) read as the C1 control of the same number, as the
// system converters read them, so that every byte value reads and writes back as itself.
constexpr char16_t upperHalf[128] = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179, // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7, // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7, // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9, // F8
};

// Below 0x80 each byte is its own character; from 0x80 up the byte indexes upperHalf.
constexpr std::array<char16_t, 256> toUnicode = [] {
    std::array<char16_t, 256> table{};
    for (int b = 0; b < 0x80; ++b)
        table[std::size_t(b)] = char16_t(b);
    for (int b = 0x80; b < 0x100; ++b)
        table[std::size_t(b)] = upperHalf[b - 0x80];
    return table;
}();

// The byte of every character the code page holds; 0 where it holds none (and for U+0000).
const std::array<unsigned char, 0x10000> &fromUnicode()
{
    // The 64 KiB table lives on the heap and is built once, on the first call. Byte 0 is skipped,
    // so that 0 keeps meaning no byte.
    static const std::unique_ptr<const std::array<unsigned char, 0x10000>> table = [] {
        auto bytes = std::make_unique<std::array<unsigned char, 0x10000>>();
        bytes->fill(0);
        for (int b = 1; b < 256; ++b)
            (*bytes)[toUnicode[std::size_t(b)]] = static_cast<unsigned char>(b);
        return std::unique_ptr<const std::array<unsigned char, 0x10000>>(std::move(bytes));
    }();
    return *table;
}

} // namespace

const char16_t *decodingTable()
{
    return toUnicode.data();
}

QString decode(QByteArrayView bytes)
{
    // The code page gives one character per byte, so the text is sized to the byte count before
    // decodeInto writes into it.
    QString text(bytes.size(), Qt::Uninitialized);
    decodeInto(text.data(), bytes);
    return text;
}

bool canEncode(char16_t c)
{
    // U+0000 maps to byte 0, which the table cannot tell from no byte, so it is accepted here.
    return c == 0 || fromUnicode()[c] != 0;
}

qsizetype findUnencodable(QStringView text, qsizetype from)
{
    const auto &bytes = fromUnicode();
    const char16_t *chars = text.utf16();
    for (qsizetype i = from; i < text.size(); ++i) {
        const char16_t c = chars[i];
        // Below 0x80 every character is ASCII and encodable. A lone surrogate such as U+D83D has
        // no byte, so its index is returned.
        if (c >= 0x80 && bytes[c] == 0)
            return i;
    }
    return -1;
}

void appendEncoded(QByteArray &out, QStringView text)
{
    const qsizetype start = out.size();
    // Room for one byte per UTF-16 unit first, then trimmed to the count encodeInto reports.
    out.resize(start + text.size());
    out.resize(start + encodeInto(out.data() + start, text));
}

const char *writingTable(Quote quote)
{
    using Table = std::array<char, 0x10000>;
    const auto make = [](char quoteByte) {
        auto table = std::make_unique<Table>();
        const auto &bytes = fromUnicode();
        for (std::size_t c = 0; c < table->size(); ++c)
            (*table)[c] = bytes[c] != 0 || c == 0 ? char(bytes[c]) : '?';
        // Surrogates get 0 rather than '?', so the encoder sees them as lacking a byte and can
        // write one question mark for a whole pair.
        std::fill(table->begin() + 0xD800, table->begin() + 0xE000, '\0');
        (*table)[u'"'] = quoteByte;
        return std::unique_ptr<const Table>(std::move(table));
    };
    // Each table is built once, on the first call that needs it.
    static const std::unique_ptr<const Table> kept = make('"');
    static const std::unique_ptr<const Table> apostrophe = make('\'');
    return (quote == Quote::Kept ? kept : apostrophe)->data();
}

qsizetype FieldEncoder::encodeWithSurrogates(char *dst, const char16_t *src, qsizetype n) const
{
    qsizetype written = 0;
    for (qsizetype i = 0; i < n;) {
        const char16_t c = src[i++];
        const char b = m_bytes[c];
        dst[written++] = b;
        // A zero byte for a nonzero character means the code page lacks it. Example: "a" then the
        // pair D83D DE00 writes "a?" and returns 2.
        if (b == 0 && c != 0) {
            // A pair is one character the code page lacks: one question mark.
            dst[written - 1] = '?';
            if (QChar::isHighSurrogate(c) && i < n && QChar::isLowSurrogate(src[i]))
                ++i;
        }
    }
    return written;
}

qsizetype encodeInto(char *dst, QStringView text)
{
    return FieldEncoder(Quote::Kept).encode(dst, text);
}

qsizetype encodeFieldInto(char *dst, QStringView text)
{
    return FieldEncoder().encode(dst, text);
}

QStringList unstorableCharacters(QStringView text)
{
    QStringList found;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        // Characters that encode and are not unstorable controls are skipped.
        if (canEncode(c.unicode()) && !isUnstorableControl(c))
            continue;
        qsizetype length = 1;
        // A surrogate pair is reported as one two-unit string, and the loop steps past its second
        // half.
        if (c.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate())
            length = 2;
        const QString character = text.mid(i, length).toString();
        // Each offending character is listed once, in order of first appearance.
        if (!found.contains(character))
            found.append(character);
        i += length - 1;
    }
    return found;
}

QString oneLine(QStringView text)
{
    QString line = text.toString();
    if (line.contains(u'\n') || line.contains(u'\r')) {
        // CRLF is replaced first, so that it becomes one space rather than two.
        line.replace(QLatin1String("\r\n"), QLatin1String(" "));
        line.replace(u'\r', u' ').replace(u'\n', u' ');
    }
    return line;
}

QByteArray encode(QStringView text)
{
    QByteArray bytes;
    appendEncoded(bytes, text);
    return bytes;
}

QByteArray encodeUtf8(QStringView text)
{
    return text.toUtf8();
}

bool decodeUtf8(QByteArrayView bytes, QString *text)
{
    // Stateless, so each call decodes on its own. On invalid input the text is still set, but
    // false is returned.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    *text = decoder.decode(bytes);
    return !decoder.hasError();
}

QString decodeUtf16(QByteArrayView bytesWithMark)
{
    QStringDecoder decoder(QStringDecoder::Utf16);
    return decoder.decode(bytesWithMark);
}

QStringList splitLines(const QString &text)
{
    QStringList lines;
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        // CR, LF and CRLF each end a line. Example: "a\r\n\nb" gives "a", "" and "b".
        if (c == u'\r' || c == u'\n') {
            lines.append(text.mid(start, i - start));
            if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
            start = i + 1;
        }
    }
    // A last line with no break still counts. Text that ends in a break adds no empty line after
    // it.
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

} // namespace textcodec
