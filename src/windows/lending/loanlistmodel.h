#pragma once

#include "lending/loans.h"
#include "store/sortedrowsmodel.h"

#include <QDate>
#include <QStringList>

#include <array>

// One row of the loans list: the loan, the texts of its cells and the keys by which its date
// and day columns sort.
struct LoanRow
{
    loans::Loan loan;
    loans::Urgency urgency = loans::Urgency::Undated;
    std::array<QString, loans::ColumnCount> texts;
    QString lentOnKey;
    QString dueKey;
    QString urgencyKey;

    QStringView field(int column) const { return texts[std::size_t(column)]; }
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

    // Replaces every row with the loans of the book as they stand on the day; categoryNames are
    // the ten names as the category tabs show them.
    void setLoans(const loans::LoanBook &book, const QStringList &categoryNames,
                  const QDate &today);

    const LoanRow &loanRow(int row) const { return m_rows[std::size_t(row)].record; }
    const loans::Loan &loan(int row) const { return loanRow(row).loan; }

protected:
    QStringView sortText(const LoanRow &row, int column) const override;
};
