#pragma once

#include <qnamespace.h>

// The roles in which a list model's column headers carry what the windows need besides the text.
namespace headerroles {

// The string number of the header's text (for translation).
inline constexpr int stringNumber = Qt::UserRole + 77;
// The column's width in twips.
inline constexpr int width = Qt::UserRole;

} // namespace headerroles
