#pragma once

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <functional>

// Acts on the modal window that the next step opens, as soon as it shows; a window still open
// after the act is closed, so a failed check never leaves a test waiting.
inline void whenModal(std::function<void(QDialog *)> act, QString *openedName = nullptr)
{
    QTimer::singleShot(0, [act, openedName] {
        QPointer<QDialog> dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (openedName)
            *openedName = dialog->objectName();
        act(dialog);
        if (dialog && dialog->isVisible())
            dialog->reject();
    });
}

// A small picture file of one colour.
inline bool writePicture(const QString &path, const QSize &size, const char *format = "PNG")
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(200, 40, 40));
    return image.save(path, format);
}

// Types the text key by key; characters beyond ASCII come as the text of an unnamed key.
inline void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}
