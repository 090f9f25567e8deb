#pragma once

#include "main/frmmain.h"
#include "main/titlelistmodel.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

#include <functional>

// Acts on the modal window that the next step opens, as soon as it runs; a window still showing
// afterwards is closed with reject(), so a failed check never leaves the test waiting.
inline void whenModal(std::function<void(QDialog *)> act)
{
    QTimer::singleShot(0, [act] {
        QPointer<QDialog> dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        act(dialog);
        if (dialog && dialog->isVisible())
            dialog->reject();
    });
}

// Types the text as keystrokes, Czech letters included.
inline void typeText(QWidget *widget, const QString &text)
{
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

template <typename T = QWidget>
T *child(QObject *parent, const QString &name)
{
    T *found = parent->findChild<T *>(name);
    if (!found)
        qFatal("no child %s", qPrintable(name));
    return found;
}

inline void clickRow(QTreeView *view, int row)
{
    const QRect rect = view->visualRect(view->model()->index(row, 1));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
}

inline QString statusPanel(frmMain &w, int n)
{
    return child<QLabel>(&w, QStringLiteral("stbPanel(%1)").arg(n))->text();
}
