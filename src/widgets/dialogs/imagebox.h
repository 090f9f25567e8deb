#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

// A picture box. Stretched, it fills its square with the picture (the thumbnails); natural, it
// shows the picture one pixel to a pixel inside a thin border and takes the picture's size (the
// preview). It emits clicked() on a click.
class ImageBox : public QWidget
{
    Q_OBJECT

public:
    enum Mode { Stretched, Natural };

    ImageBox(Mode mode, QWidget *parent);

    // Loads the picture of a file. When the file cannot be read or decoded the box keeps the
    // picture it had and false comes back. A stretched box keeps only as many pixels as it
    // shows, so even a very large picture costs little.
    bool loadFile(const QString &path);
    void clear();

    bool hasPicture() const { return !m_image.isNull(); }
    // The file whose picture the box shows; empty when it shows none.
    QString sourcePath() const { return m_sourcePath; }
    const QImage &image() const { return m_image; }

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void fitToPicture();

    Mode m_mode;
    QImage m_image;
    QString m_sourcePath;
    bool m_pressed = false;
};
