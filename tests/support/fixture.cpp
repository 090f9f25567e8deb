/*
 * Builds a copy of the program folder in a temporary directory for each test and provides helpers
 * that read and write files in it and produce record files in the quoted CR LF layout.
 * ProgramFolder copies the dist tree when it is constructed, and write, read, exists and remove
 * all go through path(), so each relative name lands inside the temporary directory. recordBytes
 * and recordFileBytes produce the bytes that writeTitles stores, while titleFields, titleOf and
 * fieldsOf convert between field lists and TitleRecord.
 */
#include "support/fixture.h"

#include "lending/clientlistmodel.h"
#include "store/inifile.h"
#include "store/textcodec.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QtTest>

namespace {

void copyTree(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        // Swaps from's prefix for to: with from "/d", the source "/d/data/x.txt" becomes to +
        // "/data/x.txt". Directories are created even when empty, and files named .keep are not
        // copied.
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
    // With the variable unset, the folder stays empty apart from what the test writes into it.
    if (!dist.isEmpty())
        copyTree(dist, m_dir.path());
    if (!withDatabaseFolder)
        QDir(path(QStringLiteral("database"))).removeRecursively();
}

void ProgramFolder::write(const QString &relative, const QByteArray &bytes) const
{
    writeFile(path(relative), bytes);
}

QByteArray ProgramFolder::read(const QString &relative) const
{
    return readFile(path(relative));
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
    write(QStringLiteral("lang.abc"),
          read(QStringLiteral("languages/") + name + QStringLiteral(".abc")));
}

QString ProgramFolder::setting(const QString &section, const QString &key) const
{
    return ini::readValue(path(QStringLiteral("vtkmedia.ini")), section, key,
                          QStringLiteral("<none>"));
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives empty bytes, so a missing file and an empty file compare
    // alike.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    // Parent directories are made first. A failing QVERIFY2 returns only from this function, so
    // the calling test goes on unless it checks QTest::currentTestFailed().
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QVERIFY2(file.write(bytes) == bytes.size() && file.flush(), qPrintable(path));
}

QByteArray recordBytes(const QStringList &fields)
{
    // Each field is wrapped in double quotes, and quotes inside a field are not doubled; for
    // example {"1", "Film"} gives "1","Film" followed by CR LF before encoding.
    QStringList quoted;
    for (const QString &f : fields)
        quoted << u'"' + f + u'"';
    return textcodec::encode(quoted.join(u',') + QStringLiteral("\r\n"));
}

QByteArray recordFileBytes(const QList<QStringList> &titles)
{
    QByteArray bytes;
    for (const QStringList &fields : titles)
        bytes += recordBytes(fields);
    return bytes;
}

QStringList column(const ClientListModel &model, int field)
{
    QStringList texts;
    for (int r = 0; r < model.rowCount(); ++r)
        texts << model.client(r).field(field);
    return texts;
}

QStringList titleFields(const QString &id, const QString &title,
                        const QList<QPair<int, QString>> &more)
{
    // The list always has 22 slots; each index given in more must be below 22 and overwrites that
    // slot.
    QStringList fields(22);
    fields[0] = id;
    fields[1] = title;
    for (const auto &m : more)
        fields[m.first] = m.second;
    return fields;
}

TitleRecord titleOf(const QStringList &fields)
{
    TitleRecord title;
    // Fields past FieldCount are ignored, and fields that are not given keep the record's default.
    for (int i = 0; i < fields.size() && i < TitleRecord::FieldCount; ++i)
        title.setField(i, fields.at(i));
    return title;
}

QStringList fieldsOf(const TitleRecord &title)
{
    QStringList fields;
    for (int i = 0; i < TitleRecord::FieldCount; ++i)
        fields.append(title.fieldText(i));
    return fields;
}
