#pragma once

#include "store/category.h"
#include "store/titlerecord.h"

#include "store/shortdate.h"
#include <QByteArrayView>

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QString>
#include <QStringView>

#include <array>
#include <vector>

struct ClientRecord;

// What is lent out across the ten categories of a database folder: every title whose lending
// fields hold text, its two dates read as dates where they can be, and how soon it is to come
// back on a given day. The category files are only read here; returns and loans are made in the
// main window.
namespace loans {

// The columns of the loans list, in order.
enum Column {
    CategoryColumn,
    IdColumn,
    TitleColumn,
    ClientColumn,
    ContactColumn,
    LentOnColumn,
    LentUntilColumn,
    DaysOverdueColumn,
    ColumnCount
};

// How soon a loan is to come back; the list shows them in this order.
enum class Urgency {
    Overdue, // its "Jak dlouho" date has passed
    DueSoon, // due today or within dueSoonDays
    Later,   // due after that
    Undated, // no "Jak dlouho", or one that does not read as a date: never overdue
};
inline constexpr int dueSoonDays = 7;

struct Loan
{
    int category = 0; // 0-based position of the category (category.h)
    TitleRecord title;
    QDate lentOn; // invalid when empty or unreadable
    QDate due;

    QStringView client() const { return title.field(TitleRecord::Client); }
    Urgency urgency(const QDate &today) const;
    // Whether the date lent or the due date holds text that does not read as a date: such a
    // loan is never overdue, so the loans window marks it and counts it.
    bool hasUnreadableDate() const;
    // Days past the due date; 0 unless overdue.
    int daysOverdue(const QDate &today) const;
};

Loan loanOf(int category, const TitleRecord &title, const DateReader &dates);

// The lent titles among the bytes of a category's file, in file order. A damaged file gives what
// still reads; the main window tells of the damage when the category is opened.
std::vector<Loan> parseLoans(int category, QByteArrayView bytes, const DateReader &dates);

// A number by which the loans sort in the order of the list: the overdue ones first, the longest
// overdue first; then those due soon and then the later ones, the earliest due first; the
// undated ones last. Never more than urgencyRankDigits digits.
int urgencyRank(const Loan &loan, const QDate &today);
inline constexpr int urgencyRankDigits = 6;
// A number by which dates sort in date order (yyyyMMdd); an invalid date sorts after every date.
int dateRank(const QDate &date);
inline constexpr int dateRankDigits = 8;

// The loans of the ten categories of one folder, category by category, each in file order.
class LoanBook
{
public:
    const QString &folder() const { return m_folder; }
    // Reads the ten category files of the folder; a missing or unreadable file lends nothing.
    void readFolder(const QString &folder, const DateReader &dates = DateReader());
    // Takes another folder, with no loans until its categories are set or read (update).
    void setFolder(const QString &folder);
    // Reads again the files of the folder that are not as they were read (another program
    // changed them); the number of files read.
    int update(const DateReader &dates = DateReader());
    // Replaces the loans of one category, for a list that holds just what its file holds now.
    void setCategory(int position, std::vector<Loan> loans);
    const std::vector<Loan> &category(int position) const { return m_loans[std::size_t(position)]; }

    int count() const;
    int overdueCount(const QDate &today) const;

private:
    // A file as it was when its loans were taken: whether it was there, its size and its time.
    struct Source
    {
        bool exists = false;
        qint64 size = 0;
        QDateTime modified;

        bool operator==(const Source &other) const
        {
            return exists == other.exists && size == other.size && modified == other.modified;
        }
    };
    QString filePath(int position) const;
    Source sourceOf(int position) const;
    void read(int position, const DateReader &dates);

    QString m_folder;
    std::array<std::vector<Loan>, categories::count> m_loans;
    std::array<Source, categories::count> m_sources;
};

// The figures of the loans window's status line: loans, overdue loans, and clients (the
// different client texts; a loan without a client names none).
struct Summary
{
    int loans = 0;
    int overdue = 0;
    int clients = 0;
    int unreadableDates = 0; // loans whose date lent or due date does not read
};
Summary summarize(const LoanBook &book, const QDate &today);

// Every loan of the client (its text as the titles hold it, blanks around aside), in the order of
// the list.
std::vector<Loan> loansOfClient(const LoanBook &book, QStringView client, const QDate &today);

// How many titles a client has out, and how many of them are overdue.
struct ClientLoanCount
{
    int out = 0;
    int overdue = 0;
};
// The counts of every client text of the loans (blanks around aside).
QHash<QString, ClientLoanCount> countsByClient(const LoanBook &book, const QDate &today);

// The client of the register whom "&Použít" writes as this client text ("Příjmení Jméno"); null
// when the register has none. The first of several.
const ClientRecord *findClient(const std::vector<ClientRecord> &clients, QStringView client);

} // namespace loans
