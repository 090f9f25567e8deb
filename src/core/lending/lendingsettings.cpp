/*
 * Reads and writes the two lending settings as whole numbers under their own section of the
 * settings file, falling back to a default for any value that cannot be used.
 */
#include "lending/lendingsettings.h"

#include "store/inifile.h"

namespace lendingsettings {

namespace {

const QString section = QStringLiteral("Lending");
const QString keyLoanDays = QStringLiteral("LoanDays");
const QString keyTitlesPerClient = QStringLiteral("TitlesPerClient");

int number(const QString &iniPath, const QString &key, int fallback, int maximum)
{
    bool ok = false;
    const int value = ini::readValue(iniPath, section, key, QString()).trimmed().toInt(&ok);
    // Values that are not numbers and values out of range both give the fallback. For LoanDays,
    // "abc", "-3" and "4000" all give 21.
    return ok && value >= 0 && value <= maximum ? value : fallback;
}

} // namespace

Settings read(const QString &iniPath)
{
    Settings settings;
    settings.loanDays = number(iniPath, keyLoanDays, defaultLoanDays, maximumLoanDays);
    settings.titlesPerClient = number(iniPath, keyTitlesPerClient, 0, maximumTitlesPerClient);
    return settings;
}

bool write(const QString &iniPath, const Settings &settings, QString *reason)
{
    // The second key is written only when the first one succeeded, so reason comes from the key
    // that failed.
    return ini::writeValue(iniPath, section, keyLoanDays, QString::number(settings.loanDays),
                           reason)
           && ini::writeValue(iniPath, section, keyTitlesPerClient,
                              QString::number(settings.titlesPerClient), reason);
}

} // namespace lendingsettings
