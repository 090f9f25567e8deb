/*
 * Maps each character that Windows-1250 cannot hold to a form it can hold. It tries a fixed table
 * first, then Unicode compatibility decomposition with the non-spacing marks dropped.
 * replacementsIn lists each such character once with its form, for a caller to show. storable
 * builds the replaced text. Both walk the text with textcodec::findUnencodable and treat a
 * surrogate pair as one character.
 */
#include "store/closestform.h"

#include "store/textcodec.h"

#include <QHash>

namespace closestform {

namespace {

// Letters whose form is not the letter without its accent, and signs with a usual stand-in.
// Cyrillic and Greek by the common letter-by-letter transliteration.
// clang-format off
const QHash<char16_t, const char *> &table()
{
    // The hash is built once, on the first call. Its keys are single UTF-16 units, so a character
    // written as a surrogate pair is never found here.
    static const QHash<char16_t, const char *> forms{
        {u'ø', "o"}, {u'Ø', "O"}, {u'æ', "ae"}, {u'Æ', "AE"}, {u'œ', "oe"}, {u'Œ', "OE"},
        {u'ð', "d"}, {u'Ð', "D"}, {u'þ', "th"}, {u'Þ', "Th"}, {u'ħ', "h"}, {u'Ħ', "H"},
        {u'ı', "i"}, {u'ŀ', "l"}, {u'Ŀ', "L"}, {u'ŋ', "ng"}, {u'Ŋ', "Ng"}, {u'ŧ', "t"},
        {u'Ŧ', "T"}, {u'ĸ', "k"}, {u'ſ', "s"}, {u'ƒ', "f"},
        {u'‐', "-"}, {u'‑', "-"}, {u'‒', "-"}, {u'―', "-"}, {u'′', "'"}, {u'″', "''"},
        {u'‹', "<"}, {u'›', ">"}, {u'«', "<<"}, {u'»', ">>"}, {u'✓', "v"}, {u'✔', "v"},
        {u'✗', "x"}, {u'✘', "x"}, {u'−', "-"}, {u'≤', "<="}, {u'≥', ">="}, {u'≠', "!="},
        {u'½', "1/2"}, {u'¼', "1/4"}, {u'¾', "3/4"}, {u'¹', "1"}, {u'²', "2"}, {u'³', "3"},
        {u'€', "EUR"}, {u'£', "GBP"}, {u'¥', "JPY"}, {u'№', "No."}, {u'\u00A0', " "},
        {u'\u2002', " "}, {u'\u2003', " "}, {u'\u2009', " "}, {u'\u200B', ""},
        // Cyrillic
        {u'а', "a"}, {u'б', "b"}, {u'в', "v"}, {u'г', "g"}, {u'д', "d"}, {u'е', "e"},
        {u'ё', "e"}, {u'ж', "zh"}, {u'з', "z"}, {u'и', "i"}, {u'й', "j"}, {u'к', "k"},
        {u'л', "l"}, {u'м', "m"}, {u'н', "n"}, {u'о', "o"}, {u'п', "p"}, {u'р', "r"},
        {u'с', "s"}, {u'т', "t"}, {u'у', "u"}, {u'ф', "f"}, {u'х', "kh"}, {u'ц', "c"},
        {u'ч', "ch"}, {u'ш', "sh"}, {u'щ', "shch"}, {u'ъ', ""}, {u'ы', "y"}, {u'ь', ""},
        {u'э', "e"}, {u'ю', "ju"}, {u'я', "ja"}, {u'і', "i"}, {u'ї', "ji"}, {u'є', "je"},
        {u'ґ', "g"}, {u'ў', "u"},
        {u'А', "A"}, {u'Б', "B"}, {u'В', "V"}, {u'Г', "G"}, {u'Д', "D"}, {u'Е', "E"},
        {u'Ё', "E"}, {u'Ж', "Zh"}, {u'З', "Z"}, {u'И', "I"}, {u'Й', "J"}, {u'К', "K"},
        {u'Л', "L"}, {u'М', "M"}, {u'Н', "N"}, {u'О', "O"}, {u'П', "P"}, {u'Р', "R"},
        {u'С', "S"}, {u'Т', "T"}, {u'У', "U"}, {u'Ф', "F"}, {u'Х', "Kh"}, {u'Ц', "C"},
        {u'Ч', "Ch"}, {u'Ш', "Sh"}, {u'Щ', "Shch"}, {u'Ъ', ""}, {u'Ы', "Y"}, {u'Ь', ""},
        {u'Э', "E"}, {u'Ю', "Ju"}, {u'Я', "Ja"}, {u'І', "I"}, {u'Ї', "Ji"}, {u'Є', "Je"},
        {u'Ґ', "G"}, {u'Ў', "U"},
        // Greek
        {u'α', "a"}, {u'β', "b"}, {u'γ', "g"}, {u'δ', "d"}, {u'ε', "e"}, {u'ζ', "z"},
        {u'η', "e"}, {u'θ', "th"}, {u'ι', "i"}, {u'κ', "k"}, {u'λ', "l"}, {u'μ', "m"},
        {u'ν', "n"}, {u'ξ', "x"}, {u'ο', "o"}, {u'π', "p"}, {u'ρ', "r"}, {u'σ', "s"},
        {u'ς', "s"}, {u'τ', "t"}, {u'υ', "y"}, {u'φ', "ph"}, {u'χ', "ch"}, {u'ψ', "ps"},
        {u'ω', "o"},
        {u'Α', "A"}, {u'Β', "B"}, {u'Γ', "G"}, {u'Δ', "D"}, {u'Ε', "E"}, {u'Ζ', "Z"},
        {u'Η', "E"}, {u'Θ', "Th"}, {u'Ι', "I"}, {u'Κ', "K"}, {u'Λ', "L"}, {u'Μ', "M"},
        {u'Ν', "N"}, {u'Ξ', "X"}, {u'Ο', "O"}, {u'Π', "P"}, {u'Ρ', "R"}, {u'Σ', "S"},
        {u'Τ', "T"}, {u'Υ', "Y"}, {u'Φ', "Ph"}, {u'Χ', "Ch"}, {u'Ψ', "Ps"}, {u'Ω', "O"},
    };
    return forms;
}
// clang-format on

bool storableText(QStringView text)
{
    return textcodec::findUnencodable(text) < 0;
}

// The length of the character at i: two for a surrogate pair.
qsizetype characterLength(QStringView text, qsizetype i)
{
    // A high surrogate at the end of the text, or followed by anything but a low surrogate, counts
    // as one unit and is handled alone.
    return text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
}

} // namespace

QString of(QStringView character)
{
    // Only a one-unit character can be in the table; a surrogate pair goes straight to
    // decomposition.
    if (character.size() == 1) {
        const auto known = table().constFind(character[0].unicode());
        if (known != table().constEnd())
            return QString::fromUtf8(known.value());
    }
    // The letter without its accents (and a compatibility form: a ligature's letters, a full
    // width letter), when Windows-1250 holds that; a Greek letter with an accent loses it first.
    QString form = character.toString().normalized(QString::NormalizationForm_KD);
    // NFKD splits è into e and a combining grave, which is a non-spacing mark, so removing the
    // marks leaves e. It also splits a ligature into its letters.
    form.removeIf([](QChar c) { return c.category() == QChar::Mark_NonSpacing; });
    // The stripped form is taken only when it differs from the character and all of it can be
    // stored. An empty form, from a character that was only a mark, falls through and ends up
    // empty.
    if (!form.isEmpty() && form != character && storableText(form))
        return form;
    // A single changed character that is still unstorable is looked up again, for instance an
    // accented Greek letter now found in the table. Decomposing it again gives the same form, so
    // the recursion stops there.
    if (form.size() == 1 && form != character)
        return of(form);
    // An accent that stayed: composed again, the part that can be stored.
    QString kept;
    for (const QChar c : std::as_const(form)) {
        if (textcodec::canEncode(c.unicode()))
            kept += c;
    }
    // The form is returned only when every one of its characters can be encoded; if any was
    // dropped, the result is empty.
    return kept == form ? kept : QString();
}

QList<Replacement> replacementsIn(QStringView text)
{
    QList<Replacement> found;
    for (qsizetype i = textcodec::findUnencodable(text); i >= 0;
         i = textcodec::findUnencodable(text, i + 1)) {
        const qsizetype length = characterLength(text, i);
        const QString character = text.mid(i, length).toString();
        i += length - 1;
        // A linear search keeps first-seen order and one entry per character. For example, "ø ø ж"
        // gives two entries: ø becomes o and ж becomes zh.
        if (std::none_of(found.begin(), found.end(),
                         [&](const Replacement &r) { return r.character == character; }))
            found.append({character, of(character)});
    }
    return found;
}

QString storable(QStringView text)
{
    // A text with nothing unstorable is returned as it is, without building a new string.
    qsizetype i = textcodec::findUnencodable(text);
    if (i < 0)
        return text.toString();
    QString result;
    // This reserve is only a guess: forms can be longer than their character (щ gives shch).
    result.reserve(text.size());
    qsizetype done = 0;
    // done marks the end of the text already copied. Each round copies the storable run before i,
    // then the character's form; an empty form drops the character. For example, "Иван" becomes
    // "Ivan".
    for (; i >= 0; i = textcodec::findUnencodable(text, done)) {
        result += text.mid(done, i - done);
        const qsizetype length = characterLength(text, i);
        result += of(text.mid(i, length));
        done = i + length;
    }
    // The storable tail after the last replaced character is appended.
    result += text.mid(done);
    return result;
}

} // namespace closestform
