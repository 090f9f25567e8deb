// The long lists as painted: their own delegate draws every cell exactly as Qt's standard
// delegate does (shortened texts, lent titles in their colours, a selected row, Czech letters and
// their accents, another font, texts aligned right and centred, cell backgrounds), and the shaped
// texts it keeps stay bounded.
#include "main/frmmain.h"
#include "main/titlelistmodel.h"
#include "support/widgets.h"
#include "ui/listdelegate.h"
#include "ui/messages.h"
#include "ui/shapedtexts.h"

#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyleFactory>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QtTest>

namespace {

const QString key = QStringLiteral("books");

// Titles long and short, with Czech letters, a few genres again and again, every third lent.
QList<QStringList> books()
{
    const QStringList words = {QStringLiteral("Žluťoučký"), QStringLiteral("kůň"),
                               QStringLiteral("úpěl"),      QStringLiteral("ďábelské"),
                               QStringLiteral("ódy"),       QStringLiteral("Příběh"),
                               QStringLiteral("Čapek"),     QStringLiteral("řeka")};
    const QStringList genres = {QStringLiteral("Román"), QStringLiteral("Povídky"),
                                QStringLiteral("Poezie – výbor")};
    QList<QStringList> titles;
    for (int i = 1; i <= 40; ++i) {
        QStringList title;
        for (int w = 0; w < 1 + i % 9; ++w)
            title << words.at((i + w) % words.size());
        QList<QPair<int, QString>> more = {
            {TitleRecord::Album, QStringLiteral("Sebrané spisy, svazek %1").arg(i)},
            {TitleRecord::Genre, genres.at(i % genres.size())},
            {TitleRecord::Year, QString::number(1920 + i)},
            {TitleRecord::Desc, i % 2 ? QStringLiteral("Krátký popis.") : QString()}};
        if (i % 3 == 0)
            more << QPair<int, QString>{TitleRecord::Pujceni, QStringLiteral("5.12.2026")}
                 << QPair<int, QString>{TitleRecord::Client, QStringLiteral("Novák Jan")};
        titles << titleFields(QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')),
                              title.join(QLatin1Char(' ')), more);
    }
    return titles;
}

QImage painted(QTreeView *view)
{
    return view->viewport()->grab().toImage();
}

// The list painted by its own delegate and by Qt's standard one; the number of pixels that
// differ.
int differingPixels(QTreeView *view)
{
    const QImage own = painted(view);
    QAbstractItemDelegate *delegate = view->itemDelegate();
    QStyledItemDelegate standard;
    view->setItemDelegate(&standard);
    const QImage theirs = painted(view);
    view->setItemDelegate(delegate);
    if (own.size() != theirs.size())
        return -1;
    int differing = 0;
    for (int y = 0; y < own.height(); ++y) {
        for (int x = 0; x < own.width(); ++x)
            differing += own.pixel(x, y) != theirs.pixel(x, y) ? 1 : 0;
    }
    return differing;
}

} // namespace

class tst_ListPaint : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { ui::captureMessages(true); }
    void cleanup() { QCOMPARE(ui::takeMessages().size(), 0); }

    void paintsAsTheStandardDelegate_data();
    void paintsAsTheStandardDelegate();
    void alignedAndColouredCells();
    void keptTextsAreBounded();
};

void tst_ListPaint::paintsAsTheStandardDelegate_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<int>("columnWidth"); // of the title, album and genre columns
    QTest::addColumn<int>("selected");    // row
    QTest::addColumn<bool>("otherFont");
    for (const char *style : {"fusion", "windows"}) {
        const QByteArray name = QByteArray(style) + ": ";
        QTest::newRow(name + "wide columns") << QString::fromLatin1(style) << 400 << 0 << false;
        QTest::newRow(name + "shortened texts, a lent title selected")
            << QString::fromLatin1(style) << 70 << 2 << false;
        QTest::newRow(name + "very narrow") << QString::fromLatin1(style) << 12 << 5 << false;
        QTest::newRow(name + "another font") << QString::fromLatin1(style) << 90 << 2 << true;
    }
}

void tst_ListPaint::paintsAsTheStandardDelegate()
{
    QFETCH(QString, style);
    QFETCH(int, columnWidth);
    QFETCH(int, selected);
    QFETCH(bool, otherFont);
    const std::unique_ptr<QStyle> listStyle(QStyleFactory::create(style)); // outlives the list
    QVERIFY(listStyle);
    ProgramFolder folder;
    folder.writeTitles(key, books());
    auto w = startShown(folder, key);
    auto *list = child<QTreeView>(*w, QStringLiteral("lvTitle"));
    auto *delegate = qobject_cast<ListDelegate *>(list->itemDelegate());
    QVERIFY(delegate);
    list->setStyle(listStyle.get());
    w->resize(900, 700);
    for (int column : {TitleRecord::Title, TitleRecord::Album, TitleRecord::Genre})
        list->header()->resizeSection(column, columnWidth);
    clickRow(*w, selected);
    QVERIFY(list->hasFocus());
    QCOMPARE(differingPixels(list), 0);
    QVERIFY(delegate->shapedTextCount() > 0);

    if (otherFont) {
        QFont font = list->font();
        font.setPointSizeF(font.pointSizeF() * 1.5);
        font.setItalic(true);
        list->setFont(font);
        QCOMPARE(delegate->shapedTextCount(), 0); // nothing shaped in the old font is kept
        QCOMPARE(differingPixels(list), 0);
    }
}

// What the other lists show (the loans list): texts aligned right and centred, shortened or not,
// with blanks at their ends, cell backgrounds, colours and bold.
void tst_ListPaint::alignedAndColouredCells()
{
    QStandardItemModel model(12, 4);
    for (int row = 0; row < model.rowCount(); ++row) {
        for (int column = 0; column < model.columnCount(); ++column) {
            auto *item =
                new QStandardItem(row % 3 == 0 ? QStringLiteral("%1 dní ").arg(row * 7)
                                               : QStringLiteral("Žluťoučký kůň %1").arg(row));
            item->setTextAlignment(column % 2 ? Qt::AlignRight | Qt::AlignVCenter
                                              : Qt::AlignHCenter | Qt::AlignVCenter);
            if (row % 4 == 1)
                item->setBackground(QColor(255, 230, 230));
            if (row % 5 == 2) {
                item->setForeground(QColor(200, 0, 0));
                QFont bold;
                bold.setBold(true);
                item->setFont(bold);
            }
            model.setItem(row, column, item);
        }
    }
    QTreeView view;
    view.setModel(&model);
    view.setItemDelegate(new ListDelegate(&view));
    view.setRootIsDecorated(false);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    for (int column = 0; column < model.columnCount(); ++column)
        view.header()->resizeSection(column, 40 + 30 * column);
    view.resize(500, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.setCurrentIndex(model.index(2, 0));
    QCOMPARE(differingPixels(&view), 0);
}

void tst_ListPaint::keptTextsAreBounded()
{
    QImage image(400, 40, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    ShapedTexts texts;
    const QFont font;
    int most = 0;
    for (int i = 0; i < 3 * ShapedTexts::generationTexts; ++i) {
        // A long text, shortened as well as whole.
        texts.draw(&painter, QRect(0, 0, 100, 20), image.rect(),
                   QStringLiteral("Titul číslo %1 s dlouhým názvem").arg(i), font,
                   Qt::AlignLeft | Qt::AlignVCenter, Qt::ElideRight);
        most = std::max(most, texts.count());
    }
    QVERIFY(most <= 2 * ShapedTexts::generationTexts + 2);

    // Two texts of a generation's characters each: the first goes with the next text.
    texts.clear();
    for (const QChar c : {u'x', u'y'}) {
        texts.draw(&painter, QRect(0, 0, 100, 20), image.rect(),
                   QString(ShapedTexts::generationCharacters, c), font, Qt::AlignLeft,
                   Qt::ElideRight);
    }
    texts.draw(&painter, QRect(0, 0, 100, 20), image.rect(), QStringLiteral("další"), font,
               Qt::AlignLeft, Qt::ElideRight);
    QCOMPARE(texts.count(), 3); // the second, whole and shortened, and the last
}

QTEST_MAIN(tst_ListPaint)
#include "tst_listpaint.moc"
