#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>

// One title: 22 text fields in a fixed order. The fields are kept one after another in a single
// string with their end offsets beside it, so a loaded category costs little more than its text.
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
        const std::uint32_t begin = index == 0 ? 0 : m_end[index - 1];
        return QStringView(m_text).mid(begin, m_end[index] - begin);
    }
    QString fieldText(int index) const { return field(index).toString(); }
    void setField(int index, const QString &value);

    // A title counts as lent while any of the four lending fields holds text.
    bool isLent() const { return m_end[Contact] != m_end[Pujceni - 1]; }

    // The characters of all its fields.
    qsizetype textLength() const { return m_text.size(); }
    // The memory its text takes.
    qsizetype textBytes() const { return m_text.capacity() * qsizetype(sizeof(QChar)); }

    bool operator==(const TitleRecord &other) const
    {
        return m_end == other.m_end && m_text == other.m_text;
    }

private:
    QString m_text;
    std::array<std::uint32_t, FieldCount> m_end;
};
