#include "lending/loans.h"

#include "lending/clientrecord.h"
#include "lending/shortdate.h"
#include "store/apppaths.h"
#include "store/recordfile.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace loans {

namespace {

// Loans are far fewer than titles: room for one in this many, reserved once.
constexpr qsizetype titleBytesPerLoan = 7 * 200;
// Years before this are a two-digit year that a pattern took literally.
constexpr int earliestYear = 1000;
constexpr int keyDigits = 5;
constexpr int longestKeyDays = 99999;

QDate readable(const QDate &date)
{
    return date.isValid() && date.year() >= earliestYear ? date : QDate();
}

QString digits(qint64 value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

bool lentFields(const QByteArrayView *fields)
{
    for (int f = TitleRecord::Pujceni; f <= TitleRecord::Contact; ++f) {
        if (!fields[f].isEmpty())
            return true;
    }
    return false;
}

} // namespace

QDate parseDate(QStringView text, const QLocale &locale)
{
    const QString trimmed = text.trimmed().toString();
    if (trimmed.isEmpty())
        return QDate();
    if (const QDate date = readable(locale.toDate(trimmed, shortDateFormat(locale)));
        date.isValid())
        return date;
    // d.M.yyyy, also as "6. 8. 2007".
    static const QRegularExpression dotted(
        QStringLiteral("^(\\d{1,2})\\.\\s*(\\d{1,2})\\.\\s*(\\d{4})$"));
    if (const QRegularExpressionMatch m = dotted.match(trimmed); m.hasMatch())
        return readable(QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt()));
    return readable(QDate::fromString(trimmed, QStringLiteral("yyyy-MM-dd")));
}

Urgency Loan::urgency(const QDate &today) const
{
    if (!due.isValid())
        return Urgency::Undated;
    const qint64 left = today.daysTo(due);
    if (left < 0)
        return Urgency::Overdue;
    return left <= dueSoonDays ? Urgency::DueSoon : Urgency::Later;
}

int Loan::daysOverdue(const QDate &today) const
{
    return urgency(today) == Urgency::Overdue ? int(due.daysTo(today)) : 0;
}

Loan loanOf(int category, const TitleRecord &title, const QLocale &locale)
{
    Loan loan;
    loan.category = category;
    loan.title = title;
    loan.lentOn = parseDate(title.field(TitleRecord::Pujceni), locale);
    loan.due = parseDate(title.field(TitleRecord::JakDlouho), locale);
    return loan;
}

std::vector<Loan> parseLoans(int category, QByteArrayView bytes, const QLocale &locale)
{
    std::vector<Loan> found;
    found.reserve(std::size_t(bytes.size() / titleBytesPerLoan + 1));
    recordfile::parseRecords(
        bytes, TitleRecord::FieldCount, [&found, category, &locale](const QByteArrayView *fields) {
            // Only lent titles are decoded.
            if (lentFields(fields))
                found.push_back(loanOf(category, TitleRecord::fromEncoded(fields), locale));
        });
    return found;
}

QString urgencyKey(const Loan &loan, const QDate &today)
{
    const Urgency urgency = loan.urgency(today);
    qint64 days = 0;
    switch (urgency) {
    case Urgency::Overdue:
        days = longestKeyDays - std::min<qint64>(loan.due.daysTo(today), longestKeyDays);
        break;
    case Urgency::DueSoon:
    case Urgency::Later:
        days = std::min<qint64>(today.daysTo(loan.due), longestKeyDays);
        break;
    case Urgency::Undated:
        break;
    }
    return QString::number(int(urgency)) + digits(days, keyDigits);
}

QString dateKey(const QDate &date)
{
    constexpr int yearDigits = 4;
    if (!date.isValid())
        return QStringLiteral("99999999");
    return digits(date.year(), yearDigits) + digits(date.month(), 2) + digits(date.day(), 2);
}

void LoanBook::readFolder(const QString &folder, const QLocale &locale)
{
    m_folder = folder;
    for (int position = 0; position < categories::count; ++position) {
        std::vector<Loan> &loans = m_loans[std::size_t(position)];
        loans.clear();
        QByteArray bytes;
        if (recordfile::readWholeFile(databaseFilePath(folder, categories::at(position).keyText()),
                                      &bytes))
            loans = parseLoans(position, bytes, locale);
    }
}

void LoanBook::setCategory(int position, std::vector<Loan> loans)
{
    if (position >= 0 && position < categories::count)
        m_loans[std::size_t(position)] = std::move(loans);
}

int LoanBook::count() const
{
    int n = 0;
    for (const std::vector<Loan> &loans : m_loans)
        n += int(loans.size());
    return n;
}

int LoanBook::overdueCount(const QDate &today) const
{
    int n = 0;
    for (const std::vector<Loan> &loans : m_loans) {
        n += int(std::count_if(loans.begin(), loans.end(), [&today](const Loan &loan) {
            return loan.urgency(today) == Urgency::Overdue;
        }));
    }
    return n;
}

Summary summarize(const LoanBook &book, const QDate &today)
{
    Summary summary;
    summary.loans = book.count();
    summary.overdue = book.overdueCount(today);
    QSet<QString> clients;
    for (int position = 0; position < categories::count; ++position) {
        for (const Loan &loan : book.category(position)) {
            const QStringView client = loan.client().trimmed();
            if (!client.isEmpty())
                clients.insert(client.toString());
        }
    }
    summary.clients = int(clients.size());
    return summary;
}

std::vector<Loan> loansOfClient(const LoanBook &book, QStringView client, const QDate &today)
{
    const QStringView wanted = client.trimmed();
    std::vector<Loan> found;
    for (int position = 0; position < categories::count; ++position) {
        for (const Loan &loan : book.category(position)) {
            if (loan.client().trimmed() == wanted)
                found.push_back(loan);
        }
    }
    std::vector<QString> keys;
    keys.reserve(found.size());
    for (const Loan &loan : found)
        keys.push_back(urgencyKey(loan, today));
    std::vector<std::size_t> order(found.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    std::vector<Loan> sorted;
    sorted.reserve(found.size());
    for (std::size_t i : order)
        sorted.push_back(std::move(found[i]));
    return sorted;
}

const ClientRecord *findClient(const std::vector<ClientRecord> &clients, QStringView client)
{
    const QStringView wanted = client.trimmed();
    if (wanted.isEmpty())
        return nullptr;
    const auto it =
        std::find_if(clients.begin(), clients.end(), [wanted](const ClientRecord &candidate) {
            return clientrecord::clientText(candidate).trimmed() == wanted;
        });
    return it == clients.end() ? nullptr : &*it;
}

} // namespace loans
