#pragma once

#include "lending/clientrecord.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

// The client register in memory: the only copy of the clients while the register window is
// loaded. Row order is the display order, kept sorted by the sort column and direction (the
// same rule as the title list); rows with equal texts keep their load order.
class ClientListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int columnCount_ = ClientRecord::FieldCount;

    explicit ClientListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    // Display text, the string number (translation::stringNumberRole) and the width in twips
    // (Qt::UserRole) of each column.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                       int role) override;

    // The header text a column had before any translation.
    static QString builtInHeader(int column);

    // Replaces every row; the rows are numbered in the given (file) order and then sorted.
    void setClients(std::vector<ClientRecord> clients);
    // Adds a client at its sorted place and returns its row.
    int addClient(const ClientRecord &client);
    // Rewrites a row in place; the row moves only at the next sort or load.
    void setClient(int row, const ClientRecord &client);
    const ClientRecord &client(int row) const { return m_rows[std::size_t(row)].client; }
    // Every client in display order, as the file is written.
    std::vector<ClientRecord> clients() const;

    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }
    void sortBy(int column, Qt::SortOrder order);

    // Find-next of the search row: the 1-based row of the first client after searchPos (or from
    // the top when searchPos is at or past the end) whose text in the column contains the needle
    // regardless of letter case; 0 when no row after that start holds it.
    int findNext(int searchPos, int column, const QString &needle) const;

private:
    struct Row
    {
        ClientRecord client;
        int loadIndex;
    };
    void sortRows();

    std::vector<Row> m_rows;
    QStringList m_headers;
    int m_sortColumn = 0;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    int m_nextLoadIndex = 0;
};
