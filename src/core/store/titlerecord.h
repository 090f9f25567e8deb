#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>

// One title: 22 text fields in a fixed order. The fields are kept one after another in a single
// string with their end offsets beside it, so a loaded category costs little more than its text.
// The offsets take 16 bits each; a title of more than 65,535 characters (a long description)
// keeps 32-bit offsets after its text instead.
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

    TitleRecord() { m_end.fill(0); }
    // From the 22 fields as the file holds them, Windows-1250.
    static TitleRecord fromEncoded(const QByteArrayView *fields);
    // From the 22 fields as text.
    static TitleRecord fromTexts(const QStringView *fields);

    QStringView field(int index) const
    {
        const std::uint32_t begin = index == 0 ? 0 : end(index - 1);
        return QStringView(m_text).mid(begin, end(index) - begin);
    }
    QString fieldText(int index) const { return field(index).toString(); }
    // Calls f with every field in order: for a walk over all of them, cheaper than field().
    template <typename F> void forEachField(F &&f) const
    {
        const QChar *text = m_text.constData();
        std::uint32_t begin = 0;
        for (int i = 0; i < FieldCount; ++i) {
            const std::uint32_t fieldEnd = Q_LIKELY(!m_wide) ? m_end[std::size_t(i)] : end(i);
            f(QStringView(text + begin, qsizetype(fieldEnd - begin)));
            begin = fieldEnd;
        }
    }
    void setField(int index, const QString &value);

    // A title counts as lent while any of the four lending fields holds text.
    bool isLent() const { return end(Contact) != end(Pujceni - 1); }

    // The characters of all its fields.
    qsizetype textLength() const { return m_wide ? m_text.size() - wideTail : m_text.size(); }
    // The memory its text takes.
    qsizetype textBytes() const { return m_text.capacity() * qsizetype(sizeof(QChar)); }

    bool operator==(const TitleRecord &other) const
    {
        return m_wide == other.m_wide && m_end == other.m_end && m_text == other.m_text;
    }

private:
    // A wide title's offsets: two characters each, low half first, after its fields.
    static constexpr qsizetype wideTail = 2 * FieldCount;
    using Ends = std::array<std::uint32_t, FieldCount>;

    std::uint32_t end(int index) const
    {
        if (Q_LIKELY(!m_wide))
            return m_end[std::size_t(index)];
        const QChar *tail = m_text.constData() + m_text.size() - wideTail + 2 * index;
        return std::uint32_t(tail[0].unicode()) | std::uint32_t(tail[1].unicode()) << 16;
    }
    // Takes the offsets of the fields that m_text holds (and nothing after them).
    void setEnds(const Ends &ends);

    QString m_text;
    std::array<std::uint16_t, FieldCount> m_end;
    bool m_wide = false;
};
