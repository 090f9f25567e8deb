#pragma once

#include "lending/clientrecord.h"

#include "store/sortedrowsmodel.h"

#include <vector>

// The client register in memory: the only copy of the clients while the register window is
// loaded. Row order is the display order, kept sorted by the sort column and direction (the
// same rule as the title list); rows with equal texts keep their load order.
class ClientListModel : public SortedRowsModel<ClientRecord>
{
    Q_OBJECT

public:
    explicit ClientListModel(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role) const override;

    // Replaces every row; the rows are numbered in the given (file) order and then sorted.
    void setClients(std::vector<ClientRecord> clients) { replaceRows(std::move(clients)); }
    // Adds a client at its sorted place and returns its row.
    int addClient(const ClientRecord &client) { return insertSorted(client); }
    // Rewrites a row in place; the row moves only at the next sort or load.
    void setClient(int row, const ClientRecord &client);
    const ClientRecord &client(int row) const { return m_rows[std::size_t(row)].record; }
    // Every client in display order, as the file is written.
    std::vector<ClientRecord> clients() const;
};
