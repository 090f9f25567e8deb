#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// The closest form that Windows-1250 holds of a character it does not: the letter without its
// accent (è gives e, å gives a), a letter of its own written otherwise (ø gives o, æ gives ae,
// ß gives ss), Cyrillic and Greek letter by letter in Latin letters, a few signs by their usual
// stand-ins. A character with no such form (a CJK character, an emoji) has an empty one: it is
// left out. Nothing here decides to replace; the callers ask the user first.
namespace closestform {

// The form of one character (a surrogate pair is one); empty when it has none.
QString of(QStringView character);

// A character that a text cannot store and what it becomes.
struct Replacement
{
    QString character;
    QString replacement;
};

// The text's characters that Windows-1250 cannot hold, each once, in order, with their forms.
QList<Replacement> replacementsIn(QStringView text);

// The text with every character that Windows-1250 cannot hold replaced by its form.
QString storable(QStringView text);

} // namespace closestform
