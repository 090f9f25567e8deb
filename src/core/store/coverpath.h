#pragma once

#include <QString>

#include <functional>

// Where a title's cover file is. A cover inside the database folder is stored relative to it
// ("images\films\obal.png"), so that it moves with the folder; one outside stays as chosen.
namespace coverpath {

// The folder of a category's covers: images/<key> in the database folder.
QString folderOf(const QString &databaseFolder, const QString &categoryKey);

// The file of a stored cover path: a relative path under the database folder; an absolute one
// as it is, or, when that file is gone, the file of the same name in the category's cover
// folder when there is one (the folder was moved). Empty for no cover.
QString resolve(const QString &stored, const QString &databaseFolder, const QString &categoryKey);

// The path to store for a cover file: relative to the database folder when inside it, else
// the path as it is; with the system's separators.
QString toStored(const QString &file, const QString &databaseFolder);

// A free file name in the folder beside the wanted one (name-2.ext, name-3.ext, ...): one no
// file has and that `taken` does not claim.
QString freeName(const QString &folder, const QString &name,
                 const std::function<bool(const QString &)> &taken);

// A cover chosen in a title dialog, for the title to store: a file inside the database folder
// as it is, relative; any other file copied into the category's cover folder (under its name,
// or a free one when a different file has it; a file with the same bytes there already is
// taken as it is) and that copy, relative. False, with the file and the system's reason, when
// the copy cannot be made; *stored is then the path as chosen.
bool intoFolder(const QString &file, const QString &databaseFolder, const QString &categoryKey,
                QString *stored, QString *failedFile, QString *reason);

} // namespace coverpath
