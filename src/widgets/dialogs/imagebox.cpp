#include "dialogs/imagebox.h"

#include <QImageReader>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int border = 1;

// Lifts Qt's guard against huge pictures for one read: the preview shows the picture at its
// full size, whatever that costs; a picture that does not fit in memory still fails cleanly.
class AllocationLimit
{
public:
    explicit AllocationLimit(int megabytes)
        : m_previous(QImageReader::allocationLimit())
    {
        QImageReader::setAllocationLimit(megabytes);
    }
    ~AllocationLimit() { QImageReader::setAllocationLimit(m_previous); }
    AllocationLimit(const AllocationLimit &) = delete;
    AllocationLimit &operator=(const AllocationLimit &) = delete;

private:
    int m_previous;
};

// Pictures whose pixels are indexes into a few colours.
bool hasFewColours(QImage::Format format)
{
    return format == QImage::Format_Mono || format == QImage::Format_MonoLSB
           || format == QImage::Format_Indexed8;
}

constexpr qint64 fullColourLimit = qint64(256) * 1024 * 1024; // bytes

} // namespace

ImageBox::ImageBox(Mode mode, QWidget *parent)
    : QWidget(parent)
    , m_mode(mode)
{
    if (m_mode == Natural)
        fitToPicture();
}

bool ImageBox::loadFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    QImageReader reader(path);
    QImage image;
    if (m_mode == Stretched) {
        const qreal ratio = std::max<qreal>(1.0, devicePixelRatioF());
        const QSize shown = (QSizeF(size()) * ratio).toSize();
        if (hasFewColours(reader.imageFormat()) && !shown.isEmpty()) {
            // A picture of one bit or a palette a pixel (line art, scans, GIFs) shrunk as read
            // keeps its few colours and turns to noise: it is read whole, given full colour and
            // then shrunk smoothly, as long as that fits the memory a picture may take.
            image = reader.read();
            const qint64 fullColourBytes = qint64(image.width()) * image.height() * 4;
            if (!image.isNull() && fullColourBytes <= fullColourLimit)
                image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                            .scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        } else {
            if (reader.canRead() && !shown.isEmpty())
                reader.setScaledSize(shown);
            image = reader.read();
        }
    } else {
        const AllocationLimit limit(4096);
        image = reader.read();
    }
    if (image.isNull())
        return false;
    m_image = std::move(image);
    m_sourcePath = path;
    if (m_mode == Natural)
        fitToPicture();
    update();
    return true;
}

void ImageBox::clear()
{
    m_image = QImage();
    m_sourcePath.clear();
    if (m_mode == Natural)
        fitToPicture();
    update();
}

void ImageBox::fitToPicture()
{
    const QSize picture = m_image.isNull() ? QSize(0, 0) : m_image.size();
    setFixedSize(picture + QSize(2 * border, 2 * border));
}

void ImageBox::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (m_mode == Stretched) {
        if (!m_image.isNull()) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(rect(), m_image);
        } else {
            // An empty square still shows where a click opens the preview.
            painter.setPen(palette().color(QPalette::Mid));
            painter.drawRect(rect().adjusted(0, 0, -1, -1));
        }
        return;
    }
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (m_image.isNull())
        return;
    // Only the part that needs painting: the picture may be far larger than the window.
    const QRect inner = rect().adjusted(border, border, -border, -border);
    const QRect target = event->rect() & inner;
    if (target.isEmpty())
        return;
    painter.drawImage(target, m_image, target.translated(-border, -border));
}

void ImageBox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
    QWidget::mousePressEvent(event);
}

void ImageBox::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton
                       && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click)
        Q_EMIT clicked();
    QWidget::mouseReleaseEvent(event);
}
