#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The program's file and folder choosers. A test preloads the answers the next choosers give;
// an empty answer stands for a chooser closed without a choice.
class FileChooser
{
public:
    static QString openFile(QWidget *parent, const QString &title, const QString &startDir,
                            const QStringList &filters);
    // Asks before a file is overwritten. startDir may end with a file name to propose; a name
    // typed without an extension gets the chosen filter's extension, or defaultSuffix under a
    // filter of all files, before that question.
    static QString saveFile(QWidget *parent, const QString &title, const QString &startDir,
                            const QStringList &filters, const QString &defaultSuffix = QString());
    static QString folder(QWidget *parent, const QString &prompt, const QString &startDir);

    static void setNextAnswer(const QString &answer);
    static int pendingAnswers();
    // Where the last chooser started (its folder, and the file name it proposed), answered by a
    // test's answer or not.
    static QString lastStart();
};
