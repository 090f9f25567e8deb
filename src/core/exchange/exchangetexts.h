#pragma once

#include "exchange/csvcategory.h"
#include "exchange/tellico.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// What the export and the imports tell the user, put together from the added messages.
namespace exchangetexts {

// Line numbers or entry names as a message lists them: the first twenty, then "…".
QString listed(const QStringList &items);
QString listed(const QList<int> &lines);

// Why a CSV file cannot be imported; empty when it can.
QString csvProblem(const csvcategory::Source &source, const QString &file);
// Why a Tellico file cannot be imported; empty when it can.
QString tellicoProblem(const tellico::ReadResult &read, const QString &file);
// Why the prepared collection cannot be written; empty when it can.
QString tellicoRefusal(const tellico::Import &import, const QString &file);

// Where a field of a Tellico collection goes: the caption of the title's field (captionOf), a
// line of the description, or nowhere.
QString placeText(const tellico::Placement &placement,
                  const std::function<QString(int)> &captionOf);
// "Where the collection's values go: Author → Album (12), ..." for the fields other than the
// title; empty when there are none.
QString placements(const tellico::Import &import, const std::function<QString(int)> &captionOf);

// The refusal of texts that Windows-1250 cannot store: each record (a line, or an entry) with
// its characters, and how many more there are.
QString unstorable(const QList<QPair<QString, QString>> &records, int total, bool entries);

// The 'MB' of a size in a message: one decimal.
QString megabytes(qint64 bytes);

} // namespace exchangetexts
