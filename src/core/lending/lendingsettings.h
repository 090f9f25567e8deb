#pragma once

#include <QString>

// The lending desk's settings, kept in the settings file in a section of their own: the
// standard loan period, which fills a new loan's due date, and how many titles one client may
// have out before a loan asks (0: no limit).
namespace lendingsettings {

inline constexpr int defaultLoanDays = 21;
inline constexpr int maximumLoanDays = 3650;
inline constexpr int maximumTitlesPerClient = 9999;

struct Settings
{
    int loanDays = defaultLoanDays; // 0: a new loan has no due date
    int titlesPerClient = 0;        // 0: no limit
};

// The settings, with the defaults for a missing file, section or key and for a value that is
// no number in its bounds.
Settings read(const QString &iniPath);
// False, with the system's reason, when the file could not be written.
bool write(const QString &iniPath, const Settings &settings, QString *reason = nullptr);

} // namespace lendingsettings
