/*
 * Checks how language files reach windows and messages. visibleTexts snapshots every caption,
 * label, button, tab, action and column header, and numbersInFile collects the numbers a file
 * defines. everyWindow builds each window through a Factory on a started main window, checks that
 * both shipped files define every number it uses, and then checks that translating with the Czech
 * file changes no visible text. The other tests cover English texts, the rules for missing or
 * repeated numbers, broken files, tooltips from tags and indexes, and the texts:: messages. init
 * turns on message capture and cleanup requires every captured message to have been taken, so a
 * test that expects a message must call ui::takeMessages.
 */
#include "about/frmabout.h"
#include "dialogs/frmedit.h"
#include "dialogs/frmnew.h"
#include "dialogs/frmpreview.h"
#include "exchange/frmimportcsv.h"
#include "exchange/frmimporttellico.h"
#include "lang/texts.h"
#include "lending/frmclients.h"
#include "lending/frmloans.h"
#include "lending/frmpujceni.h"
#include "lending/loanwatch.h"
#include "main/frmmain.h"
#include "main/titlelistmodel.h"
#include "support/widgets.h"
#include "ui/messages.h"
#include "ui/translateform.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <QtTest>

#include <functional>

namespace {

// Every text a translation can touch, keyed by where it stands.
QMap<QString, QString> visibleTexts(QWidget *window)
{
    QMap<QString, QString> texts;
    texts.insert(QStringLiteral("caption"), window->windowTitle());
    const auto all = window->findChildren<QObject *>();
    for (QObject *o : all) {
        // The key joins object name and class name, so same-named objects of different classes
        // stay apart; tabs and columns also get their index appended.
        const QString name =
            o->objectName() + u'@' + QString::fromLatin1(o->metaObject()->className());
        // Text, tooltip and a separator marker are joined into one value, so turning a separator
        // into an item, or changing either text, makes the value differ.
        if (auto *a = qobject_cast<QAction *>(o))
            texts.insert(name, a->text() + u'|' + a->toolTip()
                                   + (a->isSeparator() ? QStringLiteral("|sep") : QString()));
        else if (auto *l = qobject_cast<QLabel *>(o))
            texts.insert(name, l->text());
        else if (auto *b = qobject_cast<QAbstractButton *>(o))
            texts.insert(name, b->text());
        else if (auto *t = qobject_cast<QTabBar *>(o))
            for (int i = 0; i < t->count(); ++i)
                texts.insert(name + QString::number(i), t->tabText(i));
        else if (auto *v = qobject_cast<QAbstractItemView *>(o); v && v->model())
            for (int c = 0; c < v->model()->columnCount(); ++c)
                texts.insert(name + QString::number(c),
                             v->model()->headerData(c, Qt::Horizontal).toString());
    }
    return texts;
}

// Splits on '\n' only, so a CRLF line keeps its '\r' after the text; the number is whatever comes
// before the first blank, e.g. "0075 Title\r" adds 75.
QSet<int> numbersInFile(const QByteArray &bytes)
{
    QSet<int> numbers;
    for (const QByteArray &line : bytes.split('\n')) {
        // trimmed() also drops a lone '\r', so empty CRLF lines are skipped instead of adding 0.
        if (line.trimmed().isEmpty())
            continue;
        numbers.insert(line.left(line.indexOf(' ')).toInt());
    }
    return numbers;
}

using Factory = std::function<std::unique_ptr<QWidget>(frmMain *)>;

} // namespace

// Registers the factory type so it can be a QTest data column.
Q_DECLARE_METATYPE(Factory)

class tst_Translation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { ui::captureMessages(true); }
    void cleanup() { QCOMPARE(ui::takeMessages().size(), 0); }

    void everyWindow_data();
    void everyWindow();
    void englishMainWindow();
    void addedMessages();
    void languageFileRules();
    void brokenLanguageFile_data();
    void brokenLanguageFile();
    void controlArrayToolTips();
};

void tst_Translation::everyWindow_data()
{
    QTest::addColumn<Factory>("make");
    // A null result makes everyWindow test the main window itself.
    QTest::newRow("frmMain") << Factory([](frmMain *) { return std::unique_ptr<QWidget>(); });
    QTest::newRow("frmAbout") << Factory(
        [](frmMain *main) { return std::unique_ptr<QWidget>(new frmAbout(main->paths())); });
    QTest::newRow("frmNew") << Factory(
        [](frmMain *main) { return std::unique_ptr<QWidget>(new frmNew(main)); });
    QTest::newRow("frmEdit") << Factory(
        [](frmMain *main) { return std::unique_ptr<QWidget>(new frmEdit(main)); });
    QTest::newRow("frmPreview") << Factory([](frmMain *main) {
        return std::unique_ptr<QWidget>(new frmPreview(main->paths(), main));
    });
    QTest::newRow("frmPujceni") << Factory(
        [](frmMain *main) { return std::unique_ptr<QWidget>(new frmPujceni(main)); });
    QTest::newRow("frmClients") << Factory(
        [](frmMain *main) { return std::unique_ptr<QWidget>(new frmClients(main)); });
    QTest::newRow("frmLoans") << Factory([](frmMain *main) {
        return std::unique_ptr<QWidget>(new frmLoans(main, lending::loanWatch(main)));
    });
    QTest::newRow("frmImport, CSV") << Factory([](frmMain *main) {
        const csvcategory::ColumnNames names;
        csvcategory::Source source;
        source.text = "Titul;Rok\r\nA;1999\r\n";
        // The CSV window takes a source that has already been parsed; reparse splits the two-line
        // text on ';'.
        csvcategory::reparse(source, u';', names);
        return std::unique_ptr<QWidget>(new frmImportCsv(main, "a.csv", source, names));
    });
    QTest::newRow("frmImport, Tellico") << Factory([](frmMain *main) {
        tellico::Collection collection;
        collection.type = tellico::Books;
        tellico::Entry entry;
        entry.id = "1";
        entry.values["title"] = {"A"};
        entry.fields = {"title"};
        collection.entries.append(entry);
        // One book entry with only a title is prepared for "books" with no folder path, which is
        // enough to open the window.
        tellico::Import prepared = tellico::prepare(collection, "books", QString(), {});
        return std::unique_ptr<QWidget>(
            new frmImportTellico(main, "a.tc", collection, {}, std::move(prepared)));
    });
}

// Both shipped language files have every number the window uses, and the Czech one gives back
// exactly the built-in texts.
void tst_Translation::everyWindow()
{
    QFETCH(Factory, make);
    ProgramFolder folder;
    auto main = startMainWindow(folder);
    // made is declared after main, so it is destroyed first, while the main window it was built
    // from still exists.
    std::unique_ptr<QWidget> made = make(main.get());
    QWidget *window = made ? made.get() : main.get();

    const QSet<int> used = translation::stringNumbers(window);
    // An empty set would let the coverage loop below pass without checking anything.
    QVERIFY(!used.isEmpty());
    for (const QString &name : {QStringLiteral("cestina"), QStringLiteral("english")}) {
        const QSet<int> provided =
            numbersInFile(folder.read(QStringLiteral("languages/%1.abc").arg(name)));
        QSet<int> missing = used;
        // Whatever the window uses but the file lacks stays in missing and is listed in the
        // failure text.
        missing.subtract(provided);
        QStringList lacking;
        for (int n : std::as_const(missing))
            lacking << QString::number(n);
        QVERIFY2(missing.isEmpty(),
                 qPrintable(name + QStringLiteral(" lacks ") + lacking.join(u' ')));
    }

    // Only keys taken before translating are compared, so a text that appears only afterwards is
    // not checked.
    const QMap<QString, QString> before = visibleTexts(window);
    QVERIFY(translateForm(window, folder.path(QStringLiteral("languages/cestina.abc"))));
    const QMap<QString, QString> after = visibleTexts(window);
    for (auto it = before.begin(); it != before.end(); ++it)
        QCOMPARE(after.value(it.key()), it.value());
}

// The messages without a window label: in both files, Czech as built in, English read from the
// file in use, and the built-in text when the file lacks the number or is broken.
void tst_Translation::addedMessages()
{
    ProgramFolder folder;
    const QSet<int> czech = numbersInFile(folder.read(QStringLiteral("languages/cestina.abc")));
    const QSet<int> english = numbersInFile(folder.read(QStringLiteral("languages/english.abc")));
    for (const texts::Entry &entry : texts::all()) {
        QVERIFY2(czech.contains(entry.number) && english.contains(entry.number),
                 qPrintable(QString::number(entry.number)));
        // Every added message number lies above 1194.
        QVERIFY(entry.number > 1194);
    }

    const auto number = texts::Number(texts::all().first().number);
    // Read before any language file is set, so this is the built-in text.
    const QString builtIn = texts::text(number);
    texts::setLanguageFile(folder.path(QStringLiteral("languages/cestina.abc")));
    for (const texts::Entry &entry : texts::all())
        QCOMPARE(texts::text(texts::Number(entry.number)), QString::fromUtf8(entry.czech));
    texts::setLanguageFile(folder.path(QStringLiteral("languages/english.abc")));
    QCOMPARE(texts::text(texts::SaveFailed), QStringLiteral("The file %1 cannot be saved:"));
    // A valid file without this number falls back to the built-in text.
    folder.write(QStringLiteral("lang.abc"), "0001 Mediorka\r\n");
    texts::setLanguageFile(folder.path(QStringLiteral("lang.abc")));
    QCOMPARE(texts::text(number), builtIn);
    // The same path now holds a broken line; the lookup still gives the built-in text instead of
    // failing.
    folder.write(QStringLiteral("lang.abc"), "broken line\r\n");
    QCOMPARE(texts::text(number), builtIn);
    // Clears the language file again, so texts:: goes back to its built-in texts.
    texts::setLanguageFile(QString());
}

void tst_Translation::englishMainWindow()
{
    ProgramFolder folder;
    folder.useLanguage(QStringLiteral("english"));
    auto w = startMainWindow(folder);
    QCOMPARE(w->windowTitle(), QStringLiteral("Mediorka 2007"));
    QCOMPARE(w->findChild<QTabBar *>(QStringLiteral("tasType"))->tabText(2),
             QStringLiteral("Films"));
    QCOMPARE(action(*w, "mDfilms")->text(), QStringLiteral("Films"));
    QCOMPARE(action(*w, "mFile")->text(), QStringLiteral("&File"));
    // The English file keeps this entry a separator.
    QVERIFY(action(*w, "mTsep0")->isSeparator());
    QCOMPARE(titleModel(*w)->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("Title"));
    // The column chooser is filled after the translation.
    QCOMPARE(w->findChild<QComboBox *>(QStringLiteral("cboCols"))->itemText(1),
             QStringLiteral("02 Title"));
    QCOMPARE(statusPanel(*w, 2), QStringLiteral("Titles:"));
    // The label shows the same text as the column header, with a different accelerator.
    QCOMPARE(w->findChild<QLabel *>(QStringLiteral("lblLab(3)"))->text(),
             QStringLiteral("Tit&le:"));
    QCOMPARE(w->messageText(MessageLabel::NoSearchText),
             QStringLiteral("No text to search for was entered."));
    // Texts without a string number stay.
    QCOMPARE(w->findChild<QLabel *>(QStringLiteral("lblLab(19)"))->text(), QStringLiteral("Kbps"));
}

void tst_Translation::languageFileRules()
{
    ProgramFolder folder;
    QByteArray file = folder.read(QStringLiteral("languages/cestina.abc"));
    file.replace("0021 -\r\n", "0021 Odd\xECl\r\n"); // a separator named otherwise becomes an item
    file.replace("0050 Tit&ul:\r\n", "");            // a missing number empties its texts
    file.replace("2050 &Smazat...\r\n", "");         // but an added item keeps its own
    file.append("0009 Filmy a seri\xE1ly\r\n");      // the last line of a number wins
    folder.write(QStringLiteral("lang.abc"), file);
    auto w = startMainWindow(folder);

    auto *sep = action(*w, "mTsep0");
    QVERIFY(!sep->isSeparator());
    QCOMPARE(sep->text(), QStringLiteral("Odděl"));
    // Label 3 shows English "Tit&le:" from number 50, so removing 0050 empties it instead of
    // keeping the built-in text.
    QCOMPARE(w->findChild<QLabel *>(QStringLiteral("lblLab(3)"))->text(), QString());
    QCOMPARE(action(*w, "mTdelete")->text(), QStringLiteral("&Smazat..."));
    // The tab and the mDfilms menu item both follow number 9, and the appended line overrides the
    // earlier one.
    QCOMPARE(w->findChild<QTabBar *>(QStringLiteral("tasType"))->tabText(2),
             QStringLiteral("Filmy a seriály"));
    QCOMPARE(action(*w, "mDfilms")->text(), QStringLiteral("Filmy a seriály"));
}

void tst_Translation::brokenLanguageFile_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("expected");
    QTest::newRow("word line") << QByteArray("0001 Mediorka\r\nhello world\r\n")
                               << QStringLiteral("řádku 2");
    QTest::newRow("number too big") << QByteArray("\r\n40000 x\r\n") << QStringLiteral("řádku 2");
}

void tst_Translation::brokenLanguageFile()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, expected);
    ProgramFolder folder;
    folder.write(QStringLiteral("lang.abc"), file);
    frmMain w(folder.paths());
    // The failure is reported as one fatal message that names both the line and the file's path.
    QVERIFY(!translateForm(&w, folder.path(QStringLiteral("lang.abc"))));
    const QList<ui::Said> said = ui::takeMessages();
    QCOMPARE(said.size(), 1); // one message, then the program ends
    QVERIFY(said.first().fatal);
    QVERIFY(said.first().text.contains(expected));
    QVERIFY(said.first().text.contains(folder.path(QStringLiteral("lang.abc"))));

    // A file that does not exist gives a different fixed message with its own title.
    QVERIFY(!translateForm(&w, folder.path(QStringLiteral("gone.abc"))));
    const QList<ui::Said> gone = ui::takeMessages();
    QCOMPARE(gone.size(), 1);
    QCOMPARE(gone.first().title, QStringLiteral("Errore While Loading"));
    QCOMPARE(gone.first().text,
             QStringLiteral("File Not Found.\r\nMust Have at least one Language File!"));
}

void tst_Translation::controlArrayToolTips()
{
    ProgramFolder folder;
    folder.write(QStringLiteral("lang.abc"),
                 "0003 Three\r\n0031 Thirty-one\r\n0012 Twelve\r\n1171 Close\r\n0002 x\r\n");
    QWidget window;
    auto *untagged = new QFrame(&window);
    untagged->setProperty(translation::indexProperty, 3);
    auto *tagged = new QFrame(&window);
    tagged->setProperty(translation::tagProperty, QStringLiteral("3"));
    tagged->setProperty(translation::indexProperty, 1);
    auto *plain = new QFrame(&window);
    // A tag that is not a number and has no index gives no tooltip.
    plain->setProperty(translation::tagProperty, QStringLiteral("abc"));
    auto *bar = new QToolBar(&window);
    QAction *close = bar->addAction(QStringLiteral("x"));
    close->setProperty(translation::tagProperty, QStringLiteral("0117"));
    QAction *gap = bar->addSeparator();

    QVERIFY(translateForm(&window, folder.path(QStringLiteral("lang.abc"))));
    QCOMPARE(untagged->toolTip(), QStringLiteral("Three"));
    QCOMPARE(tagged->toolTip(), QStringLiteral("Thirty-one"));
    QCOMPARE(plain->toolTip(), QString());
    QCOMPARE(close->toolTip(), QStringLiteral("Close"));
    QCOMPARE(gap->toolTip(), QStringLiteral("x"));
}

QTEST_MAIN(tst_Translation)
#include "tst_translation.moc"
