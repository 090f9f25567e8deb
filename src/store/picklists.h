#pragma once

#include "store/titlerecord.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>

// The pick lists: the usual values offered by the eight combo boxes of a title, one plain text
// file each in the data folder (Windows-1250, one item per line). The files are only read.
namespace picklists {

struct PickList
{
    const char *comboName; // the combo box that offers the list
    const char *fileName;  // in data/
    TitleRecord::Field field;
};

// In the order in which the files are read.
inline constexpr std::array<PickList, 8> all{{
    {"cboMedium", "medium.txt", TitleRecord::Medium},
    {"cboGenre", "genre.txt", TitleRecord::Genre},
    {"cboLanguage", "language.txt", TitleRecord::Language},
    {"cboSubTitle", "subtitle.txt", TitleRecord::SubTitle},
    {"cboFormat", "format.txt", TitleRecord::Format},
    {"cboSize", "size.txt", TitleRecord::Size},
    {"cboSound", "sound.txt", TitleRecord::Sound},
    {"cboImage", "picture.txt", TitleRecord::Picture},
}};

// Every line is one item exactly as written (blanks, duplicates and empty lines included).
// Lines end at CR LF, a lone CR or a lone LF; a final line end adds no empty item.
QStringList parseItems(const QByteArray &bytes);

// Reads one pick-list file into items. False when the file cannot be opened or a read fails;
// the items read before a failed read are kept.
bool readFile(const QString &path, QStringList *items);

} // namespace picklists
