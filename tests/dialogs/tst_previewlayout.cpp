/*
 * Checks previewlayout::layout, which places a picture in a client area and decides which scroll
 * bars it needs. Sizes are in twips, 15 to a pixel. Each data row gives the client and picture
 * sizes and the Bar expected on each side. bars() checks the picture origin, both visible flags
 * and, for a shown bar, the whole Bar. farEdgeAtTheBound then turns a bar position back into the
 * picture's left edge with pictureEdge.
 */
#include "dialogs/previewlayout.h"

#include <QtTest>

using previewlayout::Bar;
// Registered as a metatype so Bar can be a table column and be read back with QFETCH.
Q_DECLARE_METATYPE(previewlayout::Bar)

class tst_PreviewLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void bars_data();
    void bars();
    void farEdgeAtTheBound();
};

void tst_PreviewLayout::bars_data()
{
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<Bar>("horizontal");
    QTest::addColumn<Bar>("vertical");

    const Bar none;
    // The largest picture without bars: 375 less than the client each way.
    QTest::newRow("fits") << QSize(9480, 6810) << QSize(9105, 6435) << none << none;
    // A bar is 255 thick along the far edge: the bottom one starts at y 6810 − 255 = 6555, and the
    // right one at x 9480 − 255 = 9225.
    QTest::newRow("3000 wide in 2000") << QSize(2000, 6810) << QSize(3000, 1000)
                                       << Bar{true, QRect(0, 6555, 2000, 255), 1380} << none;
    // Narrower than the client, but not by 375: the bar shows, with the overhang taken whole.
    QTest::newRow("100 narrower") << QSize(2000, 6810) << QSize(1900, 1000)
                                  << Bar{true, QRect(0, 6555, 2000, 255), 480} << none;
    // 1626 is 2000 − 374, one twip short of the 375 margin that "fits" leaves, so the bar shows.
    QTest::newRow("one twip too wide for no bar")
        << QSize(2000, 6810) << QSize(1626, 1000) << Bar{true, QRect(0, 6555, 2000, 255), 754}
        << none;
    QTest::newRow("too high") << QSize(9480, 6810) << QSize(1000, 9000) << none
                              << Bar{true, QRect(9225, 0, 255, 6555), 2570};
    // The bottom bar spans the full width of 9480, while the right one stops at 6555, so the
    // corner square belongs to the horizontal bar.
    QTest::newRow("both, the bottom bar under the right one")
        << QSize(9480, 6810) << QSize(12000, 9000) << Bar{true, QRect(0, 6555, 9480, 255), 2900}
        << Bar{true, QRect(9225, 0, 255, 6555), 2570};
    // Far beyond 16 bits: 10000 pixels are 150000 twips.
    QTest::newRow("huge") << QSize(9480, 6810) << QSize(150030, 150030)
                          << Bar{true, QRect(0, 6555, 9480, 255), 140930}
                          << Bar{true, QRect(9225, 0, 255, 6555), 143600};
}

void tst_PreviewLayout::bars()
{
    QFETCH(QSize, client);
    QFETCH(QSize, picture);
    QFETCH(Bar, horizontal);
    QFETCH(Bar, vertical);

    const previewlayout::Layout layout = previewlayout::layout(client, picture);
    QCOMPARE(layout.picture, QPoint(60, 60));
    QCOMPARE(layout.horizontal.visible, horizontal.visible);
    QCOMPARE(layout.vertical.visible, vertical.visible);
    // A hidden bar's rectangle and maximum go unchecked, which is what lets the default Bar stand
    // for every absent bar.
    if (horizontal.visible)
        QCOMPARE(layout.horizontal, horizontal);
    if (vertical.visible)
        QCOMPARE(layout.vertical, vertical);
}

void tst_PreviewLayout::farEdgeAtTheBound()
{
    const previewlayout::Layout layout =
        previewlayout::layout(QSize(2000, 6810), QSize(3000, 1000));
    // At this row's maximum of 1380 the left edge is 60 − 1380 = −1320; at position 0 it is the 60
    // margin.
    QCOMPARE(previewlayout::pictureEdge(layout.horizontal.maximum), -1320);
    // The far edge then stands 320 inside the client area.
    QCOMPARE(2000 - (previewlayout::pictureEdge(layout.horizontal.maximum) + 3000), 320);
    QCOMPARE(previewlayout::pictureEdge(0), 60);
}

QTEST_GUILESS_MAIN(tst_PreviewLayout)
#include "tst_previewlayout.moc"
