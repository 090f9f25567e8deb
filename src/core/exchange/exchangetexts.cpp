/*
 * Turns the results of CSV and Tellico imports into the messages shown to the user, using the
 * texts catalogue. Each Problem value gets its own text, filled with the detail field that this
 * problem carries. A problem of None gives an empty string, which means there is no message. Paths
 * are shown with the platform's separators. The helpers listed, megabytes and unstorable keep long
 * lists and sizes short.
 */
#include "exchange/exchangetexts.h"

#include "lang/texts.h"

#include <QDir>

namespace exchangetexts {

namespace {

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

QString listed(const QStringList &items)
{
    // Only the first 20 items are shown. With 25 items, the text shows 20 of them followed by ",
    // …". An empty list gives an empty string.
    constexpr int shown = 20;
    QString text = items.mid(0, shown).join(QLatin1String(", "));
    if (items.size() > shown)
        text += QStringLiteral(", …");
    return text;
}

QString listed(const QList<int> &lines)
{
    QStringList items;
    for (const int line : lines)
        items << QString::number(line);
    return listed(items);
}

QString megabytes(qint64 bytes)
{
    // The size is shown in mebibytes with one decimal, so 32 * 1024 * 1024 bytes reads "32.0".
    constexpr double mega = 1024.0 * 1024.0;
    return QString::number(double(bytes) / mega, 'f', 1);
}

QString csvProblem(const csvcategory::Source &source, const QString &file)
{
    using P = csvcategory::Source::Problem;
    // Each case reads only the Source field its problem uses: reason for Unreadable, size for
    // TooBig, and line for Binary and UnclosedQuote.
    switch (source.problem) {
    case P::None:
        return QString();
    case P::Unreadable:
        return texts::lines({texts::text(texts::FileUnreadable).arg(native(file)), source.reason});
    case P::TooBig:
        return texts::text(texts::ImportTooBig)
            .arg(native(file), megabytes(source.size), megabytes(csvcategory::largestFile));
    case P::Binary:
        return texts::text(texts::CsvBinary).arg(native(file)).arg(source.line);
    case P::Empty:
        return texts::text(texts::CsvEmpty).arg(native(file));
    case P::UnclosedQuote:
        return texts::text(texts::CsvUnclosedQuote).arg(native(file)).arg(source.line);
    }
    // This is reached only by a value outside the enum.
    return QString();
}

QString tellicoProblem(const tellico::ReadResult &read, const QString &file)
{
    using P = tellico::Problem;
    switch (read.problem) {
    case P::None:
        return QString();
    case P::Unreadable:
        return texts::lines({texts::text(texts::FileUnreadable).arg(native(file)), read.detail});
    case P::NotCollection:
        return texts::text(texts::TellicoNotCollection).arg(native(file));
    case P::NoXml:
        return texts::text(texts::TellicoNoXml).arg(native(file));
    case P::NewerSyntax:
        return texts::text(texts::TellicoNewerSyntax)
            .arg(native(file), read.detail, QString::number(tellico::newestSyntax));
    case P::BadXml:
        return texts::text(texts::TellicoBadXml)
            .arg(native(file), QString::number(read.line), read.detail);
    case P::NotTellico:
        return texts::text(texts::TellicoNotTellico).arg(native(file));
    case P::UnknownType:
        return texts::text(texts::TellicoUnknownType).arg(native(file), read.detail);
    case P::TooBig:
        // For this problem, read.detail holds the byte count as text. toLongLong gives 0 if that
        // text is not a number.
        return texts::text(texts::TellicoTooBig)
            .arg(native(file), megabytes(read.detail.toLongLong()), megabytes(tellico::largestXml));
    case P::TooDeep:
        return texts::text(texts::TellicoTooDeep)
            .arg(native(file), QString::number(read.line),
                 QString::number(tellico::deepestNesting));
    case P::TooMuchEntityText:
        return texts::text(texts::TellicoTooMuchEntityText)
            .arg(native(file), QString::number(tellico::mostEntityText));
    case P::TooMuchText:
        return texts::text(texts::TellicoTooMuchText)
            .arg(native(file), QString::number(read.line), QString::number(tellico::mostEntryText));
    case P::TooManyImageBytes:
        return texts::text(texts::TellicoTooManyImageBytes)
            .arg(native(file), megabytes(read.detail.toLongLong()),
                 megabytes(tellico::mostImageBytes));
    }
    return QString();
}

QString tellicoRefusal(const tellico::Import &import, const QString &file)
{
    // An unsafe image name is checked first, so when it is present it is the only thing reported,
    // together with the note that nothing was imported.
    if (!import.unsafeImageName.isEmpty()) {
        return texts::lines({texts::text(texts::TellicoUnsafeImage)
                                 .arg(import.unsafeImageEntry, native(file), import.unsafeImageName,
                                      native(import.imageFolder)),
                             texts::text(texts::ImportNothingDone)});
    }
    if (import.unstorableEntries > 0)
        return unstorable(import.unstorable, import.unstorableEntries, true);
    return QString();
}

QString placeText(const tellico::Placement &placement, const std::function<QString(int)> &captionOf)
{
    // A negative field means the value went nowhere. A line placement is described as such rather
    // than by its field's caption.
    if (placement.field < 0)
        return texts::text(texts::PlacedNowhere);
    if (placement.line)
        return texts::text(texts::PlacedAsLine);
    return captionOf(placement.field);
}

QString placements(const tellico::Import &import, const std::function<QString(int)> &captionOf)
{
    QStringList placed;
    for (const tellico::Placement &p : import.placements) {
        // Placements to the title field are left out. If only those exist, the result is empty.
        if (p.field != TitleRecord::Title)
            placed << QStringLiteral("%1 → %2 (%3)")
                          .arg(p.caption, placeText(p, captionOf))
                          .arg(p.titles);
    }
    return placed.isEmpty()
               ? QString()
               : texts::text(texts::ImportPlacements).arg(placed.join(QLatin1String(", ")));
}

QString unstorable(const QList<QPair<QString, QString>> &records, int total, bool entries)
{
    QStringList parts{texts::text(texts::ImportUnstorable)};
    const texts::Number format =
        entries ? texts::ImportUnstorableEntry : texts::ImportUnstorableLine;
    for (const auto &record : records) {
        QStringList characters;
        for (qsizetype i = 0; i < record.second.size(); ++i) {
            // A surrogate pair is kept together so that a character outside the BMP is shown as
            // one quoted character.
            const bool pair = record.second.at(i).isHighSurrogate() && i + 1 < record.second.size();
            characters << u'„' + record.second.mid(i, pair ? 2 : 1) + u'“';
            if (pair)
                ++i;
        }
        parts << texts::text(format).arg(record.first, characters.join(QLatin1String(" ")));
    }
    // Only some records are listed. The rest are counted: with a total of 12 and 5 listed, the
    // last line reports 7 more.
    if (total > records.size())
        parts << texts::text(texts::ImportUnstorableMore).arg(total - records.size());
    return texts::lines(parts);
}

} // namespace exchangetexts
