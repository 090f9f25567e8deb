// libFuzzer target: any bytes as a Tellico collection's XML, read and prepared for a category as
// the import does (nothing is written).
#include "exchange/tellico.h"

#include <QDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const tellico::ReadResult read =
        tellico::readXml(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    tellico::prepare(read.collection, tellico::categoryOf(read.collection.type), QDir::tempPath(),
                     {});
    return 0;
}
