/*
 * Reads the program's file and arguments from argv on POSIX, decoding them in the local 8-bit
 * encoding, and prints text back in that same encoding.
 */
#include "console.h"

#include <QFileInfo>

namespace console {

QString programFile(int argc, char *argv[])
{
#if defined(Q_OS_LINUX)
    const QString running = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (!running.isEmpty())
        return running;
#endif
    // The fallback is argv[0] made absolute against the current folder, or a fixed name when argv
    // is empty.
    return QFileInfo(QString::fromLocal8Bit(argc > 0 ? argv[0] : "mediorka")).absoluteFilePath();
}

QStringList arguments(int argc, char *argv[])
{
    QStringList list;
    for (int i = 1; i < argc; ++i)
        list << QString::fromLocal8Bit(argv[i]);
    return list;
}

void print(std::FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
}

} // namespace console
