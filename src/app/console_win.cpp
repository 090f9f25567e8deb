#include "console.h"

#include <QDir>

#include <algorithm>
#include <string>

#include <windows.h>

// After windows.h, whose declarations it uses.
#include <shellapi.h>

namespace console {

namespace {

// The command line as UTF-16: argv holds it in the ANSI code page, which loses a folder name
// outside it.
QStringList commandLine()
{
    int count = 0;
    LPWSTR *words = CommandLineToArgvW(GetCommandLineW(), &count);
    QStringList list;
    for (int i = 0; words && i < count; ++i)
        list << QString::fromWCharArray(words[i]);
    LocalFree(words);
    return list;
}

} // namespace

QString programFile(int, char *[])
{
    wchar_t path[32768];
    const DWORD length = GetModuleFileNameW(nullptr, path, DWORD(std::size(path)));
    return QDir::fromNativeSeparators(QString::fromWCharArray(path, int(length)));
}

QStringList arguments(int, char *[])
{
    return commandLine().mid(1);
}

void print(std::FILE *stream, const QString &text)
{
    const DWORD which = stream == stderr ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE;
    HANDLE handle = GetStdHandle(which);
    // Redirected into a file or a pipe: bytes in the console's code page when there is a console,
    // else in the ANSI code page.
    if (handle && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_CHAR) {
        const UINT codePage = AttachConsole(ATTACH_PARENT_PROCESS) ? GetConsoleOutputCP() : CP_ACP;
        const std::wstring wide = text.toStdWString();
        const int size = WideCharToMultiByte(codePage, 0, wide.data(), int(wide.size()), nullptr, 0,
                                             nullptr, nullptr);
        std::string bytes(std::size_t(std::max(size, 0)), '\0');
        WideCharToMultiByte(codePage, 0, wide.data(), int(wide.size()), bytes.data(), size, nullptr,
                            nullptr);
        DWORD written = 0;
        WriteFile(handle, bytes.data(), DWORD(bytes.size()), &written, nullptr);
        return;
    }
    // A console: the one the program was started from, written in UTF-16, which no code page
    // can spoil.
    if (!handle || handle == INVALID_HANDLE_VALUE) {
        if (!AttachConsole(ATTACH_PARENT_PROCESS))
            return; // started from Explorer: nobody to tell
        handle = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                             OPEN_EXISTING, 0, nullptr);
        if (handle == INVALID_HANDLE_VALUE)
            return;
    }
    DWORD written = 0;
    WriteConsoleW(handle, reinterpret_cast<const wchar_t *>(text.utf16()), DWORD(text.size()),
                  &written, nullptr);
}

} // namespace console
