#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The pick lists: the usual values offered by the eight combo boxes of a title, one plain text
// file each in the data folder (Windows-1250, one item per line). The files are only read.
// Which box offers which file: titlefields.h.
namespace picklists {

// Every line is one item exactly as written (blanks, duplicates and empty lines included).
// Lines end at CR LF, a lone CR or a lone LF; a final line end adds no empty item.
QStringList parseItems(const QByteArray &bytes);

// Reads one pick-list file into items. False when the file cannot be opened or a read fails;
// the items read before a failed read are kept.
bool readFile(const QString &path, QStringList *items);

} // namespace picklists
