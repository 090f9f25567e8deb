#pragma once

#include "store/recordfile.h"
#include "store/titlenumbers.h"
#include "store/titlerecord.h"

#include <QByteArray>
#include <QObject>

#include <vector>

// The titles of the open category: the one copy of them in memory, in the order the file is
// written in. Every change of titles goes through the document, which tells the views what
// changed; the undo steps change it and change it back.
//
// A title is known by its slot, a number it gets when it comes into the document and keeps
// while the document lives: whatever the order, the sort or the filter, and also while it is
// taken out (an undone add, a delete), so that it can come back as it was. Slots are given
// again only after reset().
class TitleDocument : public QObject
{
    Q_OBJECT

public:
    explicit TitleDocument(QObject *parent = nullptr);

    // Replaces every title; they take the slots 0 to n-1 in this order.
    void reset(std::vector<TitleRecord> titles);
    // How many times the titles were replaced: what a view keeps of slots holds while it stays.
    quint64 generation() const { return m_generation; }

    // The titles in the document, in file order.
    int count() const { return int(m_order.size()); }
    int slotAt(int position) const { return m_order[std::size_t(position)]; }
    const std::vector<int> &order() const { return m_order; }
    // The position of the slot's title in file order, or -1 when it is not in the document.
    int positionOf(int slot) const;
    // Every slot given so far (those taken out among them).
    int slotCount() const { return int(m_titles.size()); }
    const TitleRecord &title(int slot) const { return m_titles[std::size_t(slot)]; }

    // A title changed; the fields that differ are told of.
    void setTitle(int slot, const TitleRecord &title);
    // A new title at the end; its slot comes back.
    int add(const TitleRecord &title);
    // Many new titles at the end (an import); their slots come back.
    std::vector<int> addMany(std::vector<TitleRecord> titles);
    // Takes the title out of the file order; it keeps its slot.
    void remove(int slot);
    // A title taken out comes back at that position.
    void restore(int slot, int position);
    // The same titles in another order, as the list sorted them: what the next save writes.
    void setOrder(std::vector<int> order);
    // Another set of the document's titles in another order (an undone or redone import):
    // the slots in it are in the document, the others are taken out.
    void replaceOrder(std::vector<int> order);

    // The file's bytes, every title in order, handed to write a piece at a time (made in one
    // buffer used again, so a save costs no memory of the file's size). False when a piece
    // was not written.
    bool writeFile(const recordfile::PieceWriter &write) const;
    // The IDs of the titles, counted for the numbers of new ones.
    TitleNumbers titleNumbers() const;
    // The lent titles, kept counted as the titles change.
    int lentCount() const { return m_lent; }
    // About how much memory the titles take (those taken out among them).
    qsizetype heldBytes() const;

Q_SIGNALS:
    // Every title was replaced (reset).
    void titlesReset();
    // Many titles came or went at once, or the order was replaced (addMany, replaceOrder).
    void orderReplaced();
    void titleChanged(int slot, int firstField, int lastField);
    void titleAdded(int slot, int position);
    void titleRemoved(int slot, int position);

private:
    void countLent();

    std::vector<TitleRecord> m_titles; // by slot
    std::vector<int> m_order;          // slots in file order
    quint64 m_generation = 0;
    int m_lent = 0; // lent titles in the order
};
