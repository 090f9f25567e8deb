#pragma once

#include "lending/clientrecord.h"
#include "store/titlerecord.h"

#include <QList>
#include <QString>

#include <functional>

// The questions asked before a title or a client goes, or a loan is replaced or ended, and what
// they need to know: who has the title and since when, and which titles a client has out.
namespace lendingquestions {

// "Smazat titul „…“ (ID …)?", and for a lent title who has it and since when.
QString deleteTitle(const TitleRecord &title);
// For a lent title: that it is lent, to whom and since when, and whether to replace the loan.
QString lendAgain(const TitleRecord &title);
// "Vrátit titul „…“ (ID …)?" with who has it and since when.
QString returnTitle(const TitleRecord &title);

// A title that a client has out, and the category it belongs to.
struct LentTitle
{
    QString categoryKey;
    QString id;
    QString title;
    QString since; // the date lent as the title holds it
};

// Whether a title's client names the client: the text that "&Použít" writes ("surname name"),
// blanks and letter case aside.
bool isLentTo(const TitleRecord &title, const ClientRecord &client);

struct ClientTitles
{
    QList<LentTitle> titles;
    QStringList unreadable; // category files that exist but could not be read
};

// The titles the client has out in every category: the open category from its list (which may
// hold changes not yet saved), each other one from its file in the database folder.
ClientTitles titlesLentTo(
    const ClientRecord &client, const QString &databaseFolder, const QString &openKey,
    const std::function<void(const std::function<void(const TitleRecord &)> &)> &forEachOpenTitle);

// "Klienta „…“ nelze smazat, má půjčené tituly:", one line a title (category, ID, title, since
// when; at most a few, then "…"), and that the client can go once they are back.
QString clientHasTitles(const ClientRecord &client, const QList<LentTitle> &titles);

} // namespace lendingquestions
