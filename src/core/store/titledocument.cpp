/*
 * Keeps every title ever given a slot in m_titles, which only grows until reset(), and the titles
 * actually in the document as the list of slots m_order. Taking a title out removes its slot from
 * m_order but leaves its record, so restore() can put the same slot back where it was. Each change
 * keeps m_lent equal to the lent titles among the slots in m_order and emits one signal naming the
 * slot and position. writeFile() walks m_order and fills one reused buffer, handing it to the
 * writer whenever the next title would not fit.
 */
#include "store/titledocument.h"

#include "store/database.h"

#include <algorithm>
#include <numeric>

TitleDocument::TitleDocument(QObject *parent)
    : QObject(parent)
{
}

void TitleDocument::reset(std::vector<TitleRecord> titles)
{
    m_titles = std::move(titles);
    // A new generation tells views that slot numbers they kept from before this reset no longer
    // name the same titles.
    ++m_generation;
    m_order.resize(m_titles.size());
    std::iota(m_order.begin(), m_order.end(), 0);
    countLent();
    Q_EMIT titlesReset();
}

int TitleDocument::positionOf(int slot) const
{
    // A linear search over the order, so each call costs time in proportion to the document's
    // size.
    const auto found = std::find(m_order.begin(), m_order.end(), slot);
    return found == m_order.end() ? -1 : int(found - m_order.begin());
}

void TitleDocument::setTitle(int slot, const TitleRecord &title)
{
    TitleRecord &held = m_titles[std::size_t(slot)];
    // first and last start as an empty range. After the loop they span from the first differing
    // field to the last; if fields 3 and 7 differ, the signal names 3 to 7, fields between
    // included.
    int first = TitleRecord::FieldCount;
    int last = -1;
    for (int field = 0; field < TitleRecord::FieldCount; ++field) {
        if (held.field(field) != title.field(field)) {
            first = std::min(first, field);
            last = field;
        }
    }
    // No field differs: nothing is stored and nothing is signalled.
    if (last < 0)
        return;
    const bool wasLent = held.isLent();
    held = title;
    // A slot that was taken out still gets the new record, but it changes neither m_lent nor any
    // view.
    const bool inDocument = positionOf(slot) >= 0;
    if (wasLent != held.isLent()) {
        // The whole row changes its look.
        first = 0;
        last = TitleRecord::FieldCount - 1;
        if (inDocument)
            m_lent += held.isLent() ? 1 : -1;
    }
    if (inDocument)
        Q_EMIT titleChanged(slot, first, last);
}

int TitleDocument::add(const TitleRecord &title)
{
    const int slot = int(m_titles.size());
    m_titles.push_back(title);
    m_order.push_back(slot);
    m_lent += title.isLent() ? 1 : 0;
    // The slot was just appended to the order, so its position is the last one.
    Q_EMIT titleAdded(slot, count() - 1);
    return slot;
}

std::vector<int> TitleDocument::addMany(std::vector<TitleRecord> titles)
{
    std::vector<int> slots(titles.size());
    // The new slots follow on from those already given: with 10 slots held and 3 titles added,
    // they are 10, 11 and 12.
    std::iota(slots.begin(), slots.end(), int(m_titles.size()));
    m_titles.reserve(m_titles.size() + titles.size());
    for (TitleRecord &title : titles) {
        m_lent += title.isLent() ? 1 : 0;
        m_titles.push_back(std::move(title));
    }
    m_order.insert(m_order.end(), slots.begin(), slots.end());
    // One reset-style signal for the whole batch instead of a titleAdded for each title.
    Q_EMIT orderReplaced();
    return slots;
}

void TitleDocument::remove(int slot)
{
    const int position = positionOf(slot);
    // A slot already taken out is ignored, so removing it twice does not lower m_lent twice.
    if (position < 0)
        return;
    m_order.erase(m_order.begin() + position);
    m_lent -= m_titles[std::size_t(slot)].isLent() ? 1 : 0;
    Q_EMIT titleRemoved(slot, position);
}

void TitleDocument::restore(int slot, int position)
{
    // Only an existing slot that is not already in the order comes back, so no slot appears twice
    // in m_order.
    if (slot < 0 || slot >= slotCount() || positionOf(slot) >= 0)
        return;
    // A position past the end appends the title.
    position = std::clamp(position, 0, count());
    m_order.insert(m_order.begin() + position, slot);
    m_lent += m_titles[std::size_t(slot)].isLent() ? 1 : 0;
    Q_EMIT titleAdded(slot, position);
}

void TitleDocument::setOrder(std::vector<int> order)
{
    // Neither signals nor recounts: the same slots in another order leave m_lent as it was.
    Q_ASSERT(order.size() == m_order.size());
    m_order = std::move(order);
}

void TitleDocument::replaceOrder(std::vector<int> order)
{
    m_order = std::move(order);
    // The new order may hold a different set of slots, so the lent count is made again from
    // scratch.
    countLent();
    Q_EMIT orderReplaced();
}

bool TitleDocument::writeFile(const recordfile::PieceWriter &write) const
{
    // Small enough to stay in the processor's cache, large enough for few writes.
    constexpr qsizetype pieceBytes = 64 * 1024;
    std::vector<char> buffer(static_cast<std::size_t>(pieceBytes));
    char *end = buffer.data();
    for (int slot : m_order) {
        const TitleRecord &title = m_titles[std::size_t(slot)];
        const qsizetype room = database::titleRoom(title);
        // Flush before the title would overrun the buffer: with 65,000 of 65,536 bytes used and a
        // title needing 800, the buffer is written out and the title starts at its beginning.
        if (end - buffer.data() + room > qsizetype(buffer.size())) {
            if (end != buffer.data() && !write(QByteArrayView(buffer.data(), end - buffer.data())))
                return false;
            // The buffer grows only once it is empty, and keeps that size for the rest of this
            // save.
            if (room > qsizetype(buffer.size()))
                buffer.resize(std::size_t(room)); // a title longer than a piece
            end = buffer.data();
        }
        end = database::writeTitle(end, title);
    }
    // The last piece is written even when it is empty, as it is for a document without titles.
    return write(QByteArrayView(buffer.data(), end - buffer.data()));
}

TitleNumbers TitleDocument::titleNumbers() const
{
    TitleNumbers numbers;
    // Titles that were taken out do not count, so their IDs can be given again.
    for (int slot : m_order)
        numbers.count(m_titles[std::size_t(slot)].field(TitleRecord::Id));
    return numbers;
}

void TitleDocument::countLent()
{
    m_lent = int(std::count_if(m_order.begin(), m_order.end(),
                               [this](int slot) { return m_titles[std::size_t(slot)].isLent(); }));
}

qsizetype TitleDocument::heldBytes() const
{
    // Capacity is counted, not size, and the taken-out titles are included because their records
    // are still held.
    qsizetype bytes = qsizetype(m_titles.capacity() * sizeof(TitleRecord))
                      + qsizetype(m_order.capacity() * sizeof(int));
    for (const TitleRecord &title : m_titles)
        bytes += title.textBytes();
    return bytes;
}
