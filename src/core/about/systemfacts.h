#pragma once

#include <QByteArrayView>
#include <QString>

// What the About box tells about the computer, and how it writes the figures. No widgets here:
// the window only reads the facts and shows the texts.
namespace about {

// Memory figures in bytes; -1 where the system does not tell.
struct MemoryFacts
{
    qint64 totalPhysical = -1;
    qint64 freePhysical = -1;
    qint64 totalVirtual = -1; // swap space on Linux
    qint64 freeVirtual = -1;
};

// The figures of a /proc/meminfo text: MemTotal, MemAvailable, SwapTotal, SwapFree (given there
// in kB). A line that is missing or unreadable leaves its figure unknown.
MemoryFacts parseMemInfo(QByteArrayView text);

// This computer's figures; unknown on systems we cannot ask.
MemoryFacts readMemoryFacts();

// Whole kilobytes of a byte count with thousands grouped by the separator, after a blank and
// followed by " kB": 536870912 bytes and "," give " 524,288 kB". Empty for an unknown (negative)
// count.
QString memoryText(qint64 bytes, const QString &groupSeparator);

// " 1024 x 768"; empty when the size is unknown (not positive).
QString screenText(int width, int height);

// The name of the operating system after a blank: the old Windows names by kernel version where
// they apply, else the platform's own product name; empty when nothing is known.
QString systemNameText(const QString &kernelType, const QString &kernelVersion,
                       const QString &productName);

// The system's version after a blank (the kernel's version: "10.0.19045", "6.1.0-18-amd64");
// empty when unknown.
QString systemVersionText(const QString &kernelVersion);

// The logged-on user's login name; empty when unknown.
QString userName();

} // namespace about
