#include "store/textcodec.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace textcodec {

namespace {
constexpr const char *codecName = "windows-1250";
}

QString decode(const QByteArray &bytes)
{
    QStringDecoder decoder(codecName);
    return decoder.decode(bytes);
}

QByteArray encode(const QString &text)
{
    QStringEncoder encoder(codecName);
    QByteArray bytes = encoder.encode(text);
    if (!encoder.hasError())
        return bytes;

    // Rare path: the encoder drops what it cannot map, so go character by character.
    bytes.clear();
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype len = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        QStringEncoder one(codecName);
        const QByteArray b = one.encode(QStringView(text).mid(i, len));
        bytes += (one.hasError() || b.isEmpty()) ? QByteArray(1, '?') : b;
        i += len - 1;
    }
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
            lines.append(text.mid(start, i - start));
            if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

} // namespace textcodec
