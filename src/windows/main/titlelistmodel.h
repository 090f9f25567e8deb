#pragma once

#include "store/fieldcaptions.h"
#include "store/sortedrowsmodel.h"
#include "store/titledocument.h"
#include "store/titlerecord.h"

#include <QColor>
#include <QHash>
#include <QPointer>

// A row of the title list: a title of the shown document, by its slot.
struct TitleRef
{
    int slot = -1;
};

// The list of the open category's titles: a view of its TitleDocument, sorted by a column and
// filtered. Colours, weight and icons come from data(); nothing is stored per cell. With a filter
// set, the rows are the shown titles. The document's file order follows the list's order: a save
// writes the titles as the list shows them.
class TitleListModel : public SortedRowsModel<TitleRef>
{
    Q_OBJECT

public:
    // The size of the pictures of the rows (pixels), square.
    static constexpr int iconSize = 16;

    explicit TitleListModel(QObject *parent = nullptr);

    // The document the list shows; the rows follow its changes.
    void setDocument(TitleDocument *document);
    TitleDocument *document() const { return m_document; }

    QVariant data(const QModelIndex &index, int role) const override;
    // The headers show the category's own names of the fields (fieldcaptions.h), the language
    // file's where it has none.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void setCaptions(const FieldCaptions &captions, const QString &category);
    // The column's header as the language file has it, whatever a category names the field.
    QString languageHeader(int column) const;
    void sort(int column, Qt::SortOrder order) override;

    // The title of a shown row, and its slot in the document.
    const TitleRecord &title(int row) const { return titleOf(shownRow(row)); }
    int slotOfRow(int row) const { return shownRow(row).record.slot; }
    // The model row that shows the slot's title, or -1 (not in the list, or hidden).
    int rowOfSlot(int slot) const;
    // The lent titles of the category, and those of them shown.
    int lentCount() const;
    int shownLentCount() const;

    // Titles changed or added since the last call move to their sorted places (selections
    // follow them); the document's order follows.
    void placeChangedTitles();

    // The colour of every second title in load order.
    void setAlternateColour(const QColor &colour) { m_alternate = colour; }

protected:
    QStringView recordField(const TitleRef &ref, int column) const override
    {
        return m_document->title(ref.slot).field(column);
    }

private:
    FieldCaptions m_captions;
    QString m_category;
    const TitleRecord &titleOf(const Row &row) const { return m_document->title(row.record.slot); }
    void showDocument(bool sort);
    void onTitleChanged(int slot, int firstField, int lastField);
    void onTitleAdded(int slot, int position);
    void onTitleRemoved(int slot, int position);
    // The document takes the list's order as its file order.
    void passOrder();

    QPointer<TitleDocument> m_document;
    // The sort ranks of documents shown before, kept for when they come again unchanged.
    struct KeptRanks
    {
        QPointer<const TitleDocument> owner; // null once the document is gone
        quint64 generation = 0;
        Ranks ranks;
    };
    QHash<const TitleDocument *, KeptRanks> m_keptRanks;
    std::vector<int> m_changed; // slots changed since the last placing
    QColor m_alternate;
};
