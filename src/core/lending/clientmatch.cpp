/*
 * Matches what is typed in a client box against the register, ignoring case, diacritics and runs
 * of whitespace. folded reduces a text to lower-case base letters with single spaces; completions
 * and registered compare each client's folded text with the folded input.
 */
#include "lending/clientmatch.h"

#include <array>

namespace clientmatch {

namespace {

// Letters up to the end of Latin Extended-B (Czech, Slovak and the other Latin alphabets) are
// folded through a table made once; others through their decomposition.
constexpr char16_t tableEnd = 0x250;

// Decomposes to form D and keeps the first character, so "Č" becomes "C" plus a caron and folds to
// "c"; a character that is itself a combining mark yields 0, which folded drops.
char16_t foldedChar(QChar c)
{
    const QString decomposed = QString(c).normalized(QString::NormalizationForm_D);
    QChar base = decomposed.isEmpty() ? c : decomposed.front();
    if (base.category() == QChar::Mark_NonSpacing)
        return 0;
    return base.toLower().unicode();
}

const std::array<char16_t, tableEnd> &foldTable()
{
    // Built once on first use; C++ makes this static's initialisation thread-safe.
    static const std::array<char16_t, tableEnd> table = [] {
        std::array<char16_t, tableEnd> made{};
        for (char16_t c = 0; c < tableEnd; ++c)
            made[c] = foldedChar(QChar(c));
        return made;
    }();
    return table;
}

} // namespace

QString folded(QStringView text)
{
    const std::array<char16_t, tableEnd> &table = foldTable();
    QString result;
    result.reserve(text.size());
    // Leading whitespace is ignored because the result is still empty, and a space is only written
    // before a following letter, so "  Nová   Anna " folds to "nova anna".
    bool blank = false;
    for (const QChar c : text) {
        if (c.isSpace()) {
            blank = !result.isEmpty();
            continue;
        }
        const char16_t f = c.unicode() < tableEnd ? table[c.unicode()] : foldedChar(c);
        if (f == 0)
            continue; // a combining mark
        if (blank)
            result += u' ';
        blank = false;
        result += QChar(f);
    }
    return result;
}

std::vector<int> completions(const std::vector<ClientRecord> &clients, QStringView typed)
{
    const QString wanted = folded(typed);
    std::vector<int> starting;
    std::vector<int> holding;
    if (wanted.isEmpty())
        return starting;
    for (int i = 0; i < int(clients.size()); ++i) {
        const QString text = folded(clientrecord::clientText(clients[std::size_t(i)]));
        const qsizetype at = text.indexOf(wanted);
        // Clients whose text starts with the input come first, then those containing it elsewhere,
        // each group in register order.
        if (at == 0)
            starting.push_back(i);
        else if (at > 0)
            holding.push_back(i);
    }
    starting.insert(starting.end(), holding.begin(), holding.end());
    return starting;
}

int registered(const std::vector<ClientRecord> &clients, QStringView typed)
{
    const QString wanted = folded(typed);
    // Returns the first client whose folded text equals the folded input; -1 for an empty input or
    // no match.
    if (wanted.isEmpty())
        return -1;
    for (int i = 0; i < int(clients.size()); ++i) {
        if (folded(clientrecord::clientText(clients[std::size_t(i)])) == wanted)
            return i;
    }
    return -1;
}

} // namespace clientmatch
