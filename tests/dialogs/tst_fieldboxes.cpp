/*
 * Tests how the program's text boxes take what the user enters: in the main window's panel, in the
 * edit and add dialogs and in the client register. Panel writes a program folder holding one
 * title, starts the main window on it and selects that title, so the panel's boxes show its
 * fields. enter() feeds text to a box by one of six routes, and told() collects the beeps and
 * messages the program produced since the last call. The expected messages are built from the
 * program's own texts by characterRefused() and pasteRefused(). initTestCase() turns message
 * capture on once, and init() empties what a previous test left.
 */
#include "lang/texts.h"
#include "lending/frmclients.h"
#include "lending/lendingcommands.h"
#include "main/frmmain.h"
#include "main/titlelistmodel.h"
#include "store/closestform.h"
#include "store/textcodec.h"
#include "store/titlerecord.h"
#include "support/widgets.h"
#include "ui/fieldbox.h"
#include "ui/filechooser.h"
#include "ui/messages.h"

#include <QAbstractItemView>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// The main window on one title, shown, with the title selected in the list.
struct Panel
{
    // Declared before main, so the window is destroyed first and the folder it read from is
    // destroyed after it.
    ProgramFolder folder;
    std::unique_ptr<frmMain> main;

    // Each pair is a field number and its text, written into the one title "00001". Fields that
    // are not listed are left to titleFields().
    explicit Panel(const QList<QPair<int, QString>> &fields = {})
    {
        folder.writeTitles(
            QStringLiteral("magazine"),
            {titleFields(QStringLiteral("00001"), QString::fromUtf8("Pelíšky"), fields)});
        // Started only after the titles file is written, so the window loads the title built
        // above.
        main = startMainWindow(folder);
        main->show();
        // Completion, for one, works only in the box that has the focus of an active window.
        main->activateWindow();
        // qFatal ends the whole test program, not only the current test, because no test here can
        // run without an active window.
        if (!QTest::qWaitForWindowActive(main.get()))
            qFatal("the main window did not become active");
        // Row 0 is the only title, and selecting it fills the panel's boxes from it.
        clickList();
    }
    // A click in the list also saves what the panel changed.
    void clickList() { clickRow(*main, 0); }
    // Reads the title as the window's model holds it in memory, which can differ from file() until
    // a click in the list saves.
    QString stored(int field) const { return titleModel(*main)->title(0).fieldText(field); }
    QByteArray file() const { return folder.titlesFile(QStringLiteral("magazine")); }
};

// A combo's own widget does not take the keys, paste or drop; its line edit does, so routes and
// key clicks are aimed there.
QWidget *editorOf(QWidget *box)
{
    if (auto *combo = qobject_cast<QComboBox *>(box))
        return combo->lineEdit();
    return box;
}

// Any widget that is not a combo or a line edit is cast to QPlainTextEdit unchecked, so callers
// pass only those three kinds.
QString boxText(QWidget *box)
{
    if (auto *combo = qobject_cast<QComboBox *>(box))
        return combo->currentText();
    if (auto *line = qobject_cast<QLineEdit *>(box))
        return line->text();
    return static_cast<QPlainTextEdit *>(box)->toPlainText();
}

// The data columns carry these values as int, and the tests cast them back with Route(route).
enum Route { Typed, InputMethod, CtrlV, PasteCall, ContextMenu, Drop };

// Enters the text into the box the way a user would: a key press typing it, an input method
// committing it, a paste by the keyboard, by the box's paste() or by its context menu, or a drop.
void enter(QWidget *box, Route route, const QString &text)
{
    // For a combo this is its line edit, so line is set and plain is null; for a description box
    // it is the reverse.
    QWidget *target = editorOf(box);
    auto *line = qobject_cast<QLineEdit *>(target);
    auto *plain = qobject_cast<QPlainTextEdit *>(target);
    // Only the three paste routes read the clipboard; typing, the input method and a drop carry
    // the text in their own events.
    if (route != Typed && route != InputMethod && route != Drop)
        QGuiApplication::clipboard()->setText(text);
    switch (route) {
    case Typed:
        // One key, whose text may be a surrogate pair.
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, text, Qt::NoModifier);
        break;
    case InputMethod: {
        // A commit with no preedit text, as when an input method finishes a character.
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(target, &commit);
        break;
    }
    case CtrlV:
        // Pastes whatever was put on the clipboard above.
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        break;
    case PasteCall:
        // On a combo this calls the line edit's paste(), since target was taken from editorOf().
        if (line)
            line->paste();
        else
            plain->paste();
        break;
    case ContextMenu: {
        // The menu is built but never shown, and it is deleted when this case ends; only its paste
        // action is triggered.
        std::unique_ptr<QMenu> menu(line ? line->createStandardContextMenu()
                                         : plain->createStandardContextMenu());
        QAction *paste = nullptr;
        for (QAction *action : menu->actions()) {
            // The plain text edit names its items; the line edit only captions them, in the
            // language of the program, with the shortcut after a tab.
            const QString shortcut = QKeySequence(QKeySequence::Paste).toString();
            if (action->objectName() == QLatin1String("edit-paste")
                || action->text().endsWith(u'\t' + shortcut))
                paste = action;
        }
        // A failed QVERIFY leaves only enter(); the calling test is already marked as failed, but
        // it goes on running.
        QVERIFY(paste && paste->isEnabled());
        paste->trigger();
        break;
    }
    case Drop: {
        QMimeData data;
        data.setText(text);
        // A plain text edit takes drops in its viewport, while a line edit takes them itself.
        QWidget *receiver = plain ? plain->viewport() : target;
        const QPoint at = receiver->rect().center();
        // One point and one copy action go through enter, move and drop, in the order a real drag
        // delivers them.
        QDragEnterEvent dragEnter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(receiver, &dragEnter);
        QDragMoveEvent dragMove(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(receiver, &dragMove);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(receiver, &drop);
        // The drop must be accepted even in the refused cases, where the box's text stays as it
        // was.
        QVERIFY(drop.isAccepted());
        break;
    }
    }
}

// What the user was told once the step is over: the beeps and the messages' texts.
struct Told
{
    // How many times the program beeped.
    int beeps = 0;
    // The texts of the messages shown, in the order they came.
    QStringList messages;
};

// Processes pending events first, so beeps and messages still queued are counted. Both take calls
// empty what they return, so each call reports only what happened since the previous one.
Told told()
{
    QCoreApplication::processEvents();
    Told t;
    t.beeps = ui::takeBeeps();
    for (const ui::Said &said : ui::takeMessages())
        t.messages << said.text;
    return t;
}

// The message for one refused character, typed or committed, with the character, or a code such as
// "U+0000", filled in.
QString characterRefused(const QString &c)
{
    return texts::text(texts::UnstorableCharacter).arg(c);
}

// The question about a refused paste: each character with its closest storable form, or left
// out (a control character has none).
QString pasteRefused(const QString &characters)
{
    // The question comes first, then one line for each character.
    QStringList lines{texts::text(texts::PasteReplaceQuestion)};
    // Splits on the same ", " that moscowLetters uses, so "М, о, с, к, в, а" gives six lines.
    // "U+0000, U+001B" gives two lines, each showing the left-out text, because an entry named by
    // its code is never looked up.
    for (const QString &c : characters.split(QStringLiteral(", "))) {
        const QString form = c.startsWith(QStringLiteral("U+")) ? QString() : closestform::of(c);
        lines << c + QStringLiteral(" → ")
                     + (form.isEmpty() ? texts::text(texts::CharacterLeftOut) : form);
    }
    // The lines are joined by texts::lines(), so the result can be compared with a message's text
    // as one string.
    return texts::lines(lines);
}

// A Latin word and a Cyrillic one; only the Cyrillic letters appear in a refusal, as moscowLetters
// lists them in order.
const QString moscow = QString::fromUtf8("Moskva Москва");
const QString moscowLetters = QString::fromUtf8("М, о, с, к, в, а");
// Lies outside the Basic Multilingual Plane, so it takes two UTF-16 units: one character made of a
// surrogate pair.
const QString emoji = QString::fromUtf8("😀");

} // namespace

// QtTest runs the private slots one after another, calling init() before each test and running
// each data-driven test once per row of its _data slot.
class tst_FieldBoxes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Set once for the whole run, so the messages are kept for ui::takeMessages() to collect.
    void initTestCase() { ui::captureMessages(true); }
    // Drops the beeps and messages left by the previous test, so each test starts counting from
    // zero.
    void init()
    {
        QCoreApplication::processEvents();
        ui::takeBeeps();
        ui::takeMessages();
    }

    void combosKeepWhatWasTyped_data();
    void combosKeepWhatWasTyped();
    void pickingFromTheListStoresTheItem();

    void spinnersStepFromTheBox_data();
    void spinnersStepFromTheBox();

    void unstorableIsRefused_data();
    void unstorableIsRefused();
    void storablePasteGoesIn_data();
    void storablePasteGoesIn();
    void pasteTakesReplacementsWhenAsked_data();
    void pasteTakesReplacementsWhenAsked();
    void programTextIsTakenSilently();
    void addDialogTakesOnlyWhatCanBeStored();

    void longTextStaysWhole_data();
    void longTextStaysWhole();
};

void tst_FieldBoxes::combosKeepWhatWasTyped_data()
{
    QTest::addColumn<QString>("combo");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed");
    // The shipped lists hold "Drama" and "DVD".
    QTest::newRow("start of an item") << "cboGenre" << int(TitleRecord::Genre) << "Dr";
    // Typed in lower case, so completion must not change it to the listed "DVD".
    QTest::newRow("item in other case") << "cboMedium" << int(TitleRecord::Medium) << "dvd";
    // Neither an item nor the start of one; Return must keep it as text and must not add it to the
    // list.
    QTest::newRow("new text, Enter adds no item")
        << "cboGenre" << int(TitleRecord::Genre) << "Dramata";
}

void tst_FieldBoxes::combosKeepWhatWasTyped()
{
    QFETCH(QString, combo);
    QFETCH(int, field);
    QFETCH(QString, typed);
    Panel p;
    // child() finds the widget by its object name among the window's descendants.
    auto *box = child<QComboBox>(p.main.get(), combo);
    // The item count before typing, so the test can check after Return that no item was added.
    const int items = box->count();
    QVERIFY(items > 0);

    // The click gives the line edit focus, which completion needs.
    QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
    QVERIFY(box->lineEdit()->hasFocus());
    typeText(box->lineEdit(), typed);
    QCOMPARE(box->currentText(), typed);
    // The model holds what was typed at once, before any click in the list saves.
    QCOMPARE(p.stored(field), typed);

    // Return in an editable combo must neither add an item nor replace the text with a completion.
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    QCOMPARE(box->count(), items);
    QCOMPARE(box->currentText(), typed);
    p.clickList();
    QCOMPARE(p.stored(field), typed);
    // The file holds the field in double quotes; toLatin1() is enough here because every row types
    // ASCII.
    QVERIFY(p.file().contains('"' + typed.toLatin1() + '"'));
}

void tst_FieldBoxes::pickingFromTheListStoresTheItem()
{
    // The genre starts as "Dr", so the box holds only the start of "Drama" when the list is
    // opened.
    Panel p({{TitleRecord::Genre, QStringLiteral("Dr")}});
    auto *box = child<QComboBox>(p.main.get(), QStringLiteral("cboGenre"));
    const int drama = box->findText(QStringLiteral("Drama"));
    QVERIFY(drama >= 0);
    box->showPopup();
    QAbstractItemView *list = box->view();
    QVERIFY(list->isVisible());
    // The item's rectangle in the popup, clicked at its centre as a user would.
    const QRect item = list->visualRect(list->model()->index(drama, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    QCOMPARE(box->currentText(), QStringLiteral("Drama"));
    QCOMPARE(p.stored(TitleRecord::Genre), QStringLiteral("Drama"));
}

void tst_FieldBoxes::spinnersStepFromTheBox_data()
{
    QTest::addColumn<QString>("window"); // "panel", "edit" (dialog) or "add" (dialog, typed)
    QTest::addColumn<QString>("spinner");
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("arrow");
    QTest::addColumn<QString>("shown");

    // The rows fix the year at 1900 to 2222 and the count's top at 100. An empty or non-numeric
    // box steps as if it held 1900, so up gives 1901 and down stays at 1900. 1850, below the
    // range, comes back to 1900 on up.
    const int year = TitleRecord::Year;
    const int count = TitleRecord::Count;
    QTest::newRow("panel year up") << "panel"
                                   << "UpDown2"
                                   << "txtYear" << year << "1996"
                                   << "up"
                                   << "1997";
    QTest::newRow("panel year down") << "panel"
                                     << "UpDown2"
                                     << "txtYear" << year << "1996"
                                     << "down"
                                     << "1995";
    QTest::newRow("panel year empty, down") << "panel"
                                            << "UpDown2"
                                            << "txtYear" << year << ""
                                            << "down"
                                            << "1900";
    QTest::newRow("panel year empty, up") << "panel"
                                          << "UpDown2"
                                          << "txtYear" << year << ""
                                          << "up"
                                          << "1901";
    QTest::newRow("panel year no number") << "panel"
                                          << "UpDown2"
                                          << "txtYear" << year << "cca 1990"
                                          << "up"
                                          << "1901";
    QTest::newRow("panel year at the top") << "panel"
                                           << "UpDown2"
                                           << "txtYear" << year << "2222"
                                           << "up"
                                           << "2222";
    QTest::newRow("panel year at the bottom") << "panel"
                                              << "UpDown2"
                                              << "txtYear" << year << "1900"
                                              << "down"
                                              << "1900";
    QTest::newRow("panel year below the bounds") << "panel"
                                                 << "UpDown2"
                                                 << "txtYear" << year << "1850"
                                                 << "up"
                                                 << "1900";
    QTest::newRow("panel count down") << "panel"
                                      << "UpDown1"
                                      << "txtCount" << count << "7"
                                      << "down"
                                      << "6";
    QTest::newRow("panel count at the top") << "panel"
                                            << "UpDown1"
                                            << "txtCount" << count << "100"
                                            << "up"
                                            << "100";
    QTest::newRow("edit year up") << "edit"
                                  << "UpDown2"
                                  << "txtYear" << year << "1996"
                                  << "up"
                                  << "1997";
    // In the edit dialog the count's spinner is UpDown3, while the panel and the add dialog use
    // UpDown1.
    QTest::newRow("edit count down") << "edit"
                                     << "UpDown3"
                                     << "txtCount" << count << "7"
                                     << "down"
                                     << "6";
    QTest::newRow("add year typed, down") << "add"
                                          << "UpDown2"
                                          << "txtYear" << year << "1996"
                                          << "down"
                                          << "1995";
    QTest::newRow("add count typed, up") << "add"
                                         << "UpDown1"
                                         << "txtCount" << count << "42"
                                         << "up"
                                         << "43";
}

void tst_FieldBoxes::spinnersStepFromTheBox()
{
    QFETCH(QString, window);
    QFETCH(QString, spinner);
    QFETCH(QString, boxName);
    QFETCH(int, field);
    QFETCH(QString, start);
    QFETCH(QString, arrow);
    QFETCH(QString, shown);
    // For "add" the panel's field stays empty, because the dialog starts blank and the start text
    // is typed into it.
    Panel p({{field, window == QLatin1String("add") ? QString() : start}});

    // Shared by the panel and both dialogs; w is the window whose boxes and spinner are used.
    const auto click = [&](QWidget *w) {
        auto *box = child<QLineEdit>(w, boxName);
        if (window == QLatin1String("add")) {
            box->clear();
            typeText(box, start);
        }
        QCOMPARE(box->text(), start);
        // The spinner's arrows are tool buttons named "up" and "down", found inside the spinner
        // widget.
        QTest::mouseClick(child<QWidget>(w, spinner)->findChild<QToolButton *>(arrow),
                          Qt::LeftButton);
        QCOMPARE(box->text(), shown);
    };
    if (window == QLatin1String("panel")) {
        click(p.main.get());
        // A step in the panel reaches the model at once, without a click in the list.
        QCOMPARE(p.stored(field), shown);
        return;
    }
    // whenModal() sets its handler before trigger() opens the dialog. clicked shows that the
    // handler ran, because a failed check inside the lambda leaves only the lambda.
    bool clicked = false;
    whenModal([&](QDialog *d) {
        click(d);
        clicked = true;
    });
    trigger(*p.main, window == QLatin1String("edit") ? "mTedit" : "mTadd");
    QVERIFY(clicked);
}

void tst_FieldBoxes::unstorableIsRefused_data()
{
    QTest::addColumn<QString>("window"); // "panel" or "register" (the client register)
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<int>("field"); // the panel's field, -1 for the register
    QTest::addColumn<int>("route");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QStringList>("messages");

    const QString oe = QString::fromUtf8("ø");
    const QStringList oeTyped{characterRefused(oe)};
    // A paste, a context menu paste or a drop of "Moskva Москва" gives one question naming all six
    // Cyrillic letters.
    const QStringList moscowPasted{pasteRefused(moscowLetters)};
    const int album = TitleRecord::Album;
    const int genre = TitleRecord::Genre;
    const int desc = TitleRecord::Desc;

    QTest::newRow("album, typed") << "panel"
                                  << "txtAlbum" << album << int(Typed) << oe << oeTyped;
    QTest::newRow("album, emoji typed")
        << "panel"
        << "txtAlbum" << album << int(Typed) << emoji << QStringList{characterRefused(emoji)};
    QTest::newRow("album, input method")
        << "panel"
        << "txtAlbum" << album << int(InputMethod) << oe << oeTyped;
    QTest::newRow("album, Ctrl+V") << "panel"
                                   << "txtAlbum" << album << int(CtrlV) << moscow << moscowPasted;
    QTest::newRow("album, context menu")
        << "panel"
        << "txtAlbum" << album << int(ContextMenu) << moscow << moscowPasted;
    QTest::newRow("album, drop") << "panel"
                                 << "txtAlbum" << album << int(Drop) << moscow << moscowPasted;
    QTest::newRow("genre, typed") << "panel"
                                  << "cboGenre" << genre << int(Typed) << oe << oeTyped;
    QTest::newRow("genre, paste()")
        << "panel"
        << "cboGenre" << genre << int(PasteCall) << moscow << moscowPasted;
    QTest::newRow("genre, Ctrl+V") << "panel"
                                   << "cboGenre" << genre << int(CtrlV) << moscow << moscowPasted;
    QTest::newRow("client, paste()")
        << "panel"
        << "txtClient" << int(TitleRecord::Client) << int(PasteCall) << moscow << moscowPasted;
    // The pasted "1999 ø" holds a space, which is no digit, yet only ø is named in the question.
    QTest::newRow("year, context menu")
        << "panel"
        << "txtYear" << int(TitleRecord::Year) << int(ContextMenu) << QString::fromUtf8("1999 ø")
        << QStringList{pasteRefused(oe)};
    // The numeric rule refuses the key first, with its beep alone.
    QTest::newRow("year, typed") << "panel"
                                 << "txtYear" << int(TitleRecord::Year) << int(Typed) << oe
                                 << QStringList();
    QTest::newRow("description, typed") << "panel"
                                        << "txtDesc" << desc << int(Typed) << oe << oeTyped;
    QTest::newRow("description, emoji typed")
        << "panel"
        << "txtDesc" << desc << int(Typed) << emoji << QStringList{characterRefused(emoji)};
    QTest::newRow("description, input method")
        << "panel"
        << "txtDesc" << desc << int(InputMethod) << oe << oeTyped;
    // The emoji appears twice but is named once, and the characters are named in order of first
    // appearance: the emoji, then ø.
    QTest::newRow("description, pasted emoji")
        << "panel"
        << "txtDesc" << desc << int(PasteCall) << QString::fromUtf8("Ahoj 😀 ø 😀!")
        << QStringList{pasteRefused(emoji + QStringLiteral(", ") + oe)};
    QTest::newRow("description, Ctrl+V")
        << "panel"
        << "txtDesc" << desc << int(CtrlV) << moscow << moscowPasted;
    QTest::newRow("description, paste()")
        << "panel"
        << "txtDesc" << desc << int(PasteCall) << moscow << moscowPasted;
    QTest::newRow("description, context menu")
        << "panel"
        << "txtDesc" << desc << int(ContextMenu) << moscow << moscowPasted;
    QTest::newRow("description, drop") << "panel"
                                       << "txtDesc" << desc << int(Drop) << moscow << moscowPasted;
    // Control characters: a NUL would end the record's reading; they are named by their code.
    const QString nul(QChar(0));
    QTest::newRow("album, NUL by input method")
        << "panel"
        << "txtAlbum" << album << int(InputMethod) << nul
        << QStringList{characterRefused(QStringLiteral("U+0000"))};
    QTest::newRow("album, control character pasted")
        << "panel"
        << "txtAlbum" << album << int(CtrlV) << QStringLiteral("a\u0001b")
        << QStringList{pasteRefused(QStringLiteral("U+0001"))};
    // Tab, CR and LF go through, and only the NUL and the escape are named, in the order they
    // appear.
    QTest::newRow("description, NUL and escape pasted")
        << "panel"
        << "txtDesc" << desc << int(PasteCall) << QStringLiteral("a\tb\r\n") + nul + u'\x1b'
        << QStringList{pasteRefused(QStringLiteral("U+0000, U+001B"))};
    // Field -1: the register is not a title field, so the check of the stored value is skipped.
    QTest::newRow("register note, control character pasted")
        << "register"
        << "txtNote" << -1 << int(PasteCall) << QStringLiteral("x\u001Fy")
        << QStringList{pasteRefused(QStringLiteral("U+001F"))};
    QTest::newRow("register name, typed") << "register"
                                          << "txtName" << -1 << int(Typed) << oe << oeTyped;
    QTest::newRow("register name, paste()")
        << "register"
        << "txtName" << -1 << int(PasteCall) << moscow << moscowPasted;
    QTest::newRow("register note, typed") << "register"
                                          << "txtNote" << -1 << int(Typed) << oe << oeTyped;
    QTest::newRow("register note, paste()")
        << "register"
        << "txtNote" << -1 << int(PasteCall) << moscow << moscowPasted;
}

void tst_FieldBoxes::unstorableIsRefused()
{
    QFETCH(QString, window);
    QFETCH(QString, boxName);
    QFETCH(int, field);
    QFETCH(int, route);
    QFETCH(QString, entered);
    QFETCH(QStringList, messages);
    // Every field starts with text, so before is never empty and a change by the refused entry
    // would show.
    Panel p({{TitleRecord::Album, QStringLiteral("Album 1")},
             {TitleRecord::Genre, QStringLiteral("Drama")},
             {TitleRecord::Year, QStringLiteral("1999")},
             {TitleRecord::Client, QString::fromUtf8("Novák")},
             {TitleRecord::Desc, QString::fromUtf8("Řádek 1\r\nŘádek 2")}});
    QWidget *parent = p.main.get();
    if (window == QLatin1String("register")) {
        // The register window is opened from the main window and its boxes are used in place of
        // the panel's.
        frmClients *r = lending::registerWindow(p.main.get());
        r->show();
        parent = r;
    }
    QWidget *box = child<QWidget>(parent, boxName);
    if (window == QLatin1String("register")) {
        // Text set by the program is taken without a check, as programTextIsTakenSilently tests.
        if (auto *line = qobject_cast<QLineEdit *>(box))
            line->setText(QStringLiteral("Jan"));
        else
            static_cast<QPlainTextEdit *>(box)->setPlainText(QStringLiteral("Jan"));
    }
    const QString before = boxText(box);
    const QString storedBefore = field >= 0 ? p.stored(field) : QString();
    QVERIFY(!before.isEmpty());
    // Nothing said during the setup, so every message told after this comes from the entry.
    QCOMPARE(told().messages, QStringList());

    enter(box, Route(route), entered);

    // The whole entry is refused: for a paste of moscow, even the storable "Moskva " does not go
    // in.
    QCOMPARE(boxText(box), before);
    if (field >= 0)
        QCOMPARE(p.stored(field), storedBefore);
    const Told t = told();
    QCOMPARE(t.messages, messages);
    // One beep for each refused entry, however many characters it named.
    QCOMPARE(t.beeps, 1);
    // The box goes on taking what can be stored (in the year, a fifth digit would be no year).
    if (box->objectName() == QLatin1String("txtYear"))
        QTest::keyClick(box, Qt::Key_Backspace);
    // In the year, "1999" loses its last digit first, so "5" makes "1995".
    enter(box, Typed, QStringLiteral("5"));
    QVERIFY(boxText(box).contains(QLatin1Char('5')));
    // The earlier refusal leaves no state behind that would refuse the next key.
    QCOMPARE(told().beeps, 0);
}

void tst_FieldBoxes::storablePasteGoesIn_data()
{
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("route");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("stored");

    // Tab, typographic quotes, dash, percent, ellipsis and © are kept; only the straight double
    // quotes are stored as single quotes.
    const QString line = QString::fromUtf8("Kapitola\t1: „Začátek“ a \"konec\" – 100 % … ©");
    const QString storedLine = QString::fromUtf8("Kapitola\t1: „Začátek“ a 'konec' – 100 % … ©");
    const QString paragraph =
        QString::fromUtf8("První řádek\tsloupec\n\"Druhý\" řádek – „třetí“…\n\tOdsazený konec");
    // Besides the quotes, each LF of the paragraph is stored as CRLF.
    const QString storedParagraph =
        QString::fromUtf8("První řádek\tsloupec\r\n'Druhý' řádek – „třetí“…\r\n\tOdsazený konec");
    QTest::newRow("album, Ctrl+V")
        << "txtAlbum" << int(TitleRecord::Album) << int(CtrlV) << line << storedLine;
    QTest::newRow("genre, context menu")
        << "cboGenre" << int(TitleRecord::Genre) << int(ContextMenu) << line << storedLine;
    QTest::newRow("contact, paste()")
        << "txtContact" << int(TitleRecord::Contact) << int(PasteCall) << line << storedLine;
    QTest::newRow("description, paste()")
        << "txtDesc" << int(TitleRecord::Desc) << int(PasteCall) << paragraph << storedParagraph;
    QTest::newRow("description, drop")
        << "txtDesc" << int(TitleRecord::Desc) << int(Drop) << paragraph << storedParagraph;
}

void tst_FieldBoxes::storablePasteGoesIn()
{
    QFETCH(QString, boxName);
    QFETCH(int, field);
    QFETCH(int, route);
    QFETCH(QString, pasted);
    QFETCH(QString, stored);
    Panel p;
    QWidget *box = child<QWidget>(p.main.get(), boxName);
    enter(box, Route(route), pasted);
    // The box shows exactly what was pasted; only the stored value has the quotes and line ends
    // changed.
    QCOMPARE(boxText(box), pasted);
    QCOMPARE(p.stored(field), stored);
    const Told t = told();
    QCOMPARE(t.beeps, 0);
    QCOMPARE(t.messages, QStringList());
}

void tst_FieldBoxes::pasteTakesReplacementsWhenAsked_data()
{
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("route");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("stored");

    QTest::newRow("album, Ctrl+V")
        << "txtAlbum" << int(TitleRecord::Album) << int(CtrlV)
        << QString::fromUtf8("Søren Москва ✓") << QString::fromUtf8("Soren Moskva v");
    // Long enough to show a scan that goes over the text again for every character. A longer
    // word without a blank measures only Qt's layout of one line, which grows with the square of
    // its length (a 1 MB word took minutes).
    const QString big(64 * 1024, u'a');
    QTest::newRow("description, 128 kB with one emoji, paste()")
        << "txtDesc" << int(TitleRecord::Desc) << int(PasteCall)
        << big + QString::fromUtf8("😀") + big << big + big;
}

// A paste of characters that cannot be stored offers their replacements; "Nahradit" pastes the
// text with them, and it is stored.
void tst_FieldBoxes::pasteTakesReplacementsWhenAsked()
{
    QFETCH(QString, boxName);
    QFETCH(int, field);
    QFETCH(int, route);
    QFETCH(QString, pasted);
    QFETCH(QString, stored);
    Panel p;
    QWidget *box = child<QWidget>(p.main.get(), boxName);
    // Emptied first, so the box afterwards holds only the pasted text.
    if (auto *line = qobject_cast<QLineEdit *>(box))
        line->clear();
    else
        static_cast<QPlainTextEdit *>(box)->clear();
    // Answers the next question with its first choice, the one that pastes the replacements.
    ui::setNextChoices({0});
    enter(box, Route(route), pasted);
    const Told t = told();
    QCOMPARE(t.beeps, 1);
    // The question is the only message, and it brings one beep.
    QCOMPARE(t.messages.size(), 1);
    QVERIFY(t.messages.first().startsWith(texts::text(texts::PasteReplaceQuestion)));
    QCOMPARE(boxText(box), stored);
    QCOMPARE(p.stored(field), stored);
}

void tst_FieldBoxes::programTextIsTakenSilently()
{
    // Bare boxes outside any program window, given the field boxes' checks by the fieldbox
    // functions.
    QWidget window;
    auto *line = new QLineEdit(&window);
    fieldbox::prepareLine(line);
    fieldbox::prepareLine(line); // twice changes nothing
    auto *combo = new QComboBox(&window);
    fieldbox::prepareCombo(combo);
    auto *plain = new fieldbox::PlainTextBox(&window);

    // What the program sets is its own business; a typed character still meets the check.
    typeText(line, QStringLiteral("ab"));
    line->setText(moscow);
    combo->setEditText(moscow);
    plain->setPlainText(moscow);
    // Puts the cursor at the end, so the "!" typed below is appended to the program's text.
    plain->moveCursor(QTextCursor::End);
    QCOMPARE(line->text(), moscow);
    QCOMPARE(combo->currentText(), moscow);
    QCOMPARE(plain->toPlainText(), moscow);
    QCOMPARE(told().beeps, 0);

    // In each box the emoji is refused and the text stays the program's, while "!" is taken after
    // it.
    for (QWidget *box : {static_cast<QWidget *>(line), static_cast<QWidget *>(combo),
                         static_cast<QWidget *>(plain)}) {
        enter(box, Typed, emoji);
        QCOMPARE(boxText(box), moscow);
        enter(box, Typed, QStringLiteral("!"));
        QCOMPARE(boxText(box), moscow + QLatin1Char('!'));
    }
    Told t = told();
    // Three beeps and three messages, one of each for every box.
    QCOMPARE(t.beeps, 3);
    QCOMPARE(t.messages, QStringList(3, characterRefused(emoji)));

    // Undoing the user's steps brings back the program's text without a word.
    line->undo();
    QCOMPARE(line->text(), moscow);
    line->selectAll();
    QTest::keyClick(line, Qt::Key_Delete);
    // Brings back the deleted program text; undo restores it without the check that typed text
    // meets.
    line->undo();
    QCOMPARE(line->text(), moscow);
    t = told();
    QCOMPARE(t.beeps, 0);
    QCOMPARE(t.messages, QStringList());
}

void tst_FieldBoxes::addDialogTakesOnlyWhatCanBeStored()
{
    Panel p;
    // A path whose folder name holds ø, which the titles file cannot store.
    const QString refusedPath = QDir::temp().filePath(QString::fromUtf8("jørgen/obal.png"));
    Told fromChooser;
    Told fromBoxes;
    whenModal([&](QDialog *d) {
        auto *title = child<QLineEdit>(d, QStringLiteral("txtTitle"));
        // "Nov", then a refused ø, then "y" gives "Novy", the title searched for below.
        typeText(title, QStringLiteral("Nov"));
        enter(title, Typed, QString::fromUtf8("ø"));
        typeText(title, QStringLiteral("y"));
        auto *genre = child<QComboBox>(d, QStringLiteral("cboGenre"));
        typeText(genre->lineEdit(), QStringLiteral("Dr"));
        // Return keeps "Dr" as typed, so the added title's genre is "Dr" and not "Drama".
        QTest::keyClick(genre->lineEdit(), Qt::Key_Return);
        auto *desc = child<QPlainTextEdit>(d, QStringLiteral("txtDesc"));
        // Refused whole, so the description of the added title stays empty.
        enter(desc, PasteCall, moscow);
        // Taken here, before the chooser, so its beeps and messages stay apart from the chooser's.
        fromBoxes = told();

        // A chosen cover whose path the file cannot hold is not taken.
        FileChooser::setNextAnswer(refusedPath);
        QTest::mouseClick(child<QPushButton>(d, QStringLiteral("cmdImage")), Qt::LeftButton);
        QCOMPARE(child<QLineEdit>(d, QStringLiteral("txtImage"))->text(), QString());
        fromChooser = told();

        // OK adds the title with what the boxes took.
        QTest::mouseClick(child<QPushButton>(d, QStringLiteral("cmdOK")), Qt::LeftButton);
    });
    trigger(*p.main, "mTadd");

    // Two beeps: one for the typed ø and one for the pasted Cyrillic letters.
    QCOMPARE(fromBoxes.beeps, 2);
    QCOMPARE(fromBoxes.messages,
             (QStringList{characterRefused(QString::fromUtf8("ø")), pasteRefused(moscowLetters)}));
    QCOMPARE(fromChooser.beeps, 1);
    // A chosen file's path is no paste: it is refused as it is.
    QCOMPARE(fromChooser.messages,
             QStringList{texts::text(texts::UnstorablePaste).arg(QString::fromUtf8("ø"))});
    TitleListModel *model = titleModel(*p.main);
    // The original title and the added one.
    QCOMPARE(model->rowCount(), 2);
    int added = 0;
    // Finds the row whose title is "Novy", without counting on where the model places it.
    while (added < 2 && model->title(added).fieldText(TitleRecord::Title) != QLatin1String("Novy"))
        ++added;
    QVERIFY(added < 2);
    QCOMPARE(model->title(added).fieldText(TitleRecord::Genre), QStringLiteral("Dr"));
    QCOMPARE(model->title(added).fieldText(TitleRecord::Desc), QString());
    QCOMPARE(model->title(added).fieldText(TitleRecord::Image), QString());
}

void tst_FieldBoxes::longTextStaysWhole_data()
{
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<int>("field");
    QTest::addColumn<bool>("asked"); // the lending boxes hold their text to the lending rules
    QTest::addColumn<bool>("stored");
    QTest::newRow("title") << "txtTitle" << int(TitleRecord::Title) << false << true;
    QTest::newRow("album") << "txtAlbum" << int(TitleRecord::Album) << false << true;
    QTest::newRow("width x height") << "txtHeWi" << int(TitleRecord::HeWi) << false << true;
    QTest::newRow("genre combo") << "cboGenre" << int(TitleRecord::Genre) << false << true;
    QTest::newRow("size combo") << "cboSize" << int(TitleRecord::Size) << false << true;
    // No date: told, and the list stays on the title with the text kept in the box.
    QTest::newRow("lent until") << "txtJakDlouho" << int(TitleRecord::JakDlouho) << true << false;
    // Not in the register: used as a name only.
    QTest::newRow("client") << "txtClient" << int(TitleRecord::Client) << true << true;
    QTest::newRow("contact") << "txtContact" << int(TitleRecord::Contact) << false << true;
}

void tst_FieldBoxes::longTextStaysWhole()
{
    QFETCH(QString, boxName);
    QFETCH(int, field);
    QFETCH(bool, asked);
    QFETCH(bool, stored);
    // Pieces of the form "0 žluťoučký kůň; " and "1 žluťoučký kůň; ", about 18 characters each,
    // repeated and then cut to exactly 40000 characters.
    QString text;
    for (int i = 0; text.size() < 40000; ++i)
        text += QString::fromUtf8("%1 žluťoučký kůň; ").arg(i);
    text.truncate(40000);
    Panel p({{field, text}});
    QWidget *box = child<QWidget>(p.main.get(), boxName);
    // The box shows all 40000 characters and cuts none.
    QCOMPARE(boxText(box).size(), text.size());

    // An edit at the end stores all that comes before it.
    QWidget *editor = editorOf(box);
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClick(editor, '!');
    // End, Backspace and '!' replace the last character, so edited has the same length as text.
    const QString edited = text.chopped(1) + QLatin1Char('!');
    // Stored in the model in full, before the click in the list.
    QCOMPARE(p.stored(field), edited);
    // The lending boxes ask a question when the list is clicked; choice 1 answers it for the
    // client box.
    ui::setNextChoices({1}); // "Použít jen jméno"
    p.clickList();
    // Taken without processing events, so this counts only the messages already shown by the
    // click.
    QCOMPARE(ui::takeMessages().size(), asked ? 1 : 0);
    // The saved file is decoded and searched for the whole edited text, which appears once when
    // the field is saved and not at all for the date box, which does not save.
    QCOMPARE(textcodec::decode(p.file()).count(edited), stored ? 1 : 0);
    // The box keeps the edited text in every row, including the one whose text is not saved.
    QCOMPARE(boxText(box), edited);
}

QTEST_MAIN(tst_FieldBoxes)
#include "tst_fieldboxes.moc"
