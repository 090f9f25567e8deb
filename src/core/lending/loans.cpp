/*
 * Keeps the loans of every category: the lent titles from each category's database file, with
 * their lent and due dates read once. A file is reread only when its existence, size or
 * modification time changed since it was last read. The lists are then counted, summed up,
 * searched by client and ordered by urgency. setCategory takes a list from the open category
 * directly and records the file's current state, so the next update does not reread it.
 */
#include "lending/loans.h"

#include "lending/clientrecord.h"
#include "store/apppaths.h"
#include "store/recordfile.h"
#include "store/shortdate.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace loans {

namespace {

// Loans are far fewer than titles: room for one in this many, reserved once.
constexpr qsizetype titleBytesPerLoan = 7 * 200;
// The days within one group of urgencyRank.
constexpr int rankGroup = 100000;

bool lentFields(const QByteArrayView *fields)
{
    // A title counts as lent when any field from Pujceni to Contact, in record order, is not
    // empty. The raw fields are not trimmed, so a field holding only blanks still makes the title
    // lent.
    for (int f = TitleRecord::Pujceni; f <= TitleRecord::Contact; ++f) {
        if (!fields[f].isEmpty())
            return true;
    }
    return false;
}

} // namespace

Urgency Loan::urgency(const QDate &today) const
{
    if (!due.isValid())
        return Urgency::Undated;
    // A loan due today has 0 days left and is not overdue.
    const qint64 left = today.daysTo(due);
    if (left < 0)
        return Urgency::Overdue;
    return left <= dueSoonDays ? Urgency::DueSoon : Urgency::Later;
}

int Loan::daysOverdue(const QDate &today) const
{
    // Days past the due date; 0 for a loan that is not overdue or has no due date.
    return urgency(today) == Urgency::Overdue ? int(due.daysTo(today)) : 0;
}

Loan loanOf(int category, const TitleRecord &title, const DateReader &dates)
{
    Loan loan;
    loan.category = category;
    loan.title = title;
    loan.lentOn = dates.read(title.field(TitleRecord::Pujceni));
    loan.due = dates.read(title.field(TitleRecord::JakDlouho));
    return loan;
}

std::vector<Loan> parseLoans(int category, QByteArrayView bytes, const DateReader &dates)
{
    std::vector<Loan> found;
    // A 14000-byte file reserves room for 11 loans. The +1 keeps room for at least one loan in a
    // small file.
    found.reserve(std::size_t(bytes.size() / titleBytesPerLoan + 1));
    recordfile::parseRecords(
        bytes, TitleRecord::FieldCount, [&found, category, &dates](const QByteArrayView *fields) {
            // Only lent titles are decoded.
            if (lentFields(fields))
                found.push_back(loanOf(category, TitleRecord::fromEncoded(fields), dates));
        });
    return found;
}

int urgencyRank(const Loan &loan, const QDate &today)
{
    const Urgency urgency = loan.urgency(today);
    qint64 days = 0;
    switch (urgency) {
    case Urgency::Overdue:
        // Within the overdue group, the longer a loan is overdue the smaller its number: 1 day
        // over gives 99998 and 5 days give 99994, so the oldest sorts first. Anything beyond 99999
        // days is capped.
        days = rankGroup - 1 - std::min<qint64>(loan.due.daysTo(today), rankGroup - 1);
        break;
    case Urgency::DueSoon:
    case Urgency::Later:
        // A dated loan not yet due ranks by its days left, so the soonest sorts first. An undated
        // loan keeps 0, the first place of its group.
        days = std::min<qint64>(today.daysTo(loan.due), rankGroup - 1);
        break;
    case Urgency::Undated:
        break;
    }
    // The Urgency value picks the group, so the groups sort in the order of the Urgency values.
    return int(urgency) * rankGroup + int(days);
}

int dateRank(const QDate &date)
{
    constexpr int afterEveryDate = 99999999;
    constexpr int yearShift = 10000;
    constexpr int monthShift = 100;
    // An invalid date ranks after every valid one. A valid date gives year, month and day as the
    // digits of one number, so the numbers sort as the dates do.
    if (!date.isValid())
        return afterEveryDate;
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day); // one conversion instead of three
    return year * yearShift + month * monthShift + day;
}

QString LoanBook::filePath(int position) const
{
    return databaseFilePath(m_folder, categories::at(position).keyText());
}

LoanBook::Source LoanBook::sourceOf(int position) const
{
    const QFileInfo info(filePath(position));
    Source source;
    source.exists = info.exists();
    if (source.exists) {
        source.size = info.size();
        source.modified = info.lastModified();
    }
    return source;
}

void LoanBook::read(int position, const DateReader &dates)
{
    std::vector<Loan> &loans = m_loans[std::size_t(position)];
    loans.clear();
    // Taken before the bytes, so that a change made while they are read shows next time.
    m_sources[std::size_t(position)] = sourceOf(position);
    QByteArray bytes;
    // A file that is missing or does not read leaves the category with no loans. Its state was
    // still recorded, so it is tried again only when the file changes.
    if (recordfile::readWholeFile(filePath(position), &bytes))
        loans = parseLoans(position, bytes, dates);
}

void LoanBook::setFolder(const QString &folder)
{
    m_folder = folder;
    for (std::vector<Loan> &loans : m_loans)
        loans.clear();
    m_sources.fill(Source()); // as a missing file: an existing one is read by update
}

void LoanBook::readFolder(const QString &folder, const DateReader &dates)
{
    setFolder(folder);
    update(dates);
}

int LoanBook::update(const DateReader &dates)
{
    int read = 0;
    for (int position = 0; position < categories::count; ++position) {
        // A category is reread only when the file's current state differs from the one recorded.
        // An unchanged file keeps its parsed loans.
        if (sourceOf(position) == m_sources[std::size_t(position)])
            continue;
        this->read(position, dates);
        ++read;
    }
    return read;
}

void LoanBook::setCategory(int position, std::vector<Loan> loans)
{
    if (position < 0 || position >= categories::count)
        return;
    m_loans[std::size_t(position)] = std::move(loans);
    // The list handed in is stamped with the file as it is now, so a later update does not read
    // over it.
    m_sources[std::size_t(position)] = sourceOf(position);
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

bool Loan::hasUnreadableDate() const
{
    // A date counts as unreadable only when its field holds something besides blanks and still
    // gave no date. An empty field means no date, not a bad one.
    return (!lentOn.isValid() && !title.field(TitleRecord::Pujceni).trimmed().isEmpty())
           || (!due.isValid() && !title.field(TitleRecord::JakDlouho).trimmed().isEmpty());
}

Summary summarize(const LoanBook &book, const QDate &today)
{
    Summary summary;
    summary.loans = book.count();
    summary.overdue = book.overdueCount(today);
    // Each client is counted once by trimmed text. The views point into titles held by the book,
    // which must stay unchanged while this runs.
    QSet<QStringView> clients; // views into the book's titles
    for (int position = 0; position < categories::count; ++position) {
        for (const Loan &loan : book.category(position)) {
            const QStringView client = loan.client().trimmed();
            if (!client.isEmpty())
                clients.insert(client);
            if (loan.hasUnreadableDate())
                ++summary.unreadableDates;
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
            // The match is exact after trimming: letter case and inner blanks must agree, unlike
            // in isLentTo.
            if (loan.client().trimmed() == wanted)
                found.push_back(loan);
        }
    }
    // The rank is computed once per loan, not in every comparison. The stable sort keeps category
    // and file order among loans of equal rank.
    std::vector<int> keys;
    keys.reserve(found.size());
    for (const Loan &loan : found)
        keys.push_back(urgencyRank(loan, today));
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

QHash<QString, ClientLoanCount> countsByClient(const LoanBook &book, const QDate &today)
{
    QHash<QString, ClientLoanCount> counts;
    for (int position = 0; position < categories::count; ++position) {
        for (const Loan &loan : book.category(position)) {
            // Keys are the trimmed client text, so a client written with trailing blanks counts
            // together with the same name written without them.
            ClientLoanCount &count = counts[loan.client().trimmed().toString()];
            ++count.out;
            if (loan.urgency(today) == Urgency::Overdue)
                ++count.overdue;
        }
    }
    return counts;
}

const ClientRecord *findClient(const std::vector<ClientRecord> &clients, QStringView client)
{
    const QStringView wanted = client.trimmed();
    if (wanted.isEmpty())
        return nullptr;
    const auto it =
        std::find_if(clients.begin(), clients.end(), [wanted](const ClientRecord &candidate) {
            // The first client whose "surname name" equals the trimmed text exactly. The pointer
            // returned points into `clients` and stays valid only while that vector is unchanged.
            return clientrecord::clientText(candidate).trimmed() == wanted;
        });
    return it == clients.end() ? nullptr : &*it;
}

} // namespace loans
