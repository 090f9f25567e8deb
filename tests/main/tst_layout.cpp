/*
 * Checks the arithmetic that places the main window's parts, in twips: the panel strip under the
 * title list, the top bar, the list's rectangle, the first window size and keeping a window on its
 * screen. Each test calls one pure layout function with fixed sizes and compares the numbers it
 * returns. The strip's panel width is fed back as the second argument of the next call, so a panel
 * once widened keeps its width. The tests run without an application object.
 */
#include "main/layout.h"

#include <QtTest>

class tst_Layout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void strip_data();
    void strip();
    void panelKeepsWidthWhenNarrowed();
    void bandsAroundTheList();
    void firstWindowShowsWholePanel();
    void keptOnScreen_data();
    void keptOnScreen();
};

void tst_Layout::strip_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("narrow");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("panelWidth");

    // Wide rows leave 90 twips beside the panel (16000 - 90 = 15910); narrow rows keep the design
    // width and scroll by what is missing (14655 - 11880 = 2775), with a taller strip (3700
    // instead of 3435).
    QTest::newRow("wide") << 16000 << 3435 << false << 0 << 15910;
    QTest::newRow("design width") << 11880 << 3700 << true << 2775 << 14655;
    // A window exactly the panel's width still counts as narrow, but with nothing to scroll.
    QTest::newRow("exactly the panel") << 14655 << 3700 << true << 0 << 14655;
    QTest::newRow("one twip wider") << 14656 << 3435 << false << 0 << 14566;
    QTest::newRow("tiny") << 0 << 3700 << true << 14655 << 14655;
}

void tst_Layout::strip()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, narrow);
    QFETCH(int, maximum);
    QFETCH(int, panelWidth);
    const mainlayout::Strip s = mainlayout::strip(width, mainlayout::panelDesignWidth);
    QCOMPARE(s.height, height);
    QCOMPARE(s.narrow, narrow);
    QCOMPARE(s.scrollMaximum, maximum);
    QCOMPARE(s.panelWidth, panelWidth);
}

void tst_Layout::panelKeepsWidthWhenNarrowed()
{
    const mainlayout::Strip wide = mainlayout::strip(16000, mainlayout::panelDesignWidth);
    // The second argument is the current panel width, here the 15910 from the wide window.
    const mainlayout::Strip narrow = mainlayout::strip(11880, wide.panelWidth);
    QCOMPARE(narrow.panelWidth, 15910);
    QCOMPARE(narrow.scrollMaximum, 2775); // still measured from the design width
    // The panel's left edge is the scroll value negated, less 45 twips: -2775 - 45 = -2820.
    QCOMPARE(mainlayout::panelLeft(2775), -2820);
    QCOMPARE(mainlayout::panelLeft(0), -45);
}

void tst_Layout::bandsAroundTheList()
{
    const mainlayout::TopBar top = mainlayout::topBar(11880);
    QCOMPARE(top.searchButtonLeft, 11490);
    QCOMPARE(top.tabsWidth, 11460);
    // The folder ends before the filter's caption, the filter box at the right edge.
    QCOMPARE(top.filterBoxLeft, 11880 - 90 - mainlayout::filterBoxWidth);
    QCOMPARE(top.filterCaptionLeft, top.filterBoxLeft - mainlayout::filterCaptionWidth);
    QCOMPARE(45 + top.pathWidth + 120, top.filterCaptionLeft);
    // A window too small for the bar gives the path no width rather than a negative one.
    QCOMPARE(mainlayout::topBar(2000).pathWidth, 0);

    const QRect hidden = mainlayout::titleList(11880, 7000, mainlayout::topBarHidden, 3700, 255);
    const QRect shown = mainlayout::titleList(11880, 7000, mainlayout::topBarWithSearch, 3700, 255);
    // The list starts 690 twips down and takes what the strip and the 255-twip band leave: 7000 -
    // 255 - 3700 - 690 = 2355.
    QCOMPARE(hidden, QRect(0, 690, 11880, 7000 - 255 - 3700 - 690));
    QCOMPARE(shown.top() - hidden.top(), 405);
    QCOMPARE(shown.bottom(), hidden.bottom());
}

void tst_Layout::firstWindowShowsWholePanel()
{
    const QSize first = mainlayout::firstWindowSize();
    const mainlayout::Strip s = mainlayout::strip(first.width(), mainlayout::panelDesignWidth);
    QVERIFY(!s.narrow);
    QVERIFY(s.panelWidth >= mainlayout::panelDesignWidth);
    const QRect list = mainlayout::titleList(first.width(), first.height(),
                                             mainlayout::topBarHidden, s.height, 375);
    QVERIFY(list.height() >= 3000); // a dozen rows and more
}

void tst_Layout::keptOnScreen_data()
{
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("kept");
    const QRect screen(0, 0, 1280, 1024);
    QTest::newRow("inside stays") << QRect(100, 50, 800, 600) << screen << QRect(100, 50, 800, 600);
    QTest::newRow("off to the right")
        << QRect(1500, 50, 800, 600) << screen << QRect(480, 50, 800, 600);
    QTest::newRow("above and left")
        << QRect(-900, -300, 800, 600) << screen << QRect(0, 0, 800, 600);
    QTest::newRow("larger than the screen")
        << QRect(10, 10, 2000, 1500) << screen << QRect(0, 0, 1280, 1024);
    // The window is pushed back inside the second screen: 1280 + 1920 - 800 = 2400 across and 1080
    // - 600 = 480 down.
    QTest::newRow("second screen")
        << QRect(3000, 900, 800, 600) << QRect(1280, 0, 1920, 1080) << QRect(2400, 480, 800, 600);
}

void tst_Layout::keptOnScreen()
{
    QFETCH(QRect, window);
    QFETCH(QRect, available);
    QTEST(mainlayout::keptOnScreen(window, available), "kept");
}

QTEST_APPLESS_MAIN(tst_Layout)
#include "tst_layout.moc"
