#pragma once

#include "lending/clientrecord.h"
#include "lending/loans.h"

#include "store/sortedrowsmodel.h"

#include <vector>

// The client register in memory: the only copy of the clients while the register window is
// loaded. Row order is the display order, kept sorted by the sort column and direction (the
// same rule as the title list); rows with equal texts keep their load order. After the six
// fields of a client come two columns that are not in the file: how many titles the client has
// out, and how many of them are overdue (empty for none); they sort as numbers.
class ClientListModel : public SortedRowsModel<ClientRecord>
{
    Q_OBJECT

public:
    enum { TitlesColumn = ClientRecord::FieldCount, OverdueColumn, ColumnCount };

    explicit ClientListModel(QObject *parent = nullptr);

    // The loans that the two last columns count, by client text ("Příjmení Jméno").
    void setLoanCounts(const QHash<QString, loans::ClientLoanCount> &counts);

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
    QStringView recordField(const ClientRecord &client, int column) const override;
    QStringView sortText(const ClientRecord &client, int column) const override;

private:
    // The texts of the two columns for a client text: shown, then as they sort.
    struct CountTexts
    {
        QString out, overdue, outKey, overdueKey;
    };
    const CountTexts *countsOf(const ClientRecord &client) const;
    QHash<QString, CountTexts> m_counts;
};
