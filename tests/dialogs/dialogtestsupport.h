#pragma once

// What only the dialogs' tests need; the helpers every window test shares are in
// support/widgets.h.

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

// A small picture file of one colour.
inline bool writePicture(const QString &path, const QSize &size, const char *format = "PNG")
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(200, 40, 40));
    return image.save(path, format);
}
