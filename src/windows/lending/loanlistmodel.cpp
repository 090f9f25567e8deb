#include "lending/loanlistmodel.h"

#include "lang/texts.h"
#include "store/category.h"

#include <QColor>
#include <QFont>

namespace {

// Headers and widths (twips); the text columns carry the title list's string numbers.
const ColumnInfo columns[loans::ColumnCount] = {
    {"Kategorie", texts::CategoryColumn, 1200},
    {"ID", 74, 840},
    {"Titul", 75, 2400},
    {"Klient", 92, 1800},
    {"Kontakt", 93, 1800},
    {"Půjčení", 90, 1080},
    {"Jak dlouho", 91, 1080},
    {"Dní po termínu", texts::DaysOverdueColumn, 1500},
};

const QColor overdueColour(255, 0, 0);
const QColor dueSoonColour(176, 88, 0);

} // namespace

LoanListModel::LoanListModel(QObject *parent)
    : SortedRowsModel(columns, loans::ColumnCount, parent)
{
}

void LoanListModel::setLoans(const loans::LoanBook &book, const QStringList &categoryNames,
                             const QDate &today)
{
    std::vector<LoanRow> rows;
    rows.reserve(std::size_t(book.count()));
    for (int position = 0; position < categories::count; ++position) {
        for (const loans::Loan &loan : book.category(position)) {
            LoanRow row;
            row.loan = loan;
            row.urgency = loan.urgency(today);
            const TitleRecord &title = loan.title;
            row.texts[loans::CategoryColumn] = categoryNames.value(position);
            row.texts[loans::IdColumn] = title.fieldText(TitleRecord::Id);
            row.texts[loans::TitleColumn] = oneLine(title.field(TitleRecord::Title));
            row.texts[loans::ClientColumn] = oneLine(title.field(TitleRecord::Client));
            row.texts[loans::ContactColumn] = oneLine(title.field(TitleRecord::Contact));
            row.texts[loans::LentOnColumn] = title.fieldText(TitleRecord::Pujceni);
            row.texts[loans::LentUntilColumn] = title.fieldText(TitleRecord::JakDlouho);
            const int days = loan.daysOverdue(today);
            if (days > 0)
                row.texts[loans::DaysOverdueColumn] = QString::number(days);
            row.lentOnKey = loans::dateKey(loan.lentOn);
            row.dueKey = loans::dateKey(loan.due);
            row.urgencyKey = loans::urgencyKey(loan, today);
            rows.push_back(std::move(row));
        }
    }
    replaceRows(std::move(rows));
}

QStringView LoanListModel::sortText(const LoanRow &row, int column) const
{
    switch (column) {
    case loans::LentOnColumn:
        return row.lentOnKey;
    case loans::LentUntilColumn:
        return row.dueKey;
    case loans::DaysOverdueColumn:
        return row.urgencyKey;
    default:
        return row.field(column);
    }
}

QVariant LoanListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return QVariant();
    const LoanRow &row = loanRow(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return row.texts[std::size_t(index.column())];
    case Qt::ForegroundRole:
        if (row.urgency == loans::Urgency::Overdue)
            return overdueColour;
        if (row.urgency == loans::Urgency::DueSoon)
            return dueSoonColour;
        return QVariant();
    case Qt::FontRole:
        if (row.urgency == loans::Urgency::Overdue) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return QVariant();
    case Qt::TextAlignmentRole:
        if (index.column() == loans::DaysOverdueColumn)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant();
    default:
        return QVariant();
    }
}
