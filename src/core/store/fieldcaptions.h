#pragma once

#include "store/titlerecord.h"

#include <QHash>
#include <QString>
#include <QStringList>

// The user's own names of the fields, category by category ("Album" is "Autor" among the books),
// kept in the settings file in a section of their own. A field without a name of its own keeps
// the language file's caption. Every window that names a field asks here.
class FieldCaptions
{
public:
    // The fields the user may rename: those that describe a title. The ID and the four lending
    // fields are the program's own and keep their captions everywhere.
    static bool renamable(int field);

    static FieldCaptions read(const QString &iniPath);
    // Writes the names of the category that differ from the file's; false, with the system's
    // reason, when the file could not be written.
    bool write(const QString &iniPath, const QString &category, QString *reason = nullptr) const;

    // The user's name of the field in the category (trimmed), or an empty text.
    QString name(const QString &category, int field) const;
    void setName(const QString &category, int field, const QString &name);
    // The category's names of the 22 fields, in field order (empty: none of its own).
    QStringList names(const QString &category) const;

    // A column header: the user's name, else `languageHeader`.
    QString header(const QString &category, int field, const QString &languageHeader) const;
    // A header of a list that holds titles of several categories: the name that all of them
    // give the field, else `languageHeader`.
    QString header(const QStringList &categories, int field, const QString &languageHeader) const;
    // A box's caption: the user's name with a colon, its "&" shown as itself, and the access key
    // of `languageCaption` ("&Album:") on the first such letter of the name, when it has one;
    // else `languageCaption`.
    QString caption(const QString &category, int field, const QString &languageCaption) const;

    bool operator==(const FieldCaptions &other) const { return m_names == other.m_names; }

private:
    QHash<QString, QString> m_names; // "<category>.<field>" -> the name
};
