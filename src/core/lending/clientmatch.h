#pragma once

#include "lending/clientrecord.h"

#include <QString>
#include <QStringView>

#include <vector>

// Finding a client of the register by what is typed into a client box: letter case,
// diacritics and blanks around and between the words aside, so "novak  jan " finds "Novák Jan".
namespace clientmatch {

// The text as it is compared: lower case, without diacritics, blanks run together and trimmed.
QString folded(QStringView text);

// The positions of the clients whose text ("surname name", as "&Použít" writes it) holds the
// typed text, in register order: first those it starts, then those that hold it further on.
// Nothing for an empty text.
std::vector<int> completions(const std::vector<ClientRecord> &clients, QStringView typed);

// The position of the first client whose text is the typed one, or -1.
int registered(const std::vector<ClientRecord> &clients, QStringView typed);

} // namespace clientmatch
