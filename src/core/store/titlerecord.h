#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <array>
#include <atomic>
#include <cstdint>
#include <utility>

// One title: 22 text fields in a fixed order. A title is one pointer to a single shared block
// that holds the end offsets of its fields and, after them, the fields one after another, so a
// loaded category costs little more than its text. The offsets take 16 bits each; a title of
// more than 65,535 characters (a long description) takes 32 bits each. Copies share the block;
// a change makes a new one.
// How each field is shown and edited: titlefields.h.
class TitleRecord
{
public:
    enum Field {
        Id,
        Title,
        Album,
        Medium,
        Genre,
        Year,
        Language,
        SubTitle,
        Count,
        Time,
        Format,
        BitRate,
        Size,
        HeWi,
        Sound,
        Picture,
        Pujceni,
        JakDlouho,
        Client,
        Contact,
        Desc,
        Image,
        FieldCount
    };

    TitleRecord()
        : m_block(&s_empty.block)
    {
    }
    TitleRecord(const TitleRecord &other) noexcept
        : m_block(other.m_block)
    {
        m_block->hold();
    }
    TitleRecord(TitleRecord &&other) noexcept
        : m_block(std::exchange(other.m_block, &s_empty.block))
    {
    }
    TitleRecord &operator=(const TitleRecord &other) noexcept
    {
        other.m_block->hold();
        m_block->release();
        m_block = other.m_block;
        return *this;
    }
    TitleRecord &operator=(TitleRecord &&other) noexcept
    {
        std::swap(m_block, other.m_block);
        return *this;
    }
    ~TitleRecord() { m_block->release(); }

    // From the 22 fields as the file holds them, Windows-1250.
    static TitleRecord fromEncoded(const QByteArrayView *fields);
    // From the 22 fields as text.
    static TitleRecord fromTexts(const QStringView *fields);

    QStringView field(int index) const
    {
        const std::uint32_t begin = index == 0 ? 0 : m_block->end(index - 1);
        return QStringView(m_block->text() + begin, qsizetype(m_block->end(index) - begin));
    }
    QString fieldText(int index) const { return field(index).toString(); }
    // Calls f with every field in order: for a walk over all of them, cheaper than field().
    template <typename F> void forEachField(F &&f) const
    {
        const char16_t *text = m_block->text();
        std::uint32_t begin = 0;
        for (int i = 0; i < FieldCount; ++i) {
            const std::uint32_t fieldEnd = m_block->end(i);
            f(QStringView(text + begin, qsizetype(fieldEnd - begin)));
            begin = fieldEnd;
        }
    }
    void setField(int index, const QString &value);

    // A title counts as lent while any of the four lending fields holds text.
    bool isLent() const { return m_block->end(Contact) != m_block->end(Pujceni - 1); }

    // The characters of all its fields.
    qsizetype textLength() const { return qsizetype(m_block->length); }
    // The memory its block takes.
    qsizetype textBytes() const { return qsizetype(Block::bytes(m_block->length, m_block->wide)); }

    bool operator==(const TitleRecord &other) const;

private:
    using Ends = std::array<std::uint32_t, FieldCount>;

    struct Block
    {
        std::atomic<int> ref; // how many titles hold it; -1 for the empty titles' block
        std::uint32_t length; // characters of text
        bool wide;            // 32-bit offsets
        // Followed by FieldCount end offsets, then the text.

        static std::size_t bytes(std::uint32_t length, bool wide)
        {
            return sizeof(Block) + FieldCount * (wide ? 4 : 2) + length * sizeof(char16_t);
        }
        // A block for that many characters with those field ends; its text is left to fill.
        static Block *create(const Ends &ends);

        const std::uint16_t *narrowEnds() const
        {
            return reinterpret_cast<const std::uint16_t *>(this + 1);
        }
        const std::uint32_t *wideEnds() const
        {
            return reinterpret_cast<const std::uint32_t *>(this + 1);
        }
        std::uint32_t end(int index) const
        {
            return Q_LIKELY(!wide) ? narrowEnds()[index] : wideEnds()[index];
        }
        char16_t *text()
        {
            return reinterpret_cast<char16_t *>(reinterpret_cast<char *>(this + 1)
                                                + FieldCount * (wide ? 4 : 2));
        }
        const char16_t *text() const { return const_cast<Block *>(this)->text(); }

        void hold()
        {
            if (ref.load(std::memory_order_relaxed) >= 0)
                ref.fetch_add(1, std::memory_order_relaxed);
        }
        void release()
        {
            if (ref.load(std::memory_order_relaxed) >= 0
                && ref.fetch_sub(1, std::memory_order_acq_rel) == 1)
                destroy();
        }
        void destroy();
    };
    explicit TitleRecord(Block *block)
        : m_block(block)
    {
    }

    // Every empty title shares one block, which is never counted nor freed.
    struct EmptyBlock
    {
        Block block;
        std::uint16_t ends[FieldCount];
    };
    static EmptyBlock s_empty;

    Block *m_block;
};
