/*
 * Gathers memory figures, screen size, system name and user name for the About box, and formats
 * each as a text that begins with a blank or is empty. On Linux, memory comes from /proc/meminfo
 * through parseMemInfo, which hands each line to memInfoLine. On Windows it comes from
 * GlobalMemoryStatusEx, and elsewhere every figure stays -1.
 */
#include "about/systemfacts.h"

#include <QFile>
#include <QList>
#include <QVersionNumber>

#if defined(Q_OS_WIN)
#include <qt_windows.h>
#elif defined(Q_OS_UNIX)
#include <pwd.h>
#include <unistd.h>
#endif

namespace about {

namespace {

// "MemTotal:       16318412 kB" -> bytes.
bool memInfoLine(QByteArrayView line, QByteArrayView key, qint64 *bytes)
{
    // The key must be followed at once by a colon, so a line of just "MemTotal" or one such as
    // "MemTotalX:" is not taken.
    if (!line.startsWith(key) || line.size() <= key.size() || line.at(key.size()) != ':')
        return false;
    QByteArrayView rest = line.sliced(key.size() + 1).trimmed();
    qint64 scale = 1;
    if (rest.endsWith("kB")) {
        rest = rest.chopped(2).trimmed();
        // "MemTotal:       16318412 kB" gives 16318412 × 1024 = 16710053888 bytes.
        scale = 1024;
    }
    bool ok = false;
    const qint64 value = rest.toLongLong(&ok);
    if (ok && value >= 0)
        *bytes = value * scale;
    // Returns true for any line with the key, even when its number is unreadable; this stops
    // parseMemInfo trying the other keys, and the figure stays as it was.
    return true;
}

} // namespace

MemoryFacts parseMemInfo(QByteArrayView text)
{
    MemoryFacts facts;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        const QByteArrayView line = text.sliced(start, end - start);
        memInfoLine(line, "MemTotal", &facts.totalPhysical)
            || memInfoLine(line, "MemAvailable", &facts.freePhysical)
            || memInfoLine(line, "SwapTotal", &facts.totalVirtual)
            || memInfoLine(line, "SwapFree", &facts.freeVirtual);
        // A final line without a newline ends at text.size(), so start moves past the end and the
        // loop stops.
        start = end + 1;
    }
    return facts;
}

MemoryFacts readMemoryFacts()
{
#if defined(Q_OS_LINUX)
    QFile file(QStringLiteral("/proc/meminfo"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // /proc files report no size: read to the end.
    return parseMemInfo(file.readAll());
#elif defined(Q_OS_WIN)
    MEMORYSTATUSEX status;
    status.dwLength = sizeof(status);
    if (!GlobalMemoryStatusEx(&status))
        return {};
    return {qint64(status.ullTotalPhys), qint64(status.ullAvailPhys),
            qint64(status.ullTotalVirtual), qint64(status.ullAvailVirtual)};
#else
    return {};
#endif
}

QString memoryText(qint64 bytes, const QString &groupSeparator)
{
    if (bytes < 0)
        return QString();
    // Bytes are cut down to whole kilobytes: 1535 bytes give 1.
    const QString digits = QString::number(bytes / 1024);
    QString grouped;
    // The leading group takes the remainder so that the rest come in threes. 524288 has 6 digits,
    // so the lead is 3, giving "524" then ",288". 1048576 has 7, so the lead is 1, giving
    // "1,048,576".
    const qsizetype lead = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    grouped += QStringView(digits).left(lead);
    for (qsizetype i = lead; i < digits.size(); i += 3)
        grouped += groupSeparator + QStringView(digits).mid(i, 3);
    return u' ' + grouped + QStringLiteral(" kB");
}

QString screenText(int width, int height)
{
    if (width <= 0 || height <= 0)
        return QString();
    return u' ' + QString::number(width) + QStringLiteral(" x ") + QString::number(height);
}

QString systemNameText(const QString &kernelType, const QString &kernelVersion,
                       const QString &productName)
{
    // Only kernel versions 3, 4 and 5.0 to 5.2 get a fixed name; any other version, or a kernel
    // that is not winnt, uses the trimmed product name.
    if (kernelType == QLatin1String("winnt")) {
        const QVersionNumber version = QVersionNumber::fromString(kernelVersion);
        const int major = version.majorVersion();
        const int minor = version.minorVersion();
        if (major == 3)
            return QStringLiteral(" Windows NT 3.1");
        if (major == 4)
            return QStringLiteral(" Windows NT 4.0");
        if (major == 5 && minor == 0)
            return QStringLiteral(" Windows 2000");
        if (major == 5 && minor == 1)
            return QStringLiteral(" Windows XP");
        if (major == 5 && minor == 2)
            return QStringLiteral(" Windows 2003");
    }
    const QString name = productName.trimmed();
    return name.isEmpty() ? QString() : u' ' + name;
}

QString systemVersionText(const QString &kernelVersion)
{
    const QString version = kernelVersion.trimmed();
    return version.isEmpty() ? QString() : u' ' + version;
}

QString userName()
{
#if defined(Q_OS_UNIX)
    // Takes the account name of the effective user; the USER variable is used only when no account
    // entry is found.
    if (const passwd *entry = getpwuid(geteuid()))
        return QString::fromLocal8Bit(entry->pw_name);
    return qEnvironmentVariable("USER");
#else
    return qEnvironmentVariable("USERNAME");
#endif
}

} // namespace about
