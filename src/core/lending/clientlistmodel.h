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
    // Takes the client of the row out of the register.
    void removeClient(int row) { removeShownRow(row); }
    const ClientRecord &client(int row) const { return shownRow(row).record; }
    // The number of a new client's ID: the count plus one when no client has that number yet,
    // else one past the highest number, so that an ID is never given twice.
    qint64 nextClientNumber() const { return nextNumber(); }
    // Every client in display order, as the file is written.
    std::vector<ClientRecord> clients() const;

protected:
    QStringView recordField(const ClientRecord &client, int column) const override
    {
        return client.field(column);
    }
};
