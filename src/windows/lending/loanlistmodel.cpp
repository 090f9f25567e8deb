/*
 * Builds the loans list's rows and serves their cells, colours and sort keys. setLoans turns each
 * loan of the book into a LoanRow, packing into one keys string the fixed-width digit ranks of its
 * lent date, due date and urgency, followed by the days overdue as shown. SortedRowsModel reaches
 * field and sortKey through recordField and sortText, so the date and days columns compare those
 * digit slices as text while the other columns compare their field text. data colours rows by
 * urgency and marks date cells whose text does not read as a date.
 */
#include "lending/loanlistmodel.h"

#include "lang/texts.h"
#include "store/category.h"
#include "store/textcodec.h"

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

// Where the keys stand in LoanRow::keys: each of fixed width, digits only, so that the list
// compares them character by character.
constexpr qsizetype lentOnKey = 0;
// The keys layout is [lent-date rank][due-date rank][urgency rank][days text]; with D date digits
// and U urgency digits the days text starts at 2D + U.
constexpr qsizetype dueKey = lentOnKey + loans::dateRankDigits;
constexpr qsizetype urgencyKey = dueKey + loans::dateRankDigits;
constexpr qsizetype daysText = urgencyKey + loans::urgencyRankDigits;

const QColor overdueColour(255, 0, 0);
const QColor dueSoonColour(176, 88, 0);
const QColor unreadableColour(255, 236, 160); // a date cell whose text is no date

// Whether the cell is a date whose text does not read as one.
bool unreadable(const LoanRow &row, int column)
{
    // An empty date box is merely undated; only text that failed to read as a date counts as
    // unreadable.
    if (column == loans::LentOnColumn)
        return !row.loan.lentOn.isValid() && !row.field(column).trimmed().isEmpty();
    if (column == loans::LentUntilColumn)
        return !row.loan.due.isValid() && !row.field(column).trimmed().isEmpty();
    return false;
}

// Writes the number as `width` digits, with leading zeros.
QChar *writeDigits(QChar *out, int value, int width)
{
    // Digits are written from the right, so 42 with width 4 gives "0042"; a width of 0 writes
    // nothing and returns out unchanged.
    for (int i = width - 1; i >= 0; --i, value /= 10)
        out[i] = QChar(u'0' + value % 10);
    return out + width;
}

} // namespace

QStringView LoanRow::field(int column) const
{
    switch (column) {
    case loans::CategoryColumn:
        return category;
    case loans::IdColumn:
        return loan.title.field(TitleRecord::Id);
    case loans::TitleColumn:
        return loan.title.field(TitleRecord::Title);
    case loans::ClientColumn:
        return loan.title.field(TitleRecord::Client);
    case loans::ContactColumn:
        return loan.title.field(TitleRecord::Contact);
    case loans::LentOnColumn:
        return loan.title.field(TitleRecord::Pujceni);
    case loans::LentUntilColumn:
        return loan.title.field(TitleRecord::JakDlouho);
    case loans::DaysOverdueColumn:
        // The days column shows the tail of keys, which is empty when the loan is not overdue.
        return QStringView(keys).mid(daysText);
    default:
        return QStringView();
    }
}

// Because every rank has a fixed number of digits, comparing these slices character by character
// orders them numerically.
QStringView LoanRow::sortKey(int column) const
{
    switch (column) {
    case loans::LentOnColumn:
        return QStringView(keys).mid(lentOnKey, loans::dateRankDigits);
    case loans::LentUntilColumn:
        return QStringView(keys).mid(dueKey, loans::dateRankDigits);
    case loans::DaysOverdueColumn:
        return QStringView(keys).mid(urgencyKey, loans::urgencyRankDigits);
    default:
        return field(column);
    }
}

LoanListModel::LoanListModel(QObject *parent)
    : SortedRowsModel(columns, loans::ColumnCount, parent)
{
}

QVariant LoanListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const QVariant header = SortedRowsModel::headerData(section, orientation, role);
    // Only the horizontal display header of the title column is replaced; every other header comes
    // from SortedRowsModel unchanged.
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section != loans::TitleColumn)
        return header;
    // m_categories holds the categories that had loans at the last setLoans, so the caption is
    // chosen from those alone.
    return m_captions.header(m_categories, TitleRecord::Title, header.toString());
}

void LoanListModel::setCaptions(const FieldCaptions &captions)
{
    m_captions = captions;
}

void LoanListModel::setLoans(const loans::LoanBook &book, const QStringList &categoryNames,
                             const QDate &today)
{
    // Ten digits hold any positive int, so the days text always fits the room reserved for it.
    constexpr int mostDaysDigits = 10;
    std::vector<LoanRow> rows;
    rows.reserve(std::size_t(book.count()));
    m_categories.clear();
    for (int position = 0; position < categories::count; ++position) {
        // value() gives an empty name when fewer names than categories are passed.
        const QString name = categoryNames.value(position);
        // Only categories that have loans take part in choosing the title column's header.
        if (!book.category(position).empty())
            m_categories << categories::at(position).keyText();
        for (const loans::Loan &loan : book.category(position)) {
            LoanRow row;
            row.loan = loan;
            row.urgency = loan.urgency(today);
            row.category = name;
            const int days = loan.daysOverdue(today);
            // Sized for the longest days text, then truncated below to what was actually written.
            row.keys = QString(daysText + mostDaysDigits, Qt::Uninitialized);
            QChar *out = row.keys.data();
            out = writeDigits(out, loans::dateRank(loan.lentOn), loans::dateRankDigits);
            out = writeDigits(out, loans::dateRank(loan.due), loans::dateRankDigits);
            out = writeDigits(out, loans::urgencyRank(loan, today), loans::urgencyRankDigits);
            // shown counts the digits of a positive day count: 12 gives 2, so "12" is written.
            // Zero or negative days give 0, so no days text is written and the cell stays empty.
            int shown = 0;
            for (int rest = days; rest > 0; rest /= 10)
                ++shown;
            writeDigits(out, days, shown);
            row.keys.truncate(daysText + shown);
            rows.push_back(std::move(row));
        }
    }
    replaceRows(std::move(rows));
}

QVariant LoanListModel::data(const QModelIndex &index, int role) const
{
    // Rows or columns outside the model give no data.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return QVariant();
    const LoanRow &row = loanRow(index.row());
    switch (role) {
    case Qt::DisplayRole:
        // A field of several lines is shown on one line in the list.
        return textcodec::oneLine(row.field(index.column()));
    case Qt::ForegroundRole:
        if (row.urgency == loans::Urgency::Overdue)
            return overdueColour;
        if (row.urgency == loans::Urgency::DueSoon)
            return dueSoonColour;
        return QVariant();
    case Qt::FontRole:
        // Only overdue rows are bold; rows due soon get their colour alone.
        if (row.urgency == loans::Urgency::Overdue) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return QVariant();
    case Qt::BackgroundRole:
        // The background and the tooltip share the same test, which holds only for the two date
        // columns.
        if (unreadable(row, index.column()))
            return unreadableColour;
        return QVariant();
    case Qt::ToolTipRole:
        if (unreadable(row, index.column()))
            return texts::text(texts::UnreadableDateTip);
        return QVariant();
    case Qt::TextAlignmentRole:
        if (index.column() == loans::DaysOverdueColumn)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant();
    default:
        return QVariant();
    }
}
