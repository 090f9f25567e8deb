#pragma once

#include <QString>

// The ten fixed categories, in the order of the main window's tabs.
struct Category
{
    const char *key;      // names the database file: <key>.mkd
    const char *caption;  // built-in tab caption and menu text (UTF-8)
    int stringNumber;     // for the language file
    const char *menuName; // objectName of the category's item in the database menu

    QString keyText() const { return QString::fromLatin1(key); }
    QString captionText() const { return QString::fromUtf8(caption); }
};

namespace categories {

inline constexpr int count = 10;
const Category &at(int position); // 0-based
// 0-based position of the category with this key (exact, case-sensitive); 0 for any other text.
int positionOfKey(const QString &key);

} // namespace categories
