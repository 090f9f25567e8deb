#pragma once

#include <QLocale>

#include <optional>

// The language of the program as a locale: the language file names it (a string number of its
// own: "cs" in the Czech file, "en" in the English one; "cs" built in). Qt's standard dialogs
// (file and folder choosers, print and page set-up, message-box buttons) speak it, and dates
// are written in it when the system's regional settings name no language.
namespace uilocale {

// The system's regional setting: QLocale::system(), unless a test pinned another one. Windows
// always has one; a Linux session under the C/POSIX locale has none.
QLocale regionalLocale();
// Test hook: the regional setting to use instead of the system's; a default-constructed
// optional goes back to the real one.
void setRegionalLocale(const std::optional<QLocale> &locale);

// The locale the language file in use names; the regional setting's when the file names none
// that Qt knows.
QLocale languageLocale();

// The locale dates are written in: the system's, unless it is the bare C/POSIX locale; then
// the language's.
QLocale dateLocale(const QLocale &system, const QLocale &language);

// Installs Qt's own translations for the language file's locale (replacing the ones of an
// earlier language file) and, on a system without regional settings, makes it the default
// locale. Returns false when Qt has no translation for it; Qt's texts then stay English.
bool apply();

} // namespace uilocale
