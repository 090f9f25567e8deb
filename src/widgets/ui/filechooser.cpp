#include "ui/filechooser.h"

#include <QFileDialog>
#include <QQueue>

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
    QString answer;
    if (takeAnswer(startDir, &answer))
        return answer;
    if (defaultSuffix.isEmpty()) {
        return QFileDialog::getSaveFileName(parent, title, startDir,
                                            filters.join(QStringLiteral(";;")));
    }
    QFileDialog chooser(parent, title, startDir, filters.join(QStringLiteral(";;")));
    chooser.setAcceptMode(QFileDialog::AcceptSave);
    chooser.setDefaultSuffix(defaultSuffix); // before the question about an existing file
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
