#include "store/database.h"

#include "store/recordfile.h"
#include "store/textcodec.h"

#include <cstring>

namespace database {

namespace {
// A title seldom takes fewer bytes in the file than this: room for every title, reserved once.
constexpr qsizetype shortTitleBytes = 200;
} // namespace

LoadResult parseTitles(QByteArrayView bytes)
{
    LoadResult result;
    result.titles.reserve(std::size_t(bytes.size() / shortTitleBytes + 1));
    recordfile::ParseResult parsed = recordfile::parseRecords(
        bytes, TitleRecord::FieldCount, [&result](const QByteArrayView *fields) {
            result.titles.push_back(TitleRecord::fromEncoded(fields));
        });
    result.damaged = parsed.status == recordfile::ReadStatus::Damaged;
    result.damagedLines = std::move(parsed.damagedLines);
    return result;
}

qsizetype titleRoom(const TitleRecord &title)
{
    // Quotes and a comma a field, the line end.
    return title.textLength() + 3 * TitleRecord::FieldCount + 2;
}

namespace {

template <typename Encode> char *writeFields(char *out, const TitleRecord &title, Encode encode)
{
    title.forEachField([&](QStringView field) {
        *out++ = '"';
        out += encode(out, field);
        *out++ = '"';
        *out++ = ',';
    });
    out[-1] = '\r';
    *out++ = '\n';
    return out;
}

} // namespace

char *writeTitle(char *out, const TitleRecord &title)
{
    // Straight through the table first; a zero byte in the line (U+0000 or a surrogate, which
    // the separators never are) has the line written again with the careful encoder.
    const textcodec::FieldEncoder encoder;
    char *end = writeFields(out, title,
                            [&](char *dst, QStringView text) { return encoder.lookUp(dst, text); });
    if (Q_LIKELY(std::memchr(out, 0, std::size_t(end - out)) == nullptr))
        return end;
    return writeFields(out, title,
                       [&](char *dst, QStringView text) { return encoder.encode(dst, text); });
}

void appendTitle(QByteArray &out, const TitleRecord &title)
{
    const qsizetype start = out.size();
    out.resize(start + titleRoom(title));
    out.truncate(writeTitle(out.data() + start, title) - out.constData());
}

} // namespace database
