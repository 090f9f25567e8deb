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
};

void tst_Layout::strip_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("narrow");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("panelWidth");

    QTest::newRow("wide") << 16000 << 3435 << false << 0 << 15910;
    QTest::newRow("design width") << 11880 << 3700 << true << 2775 << 14655;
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
    const mainlayout::Strip narrow = mainlayout::strip(11880, wide.panelWidth);
    QCOMPARE(narrow.panelWidth, 15910);
    QCOMPARE(narrow.scrollMaximum, 2775); // still measured from the design width
    QCOMPARE(mainlayout::panelLeft(2775), -2820);
    QCOMPARE(mainlayout::panelLeft(0), -45);
}

void tst_Layout::bandsAroundTheList()
{
    const mainlayout::TopBar top = mainlayout::topBar(11880);
    QCOMPARE(top.searchButtonLeft, 11490);
    QCOMPARE(top.tabsWidth, 11460);
    QCOMPARE(top.pathWidth, 11790);

    const QRect hidden = mainlayout::titleList(11880, 7000, mainlayout::topBarHidden, 3700, 255);
    const QRect shown = mainlayout::titleList(11880, 7000, mainlayout::topBarWithSearch, 3700, 255);
    QCOMPARE(hidden, QRect(0, 690, 11880, 7000 - 255 - 3700 - 690));
    QCOMPARE(shown.top() - hidden.top(), 405);
    QCOMPARE(shown.bottom(), hidden.bottom());
}

QTEST_APPLESS_MAIN(tst_Layout)
#include "tst_layout.moc"
