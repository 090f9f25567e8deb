/*
 * Tests two input helpers: loadLists, which fills a window's eight editable pick-list boxes from
 * the data files of a ProgramFolder, and the numeric key filter installed on a QLineEdit, which
 * refuses typed or pasted text that is not allowed and answers each refusal with a beep and, in
 * the cases checked, one message. Each test builds its own widgets and folder. init drains the
 * beeps and messages that ui has recorded, so each test counts only its own. Expected list
 * contents are read back from the same folder through textcodec rather than written out, so the
 * tests follow whatever the data files hold.
 */
#include "dialogs/loadlists.h"
#include "lang/texts.h"
#include "store/textcodec.h"
#include "support/widgets.h"
#include "ui/messages.h"
#include "ui/numerickeyfilter.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QtTest>

namespace {

// comboNames and fileNames are parallel arrays: index i pairs a box's object name with the data
// file that fills it, and this order is the order loadListsStopsAtMissingFile expects the filling
// to follow.
const char *const comboNames[] = {"cboMedium", "cboGenre", "cboLanguage", "cboSubTitle",
                                  "cboFormat", "cboSize",  "cboSound",    "cboImage"};
const char *const fileNames[] = {"medium.txt", "genre.txt", "language.txt", "subtitle.txt",
                                 "format.txt", "size.txt",  "sound.txt",    "picture.txt"};

// A window with the eight pick-list boxes, each holding one old item.
struct ComboWindow
{
    QWidget window;
    // The boxes are children of window, which deletes them; once a test deletes one itself, as
    // loadListsKeepsEditText does with boxes[6], that entry must not be used again.
    QComboBox *boxes[8];

    ComboWindow()
    {
        for (int i = 0; i < 8; ++i) {
            boxes[i] = new QComboBox(&window);
            boxes[i]->setObjectName(comboNames[i]);
            boxes[i]->setEditable(true);
            // The single "old" item lets a test tell three outcomes apart: a box left untouched
            // (still ["old"]), a box cleared (count 0), or a box refilled from its file.
            boxes[i]->addItem("old");
        }
    }
    // Collects every item text of box i in order, so a whole list can be compared in one QCOMPARE.
    QStringList items(int i) const
    {
        QStringList list;
        for (int j = 0; j < boxes[i]->count(); ++j)
            list << boxes[i]->itemText(j);
        return list;
    }
};

// Reads the expected items of list i from the folder's own data file with the same decode and
// split functions, e.g. i = 1 reads data/genre.txt.
QStringList shipped(const ProgramFolder &folder, int i)
{
    return textcodec::splitLines(textcodec::decode(folder.read(QString("data/") + fileNames[i])));
}

} // namespace

class tst_FieldInput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Turns message capture on once for the whole run; the tests then read what was said through
    // takeMessages.
    void initTestCase() { ui::captureMessages(true); }
    void init()
    {
        // Both take calls empty what was recorded before, so each test can compare exact counts of
        // its own beeps and messages.
        ui::takeBeeps();
        ui::takeMessages();
    }

    void loadListsFillsAll();
    void loadListsStopsAtMissingFile_data();
    void loadListsStopsAtMissingFile();
    void loadListsEmptyAndLfOnlyFiles();
    void loadListsKeepsEditText();

    void numericTyping_data();
    void numericTyping();
    void numericKeys_data();
    void numericKeys();
    void numericLeavesProgramText();
    void numericEditsLikeTextBox();
    void numericPaste_data();
    void numericPaste();
    void numericYearTyping_data();
    void numericYearTyping();
};

void tst_FieldInput::loadListsFillsAll()
{
    ProgramFolder folder;
    ComboWindow w;
    loadLists(&w.window, folder.paths());
    for (int i = 0; i < 8; ++i) {
        // Without this check an empty shipped file and an empty box would compare equal and the
        // test would pass without proving any filling.
        QVERIFY(!shipped(folder, i).isEmpty());
        QCOMPARE(w.items(i), shipped(folder, i));
    }
    // Pins one known value: the first item of the medium list.
    QCOMPARE(w.items(0).first(), QString("CD"));
}

void tst_FieldInput::loadListsStopsAtMissingFile_data()
{
    QTest::addColumn<int>("missing");
    QTest::newRow("medium.txt") << 0;
    QTest::newRow("language.txt") << 2;
    // The rows cover the first file, one in the middle and the last one.
    QTest::newRow("picture.txt (last)") << 7;
}

void tst_FieldInput::loadListsStopsAtMissingFile()
{
    QFETCH(int, missing);
    ProgramFolder folder;
    // Expected outcome, e.g. for missing = 2: boxes 0 and 1 hold their files' items, box 2 is left
    // with no items, and boxes 3 to 7 still hold only "old".
    folder.remove(QString("data/") + fileNames[missing]);
    ComboWindow w;
    loadLists(&w.window, folder.paths());
    for (int i = 0; i < 8; ++i) {
        if (i < missing)
            QCOMPARE(w.items(i), shipped(folder, i));
        else if (i == missing)
            QCOMPARE(w.boxes[i]->count(), 0);
        else
            QCOMPARE(w.items(i), QStringList{"old"}); // neither emptied nor filled
    }
}

void tst_FieldInput::loadListsEmptyAndLfOnlyFiles()
{
    ProgramFolder folder;
    // An empty file must give an empty box and, unlike a missing file, must not stop the boxes
    // after it from being filled.
    folder.write("data/genre.txt", QByteArray());
    // This file ends its lines with bare LF and has no final line end; the expected items show
    // leading and trailing blanks kept and the blank line kept as an empty item.
    folder.write("data/language.txt", "\xE8"
                                      "e\x9Atina\n  angli\xE8tina \n\nn\xECm\xE8ina");
    ComboWindow w;
    loadLists(&w.window, folder.paths());
    QCOMPARE(w.boxes[1]->count(), 0);
    QCOMPARE(w.items(2),
             (QStringList{QString::fromUtf8("čeština"), QString::fromUtf8("  angličtina "), "",
                          QString::fromUtf8("němčina")}));
    QCOMPARE(w.items(7), shipped(folder, 7)); // the empty file did not stop the filling
}

void tst_FieldInput::loadListsKeepsEditText()
{
    ProgramFolder folder;
    ComboWindow w;
    w.boxes[0]->setEditText("LaserDisc");
    // The spy is attached after setEditText, so only changes made by loadLists are counted.
    QSignalSpy changed(w.boxes[0], &QComboBox::editTextChanged);
    loadLists(&w.window, folder.paths());
    QCOMPARE(w.boxes[0]->currentText(), QString("LaserDisc"));
    // Box 1 was never edited, yet the text it showed before loading, the old item, is still shown
    // after its list is replaced.
    QCOMPARE(w.boxes[1]->currentText(), QString("old"));
    QCOMPARE(changed.count(), 0);
    // A fresh box shows no item of its list.
    QComboBox fresh(&w.window);
    // A second box takes the name cboSound; deleting the first one leaves fresh the only child
    // with that name, so it is the box loadLists fills.
    fresh.setObjectName("cboSound");
    fresh.setEditable(true);
    delete w.boxes[6];
    loadLists(&w.window, folder.paths());
    QVERIFY(fresh.count() > 0);
    QCOMPARE(fresh.currentText(), QString());
}

void tst_FieldInput::numericTyping_data()
{
    // Each row types into an empty box without bounds; text is what the box then holds and beeps
    // counts refused characters, e.g. "-1 2" refuses the minus and the blank, leaving "12" and 2
    // beeps.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("beeps");

    QTest::newRow("year") << "2007"
                          << "2007" << 0;
    QTest::newRow("letter O among digits") << "2O07"
                                           << "207" << 1;
    QTest::newRow("full stop") << "1.5"
                               << "1.5" << 0;
    QTest::newRow("comma") << "1,5"
                           << "15" << 1;
    // The accepted non-digits are %, &, ', ( and the full stop; the other rows show the comma,
    // closing bracket, minus, blank, double quote and a non-ASCII letter refused.
    QTest::newRow("the accepted signs") << "%&'(."
                                        << "%&'(." << 0;
    QTest::newRow("closing bracket") << "(1)"
                                     << "(1" << 1;
    QTest::newRow("minus and blank") << "-1 2"
                                     << "12" << 2;
    QTest::newRow("Czech letter") << QString::fromUtf8("1č") << "1" << 1;
    QTest::newRow("double quote") << "\"9\""
                                  << "9" << 2;
}

void tst_FieldInput::numericTyping()
{
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(int, beeps);
    QLineEdit box;
    // No bounds are given here, so only the characters are checked, never a value.
    installNumericKeyFilter(&box);
    typeText(&box, typed);
    QCOMPARE(box.text(), text);
    QCOMPARE(ui::takeBeeps(), beeps);
}

void tst_FieldInput::numericKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // Each row starts from "12" with the caret at the end and no selection; Enter and keypad Enter
    // are refused with a beep, while editing, navigation and clipboard keys pass.
    QTest::addColumn<QString>(
        "text"); // after the key, starting from "12" with the caret at the end
    QTest::addColumn<int>("beeps");

    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 0 << "1" << 0;
    QTest::newRow("Enter") << int(Qt::Key_Return) << 0 << "12" << 1;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "12" << 1;
    // The clipboard holds "99", so pasting at the end gives "1299".
    QTest::newRow("Ctrl+V") << int(Qt::Key_V) << int(Qt::ControlModifier) << "1299" << 0;
    QTest::newRow("Ctrl+X, nothing selected")
        << int(Qt::Key_X) << int(Qt::ControlModifier) << "12" << 0;
    QTest::newRow("Ctrl+Z, nothing to undo")
        << int(Qt::Key_Z) << int(Qt::ControlModifier) << "12" << 0;
    // Ctrl+Backspace removes the whole word before the caret, here all of "12".
    QTest::newRow("Ctrl+Backspace")
        << int(Qt::Key_Backspace) << int(Qt::ControlModifier) << "" << 0;
    QTest::newRow("Shift+Left") << int(Qt::Key_Left) << int(Qt::ShiftModifier) << "12" << 0;
    QTest::newRow("Left") << int(Qt::Key_Left) << 0 << "12" << 0;
    QTest::newRow("Home") << int(Qt::Key_Home) << 0 << "12" << 0;
    QTest::newRow("Delete at the end") << int(Qt::Key_Delete) << 0 << "12" << 0;
    QTest::newRow("keypad 5") << int(Qt::Key_5) << int(Qt::KeypadModifier) << "125" << 0;
}

void tst_FieldInput::numericKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(int, beeps);
    // Set for every row so the Ctrl+V row always pastes the same allowed text.
    QGuiApplication::clipboard()->setText("99");
    QLineEdit box("12");
    installNumericKeyFilter(&box);
    box.setCursorPosition(2);
    box.selectAll();
    // Setting the caret after selectAll drops the selection again, leaving nothing selected, which
    // the Ctrl+X and Shift+Left rows expect.
    box.setCursorPosition(2);
    QTest::keyClick(&box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(box.text(), text);
    QCOMPARE(ui::takeBeeps(), beeps);
}

void tst_FieldInput::numericLeavesProgramText()
{
    QLineEdit box;
    installNumericKeyFilter(&box, 1900, 2222);
    // Text set by the program is not filtered: letters, a comma and quotes stay, and so does 1850
    // below the lower bound of 1900, with no beep or message.
    box.setText("cca 90 min, \"DVD\"");
    QCOMPARE(box.text(), QString("cca 90 min, \"DVD\""));
    box.setText("1850"); // a year from an old file, before the bounds
    QCOMPARE(box.text(), QString("1850"));
    QCOMPARE(ui::takeBeeps(), 0);
    QVERIFY(ui::takeMessages().isEmpty());
}

// The box's own editing keys: select all and type over, copy, cut, paste, undo, redo.
void tst_FieldInput::numericEditsLikeTextBox()
{
    QLineEdit box;
    installNumericKeyFilter(&box, 1900, 2222);
    box.setText("1937");
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(box.selectedText(), QString("1937"));
    QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("1937"));
    // Typing over the selection made by Ctrl+A replaces all of "1937".
    QTest::keyClicks(&box, "1999");
    QCOMPARE(box.text(), QString("1999"));
    // One Ctrl+Z undoes the whole typed "1999" back to "1937", and Ctrl+Shift+Z redoes it.
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box.text(), QString("1937"));
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(box.text(), QString("1999"));
    QTest::keyClick(&box, Qt::Key_Home, Qt::NoModifier);
    QTest::keyClick(&box, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&box, Qt::Key_Right, Qt::ShiftModifier);
    // Cutting "19" leaves "99", which could begin no year from 1900 to 2222, yet it stays.
    QTest::keyClick(&box, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("19"));
    QCOMPARE(box.text(), QString("99")); // taking away is never refused
    QTest::keyClick(&box, Qt::Key_Home, Qt::NoModifier);
    QGuiApplication::clipboard()->setText("20");
    // Pasting "20" before "99" gives "2099", within the bounds, so it is accepted.
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box.text(), QString("2099"));
    QCOMPARE(ui::takeBeeps(), 0);
    QVERIFY(ui::takeMessages().isEmpty());
}

void tst_FieldInput::numericPaste_data()
{
    QTest::addColumn<int>("maximum"); // 0: a box without bounds; else from 1900
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("pasted"); // over the whole text, or at the end with "+"
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("message");     // 0: none
    QTest::addColumn<QString>("refused"); // the character the message names

    // Ten thousand sevens: far too many digits for a year, used to test the boxes with and without
    // bounds.
    const QString manyDigits(10000, QLatin1Char('7'));
    QTest::newRow("a year") << 2222 << "1937"
                            << "2007"
                            << "2007" << 0 << QString("");
    QTest::newRow("digits and a blank") << 2222 << "1937"
                                        << "19 37"
                                        << "1937" << int(texts::NumberDigitsOnly) << QString(" ");
    QTest::newRow("Arabic-Indic digits")
        << 2222 << "1937" << QString::fromUtf8("١٩٩٩") << "1937" << int(texts::NumberDigitsOnly)
        << QString(QString::fromUtf8("١"));
    QTest::newRow("line end") << 0 << ""
                              << "90\n"
                              << "" << int(texts::NumberDigitsOnly) << QString("\n");
    // In the year box the long number is refused as out of bounds and no character is named; in
    // the length box without bounds it is taken whole.
    QTest::newRow("10,000 digits into the year")
        << 2222 << "1937" << manyDigits << "1937" << int(texts::NumberOutOfBounds) << QString("");
    QTest::newRow("10,000 digits into the length")
        << 0 << "" << manyDigits << manyDigits << 0 << QString("");
    QTest::newRow("length with a full stop") << 0 << ""
                                             << "1.5"
                                             << "1.5" << 0 << QString("");
    // 2300 is above 2222, so pasting it over an empty year box is refused.
    QTest::newRow("year past the spinner") << 2222 << ""
                                           << "2300"
                                           << "" << int(texts::NumberOutOfBounds) << QString("");
    // Appended to "1937" the paste would give 19371999, past the bounds, so the box keeps "1937".
    QTest::newRow("digits after the year")
        << 2222 << "1937"
        << "+1999"
        << "1937" << int(texts::NumberOutOfBounds) << QString("");
    // "19" is not yet a year but one can still follow, so it is accepted.
    QTest::newRow("a year begun") << 2222 << ""
                                  << "19"
                                  << "19" << 0 << QString("");
}

void tst_FieldInput::numericPaste()
{
    QFETCH(int, maximum);
    QFETCH(QString, before);
    QFETCH(QString, pasted);
    QFETCH(QString, after);
    QFETCH(int, message);
    QFETCH(QString, refused);
    QLineEdit box;
    // maximum 0 gives the bounds 0 and 0, which the rows treat as a box without bounds.
    installNumericKeyFilter(&box, maximum ? 1900 : 0, maximum);
    box.setText(before);
    // With a leading "+" the paste goes at the caret, which setText left at the end; otherwise
    // selectAll makes it replace the whole text.
    if (pasted.startsWith('+'))
        pasted.remove(0, 1);
    else
        box.selectAll();
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box.text(), after);
    // A refused paste gives one beep however many of its characters are wrong.
    QCOMPARE(ui::takeBeeps(), message ? 1 : 0);
    QCoreApplication::processEvents(); // the message follows the refusal
    const QList<ui::Said> said = ui::takeMessages();
    QCOMPARE(said.size(), message ? 1 : 0);
    // The digits-only message names the refused character, e.g. the line end in "90\n"; the bounds
    // message names 1900 and 2222.
    if (message == texts::NumberDigitsOnly)
        QCOMPARE(said.first().text, texts::text(texts::NumberDigitsOnly).arg(refused));
    else if (message)
        QCOMPARE(said.first().text, texts::text(texts::NumberOutOfBounds).arg(1900).arg(2222));
}

// Typing a year: a digit after which no year within the spinner's bounds can follow is refused;
// deleting never is.
void tst_FieldInput::numericYearTyping_data()
{
    // Each typed character is one key; "\b" stands for Backspace. For "2300": 2 is taken, 3 is
    // refused because 23xx passes 2222, then both noughts are taken, giving "200" and 1 beep.
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("beeps");

    QTest::newRow("a year") << ""
                            << "1999"
                            << "1999" << 0;
    QTest::newRow("a fifth digit") << "1937"
                                   << "1"
                                   << "1937" << 1;
    QTest::newRow("past the top") << ""
                                  << "2300"
                                  << "200" << 1;
    QTest::newRow("before the bottom") << ""
                                       << "18"
                                       << "1" << 1;
    // No year from 1900 to 2222 begins with a nought.
    QTest::newRow("nought first") << ""
                                  << "0"
                                  << "" << 1;
    QTest::newRow("deleting") << "1937"
                              << "\b\b\b"
                              << "1" << 0;
    // Text that is not a number is not checked against the bounds.
    QTest::newRow("not a number") << ""
                                  << "(3"
                                  << "(3" << 0;
}

void tst_FieldInput::numericYearTyping()
{
    QFETCH(QString, before);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    QFETCH(int, beeps);
    QLineEdit box;
    installNumericKeyFilter(&box, 1900, 2222);
    box.setText(before);
    for (QChar c : typed) {
        // A Backspace key is sent instead, because deleting goes through a different key than
        // typing.
        if (c == '\b')
            QTest::keyClick(&box, Qt::Key_Backspace);
        else
            QTest::keyClicks(&box, QString(c));
    }
    QCOMPARE(box.text(), after);
    QCOMPARE(ui::takeBeeps(), beeps);
    QCoreApplication::processEvents();
    // Each refused key here gives exactly one message as well as its beep.
    QCOMPARE(ui::takeMessages().size(), beeps ? 1 : 0);
}

QTEST_MAIN(tst_FieldInput)
#include "tst_fieldinput.moc"
