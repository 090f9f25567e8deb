#pragma once

#include <QString>

#include <functional>

class QUrl;

// What the About part asks of the desktop: opening a file or web address with the program the
// desktop has for it, and starting a program. Tests put recorders in place of the desktop.
namespace about {

// The desktop's "open" action; false when nothing could open it.
bool openWithDesktop(const QUrl &url);

// The same for a local file. False when nothing could be asked to open it. Where the desktop's
// opener tells only later that it found no program for the file (xdg-open ending with an
// error), failedLater runs then.
bool openFileWithDesktop(const QString &path, std::function<void()> failedLater);

// Starts the program on its own, without arguments; false when it could not be started.
bool startProgram(const QString &program);

// The full path of a system-information program found on PATH (the first of a few well-known
// ones), or empty.
QString findSystemInfoTool();

// Test hooks: while set, requests go to these instead of the desktop; an empty function puts
// the desktop back.
using UrlOpener = std::function<bool(const QUrl &url)>;
using ProgramStarter = std::function<bool(const QString &program)>;
void setUrlOpener(UrlOpener opener);
void setProgramStarter(ProgramStarter starter);

} // namespace about
