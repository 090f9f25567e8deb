#include "support/fixture.h"

#include "main/frmmain.h"
#include "store/textcodec.h"
#include "ui/twips.h"

#include <QApplication>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QtTest>

namespace {

void copyTree(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + source.mid(from.size());
        if (it.fileInfo().isDir())
            QDir().mkpath(target);
        else if (it.fileName() != QLatin1String(".keep"))
            QFile::copy(source, target);
    }
}

} // namespace

ProgramFolder::ProgramFolder(bool withDatabaseFolder)
{
    const QString dist = qEnvironmentVariable("MEDIORKA_DIST");
    if (!dist.isEmpty())
        copyTree(dist, m_dir.path());
    if (!withDatabaseFolder)
        QDir(path(QStringLiteral("database"))).removeRecursively();
}

void ProgramFolder::write(const QString &relative, const QByteArray &bytes) const
{
    const QString target = path(relative);
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile file(target);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray ProgramFolder::read(const QString &relative) const
{
    QFile file(path(relative));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool ProgramFolder::exists(const QString &relative) const
{
    return QFileInfo::exists(path(relative));
}

void ProgramFolder::remove(const QString &relative) const
{
    QFile::remove(path(relative));
}

void ProgramFolder::writeTitles(const QString &key, const QList<QStringList> &titles) const
{
    write(QStringLiteral("database/") + key + QStringLiteral(".mkd"), recordFileBytes(titles));
}

void ProgramFolder::useLanguage(const QString &name) const
{
    write(QStringLiteral("lang.abc"), read(QStringLiteral("languages/") + name + QStringLiteral(".abc")));
}

QByteArray recordFileBytes(const QList<QStringList> &titles)
{
    QString text;
    for (const QStringList &fields : titles) {
        QStringList quoted;
        for (const QString &f : fields)
            quoted << u'"' + f + u'"';
        text += quoted.join(u',') + QStringLiteral("\r\n");
    }
    return textcodec::encode(text);
}

QStringList titleFields(const QString &id, const QString &title, const QList<QPair<int, QString>> &more)
{
    QStringList fields(22);
    fields[0] = id;
    fields[1] = title;
    for (const auto &m : more)
        fields[m.first] = m.second;
    return fields;
}

std::unique_ptr<frmMain> startMainWindow(const ProgramFolder &folder)
{
    twips::calibrate(QApplication::font());
    auto window = std::make_unique<frmMain>(folder.paths());
    window->startUp();
    return window;
}
