/*
 * Tests the picture preview dialog frmPreview, opened through dialogs::showImagePreview, and the
 * ImageBox that draws thumbnails. whenModal is called before the call that opens the dialog, and
 * its callback inspects or drives the dialog while it is shown; results captured there are checked
 * after showImagePreview returns. The dialog's outer size is kept in twips under ApplicationP in
 * the folder's settings, and the tests check when it is written (on close or when the main window
 * closes, never on hiding), how it is read back and how values that cannot be used fall back to
 * the design size. Other tests cover scroll bars for small and very large pictures, hiding by
 * click, empty or unreadable files, opening from thumbnails and smooth shrinking of two-colour
 * pictures.
 */
#include "dialogs/dialogscommands.h"
#include "dialogs/frmpreview.h"
#include "dialogs/imagebox.h"
#include "main/detailpanel.h"
#include "main/frmmain.h"
#include "main/titlelistmodel.h"
#include "support/widgets.h"
#include "ui/messages.h"
#include "ui/twips.h"

#include "dialogtestsupport.h"

#include <QAction>
#include <QBuffer>
#include <QScrollBar>
#include <QTreeView>
#include <QtTest>

namespace {

// Converts the frame size, which includes the title bar and borders, to twips, the unit the
// settings store.
QSize outerTwips(QWidget *w)
{
    return QSize(twips::fromPixels(w->frameGeometry().width()),
                 twips::fromPixels(w->frameGeometry().height()));
}

// A picture far larger than a window, cheap to make: one grey byte a pixel.
QString bigPicture(const QTemporaryDir &dir, int side)
{
    // One byte per pixel keeps a square of some 45000 twips small in memory; an empty path is
    // returned when saving fails, and the caller checks for it.
    QImage image(side, side, QImage::Format_Grayscale8);
    image.fill(90);
    const QString path = dir.filePath("big.png");
    return image.save(path) ? path : QString();
}

// Pixels alternating black and white like a chessboard of one-pixel fields: shrunk smoothly it
// is grey everywhere, shrunk by picking pixels it is black and white noise.
QImage chessboard(QImage::Format format, QSize size)
{
    // Built as a 1-bit image with black at index 0 and white at index 1, so (x + y) % 2 alternates
    // them; converting then gives the requested format, e.g. Indexed8 still with two colours.
    QImage image(size, QImage::Format_Mono);
    image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, uint((x + y) % 2));
    return image.convertToFormat(format);
}

} // namespace

class tst_FrmPreview : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ui::captureMessages(true); }

    void sizeRoundTripsThroughSettings();
    void sizeWrittenWhenMainWindowCloses();
    void unusableSettings_data();
    void unusableSettings();
    void smallPictureHasNoBars();
    void largePictureScrollsToItsFarEdges();
    void clickHides_data();
    void clickHides();
    void emptyOrUnreadablePicture();
    void openedFromThumbnails();
    void thumbnailsOfFewColours_data();
    void thumbnailsOfFewColours();
};

void tst_FrmPreview::sizeRoundTripsThroughSettings()
{
    ProgramFolder folder;
    auto main = startMainWindow(folder);
    QTemporaryDir dir;
    const QString picture = dir.filePath("p.png");
    QVERIFY(writePicture(picture, QSize(20, 20)));

    QSize first, second;
    QString opened;
    // The second argument receives the object name of the dialog that opened.
    whenModal(
        [&](QDialog *d) {
            first = outerTwips(d);
            // Adds to the inner size the difference between the wanted frame size of 6000 x 5000
            // twips and the present frame size, so the frame ends at exactly that size.
            d->resize(
                d->size()
                + (twips::toPixels(QRect(0, 0, 6000, 5000)).size() - d->frameGeometry().size()));
            d->close(); // the close button unloads the window
        },
        &opened);
    dialogs::showImagePreview(main.get(), picture);
    QCOMPARE(opened, QString("frmPreview"));
    // The first opening shows 9600 x 7200 twips, compared after a round trip through whole pixels
    // because that conversion drops fractions.
    QCOMPARE(first, QSize(twips::fromPixels(twips::toPixels(9600)),
                          twips::fromPixels(twips::toPixels(7200))));
    // Closing wrote the frame size, rounded through pixels in the same way.
    QCOMPARE(folder.setting("ApplicationP", "Height"),
             QString::number(twips::fromPixels(twips::toPixels(5000))));
    QCOMPARE(folder.setting("ApplicationP", "Width"),
             QString::number(twips::fromPixels(twips::toPixels(6000))));

    // The next opening, in this run (a new window after the close) or the next.
    whenModal([&](QDialog *d) { second = outerTwips(d); });
    dialogs::showImagePreview(main.get(), picture);
    QCOMPARE(second, QSize(folder.setting("ApplicationP", "Width").toInt(),
                           folder.setting("ApplicationP", "Height").toInt()));
    // Restarting the main window makes the next opening read the size from the settings file
    // rather than keep it in memory.
    main.reset();
    main = startMainWindow(folder);
    whenModal([&](QDialog *d) { second = outerTwips(d); });
    dialogs::showImagePreview(main.get(), picture);
    QCOMPARE(second, QSize(folder.setting("ApplicationP", "Width").toInt(),
                           folder.setting("ApplicationP", "Height").toInt()));
}

void tst_FrmPreview::sizeWrittenWhenMainWindowCloses()
{
    ProgramFolder folder;
    auto main = startMainWindow(folder);
    QPointer<QDialog> preview;
    whenModal([&](QDialog *d) {
        preview = d;
        d->resize(d->size()
                  + (twips::toPixels(QRect(0, 0, 4500, 3000)).size() - d->frameGeometry().size()));
        // A click on the dialog hides it; the QPointer shows whether the dialog still exists
        // afterwards.
        QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(2, 2)); // hides; stays loaded
    });
    dialogs::showImagePreview(main.get(), QString());
    QVERIFY(preview);
    QVERIFY(!preview->isVisible());
    QCOMPARE(folder.setting("ApplicationP", "Height"),
             QString("<none>")); // a hidden window wrote nothing yet

    // Opened again: the same window, with the size it was left at.
    QSize again;
    whenModal([&](QDialog *d) {
        // The second opening shows the same dialog object, still at the size it was left at.
        QCOMPARE(d, preview.data());
        again = d->frameGeometry().size();
    });
    dialogs::showImagePreview(main.get(), QString());
    QCOMPARE(again, twips::toPixels(QRect(0, 0, 4500, 3000)).size());

    // Closing the main window destroys the hidden preview, and only then are Height and Width
    // written.
    main->close();
    QVERIFY(!preview);
    QCOMPARE(folder.setting("ApplicationP", "Height"),
             QString::number(twips::fromPixels(twips::toPixels(3000))));
    QCOMPARE(folder.setting("ApplicationP", "Width"),
             QString::number(twips::fromPixels(twips::toPixels(4500))));
}

void tst_FrmPreview::unusableSettings_data()
{
    // Each row writes an ini file with CR LF line ends; outer holds the expected frame size per
    // axis in twips, or -1 where the inner size stays at its design value.
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QSize>("outer"); // twips; -1: the inner length stays at its design 9480 x 6810
    // A value that is no number leaves that length at the design size of the window.
    QTest::newRow("not numbers") << QByteArray("[ApplicationP]\r\nHeight=vysoko\r\nWidth=5000\r\n")
                                 << QSize(5000, -1);
    // Zero and negative values are treated like values that are not numbers.
    QTest::newRow("negative and zero")
        << QByteArray("[ApplicationP]\r\nHeight=-300\r\nWidth=0\r\n") << QSize(-1, -1);
    // Blanks around a number do not stop it from being used.
    QTest::newRow("blanks around")
        << QByteArray("[ApplicationP]\r\nHeight= 4000 \r\nWidth=6000\r\n") << QSize(6000, 4000);
}

void tst_FrmPreview::unusableSettings()
{
    QFETCH(QByteArray, ini);
    QFETCH(QSize, outer);
    ProgramFolder folder;
    folder.write("vtkmedia.ini", ini);
    auto main = startMainWindow(folder);
    QSize shownOuter, shownInner;
    whenModal([&](QDialog *d) {
        shownOuter = d->frameGeometry().size();
        shownInner = d->size();
    });
    dialogs::showImagePreview(main.get(), QString());
    // A usable setting is checked against the frame size, a fallback against the inner size,
    // because the design size is given for the inner area.
    if (outer.width() > 0)
        QCOMPARE(shownOuter.width(), twips::toPixels(outer.width()));
    else
        QCOMPARE(shownInner.width(), twips::toPixels(9480));
    if (outer.height() > 0)
        QCOMPARE(shownOuter.height(), twips::toPixels(outer.height()));
    else
        QCOMPARE(shownInner.height(), twips::toPixels(6810));
}

void tst_FrmPreview::smallPictureHasNoBars()
{
    ProgramFolder folder;
    auto main = startMainWindow(folder);
    QTemporaryDir dir;
    const QString picture = dir.filePath("small.bmp");
    QVERIFY(writePicture(picture, QSize(50, 40), "BMP"));
    bool bars = true;
    QRect placed;
    whenModal([&](QDialog *d) {
        auto *p = static_cast<frmPreview *>(d);
        bars = p->fsbBottom->isVisible() || p->fsbLeft->isVisible();
        placed = p->imgImage->geometry();
    });
    dialogs::showImagePreview(main.get(), picture);
    QVERIFY(!bars);
    // The picture sits 60 twips from the top left, and its one-pixel border on each side makes 50
    // x 40 pixels into 52 x 42.
    QCOMPARE(placed, QRect(twips::toPixels(60), twips::toPixels(60), 52, 42)); // with its border
}

void tst_FrmPreview::largePictureScrollsToItsFarEdges()
{
    ProgramFolder folder;
    auto main = startMainWindow(folder);
    QTemporaryDir dir;
    // Some 45000 twips: more than a 16-bit scroll range could reach.
    const int side = twips::toPixels(45000);
    const QString picture = bigPicture(dir, side);
    QVERIFY(!picture.isEmpty());

    // The values are recorded inside the callback because they are checked after the dialog has
    // closed.
    struct Seen
    {
        bool bottomShown = false, rightShown = false;
        int bottomMax = 0, rightMax = 0;
        QPoint atMax, afterResize;
        int rightEdgeGap = 0;
    } seen;
    whenModal([&](QDialog *d) {
        auto *p = static_cast<frmPreview *>(d);
        seen.bottomShown = p->fsbBottom->isVisible();
        seen.rightShown = p->fsbLeft->isVisible();
        seen.bottomMax = p->fsbBottom->maximum();
        seen.rightMax = p->fsbLeft->maximum();
        // fsbBottom moves the picture across and fsbLeft moves it up and down, as the atMax check
        // below shows.
        p->fsbBottom->setValue(p->fsbBottom->maximum());
        p->fsbLeft->setValue(p->fsbLeft->maximum());
        seen.atMax = p->imgImage->pos();
        seen.rightEdgeGap = p->width() - (p->imgImage->x() + p->imgImage->width());
        // After a resize both the scroll value and the picture's position are back at their start.
        p->resize(p->size() + QSize(30, 20));
        seen.afterResize = p->imgImage->pos();
        QCOMPARE(p->fsbBottom->value(), 0);
    });
    dialogs::showImagePreview(main.get(), picture);

    QVERIFY(seen.bottomShown);
    QVERIFY(seen.rightShown);
    // The picture's size in twips including its 2-pixel border.
    const int pictureTwips = twips::fromPixels(side + 2);
    // A maximum above 32767 proves the scroll range is not limited to 16 bits.
    QVERIFY(seen.bottomMax > 32767);
    // Scroll values are in twips: at the maximum the picture's origin lies at 60 twips minus that
    // value on each axis, converted to pixels.
    QCOMPARE(seen.atMax,
             QPoint(twips::toPixels(60 - seen.bottomMax), twips::toPixels(60 - seen.rightMax)));
    // At the end of the range the far edge stands inside the window.
    QVERIFY(seen.rightEdgeGap > 0);
    // The range stops short of the picture's full size in twips.
    QVERIFY(pictureTwips > seen.bottomMax);
    QCOMPARE(seen.afterResize, QPoint(twips::toPixels(60), twips::toPixels(60)));
}

void tst_FrmPreview::clickHides_data()
{
    QTest::addColumn<bool>("onPicture");
    QTest::newRow("on the background") << false;
    QTest::newRow("on the picture") << true;
}

void tst_FrmPreview::clickHides()
{
    QFETCH(bool, onPicture);
    ProgramFolder folder;
    auto main = startMainWindow(folder);
    QTemporaryDir dir;
    const QString picture = dir.filePath("p.gif");
    QVERIFY(writePicture(picture, QSize(60, 60), "PNG"));
    bool hidden = false;
    whenModal([&](QDialog *d) {
        auto *p = static_cast<frmPreview *>(d);
        // Either click hides the dialog: on the picture, or near the bottom right corner of the
        // background.
        if (onPicture)
            QTest::mouseClick(p->imgImage, Qt::LeftButton, {}, QPoint(30, 30));
        else
            QTest::mouseClick(p, Qt::LeftButton, {}, QPoint(p->width() - 5, p->height() - 5));
        hidden = !p->isVisible();
    });
    dialogs::showImagePreview(main.get(), picture);
    QVERIFY(hidden);
    // Hiding writes no size.
    QCOMPARE(folder.setting("ApplicationP", "Height"), QString("<none>"));
}

void tst_FrmPreview::emptyOrUnreadablePicture()
{
    ProgramFolder folder;
    auto main = startMainWindow(folder);
    QTemporaryDir dir;
    const QString good = dir.filePath("p.png");
    QVERIFY(writePicture(good, QSize(30, 30)));
    const QString broken = dir.filePath("broken.png");
    // Opening for writing creates an empty file that cannot be read as a picture.
    QFile(broken).open(QIODevice::WriteOnly);
    QList<bool> pictures;
    // Paths in order: a good picture, the empty file, the good picture again, an empty path and a
    // folder.
    for (const QString &path : {good, broken, good, QString(), dir.path()}) {
        whenModal(
            [&](QDialog *d) { pictures << static_cast<frmPreview *>(d)->imgImage->hasPicture(); });
        dialogs::showImagePreview(main.get(), path);
    }
    // Each opening replaces the picture; one that cannot be shown leaves the window empty.
    QCOMPARE(pictures, (QList<bool>{true, false, true, false, false}));
}

void tst_FrmPreview::openedFromThumbnails()
{
    ProgramFolder folder;
    QTemporaryDir dir;
    const QString picture = dir.filePath("p.png");
    QVERIFY(writePicture(picture, QSize(30, 20)));
    // The one title's field 21 holds the path of the picture.
    folder.writeTitles("magazine", {titleFields("00001", "Kolja", {{21, picture}})});
    auto main = startMainWindow(folder);
    // Selecting row 0 and filling the detail panel makes the thumbnail show this title's picture.
    titleView(*main)->selectionModel()->setCurrentIndex(titleModel(*main)->index(0, 0),
                                                        QItemSelectionModel::ClearAndSelect
                                                            | QItemSelectionModel::Rows);
    main->fillDetailPanel();

    // The detail panel's thumbnail.
    QSize shown;
    QString opened;
    whenModal([&](QDialog *d) { shown = static_cast<frmPreview *>(d)->imgImage->image().size(); },
              &opened);
    QWidget *thumbnail = detailPanel(*main)->findChild<QWidget *>("imgImage");
    QVERIFY(thumbnail);
    QTest::mouseClick(thumbnail, Qt::LeftButton);
    QCOMPARE(opened, QString("frmPreview"));
    // The preview shows the picture at its own 30 x 20 pixels, not at the thumbnail's size.
    QCOMPARE(shown, QSize(30, 20));

    // The edit dialog's thumbnail: the picture at its full size, not the stretched square.
    shown = QSize();
    // The outer callback runs in the edit dialog that mTedit opens; it sets up the inner one for
    // the preview and then clicks the edit dialog's thumbnail.
    whenModal([&](QDialog *edit) {
        whenModal(
            [&](QDialog *d) { shown = static_cast<frmPreview *>(d)->imgImage->image().size(); });
        QTest::mouseClick(edit->findChild<QWidget *>("imgImage"), Qt::LeftButton);
    });
    trigger(*main, "mTedit");
    QCOMPARE(shown, QSize(30, 20));
}

void tst_FrmPreview::thumbnailsOfFewColours_data()
{
    QTest::addColumn<QByteArray>("file");
    // Encodes the chessboard as PNG in memory through a QBuffer, giving the bytes that the test
    // writes to a file.
    const auto png = [](QImage::Format format) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        chessboard(format, QSize(333, 250)).save(&buffer, "PNG");
        return bytes;
    };
    QTest::newRow("1-bit PNG") << png(QImage::Format_Mono);
    QTest::newRow("paletted PNG") << png(QImage::Format_Indexed8);
    // 333 x 250, two colours, fields of one pixel.
    QTest::newRow("GIF") << QByteArray::fromHex(
        "4749463839614d01fa00f00100000000ffffff21f904000000000021ff0b496d6167654d616769636b0e6761"
        "6d6d613d302e343534353435002c000000004d01fa000002fe448ca7c9eb0d9f8c74da8aafce7cfb0e7e6248"
        "8e66899e6acaae6e0bbf724ccf768ddf7aceef7e0ffc0983c4a1b1883c2a93cca5b3097d4aa3d4a9b58abd6a"
        "b3dcadb70bfe8ac3e4b1b98c3eabd3ecb5bb0d7fcbe3f4b9bd8ebfebf3fcbdbf0ff82718483868588878a898"
        "c8b8e8d808f92819493969598979a999c9b9e9d909fa291a4a3a6a5a8a7aaa9acabaeada0afb2a1b4b3b6b5b"
        "8b7bab9bcbbbebdb0bfc2b1c4c3c6c5c8c7cac9cccbcecdc0cfd2c1d4d3d6d5d8d7dad9dcdbdeddd0dfe2d1e"
        "4e3e6e5e8e7eae9ecebeeede0eff2e1f4f3f6f5f8f7faf9fcfbfefdf0ff09fc08004071a2c88f0a0c2840c17"
        "3a6c08f1a1c48814275aac88f1a2c6fe8c1c377aec08f2a3c89024479a2c89f2a4ca942c57ba6c09f3a5cc98"
        "3467daac89f3a6ce9c3c77faec09f4a7d0a044871a2d8af4a8d2a44c973a6d0af5a9d4a854a75aad8af5aad6"
        "ac5cb77aed0af6abd8b064c79a2d8bf6acdab46cd7ba6d0bf7addcb874e7daad8bf7aedebc7cf7faed0bf8af"
        "e0c084071b2e8cf8b0e2c48c173b6e0cf9b1e4c894275bae8cf9b2e6cc9c377bee0cfab3e8d0a4479b2e8dfa"
        "b4ead4ac57bb6e0dfbb5ecd8b467dbae8dfbb6eedcbc77fbee0dfcb7f0e0c4871b2f8efcb8f2e4cc973b6f0e"
        "fdb9f4e8d4a75baf8efdbaf6ecdcb77bef0efebbf8f0e4c79b2f8ffebcfaf4ecd7bb6f0fffbdfcf8f4e7dbaf"
        "8fffbefefcfc5df7fbef0fe07f020648e080061688e0810a26c8e0820e3608e183124648e184165688e1851a"
        "66c8e1861e7608e287228648e288269688e2892aa6c8e28a2eb608e38b32c648e38c36d688e38d3ae6c8e38e"
        "3ef608e48f420649a4090500003b");
}

// A thumbnail of a picture of few colours shows it as the eye sees it from afar (grey for a
// fine chessboard), not as noise of its two colours.
void tst_FrmPreview::thumbnailsOfFewColours()
{
    QFETCH(QByteArray, file);
    QTemporaryDir dir;
    const QString path = dir.filePath("cover");
    writeFile(path, file);
    // Stretched into 105 x 105 pixels, the 333 x 250 picture is shrunk about 3.2 times across and
    // 2.4 times down.
    ImageBox box(ImageBox::Stretched, nullptr);
    box.resize(105, 105);
    QVERIFY(box.loadFile(path));
    const QImage shown = box.image().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), QSize(105, 105));
    // Counts pixels whose grey level lies more than 40 away from the middle value 128, skipping a
    // 2-pixel margin at each edge; smooth shrinking should leave none.
    int outside = 0;
    for (int y = 2; y < shown.height() - 2; ++y)
        for (int x = 2; x < shown.width() - 2; ++x)
            outside += qAbs(qGray(shown.pixel(x, y)) - 128) > 40 ? 1 : 0;
    QCOMPARE(outside, 0);
}

QTEST_MAIN(tst_FrmPreview)
#include "tst_frmpreview.moc"
