#pragma once

#include "lending/loans.h"
#include "store/fieldcaptions.h"
#include "store/sortedrowsmodel.h"

#include <QDate>
#include <QStringList>

// One row of the loans list: the loan, the name of its category, and in one text the keys by
// which its two dates and its urgency sort, followed by the days overdue as shown.
struct LoanRow
{
    loans::Loan loan;
    loans::Urgency urgency = loans::Urgency::Undated;
    QString category;
    QString keys;

    // The cell's text as it stands in the title (several lines as they are).
    QStringView field(int column) const;
    QStringView sortKey(int column) const;
};

// The loans of all categories, one row each. Overdue rows are bold and red like lent titles in
// the title list, rows due within the week dark orange. Text columns sort like the title list;
// the two dates sort by date, and the days column in the list's own order: the overdue rows
// first, the longest overdue first, then by the day they are due, the undated ones last.
class LoanListModel : public SortedRowsModel<LoanRow>
{
    Q_OBJECT

public:
    explicit LoanListModel(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role) const override;
    // The title column is headed by the name that every category in the list gives the title
    // (fieldcaptions.h), else by the language file's header.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void setCaptions(const FieldCaptions &captions);

    // Replaces every row with the loans of the book as they stand on the day; categoryNames are
    // the ten names as the category tabs show them.
    void setLoans(const loans::LoanBook &book, const QStringList &categoryNames,
                  const QDate &today);

    const LoanRow &loanRow(int row) const { return m_rows[std::size_t(row)].record; }
    const loans::Loan &loan(int row) const { return loanRow(row).loan; }

private:
    FieldCaptions m_captions;
    QStringList m_categories; // the keys of the categories that have loans

protected:
    QStringView recordField(const LoanRow &row, int column) const override
    {
        return row.field(column);
    }
    QStringView sortText(const LoanRow &row, int column) const override
    {
        return row.sortKey(column);
    }
};
