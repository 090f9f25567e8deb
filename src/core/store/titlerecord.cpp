#include "store/titlerecord.h"

#include "store/textcodec.h"

TitleRecord TitleRecord::fromEncoded(const QByteArrayView *fields)
{
    TitleRecord record;
    qsizetype total = 0;
    for (int i = 0; i < FieldCount; ++i)
        total += fields[i].size();
    record.m_text = QString(total, Qt::Uninitialized);
    QChar *out = record.m_text.data();
    const char16_t *table = textcodec::decodingTable();
    std::uint32_t end = 0;
    for (int i = 0; i < FieldCount; ++i) {
        textcodec::decodeInto(out + end, fields[i], table);
        end += std::uint32_t(fields[i].size());
        record.m_end[i] = end;
    }
    return record;
}

TitleRecord TitleRecord::fromTexts(const QStringView *fields)
{
    TitleRecord record;
    qsizetype total = 0;
    for (int i = 0; i < FieldCount; ++i)
        total += fields[i].size();
    record.m_text.reserve(total);
    for (int i = 0; i < FieldCount; ++i) {
        record.m_text += fields[i];
        record.m_end[i] = std::uint32_t(record.m_text.size());
    }
    return record;
}

void TitleRecord::setField(int index, const QString &value)
{
    if (index < 0 || index >= FieldCount || field(index) == value)
        return;
    const std::uint32_t begin = index == 0 ? 0 : m_end[index - 1];
    const std::uint32_t oldLen = m_end[index] - begin;
    m_text.replace(begin, oldLen, value);
    const std::int64_t delta = std::int64_t(value.size()) - std::int64_t(oldLen);
    for (int i = index; i < FieldCount; ++i)
        m_end[i] = std::uint32_t(std::int64_t(m_end[i]) + delta);
}
