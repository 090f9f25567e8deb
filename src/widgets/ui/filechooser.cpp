#include "ui/filechooser.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QQueue>
#include <QRegularExpression>

namespace {
QQueue<QString> answers;
QString started;

bool takeAnswer(const QString &startDir, QString *answer)
{
    started = startDir;
    if (answers.isEmpty())
        return false;
    *answer = answers.dequeue();
    return true;
}
// The extension of a filter's first pattern: "html" of "Web pages (*.html *.htm)"; none for
// "All files (*)".
QString suffixOf(const QString &filter)
{
    static const QRegularExpression pattern(QStringLiteral("\\(\\*\\.([^ *?)]+)"));
    return pattern.match(filter).captured(1);
}
} // namespace

QString FileChooser::openFile(QWidget *parent, const QString &title, const QString &startDir,
                              const QStringList &filters)
{
    QString answer;
    if (takeAnswer(startDir, &answer))
        return answer;
    return QFileDialog::getOpenFileName(parent, title, startDir,
                                        filters.join(QStringLiteral(";;")));
}

QString FileChooser::saveFile(QWidget *parent, const QString &title, const QString &startDir,
                              const QStringList &filters, const QString &defaultSuffix)
{
    // The extension of the chosen filter; "All files" gives the default one.
    const auto suffixFor = [defaultSuffix](const QString &filter) {
        const QString suffix = suffixOf(filter);
        return suffix.isEmpty() ? defaultSuffix : suffix;
    };
    QString answer;
    if (takeAnswer(startDir, &answer)) {
        // As the chooser would have it with its first filter.
        const QString suffix = suffixFor(filters.value(0));
        if (!answer.isEmpty() && !suffix.isEmpty() && QFileInfo(answer).suffix().isEmpty())
            answer += u'.' + suffix;
        return answer;
    }
    QFileDialog chooser(parent, title, startDir, filters.join(QStringLiteral(";;")));
    chooser.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension gets it before the question about an existing file.
    chooser.setDefaultSuffix(suffixFor(filters.value(0)));
    QObject::connect(&chooser, &QFileDialog::filterSelected, &chooser,
                     [&chooser, suffixFor](const QString &filter) {
                         chooser.setDefaultSuffix(suffixFor(filter));
                     });
    if (chooser.exec() != QDialog::Accepted)
        return QString();
    return chooser.selectedFiles().value(0);
}

QString FileChooser::folder(QWidget *parent, const QString &prompt, const QString &startDir)
{
    QString answer;
    if (takeAnswer(startDir, &answer))
        return answer;
    return QFileDialog::getExistingDirectory(parent, prompt, startDir);
}

void FileChooser::setNextAnswer(const QString &answer)
{
    answers.enqueue(answer);
}

int FileChooser::pendingAnswers()
{
    return int(answers.size());
}

QString FileChooser::lastStart()
{
    return started;
}
