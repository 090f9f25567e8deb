#include "store/titlerecord.h"

#include "store/textcodec.h"

#include <limits>

TitleRecord TitleRecord::fromEncoded(const QByteArrayView *fields)
{
    TitleRecord record;
    qsizetype total = 0;
    for (int i = 0; i < FieldCount; ++i)
        total += fields[i].size();
    record.m_text = QString(total, Qt::Uninitialized);
    QChar *out = record.m_text.data();
    const char16_t *table = textcodec::decodingTable();
    Ends ends;
    std::uint32_t end = 0;
    for (int i = 0; i < FieldCount; ++i) {
        textcodec::decodeInto(out + end, fields[i], table);
        end += std::uint32_t(fields[i].size());
        ends[std::size_t(i)] = end;
    }
    record.setEnds(ends);
    return record;
}

TitleRecord TitleRecord::fromTexts(const QStringView *fields)
{
    TitleRecord record;
    qsizetype total = 0;
    for (int i = 0; i < FieldCount; ++i)
        total += fields[i].size();
    record.m_text.reserve(total);
    Ends ends;
    for (int i = 0; i < FieldCount; ++i) {
        record.m_text += fields[i];
        ends[std::size_t(i)] = std::uint32_t(record.m_text.size());
    }
    record.setEnds(ends);
    return record;
}

void TitleRecord::setField(int index, const QString &value)
{
    if (index < 0 || index >= FieldCount || field(index) == value)
        return;
    Ends ends;
    for (int i = 0; i < FieldCount; ++i)
        ends[std::size_t(i)] = end(i);
    if (m_wide)
        m_text.chop(wideTail);
    const std::uint32_t begin = index == 0 ? 0 : ends[std::size_t(index - 1)];
    const std::uint32_t oldLength = ends[std::size_t(index)] - begin;
    m_text.replace(begin, oldLength, value);
    const std::int64_t delta = std::int64_t(value.size()) - std::int64_t(oldLength);
    for (int i = index; i < FieldCount; ++i)
        ends[std::size_t(i)] = std::uint32_t(std::int64_t(ends[std::size_t(i)]) + delta);
    setEnds(ends);
}

void TitleRecord::setEnds(const Ends &ends)
{
    m_wide = m_text.size() > std::numeric_limits<std::uint16_t>::max();
    if (!m_wide) {
        for (int i = 0; i < FieldCount; ++i)
            m_end[std::size_t(i)] = std::uint16_t(ends[std::size_t(i)]);
        return;
    }
    m_end.fill(0);
    m_text.reserve(m_text.size() + wideTail);
    for (const std::uint32_t end : ends)
        m_text.append(QChar(char16_t(end & 0xFFFF))).append(QChar(char16_t(end >> 16)));
}
