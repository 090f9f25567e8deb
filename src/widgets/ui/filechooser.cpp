#include "ui/filechooser.h"

#include <QFileDialog>
#include <QQueue>

namespace {
QQueue<QString> answers;

bool takeAnswer(QString *answer)
{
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
    if (takeAnswer(&answer))
        return answer;
    return QFileDialog::getOpenFileName(parent, title, startDir,
                                        filters.join(QStringLiteral(";;")));
}

QString FileChooser::saveFile(QWidget *parent, const QString &title, const QString &startDir,
                              const QStringList &filters)
{
    QString answer;
    if (takeAnswer(&answer))
        return answer;
    return QFileDialog::getSaveFileName(parent, title, startDir,
                                        filters.join(QStringLiteral(";;")));
}

QString FileChooser::folder(QWidget *parent, const QString &prompt, const QString &startDir)
{
    QString answer;
    if (takeAnswer(&answer))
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
