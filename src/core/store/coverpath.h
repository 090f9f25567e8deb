#pragma once

#include <QString>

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

} // namespace coverpath
