#include "lending/clientmatch.h"

namespace clientmatch {

QString folded(QStringView text)
{
    const QString decomposed = text.toString().normalized(QString::NormalizationForm_D);
    QString result;
    result.reserve(decomposed.size());
    bool blank = false;
    for (const QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        if (c.isSpace()) {
            blank = !result.isEmpty();
            continue;
        }
        if (blank)
            result += u' ';
        blank = false;
        result += c.toLower();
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
    if (wanted.isEmpty())
        return -1;
    for (int i = 0; i < int(clients.size()); ++i) {
        if (folded(clientrecord::clientText(clients[std::size_t(i)])) == wanted)
            return i;
    }
    return -1;
}

} // namespace clientmatch
