// libFuzzer target: any bytes through the CSV import's reading (encoding, separator, records,
// header and column matching, titles), as a file chosen for import goes.
#include "exchange/csvcategory.h"
#include "exchange/csvfile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const csvfile::Decoded decoded =
        csvfile::decode(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (decoded.binaryLine != 0)
        return 0;
    const QChar separator = csvfile::detectSeparator(decoded.text);
    const csvfile::Table table = csvfile::parse(decoded.text, separator);
    table.raggedLines();
    const csvcategory::ColumnNames names;
    const bool header = csvcategory::looksLikeHeader(table, names);
    const QList<int> targets = csvcategory::matchColumns(table, header, names);
    csvcategory::buildTitles(table, header, targets);
    return 0;
}
