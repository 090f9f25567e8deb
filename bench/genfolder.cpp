// Writes a made-up category of the benchmarks' kind into a database folder, for measuring the
// program as a process: mediorka_genfolder FOLDER TITLES (the category "books").
#include "catalogue.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool ok = false;
    const int titles = args.size() == 3 ? args.at(2).toInt(&ok) : 0;
    if (!ok || titles <= 0) {
        std::fprintf(stderr, "usage: mediorka_genfolder FOLDER TITLES\n");
        return 2;
    }
    QDir().mkpath(args.at(1));
    QFile file(QDir(args.at(1)).filePath(QStringLiteral("books.mkd")));
    const QByteArray bytes = catalogue::generate(titles).bytes;
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        return 1;
    }
    return 0;
}
