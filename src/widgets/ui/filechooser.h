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
    // Asks before a file is overwritten.
    static QString saveFile(QWidget *parent, const QString &title, const QString &startDir,
                            const QStringList &filters);
    static QString folder(QWidget *parent, const QString &prompt, const QString &startDir);

    static void setNextAnswer(const QString &answer);
    static int pendingAnswers();
};
