/*
 * Shows one picture at its natural size in a tool window, with two scroll bars that appear when
 * the picture is larger than the client area. The layout comes from previewlayout, which works in
 * twips: window and picture sizes are converted to twips, and the returned bar ranges and picture
 * position are converted back. A scroll bar's value moves the picture along that bar's axis only.
 * The outer window size is read from the settings file when the window is built, matched to the
 * real frame once it first shows, and written back on close or destruction, with m_unloaded
 * keeping the destructor from writing again after a close.
 */
#include "dialogs/frmpreview.h"

#include "dialogs/imagebox.h"
#include "dialogs/previewlayout.h"
#include "store/inifile.h"
#include "ui/translateform.h"
#include "ui/twips.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <cmath>

namespace {

// The section and keys under which the outer size is stored, in twips.
const QString section = QStringLiteral("ApplicationP");
const QString heightKey = QStringLiteral("Height");
const QString widthKey = QStringLiteral("Width");
// The outer size before the settings hold one (twips).
const QString defaultWidth = QStringLiteral("9600");
const QString defaultHeight = QStringLiteral("7200");

// The wheel turns in steps of this many eighths of a degree, one notch each.
constexpr int wheelNotch = 120;

// A size in twips from the settings, in pixels; -1 when it is no usable number: less than a
// pixel, or more than any screen (a broken or foreign value).
int storedLength(const QString &text)
{
    constexpr double longestLength = 1.0e7; // twips: over 170 metres
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < twips::perPixel || value > longestLength)
        return -1;
    // The value is rounded to whole twips before the conversion to pixels.
    return twips::toPixels(int(std::lround(value)));
}

} // namespace

frmPreview::frmPreview(const AppPaths &paths, QWidget *parent)
    : QDialog(parent,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_paths(paths)
    , m_outer(-1, -1)
{
    setObjectName(QStringLiteral("frmPreview"));
    setProperty(translation::tagProperty, QStringLiteral("0121"));
    setWindowTitle(QStringLiteral(" Obrázek..."));
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(128, 128, 128));
    setPalette(grey);
    setAutoFillBackground(true);
    // The starting client size, used until a stored size is applied.
    resize(twips::toPixels(9480), twips::toPixels(6810));

    imgImage = new ImageBox(ImageBox::Natural, this);
    imgImage->setObjectName(QStringLiteral("imgImage"));
    imgImage->move(twips::toPixels(previewlayout::margin), twips::toPixels(previewlayout::margin));
    // A click on the picture hides the window rather than closing it, so the window and its size
    // remain for the next preview.
    connect(imgImage, &ImageBox::clicked, this, &QWidget::hide);

    fsbBottom = new QScrollBar(Qt::Horizontal, this);
    fsbBottom->setObjectName(QStringLiteral("fsbBottom"));
    fsbLeft = new QScrollBar(Qt::Vertical, this);
    fsbLeft->setObjectName(QStringLiteral("fsbLeft"));
    for (QScrollBar *bar : {fsbBottom, fsbLeft}) {
        // A range of 0 keeps each bar inert until applyLayout gives it a real range.
        bar->setRange(0, 0);
        bar->setSingleStep(previewlayout::step);
        bar->setPageStep(previewlayout::step);
        bar->hide();
    }
    connect(fsbBottom, &QScrollBar::valueChanged, this, [this](int value) {
        // The bar's value becomes a picture edge in twips, and then pixels; the vertical position
        // is kept.
        imgImage->move(twips::toPixels(previewlayout::pictureEdge(value)), imgImage->y());
    });
    connect(fsbLeft, &QScrollBar::valueChanged, this, [this](int value) {
        imgImage->move(imgImage->x(), twips::toPixels(previewlayout::pictureEdge(value)));
    });

    readSettings();
    // The window is translated only when the language file exists.
    if (QFileInfo::exists(m_paths.langPath()))
        translateForm(this, m_paths.langPath());
}

frmPreview::~frmPreview()
{
    // A window destroyed without a close, for example together with its parent, still saves its
    // size; after closeEvent the size has already been written.
    if (!m_unloaded)
        writeSettings();
}

void frmPreview::readSettings()
{
    const QString ini = m_paths.iniPath();
    // Each dimension is checked separately, so one may be -1 while the other is kept.
    m_outer = QSize(storedLength(ini::readValue(ini, section, widthKey, defaultWidth)),
                    storedLength(ini::readValue(ini, section, heightKey, defaultHeight)));
    applyOuterSize();
}

// The settings hold the outer size; the frame is known only once the window is on screen.
void frmPreview::applyOuterSize()
{
    // Example: a stored outer size of 640×480 with a frame of 16×39 gives a client size of
    // 624×441; a dimension of -1 keeps the current width or height.
    const QSize frame = frameGeometry().size() - size();
    resize(m_outer.width() > 0 ? m_outer.width() - frame.width() : width(),
           m_outer.height() > 0 ? m_outer.height() - frame.height() : height());
}

void frmPreview::writeSettings()
{
    const QString ini = m_paths.iniPath();
    // The outer size, frame included, is stored so that applyOuterSize reproduces the same window
    // when it is read back.
    const QSize outer = frameGeometry().size();
    ini::writeValue(ini, section, heightKey, QString::number(twips::fromPixels(outer.height())));
    ini::writeValue(ini, section, widthKey, QString::number(twips::fromPixels(outer.width())));
}

void frmPreview::setPicture(const QString &path)
{
    // A failed load also clears the box, so the previous picture never remains on show.
    if (path.isEmpty() || !imgImage->loadFile(path))
        imgImage->clear();
}

void frmPreview::applyLayout()
{
    // previewlayout works in twips, so both sizes are converted before the call.
    const QSize client(twips::fromPixels(width()), twips::fromPixels(height()));
    const QSize picture(twips::fromPixels(imgImage->width()),
                        twips::fromPixels(imgImage->height()));
    const previewlayout::Layout layout = previewlayout::layout(client, picture);

    auto apply = [](QScrollBar *bar, const previewlayout::Bar &b) {
        // Each layout starts scrolled to the start; the picture position set at the end of
        // applyLayout then overrides the moves that valueChanged makes here.
        bar->setValue(0);
        if (b.visible) {
            bar->setRange(0, b.maximum);
            // Range and geometry are set only for a bar that shows; a hidden bar keeps its old
            // ones.
            bar->setGeometry(twips::toPixels(b.geometry));
        }
        bar->setVisible(b.visible);
    };
    apply(fsbBottom, layout.horizontal);
    apply(fsbLeft, layout.vertical);
    imgImage->move(twips::toPixels(layout.picture.x()), twips::toPixels(layout.picture.y()));
}

void frmPreview::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The layout is redone on every show because the picture may have changed while the window was
    // hidden.
    applyLayout();
    if (!m_outerFixed) {
        m_outerFixed = true;
        // Now that the window has its frame, the outer size can be matched; some window
        // managers frame a window only a moment after it shows.
        const QSize frame = frameGeometry().size() - size();
        applyOuterSize();
        // The frame seen at the first show is compared on the next turn of the event loop, and the
        // outer size is applied again only if the frame has changed since then.
        QTimer::singleShot(0, this, [this, frame] {
            if (frameGeometry().size() - size() != frame)
                applyOuterSize();
        });
    }
}

void frmPreview::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Every resize, whether by the user or by applyOuterSize, lays the window out again and
    // scrolls back to the start.
    applyLayout();
}

void frmPreview::mousePressEvent(QMouseEvent *event)
{
    // Only a left press arms the click, so a release after a press with another button does
    // nothing.
    m_pressed = event->button() == Qt::LeftButton;
    QDialog::mousePressEvent(event);
}

void frmPreview::mouseReleaseEvent(QMouseEvent *event)
{
    // The release must also fall inside the window, so dragging out before letting go does not
    // hide it.
    const bool click = m_pressed && event->button() == Qt::LeftButton
                       && rect().contains(event->position().toPoint());
    m_pressed = false;
    QDialog::mouseReleaseEvent(event);
    if (click)
        hide();
}

void frmPreview::wheelEvent(QWheelEvent *event)
{
    // A horizontal wheel delta, or Shift held down, scrolls sideways; with Shift and a plain
    // vertical wheel, the y delta drives the horizontal bar.
    const bool sideways = event->angleDelta().x() != 0 || (event->modifiers() & Qt::ShiftModifier);
    QScrollBar *bar = sideways ? fsbBottom : fsbLeft;
    if (bar->isVisible()) {
        // Example: a vertical delta of 240 gives 2 notches, which lowers the bar's value by two
        // single steps.
        const int notches = (sideways && event->angleDelta().x() != 0 ? event->angleDelta().x()
                                                                      : event->angleDelta().y())
                            / wheelNotch;
        // The delta is subtracted, so turning the wheel forward scrolls toward the start; setValue
        // clamps the result to the bar's range.
        bar->setValue(bar->value() - notches * bar->singleStep());
        event->accept();
        return;
    }
    // When the matching bar is hidden, the wheel event goes on to QDialog unhandled.
    QDialog::wheelEvent(event);
}

void frmPreview::closeEvent(QCloseEvent *event)
{
    QDialog::closeEvent(event);
    // Only an accepted close saves the size and unloads the window; deleteLater destroys it once
    // control returns to the event loop, and the destructor then skips writing.
    if (event->isAccepted() && !m_unloaded) {
        writeSettings();
        m_unloaded = true;
        // Closing unloads the window; the next opening loads a new one.
        deleteLater();
    }
}
