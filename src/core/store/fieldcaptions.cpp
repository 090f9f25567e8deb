/*
 * Keeps the user's field names in a hash keyed "<category>.<Field>" and maps them to and from the
 * settings file's Captions section. read fills the hash from the file for every category, and
 * write puts back only the names of one category that differ from the file's. The header and
 * caption methods fall back to the language text whenever there is no own name. setName is the
 * only way names enter the hash: it trims them and drops empty ones, so an empty name and a
 * missing one are the same.
 */
#include "store/fieldcaptions.h"

#include "store/category.h"
#include "store/inifile.h"

namespace {

const QString section = QStringLiteral("Captions");

// The key of a field in the settings file: "books.Album".
// clang-format off
constexpr const char *fieldNames[TitleRecord::FieldCount] = {
    nullptr, "Title", "Album", "Medium", "Genre", "Year", "Language", "SubTitle", "Count",
    "Time", "Format", "BitRate", "Size", "HeWi", "Sound", "Picture",
    nullptr, nullptr, nullptr, nullptr, "Desc", "Image"};
// clang-format on

QString keyOf(const QString &category, int field)
{
    // A field whose fieldNames entry is null must not reach here; every caller checks renamable
    // first.
    return category + u'.' + QLatin1String(fieldNames[field]);
}

} // namespace

bool FieldCaptions::renamable(int field)
{
    // The nullptr entries of fieldNames are the fields that keep their captions.
    return field >= 0 && field < TitleRecord::FieldCount && fieldNames[field] != nullptr;
}

FieldCaptions FieldCaptions::read(const QString &iniPath)
{
    FieldCaptions captions;
    const QHash<QString, QString> values = ini::readSection(iniPath, section);
    for (int c = 0; c < categories::count; ++c) {
        const QString category = categories::at(c).keyText();
        for (int f = 0; f < TitleRecord::FieldCount; ++f) {
            if (!renamable(f))
                continue;
            // readSection lowers its keys, so the lookup uses the lowered key, while m_names keeps
            // the mixed-case form that keyOf builds. A key missing from the file gives an empty
            // value, which setName leaves out.
            captions.setName(category, f, values.value(keyOf(category, f).toLower()));
        }
    }
    return captions;
}

bool FieldCaptions::write(const QString &iniPath, const QString &category, QString *reason) const
{
    // Comparing with the file as it is now leaves the other categories and the unchanged names
    // alone. A name the user emptied differs from the stored one and is written as "key=".
    const FieldCaptions kept = read(iniPath);
    for (int f = 0; f < TitleRecord::FieldCount; ++f) {
        if (!renamable(f) || kept.name(category, f) == name(category, f))
            continue;
        // Each differing field is a separate writeValue, which rereads and rewrites the whole
        // file. A failure stops at that field, and the fields before it stay written.
        if (!ini::writeValue(iniPath, section, keyOf(category, f), name(category, f), reason))
            return false;
    }
    return true;
}

QString FieldCaptions::name(const QString &category, int field) const
{
    return renamable(field) ? m_names.value(keyOf(category, field)) : QString();
}

QStringList FieldCaptions::names(const QString &category) const
{
    QStringList all;
    for (int f = 0; f < TitleRecord::FieldCount; ++f)
        all << name(category, f);
    return all;
}

void FieldCaptions::setName(const QString &category, int field, const QString &name)
{
    if (!renamable(field))
        return;
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        m_names.remove(keyOf(category, field));
    else
        m_names.insert(keyOf(category, field), trimmed);
}

QString FieldCaptions::header(const QString &category, int field,
                              const QString &languageHeader) const
{
    const QString own = name(category, field);
    return own.isEmpty() ? languageHeader : own;
}

QString FieldCaptions::header(const QStringList &categories, int field,
                              const QString &languageHeader) const
{
    if (categories.isEmpty())
        return languageHeader;
    // All categories must give the same own name. A category without one, beside one that has a
    // name, gives the language header.
    const QString first = name(categories.first(), field);
    for (const QString &category : categories) {
        if (name(category, field) != first)
            return languageHeader;
    }
    return first.isEmpty() ? languageHeader : first;
}

QString FieldCaptions::caption(const QString &category, int field,
                               const QString &languageCaption) const
{
    const QString own = name(category, field);
    if (own.isEmpty())
        return languageCaption;
    // The access key of the language's caption: the letter after a single "&".
    QChar key;
    // The scan skips "&&", an escaped ampersand, so "Save && &Quit" gives the key 'Q'. A "&" as
    // the last character has no letter after it and gives no key.
    for (qsizetype i = 0; i + 1 < languageCaption.size(); ++i) {
        if (languageCaption.at(i) != u'&')
            continue;
        if (languageCaption.at(i + 1) != u'&') {
            key = languageCaption.at(i + 1);
            break;
        }
        ++i; // "&&" is an ampersand
    }
    // The key letter is matched without regard to case, at its first place in the own name. A name
    // without that letter gets no access key.
    const qsizetype at = key.isNull() ? -1 : own.indexOf(key, 0, Qt::CaseInsensitive);
    QString text;
    // Each "&" of the own name is doubled so it shows as itself, and the marking "&" goes before
    // the key letter. Example: own "Autor" with language "&Album:" gives key 'A', at 0, and
    // "&Autor:".
    for (qsizetype i = 0; i < own.size(); ++i) {
        if (i == at)
            text += u'&';
        text += own.at(i);
        if (own.at(i) == u'&')
            text += u'&';
    }
    if (!own.endsWith(u':'))
        text += u':';
    return text;
}
