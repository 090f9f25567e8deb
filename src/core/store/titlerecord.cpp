/*
 * Each record is one block from malloc: a header, then the end offset of each field, then the
 * UTF-16 text of every field back to back. The offsets are 16-bit while the whole text fits in
 * 65,535 code units, else 32-bit. Records are built from Windows-1250 bytes or from UTF-16 views,
 * and changing a field builds a whole new block.
 */
#include "store/titlerecord.h"

#include "store/textcodec.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

namespace {

// Where each of the fields ends in the text of them all.
template <typename Field>
std::array<std::uint32_t, TitleRecord::FieldCount> endsOf(const Field *fields)
{
    std::array<std::uint32_t, TitleRecord::FieldCount> ends;
    std::uint32_t end = 0;
    for (int i = 0; i < TitleRecord::FieldCount; ++i) {
        // The offsets add up: field sizes 3, 0 and 5 give ends 3, 3 and 8, so a field runs from
        // the previous end to its own.
        end += std::uint32_t(fields[i].size());
        ends[std::size_t(i)] = end;
    }
    return ends;
}

} // namespace

TitleRecord::EmptyBlock TitleRecord::s_empty{{{-1}, 0, false}, {}};

void TitleRecord::Block::destroy()
{
    std::free(this);
}

TitleRecord::Block *TitleRecord::Block::create(const Ends &ends)
{
    const std::uint32_t length = ends[FieldCount - 1];
    // The 16-bit offsets can be used only while the total length fits in them.
    const bool wide = length > std::numeric_limits<std::uint16_t>::max();
    void *memory = std::malloc(bytes(length, wide));
    if (!memory)
        throw std::bad_alloc();
    Block *block = new (memory) Block{{1}, length, wide};
    // The table of ends follows straight after the header, and the text follows that table.
    void *endsAt = block + 1;
    for (int i = 0; i < FieldCount; ++i) {
        if (wide)
            static_cast<std::uint32_t *>(endsAt)[i] = ends[std::size_t(i)];
        else
            static_cast<std::uint16_t *>(endsAt)[i] = std::uint16_t(ends[std::size_t(i)]);
    }
    return block;
}

TitleRecord TitleRecord::fromEncoded(const QByteArrayView *fields)
{
    const Ends ends = endsOf(fields);
    Block *block = Block::create(ends);
    QChar *out = reinterpret_cast<QChar *>(block->text());
    const char16_t *table = textcodec::decodingTable();
    // Each field is decoded where the previous one ended, so the decoded fields sit in the block
    // without gaps.
    std::uint32_t begin = 0;
    for (int i = 0; i < FieldCount; ++i) {
        textcodec::decodeInto(out + begin, fields[i], table);
        begin = ends[std::size_t(i)];
    }
    return TitleRecord(block);
}

TitleRecord TitleRecord::fromTexts(const QStringView *fields)
{
    const Ends ends = endsOf(fields);
    Block *block = Block::create(ends);
    char16_t *out = block->text();
    for (int i = 0; i < FieldCount; ++i)
        out = std::copy(fields[i].utf16(), fields[i].utf16() + fields[i].size(), out);
    return TitleRecord(block);
}

void TitleRecord::setField(int index, const QString &value)
{
    if (index < 0 || index >= FieldCount || field(index) == value)
        return;
    // These views point into the current block and into value. fromTexts copies them all before
    // the assignment replaces the block.
    std::array<QStringView, FieldCount> fields;
    for (int i = 0; i < FieldCount; ++i)
        fields[std::size_t(i)] = field(i);
    fields[std::size_t(index)] = value;
    *this = fromTexts(fields.data());
}

bool TitleRecord::operator==(const TitleRecord &other) const
{
    // A shared block is equal to itself, with no need to compare.
    if (m_block == other.m_block)
        return true;
    if (m_block->length != other.m_block->length)
        return false;
    // Equal ends mean that the same text is split the same way, so a single memcmp of the text
    // settles the rest.
    for (int i = 0; i < FieldCount; ++i) {
        if (m_block->end(i) != other.m_block->end(i))
            return false;
    }
    return std::memcmp(m_block->text(), other.m_block->text(), m_block->length * sizeof(char16_t))
           == 0;
}
