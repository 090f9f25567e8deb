/*
 * Turns a database file's text into TitleRecord objects, one per record of TitleRecord::FieldCount
 * fields, through recordfile's parser, and writes one title back as a record.
 */
#include "store/database.h"

#include "store/recordfile.h"

namespace database {

LoadResult parseTitles(QStringView text)
{
    LoadResult result;
    result.found = true;
    // A guess of one title per 256 characters; the +1 keeps the reservation above zero for short
    // text.
    result.titles.reserve(std::size_t(text.size() / 256 + 1));
    const auto status = recordfile::parseRecords(
        text, TitleRecord::FieldCount, [&result](const QStringView *fields) {
            result.titles.emplace_back(fields, TitleRecord::FieldCount);
        });
    // Titles parsed before the damage stay in the result.
    result.damaged = status == recordfile::ReadStatus::Damaged;
    return result;
}

LoadResult loadTitles(const QString &path)
{
    QString text;
    // A file that cannot be opened gives a default result, with found false and no titles.
    if (!recordfile::loadTextFile(path, &text))
        return {};
    return parseTitles(text);
}

void appendTitle(QString &out, const TitleRecord &title)
{
    std::array<QStringView, TitleRecord::FieldCount> fields;
    for (int i = 0; i < TitleRecord::FieldCount; ++i)
        fields[std::size_t(i)] = title.field(i);
    recordfile::appendRecord(out, fields.data(), TitleRecord::FieldCount);
}

} // namespace database
