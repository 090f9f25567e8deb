#pragma once

#include <QString>
#include <QStringList>

#include <cstdio>

// What the program takes from and gives to the command line before the application object
// exists: its own file, its arguments and what --help and --version print. POSIX in
// console_posix.cpp, Windows in console_win.cpp.
namespace console {

// The program file, with its full path.
QString programFile(int argc, char *argv[]);
// The arguments after the program's name, as the user typed them.
QStringList arguments(int argc, char *argv[]);
// Writes the text to the standard output or error in the terminal's encoding. A Windows GUI
// program has no console of its own: it writes into the console it was started from, if any.
void print(std::FILE *stream, const QString &text);

} // namespace console
