/*
 * Keeps the number of IDs counted, the highest numeric one and the set of numeric ones taken,
 * which next() needs to choose between the count plus one and the highest plus one.
 */
#include "store/titlenumbers.h"

#include <algorithm>

void TitleNumbers::count(QStringView id)
{
    ++m_count;
    bool ok = false;
    const qint64 number = id.trimmed().toLongLong(&ok);
    if (!ok)
        return;
    m_highest = std::max(m_highest, number);
    m_taken.insert(number);
}

qint64 TitleNumbers::next() const
{
    const qint64 next = m_count + 1;
    // With IDs 1, 2 and 5 counted, 4 is free and is returned. With IDs 1, 2 and 4, it is taken, so
    // 5 is returned.
    return m_taken.contains(next) ? m_highest + 1 : next;
}

qint64 TitleNumbers::take()
{
    const qint64 number = next();
    ++m_count;
    m_highest = std::max(m_highest, number);
    m_taken.insert(number);
    return number;
}
