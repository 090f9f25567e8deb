#pragma once

#include <QString>

// The library's letterhead: its name, address and opening hours, kept in the settings file in
// a section of their own. When any of them is set, it heads every report and reminder page.
struct Letterhead
{
    QString name;
    QString address;
    QString hours;

    bool isEmpty() const { return name.isEmpty() && address.isEmpty() && hours.isEmpty(); }
    bool operator==(const Letterhead &other) const
    {
        return name == other.name && address == other.address && hours == other.hours;
    }

    // Empty texts for a missing file, section or key.
    static Letterhead read(const QString &iniPath);
    // False, with the system's reason, when the file could not be written.
    bool write(const QString &iniPath, QString *reason = nullptr) const;
};
