#pragma once

#include "store/category.h"
#include "store/titlerecord.h"

#include <QByteArrayView>
#include <QDate>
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

// A date of a lending field as people write it: the short date form that the program writes
// (shortdate.h), d.M.yyyy (blanks after the dots allowed) or ISO yyyy-MM-dd, always with a
// four-digit year. An empty text, or one that none of these reads, gives an invalid date.
QDate parseDate(QStringView text, const QLocale &locale = QLocale());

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
    // Days past the due date; 0 unless overdue.
    int daysOverdue(const QDate &today) const;
};

Loan loanOf(int category, const TitleRecord &title, const QLocale &locale = QLocale());

// The lent titles among the bytes of a category's file, in file order. A damaged file gives what
// still reads; the main window tells of the damage when the category is opened.
std::vector<Loan> parseLoans(int category, QByteArrayView bytes, const QLocale &locale = QLocale());

// A text by which the loans sort in the order of the list: the overdue ones first, the longest
// overdue first; then those due soon and then the later ones, the earliest due first; the
// undated ones last. Digits only, all of one length, so the lists compare it cheaply.
QString urgencyKey(const Loan &loan, const QDate &today);
// A date as digits that sort in date order; an invalid date sorts after every date.
QString dateKey(const QDate &date);

// The loans of the ten categories of one folder, category by category, each in file order.
class LoanBook
{
public:
    const QString &folder() const { return m_folder; }
    // Reads the ten category files of the folder; a missing or unreadable file lends nothing.
    void readFolder(const QString &folder, const QLocale &locale = QLocale());
    // Replaces the loans of one category, for a list that holds just what its file holds.
    void setCategory(int position, std::vector<Loan> loans);
    const std::vector<Loan> &category(int position) const { return m_loans[std::size_t(position)]; }

    int count() const;
    int overdueCount(const QDate &today) const;

private:
    QString m_folder;
    std::array<std::vector<Loan>, categories::count> m_loans;
};

// The figures of the loans window's status line: loans, overdue loans, and clients (the
// different client texts; a loan without a client names none).
struct Summary
{
    int loans = 0;
    int overdue = 0;
    int clients = 0;
};
Summary summarize(const LoanBook &book, const QDate &today);

// Every loan of the client (its text as the titles hold it, blanks around aside), in the order of
// the list.
std::vector<Loan> loansOfClient(const LoanBook &book, QStringView client, const QDate &today);

// The client of the register whom "&Použít" writes as this client text ("Příjmení Jméno"); null
// when the register has none. The first of several.
const ClientRecord *findClient(const std::vector<ClientRecord> &clients, QStringView client);

} // namespace loans
