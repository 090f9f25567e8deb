#pragma once

#include "store/headerroles.h"

#include <QString>
#include <qnamespace.h>

// The language file: one entry per line, a string number, a blank and the text, which starts at
// the 6th character of the line (four-digit numbers with leading zeros).
namespace language {

inline constexpr int maxStringNumber = 32767;
inline constexpr char missingTextMarker[] = "??????";

struct LookupError
{
    enum Kind { None, FileMissing, Unreadable, BadLine };
    Kind kind = None;
    QString filePath;
    int lineNumber = 0; // 1-based, for BadLine
};

// The text of the last line whose number is `number`; "??????" when that line has no text; an
// empty text when no line has the number. The file is read afresh on every call. When the file
// is missing, unreadable or has a line that is not a number and a blank, `error` says so and
// the result is empty.
QString getText(int number, const QString &filePath, LookupError *error);

} // namespace language

namespace translation {

// The model role in which a list's column header carries its string number.
inline constexpr int stringNumberRole = headerroles::stringNumber;

} // namespace translation
