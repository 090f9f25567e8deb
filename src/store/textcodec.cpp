/*
 * Converts between Windows-1250 bytes and UTF-16 text with two lookup tables built once from Qt's
 * own decoder: 256 entries from byte to character, and 65536 from character to byte. Encoding
 * looks up each code unit and writes '?' for anything the code page lacks. splitLines cuts decoded
 * text into lines.
 */
#include "store/textcodec.h"

#include <QStringDecoder>

#include <array>
#include <memory>

namespace textcodec {

namespace {

struct CodePage
{
    std::array<char16_t, 256> toUnicode;
    // Because 0 also means "no byte", every lookup treats the character 0 on its own.
    std::array<unsigned char, 0x10000> fromUnicode; // 0 where the code page has no byte
};

// The table comes from the system's own Windows-1250 converter, once.
const CodePage &codePage()
{
    // The lambda runs once, on first use, under the language's guarded static initialisation.
    static const std::unique_ptr<const CodePage> table = [] {
        auto page = std::make_unique<CodePage>();
        page->fromUnicode.fill(0);
        QByteArray all(256, Qt::Uninitialized);
        for (int b = 0; b < 256; ++b)
            all[b] = char(b);
        QStringDecoder decoder("windows-1250");
        const QString decoded = decoder.decode(all);
        for (int b = 0; b < 256; ++b) {
            // A byte past the decoder's output gets U+FFFD; such bytes, and bytes decoded to
            // U+FFFD, get no reverse entry.
            const char16_t c = b < decoded.size() ? decoded.at(b).unicode() : char16_t(0xFFFD);
            page->toUnicode[std::size_t(b)] = c;
            if (c != 0xFFFD)
                page->fromUnicode[c] = static_cast<unsigned char>(b);
        }
        return std::unique_ptr<const CodePage>(std::move(page));
    }();
    return *table;
}

} // namespace

const char16_t *decodingTable()
{
    return codePage().toUnicode.data();
}

QString decode(QByteArrayView bytes)
{
    // One character per byte, as the code page is single-byte.
    QString text(bytes.size(), Qt::Uninitialized);
    decodeInto(text.data(), bytes);
    return text;
}

bool canEncode(char16_t c)
{
    // The character 0 encodes to byte 0.
    return c == 0 || codePage().fromUnicode[c] != 0;
}

void appendEncoded(QByteArray &out, QStringView text)
{
    const qsizetype start = out.size();
    // One byte per code unit is the most encodeInto writes; the second resize trims to what was
    // written.
    out.resize(start + text.size());
    out.resize(start + encodeInto(out.data() + start, text));
}

qsizetype encodeInto(char *dst, QStringView text)
{
    const auto &fromUnicode = codePage().fromUnicode;
    const char16_t *src = text.utf16();
    const qsizetype n = text.size();
    qsizetype written = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = src[i];
        const unsigned char b = fromUnicode[c];
        if (b != 0 || c == 0) {
            dst[written++] = char(b);
            continue;
        }
        // Not in the code page; a surrogate pair is one character and one question mark.
        dst[written++] = '?';
        // A high and low surrogate pair (one character outside the BMP) gives a single '?', and a
        // lone surrogate gives its own '?'.
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(src[i + 1]))
            ++i;
    }
    return written;
}

QByteArray encode(QStringView text)
{
    QByteArray bytes;
    appendEncoded(bytes, text);
    return bytes;
}

QStringList splitLines(const QString &text)
{
    QStringList lines;
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            // "a\r\n\nb" gives "a", "", "b": the CR LF is one end and the lone LF another.
            lines.append(text.mid(start, i - start));
            if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
            start = i + 1;
        }
    }
    // Text after the last line end becomes the final line; a final line end adds nothing.
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

} // namespace textcodec
