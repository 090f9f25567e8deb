/*
 * Keeps the letterhead's three texts as keys of one section of the settings file, reading and
 * writing each key through the ini helpers.
 */
#include "reports/letterhead.h"

#include "store/inifile.h"

namespace {

const QString section = QStringLiteral("Letterhead");
const QString keyName = QStringLiteral("Name");
const QString keyAddress = QStringLiteral("Address");
const QString keyHours = QStringLiteral("Hours");

} // namespace

Letterhead Letterhead::read(const QString &iniPath)
{
    return {ini::readValue(iniPath, section, keyName, QString()),
            ini::readValue(iniPath, section, keyAddress, QString()),
            ini::readValue(iniPath, section, keyHours, QString())};
}

bool Letterhead::write(const QString &iniPath, QString *reason) const
{
    // The texts are trimmed before they are written. The writes stop at the first failure, leaving
    // the keys before it already written, and reason then holds that failure's cause.
    return ini::writeValue(iniPath, section, keyName, name.trimmed(), reason)
           && ini::writeValue(iniPath, section, keyAddress, address.trimmed(), reason)
           && ini::writeValue(iniPath, section, keyHours, hours.trimmed(), reason);
}
