#pragma once

#include <QSet>
#include <QStringView>

// The numbers of new titles, by the rule of the add-title dialog: the count plus one when no
// title has that number yet (IDs 1 to n), else one past the highest number, so that an ID is
// never given twice. Titles added one after another each take the next number by the same
// rule, as if they had been added one by one.
class TitleNumbers
{
public:
    // Counts a title with this ID (an ID that is not a number counts, but takes no number).
    void count(QStringView id);
    // The number the next new title gets.
    qint64 next() const;
    // next(), counted as taken.
    qint64 take();

private:
    qint64 m_count = 0;
    qint64 m_highest = 0;
    QSet<qint64> m_taken;
};
