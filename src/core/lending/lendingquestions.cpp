/*
 * Builds the confirmation texts for deleting, lending again and returning a title, and for
 * deleting a client, by filling the language's templates with the title's name and ID and with who
 * has it. titlesLentTo gathers a client's titles over all categories. The open category comes
 * through the caller's iteration and the others from their files, and isLentTo decides each match.
 * clientHasTitles then lists what was found.
 */
#include "lending/lendingquestions.h"

#include "lang/texts.h"
#include "store/category.h"
#include "store/database.h"
#include "store/recordfile.h"

#include <QDir>
#include <QFileInfo>

namespace lendingquestions {

namespace {

// Who has the title and since when, the lines that are known.
QStringList lendingLines(const TitleRecord &title)
{
    QStringList lines;
    // Either line is left out when its field is blank, so a title with a date but no client shows
    // only the date.
    const QString client = title.fieldText(TitleRecord::Client).trimmed();
    const QString since = title.fieldText(TitleRecord::Pujceni).trimmed();
    if (!client.isEmpty())
        lines << texts::text(texts::LentToClient).arg(client);
    if (!since.isEmpty())
        lines << texts::text(texts::LentSince).arg(since);
    return lines;
}

QString titleQuestion(texts::Number question, const TitleRecord &title)
{
    return texts::text(question).arg(title.fieldText(TitleRecord::Title),
                                     title.fieldText(TitleRecord::Id));
}

QString comparable(const QString &name)
{
    // Runs of blanks collapse and letter case is folded, so "Novák  jan" and "novák Jan" compare
    // equal. Diacritics still count.
    return name.simplified().toCaseFolded();
}

} // namespace

QString deleteTitle(const TitleRecord &title)
{
    QStringList lines{titleQuestion(texts::DeleteQuestion, title)};
    if (title.isLent())
        lines << texts::text(texts::TitleIsLent) << lendingLines(title);
    return texts::lines(lines);
}

QString lendAgain(const TitleRecord &title)
{
    return texts::lines(QStringList{titleQuestion(texts::LendAgainQuestion, title)}
                        << lendingLines(title));
}

QString returnTitle(const TitleRecord &title)
{
    return texts::lines(QStringList{titleQuestion(texts::ReturnQuestion, title)}
                        << lendingLines(title));
}

bool isLentTo(const TitleRecord &title, const ClientRecord &client)
{
    const QString name = comparable(title.fieldText(TitleRecord::Client));
    // An empty client field never matches, not even a client whose surname and name are both
    // empty, since " " simplifies to nothing.
    return !name.isEmpty() && name == comparable(clientrecord::clientText(client));
}

ClientTitles titlesLentTo(
    const ClientRecord &client, const QString &databaseFolder, const QString &openKey,
    const std::function<void(const std::function<void(const TitleRecord &)> &)> &forEachOpenTitle)
{
    ClientTitles found;
    for (int position = 0; position < categories::count; ++position) {
        const QString key = categories::at(position).keyText();
        const auto take = [&](const TitleRecord &title) {
            if (isLentTo(title, client))
                found.titles.append({key, title.fieldText(TitleRecord::Id),
                                     title.fieldText(TitleRecord::Title),
                                     title.fieldText(TitleRecord::Pujceni)});
        };
        // The open category is taken from the caller rather than from its file, so loans and
        // returns not yet saved count.
        if (key == openKey) {
            forEachOpenTitle(take);
            continue;
        }
        const QString path = QDir(databaseFolder).filePath(key + QStringLiteral(".mkd"));
        // A category without a file has no titles. One that exists but does not read is reported
        // rather than skipped silently.
        if (!QFileInfo::exists(path))
            continue;
        QByteArray bytes;
        if (!recordfile::readWholeFile(path, &bytes)) {
            found.unreadable << QDir::toNativeSeparators(path);
            continue;
        }
        // Damage in a category file is not reported here: every title that parsed is checked.
        for (const TitleRecord &title : database::parseTitles(bytes).titles)
            take(title);
    }
    return found;
}

QString clientHasTitles(const ClientRecord &client, const QList<LentTitle> &titles)
{
    // Titles beyond the twelfth are left out and one ellipsis line stands for them. With 15 titles
    // the text has 12 title lines, then "…".
    constexpr int shownTitles = 12;
    QStringList lines{texts::text(texts::ClientHasTitles).arg(clientrecord::clientText(client))};
    for (const LentTitle &t : titles.mid(0, shownTitles)) {
        const Category &category = categories::at(categories::positionOfKey(t.categoryKey));
        // The category as its tab reads in the language in use.
        QString caption = texts::languageText(category.stringNumber);
        // When the language has no text for the category, the category's own caption is used.
        if (caption.isEmpty())
            caption = category.captionText();
        QString line = QStringLiteral("%1: %2 %3").arg(caption, t.id, t.title);
        if (!t.since.trimmed().isEmpty())
            line += QStringLiteral(" (%1)").arg(t.since.trimmed());
        lines << line;
    }
    if (titles.size() > shownTitles)
        lines << QStringLiteral("…");
    lines << texts::text(texts::ReturnTitlesFirst);
    return texts::lines(lines);
}

} // namespace lendingquestions
