#pragma once

#include "lang/language.h"

#include <QSet>
#include <QString>

#include <functional>

class QObject;
class QWidget;

// String numbers ride on the items themselves:
//  - a window, a label, a button or any other widget: the dynamic property "tag" (text, "0049");
//  - a member of a control array: also the property "index" (int);
//  - a menu item, submenu or separator: the property "helpContext" (int) of its action;
//  - a tab: its tab data (int);
//  - a tool-bar button: the "tag" of its action, joined with its 1-based position;
//  - a column header: the model's header data in role stringNumberRole.
namespace translation {

inline constexpr char tagProperty[] = "tag";
inline constexpr char indexProperty[] = "index";
inline constexpr char helpContextProperty[] = "helpContext";

using Apply = std::function<void(const QString &text)>;
using Visitor = std::function<bool(int stringNumber, const Apply &apply)>; // false stops

// Gives an item its string number as the readers above look for it: the tag "0049" for 49.
void setStringNumber(QObject *item, int number);

// Names an item (its objectName) and, when given, gives it its string number.
template <typename T> T *named(T *item, const QString &name, int number = -1)
{
    item->setObjectName(name);
    if (number >= 0)
        setStringNumber(item, number);
    return item;
}

// Walks the window and its items in creation order and offers each string number with the way
// to set its text, by the rules of the language file's readers.
void forEachTranslatable(QWidget *window, const Visitor &visit);

// Every string number the window would look up.
QSet<int> stringNumbers(QWidget *window);

} // namespace translation

// Replaces every text of the window that carries a string number with the language file's
// text. A broken or vanished language file ends the program with a message (false under test).
bool translateForm(QWidget *window, const QString &languageFilePath);
