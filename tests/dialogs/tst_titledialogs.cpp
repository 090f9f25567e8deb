/*
 * Drives the add (frmNew) and edit (frmEdit) title dialogs through the main window's menu actions
 * and checks what they show and store. Each test writes a category into a ProgramFolder and starts
 * the main window. It then hands whenModal a handler that works the dialog once it opens, and
 * triggers mTadd or mTedit. After trigger returns, the test compares the category file's bytes,
 * the model rows, the captured messages and the beep count. Questions are answered from choices
 * queued with ui::setNextChoices and file choosers from FileChooser::setNextAnswer, and init
 * empties these queues before every test.
 */
#include "dialogs/dialogscommands.h"
#include "dialogs/frmedit.h"
#include "dialogs/frmnew.h"
#include "dialogs/imagebox.h"
#include "lang/texts.h"
#include "main/frmmain.h"
#include "main/titlelistmodel.h"
#include "store/textcodec.h"
#include "support/widgets.h"
#include "ui/filechooser.h"
#include "ui/messages.h"
#include "ui/translateform.h"

#include "dialogtestsupport.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

namespace {

QComboBox *combo(QWidget *w, const char *name)
{
    return child<QComboBox>(w, name);
}

QList<QStringList> numberedTitles(int count)
{
    // Ids are zero-padded to five digits and numbered from 1, so a count of 3 gives 00001 "Titul
    // 1" to 00003 "Titul 3"; a count of 0 gives an empty list.
    QList<QStringList> titles;
    for (int i = 1; i <= count; ++i)
        titles << titleFields(QString("%1").arg(i, 5, 10, QChar('0')), QString("Titul %1").arg(i));
    return titles;
}

// The same records with LF line ends only: the reader takes them, the writer never makes them.
QByteArray lfOnly(const QList<QStringList> &titles)
{
    // Each record ends in a closing quote followed by CRLF, and that pair is what the replace keys
    // on.
    QByteArray bytes = recordFileBytes(titles);
    bytes.replace("\"\r\n", "\"\n"); // record ends only; line breaks inside fields stay
    return bytes;
}

// Every field of a title filled, the lending ones included.
QStringList fullTitle()
{
    // The 22 fields are in record order. Index 8 is the count. Indexes 16 to 19 are the lending
    // fields that make lentCounter count the title. Index 20 is a description with a CRLF inside.
    // Index 21, the cover path, is left empty for tests to set.
    QStringList f;
    f << "00002" << QString::fromUtf8("Pelíšky") << "Soundtrack"
      << "LaserDisc"
      << "Komedie"
      << "1999" << QString::fromUtf8("čeština") << "bez titulků"
      << "2"
      << "116"
      << "PAL"
      << "192"
      << "4,7 GB"
      << "720x576"
      << "Dolby"
      << "16:9"
      << "1.2.2007"
      << "15.2.2007" << QString::fromUtf8("Jan Novák") << "777 123 456"
      << "Dva\r\nřádky"
      << "";
    return f;
}

const int allFieldsShown[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                              12, 13, 14, 15, 16, 17, 18, 19, 20, 21};

} // namespace

class tst_TitleDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void stringNumbers_data();
    void stringNumbers();
    void translated();
    void newTitleId_data();
    void newTitleId();

    void addShowsNextIdAndAddsDefaults_data();
    void addShowsNextIdAndAddsDefaults();
    void addFilledFields();
    void addClosedWithoutAdding_data();
    void addClosedWithoutAdding();
    void addPast32767Titles();
    void enterConfirmsNothing();
    void labelClicks_data();
    void labelClicks();
    void titleDoubleClickCopiesToAlbum();
    void imageChooser();
    void coverCopiedIntoTheFolder();
    void spinners_data();
    void spinners();

    void editWithoutSelectionOpensNothing();
    void editShowsEveryFieldAndSavesUnchanged();
    void editWritesFieldsBack();
    void editRefusesEmptyTitle();
    void editClosedWithoutSaving_data();
    void editClosedWithoutSaving();
    void editByDoubleClickInList();
    void editUnreadablePicture();

private:
    // Lives as long as the test object, so the two pictures written into it in initTestCase stay
    // on disk for every test.
    QTemporaryDir m_pictures;
    QString m_goodPng;
    // Starts like a PNG and has an upper-case extension, but holds only text after that, so it
    // cannot be loaded as a picture.
    QString m_brokenPng;
};

void tst_TitleDialogs::initTestCase()
{
    // Messages are recorded for ui::takeMessages instead of being shown, so tests can read and
    // answer them.
    ui::captureMessages(true);
    m_goodPng = m_pictures.filePath("cover.png");
    QVERIFY(writePicture(m_goodPng, QSize(40, 30)));
    m_brokenPng = m_pictures.filePath("broken.PNG");
    QFile broken(m_brokenPng);
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("\x89PNG\r\n\x1a\nthis is no picture");
}

void tst_TitleDialogs::init()
{
    // Drops messages and beeps left by an earlier test, so the counts checked below start from
    // zero.
    ui::takeMessages();
    ui::takeBeeps();
    // Each openFile call takes one queued answer. Looping until none remain keeps an answer that a
    // failed test never used from reaching the next test.
    while (FileChooser::pendingAnswers() > 0)
        FileChooser::openFile(nullptr, {}, {}, {});
}

void tst_TitleDialogs::stringNumbers_data()
{
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QList<int>>("numbers");
    QList<int> fields;
    // Numbers 49 to 64 belong to both dialogs. Each row then adds the dialog's own numbers, and
    // 2323 is among those of both.
    for (int n = 49; n <= 64; ++n)
        fields << n;
    QTest::newRow("frmNew") << false << (fields + QList<int>{72, 73, 97, 98, 2323});
    QTest::newRow("frmEdit") << true << (fields + QList<int>{65, 66, 67, 68, 73, 96, 97, 99, 2323});
}

void tst_TitleDialogs::stringNumbers()
{
    QFETCH(bool, edit);
    QFETCH(QList<int>, numbers);
    ProgramFolder folder;
    auto main = startMainWindow(folder);
    std::unique_ptr<TitleDialog> dialog;
    if (edit)
        dialog = std::make_unique<frmEdit>(main.get());
    else
        dialog = std::make_unique<frmNew>(main.get());
    // values() keeps repeats, so a number used by two widgets would appear twice and fail the
    // compare. Sorting both sides makes their order irrelevant.
    QList<int> found = translation::stringNumbers(dialog.get()).values();
    std::sort(found.begin(), found.end());
    std::sort(numbers.begin(), numbers.end());
    QCOMPARE(found, numbers);
}

void tst_TitleDialogs::translated()
{
    ProgramFolder folder;
    folder.useLanguage("english");
    auto main = startMainWindow(folder);
    QStringList seen;
    whenModal([&](QDialog *d) {
        seen << d->windowTitle() << child<QPushButton>(d, "cmdOK")->text()
             << child<QLabel>(d, "lblLab(18)")->text() << child<QLabel>(d, "lblLab(0)")->text()
             << child<QLabel>(d, "lblID")->text() << QString::number(combo(d, "cboImage")->count());
    });
    trigger(*main, "mTadd");
    QCOMPARE(seen, (QStringList{" Add a title...", "A&dd", "min.", "Cover:", "00001", "7"}));

    seen.clear();
    // The category is written after the first window was started, so a new window replaces it to
    // read the file before the edit dialog can open on row 0.
    folder.writeTitles("magazine", numberedTitles(1));
    main = startMainWindow(folder);
    selectRow(*main, 0);
    whenModal([&](QDialog *d) {
        seen << d->windowTitle() << child<QPushButton>(d, "cmdOK")->text()
             << child<QPushButton>(d, "cmdCancel")->text() << child<QLabel>(d, "lblID")->text();
    });
    trigger(*main, "mTedit");
    QCOMPARE(seen, (QStringList{" Edit title...", "E&dit", "&Close", "00001"}));
}

void tst_TitleDialogs::newTitleId_data()
{
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QString>("id");
    QTest::newRow("empty category") << qint64(0) << "00001";
    QTest::newRow("41 titles") << qint64(41) << "00042";
    QTest::newRow("122 titles") << qint64(122) << "00123";
    // The rows around 32767 and 65535 check that the next id does not wrap at 16 bits. Past 99999
    // the id grows to six digits rather than being cut to five.
    QTest::newRow("32766 titles") << qint64(32766) << "32767";
    QTest::newRow("32767 titles") << qint64(32767) << "32768";
    QTest::newRow("65535 titles") << qint64(65535) << "65536";
    QTest::newRow("99999 titles") << qint64(99999) << "100000";
}

void tst_TitleDialogs::newTitleId()
{
    QFETCH(qint64, count);
    QFETCH(QString, id);
    // The next title of a category whose titles are numbered 1 to count.
    QCOMPARE(frmNew::titleId(count + 1), id);
}

void tst_TitleDialogs::addShowsNextIdAndAddsDefaults_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("empty category") << 0;
    QTest::newRow("41 titles") << 41;
}

void tst_TitleDialogs::addShowsNextIdAndAddsDefaults()
{
    QFETCH(int, count);
    ProgramFolder folder;
    const QList<QStringList> titles = numberedTitles(count);
    folder.writeTitles("magazine", titles);
    auto main = startMainWindow(folder);

    QString shownId, opened;
    // opened receives the name whenModal reports for the dialog that opened, which here must be
    // frmNew.
    whenModal(
        [&](QDialog *d) {
            shownId = child<QLabel>(d, "lblID")->text();
            QTest::mouseClick(child<QPushButton>(d, "cmdOK"), Qt::LeftButton);
        },
        &opened);
    trigger(*main, "mTadd");

    // A count of 41 gives 00042, the id the dialog must show and the new record must carry.
    const QString id = QString("%1").arg(count + 1, 5, 10, QChar('0'));
    QCOMPARE(opened, QString("frmNew"));
    QCOMPARE(shownId, id);
    QCOMPARE(titleModel(*main)->rowCount(), count + 1);
    // OK with nothing typed still adds a record: the id, an empty title and field 8 at its default
    // of 1, appended after the existing records.
    QCOMPARE(folder.titlesFile("magazine"),
             recordFileBytes(titles + QList<QStringList>{titleFields(id, "", {{8, "1"}})}));
}

void tst_TitleDialogs::addFilledFields()
{
    ProgramFolder folder;
    folder.writeTitles("magazine", numberedTitles(2));
    auto main = startMainWindow(folder);

    whenModal([&](QDialog *d) {
        // Double quotes typed here come back as apostrophes, in the file as well as in the model
        // row.
        typeText(lineEdit(d, "txtTitle"), QString::fromUtf8("Mluvící \"pes\""));
        typeText(lineEdit(d, "txtAlbum"), QString::fromUtf8("Sněhulák ☃"));
        // Index 1 of the medium list is DVD, as field 3 of the expected record shows.
        combo(d, "cboMedium")->setCurrentIndex(1);                   // picked from the list
        typeText(combo(d, "cboGenre")->lineEdit(), "Noir \"film\""); // typed
        typeText(lineEdit(d, "txtYear"), "2007");
        // The count box already holds 1, the default a plain add stores, so it is cleared before 3
        // is typed.
        lineEdit(d, "txtCount")->clear();
        typeText(lineEdit(d, "txtCount"), "3");
        typeText(lineEdit(d, "txtTime"), "1.5");
        typeText(lineEdit(d, "txtBitRate"), "128");
        typeText(lineEdit(d, "txtHeWi"), "720x576");
        typeText(combo(d, "cboImage")->lineEdit(), "4:3");
        auto *desc = child<QPlainTextEdit>(d, "txtDesc");
        typeText(desc, QString::fromUtf8("První"));
        // Return in the description breaks the line, and field 20 stores the break as CRLF.
        QTest::keyClick(desc, Qt::Key_Return);
        typeText(desc, QString::fromUtf8("\"druhý\""));
        typeText(lineEdit(d, "txtImage"), "/tmp/typed \"cover\".jpg");
        QTest::mouseClick(child<QPushButton>(d, "cmdOK"), Qt::LeftButton);
    });
    trigger(*main, "mTadd");

    // 22 empty strings, one per field; every field not set below stays empty in the expected
    // record.
    QStringList added(22);
    added[0] = "00003";
    added[1] = QString::fromUtf8("Mluvící 'pes'");
    added[2] = QString::fromUtf8("Sněhulák "); // the snowman was refused where it was typed
    added[3] = "DVD";
    added[4] = "Noir 'film'";
    added[5] = "2007";
    added[8] = "3";
    added[9] = "1.5";
    added[11] = "128";
    added[13] = "720x576";
    added[15] = "4:3";
    added[20] = QString::fromUtf8("První\r\n'druhý'");
    added[21] = QDir::toNativeSeparators("/tmp/typed 'cover'.jpg"); // the system's form
    const QByteArray bytes = folder.titlesFile("magazine");
    QCOMPARE(bytes, recordFileBytes(numberedTitles(2) + QList<QStringList>{added}));
    // The row itself holds apostrophes, not only the file.
    QCOMPARE(fieldsOf(titleModel(*main)->title(2)), added);
    QCoreApplication::processEvents();
    // Exactly one beep and one UnstorableCharacter message, both for the refused snowman, which is
    // filled into the message text.
    QCOMPARE(ui::takeBeeps(), 1);
    const QList<ui::Said> said = ui::takeMessages();
    QCOMPARE(said.size(), 1);
    QCOMPARE(said.first().text,
             texts::text(texts::UnstorableCharacter).arg(QString::fromUtf8("☃")));
}

namespace {

// Closes the dialog the way the row names: "cancel" (Zavřít), "escape" (Esc in the year box) or
// "close" (the window's close box).
void closeDialog(QDialog *d, const QString &how)
{
    if (how == "cancel")
        QTest::mouseClick(child<QPushButton>(d, "cmdCancel"), Qt::LeftButton);
    else if (how == "escape")
        QTest::keyClick(lineEdit(d, "txtYear"), Qt::Key_Escape);
    else
        d->close();
}

// What the user did before closing: "typed" a title, "chose" a pick-list item, typed and
// "undone" it by hand, or "nothing".
void changeDialog(QDialog *d, const QString &change)
{
    QLineEdit *title = lineEdit(d, "txtTitle");
    if (change == "typed") {
        typeText(title, " navíc");
    } else if (change == "chose") {
        // Picking the last genre counts as a change, just like typing.
        auto *genre = child<QComboBox>(d, "cboGenre");
        genre->setCurrentIndex(genre->count() - 1);
    } else if (change == "undone") {
        // Two characters typed and then erased leave the title as it was, and these rows expect no
        // question. So a change is judged by content, not by keystrokes.
        typeText(title, "xy");
        QTest::keyClick(title, Qt::Key_Backspace);
        QTest::keyClick(title, Qt::Key_Backspace);
    }
}

} // namespace

void tst_TitleDialogs::addClosedWithoutAdding_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("answer"); // to "Zahodit změny?": 0 Ano, 1 Ne; -1 not asked

    // Each way of closing gets three rows: typed then Ano, typed then Ne, and untouched, where no
    // question may be asked.
    for (const char *how : {"cancel", "escape", "close"}) {
        QTest::addRow("%s, typed, Ano", how) << how << "typed" << 0;
        QTest::addRow("%s, typed, Ne", how) << how << "typed" << 1;
        QTest::addRow("%s, nothing", how) << how << "nothing" << -1;
    }
    QTest::newRow("escape, chose, Ne") << "escape"
                                       << "chose" << 1;
    QTest::newRow("escape, undone by hand") << "escape"
                                            << "undone" << -1;
}

// With something typed or chosen, every way of closing asks "Zahodit změny?" (default Ne):
// Ano closes without a change, Ne leaves the dialog open with the typing in it.
void tst_TitleDialogs::addClosedWithoutAdding()
{
    QFETCH(QString, how);
    QFETCH(QString, change);
    QFETCH(int, answer);
    ProgramFolder folder;
    const QList<QStringList> titles = numberedTitles(3);
    folder.write("database/magazine.mkd", lfOnly(titles));
    auto main = startMainWindow(folder);

    bool closed = false;
    QString kept;
    QList<ui::Said> said;
    whenModal([&](QDialog *d) {
        changeDialog(d, change);
        const QString typed = lineEdit(d, "txtTitle")->text();
        // The answer is queued before closing, because the question takes it from this queue when
        // it is asked. Rows with −1 queue nothing.
        if (answer >= 0)
            ui::setNextChoices({answer});
        closeDialog(d, how);
        // Read inside the handler: after Ne the dialog must still be visible at this point.
        closed = !d->isVisible();
        // kept becomes "lost" if closing altered the title text.
        kept = lineEdit(d, "txtTitle")->text() == typed ? typed : QString("lost");
        said = ui::takeMessages();
    });
    trigger(*main, "mTadd");

    QCOMPARE(closed, answer != 1);
    // After Ne the typing survives: the title holds " navíc" typed into an empty title, or stays
    // empty when only a genre was chosen.
    if (answer == 1)
        QCOMPARE(kept, QString(change == "typed" ? " navíc" : ""));
    QCOMPARE(said.size(), answer >= 0 ? 1 : 0);
    if (answer >= 0) {
        QCOMPARE(said.first().text, texts::text(texts::DiscardChangesQuestion));
        // Ne is both the default and the Esc answer, so Enter or Esc on the question keeps the
        // dialog open.
        QCOMPARE(said.first().buttons, texts::yesNo());
        QCOMPARE(said.first().defaultIndex, 1);
        QCOMPARE(said.first().escapeIndex, 1);
    }
    QCOMPARE(titleModel(*main)->rowCount(), 3);
    // Nothing added, nothing written: the file keeps even its own line ends.
    QCOMPARE(folder.titlesFile("magazine"), lfOnly(titles));
    QCOMPARE(ui::takeBeeps(), 0);
}

void tst_TitleDialogs::addPast32767Titles()
{
    ProgramFolder folder;
    // 32767 is the largest signed 16-bit count. The new id must be 32768, and its record must
    // follow the last old one in the file.
    const QList<QStringList> titles = numberedTitles(32767);
    folder.writeTitles("magazine", titles);
    auto main = startMainWindow(folder);
    QCOMPARE(titleModel(*main)->rowCount(), 32767);

    QString shownId;
    whenModal([&](QDialog *d) {
        shownId = child<QLabel>(d, "lblID")->text();
        QTest::mouseClick(child<QPushButton>(d, "cmdOK"), Qt::LeftButton);
    });
    trigger(*main, "mTadd");
    QCOMPARE(shownId, QString("32768"));
    QCOMPARE(titleModel(*main)->rowCount(), 32768);
    QVERIFY(folder.titlesFile("magazine")
                .endsWith(recordFileBytes(
                    {titleFields("32767", "Titul 32767"), titleFields("32768", "", {{8, "1"}})})));
}

void tst_TitleDialogs::enterConfirmsNothing()
{
    ProgramFolder folder;
    auto main = startMainWindow(folder);
    bool stillOpen = false;
    whenModal([&](QDialog *d) {
        typeText(lineEdit(d, "txtTitle"), "Enter");
        // Return in the title box and in the genre combo's edit line must neither accept the
        // dialog nor close it.
        QTest::keyClick(lineEdit(d, "txtTitle"), Qt::Key_Return);
        QTest::keyClick(combo(d, "cboGenre")->lineEdit(), Qt::Key_Return);
        stillOpen = d->isVisible();
        QCOMPARE(combo(d, "cboGenre")->count(), 30); // Enter adds no item to a pick list
    });
    trigger(*main, "mTadd");
    QVERIFY(stillOpen);
    // No title is added, since OK was never pressed.
    QCOMPARE(titleModel(*main)->rowCount(), 0);
}

void tst_TitleDialogs::labelClicks_data()
{
    QTest::addColumn<bool>("edit");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("target"); // empty: the focus stays where it was

    // Maps each label index to the widget its click should focus. Indexes 2, 18 and 19 have no
    // target and leave the focus where it was.
    const struct
    {
        int index;
        const char *target;
    } common[] = {{0, "txtImage"},    {2, ""},         {3, "txtTitle"},   {4, "txtAlbum"},
                  {5, "txtCount"},    {6, "cboGenre"}, {7, "txtYear"},    {8, "cboLanguage"},
                  {9, "cboSubTitle"}, {10, "txtTime"}, {11, "cboFormat"}, {12, "txtBitRate"},
                  {13, "cboSize"},    {14, "txtHeWi"}, {15, "cboSound"},  {16, "cboImage"},
                  {17, "cboMedium"},  {18, ""},        {19, ""}};
    for (bool edit : {false, true}) {
        for (const auto &c : common)
            QTest::addRow("%s lblLab(%d)", edit ? "edit" : "add", c.index)
                << edit << c.index << c.target;
    }
    // Labels 20 to 23 belong to the lending fields, which only the edit dialog has.
    QTest::newRow("edit lblLab(20)") << true << 20 << "txtPujceni";
    QTest::newRow("edit lblLab(21)") << true << 21 << "txtJakDlouho";
    QTest::newRow("edit lblLab(22)") << true << 22 << "txtClient";
    QTest::newRow("edit lblLab(23)") << true << 23 << "txtContact";
}

void tst_TitleDialogs::labelClicks()
{
    QFETCH(bool, edit);
    QFETCH(int, index);
    QFETCH(QString, target);
    ProgramFolder folder;
    folder.writeTitles("magazine", numberedTitles(1));
    auto main = startMainWindow(folder);
    // The selected row lets mTedit open a dialog; the add dialog does not depend on it.
    selectRow(*main, 0);

    QString focused;
    whenModal([&](QDialog *d) {
        // The focus starts in the description, so a label without a target can be seen to leave it
        // there.
        child<QWidget>(d, "txtDesc")->setFocus();
        QTest::mouseClick(child<QLabel>(d, QString("lblLab(%1)").arg(index)), Qt::LeftButton);
        QWidget *f = d->focusWidget();
        // A combo box's own edit line holds the focus for it.
        if (f && qobject_cast<QComboBox *>(f->parentWidget()))
            f = f->parentWidget();
        focused = f ? f->objectName() : QString();
    });
    trigger(*main, edit ? "mTedit" : "mTadd");
    QCOMPARE(focused, target.isEmpty() ? QString("txtDesc") : target);
}

void tst_TitleDialogs::titleDoubleClickCopiesToAlbum()
{
    ProgramFolder folder;
    auto main = startMainWindow(folder);
    QStringList albums;
    whenModal([&](QDialog *d) {
        // A double click on the title copies its text over the album, replacing what was typed
        // there; an empty title empties the album.
        typeText(lineEdit(d, "txtAlbum"), "Staré album");
        QTest::mouseDClick(lineEdit(d, "txtTitle"), Qt::LeftButton);
        albums << lineEdit(d, "txtAlbum")->text(); // an empty title too
        typeText(lineEdit(d, "txtTitle"), QString::fromUtf8("Kolja"));
        QTest::mouseDClick(lineEdit(d, "txtTitle"), Qt::LeftButton);
        albums << lineEdit(d, "txtAlbum")->text();
    });
    trigger(*main, "mTadd");
    QCOMPARE(albums, (QStringList{"", QString::fromUtf8("Kolja")}));
}

void tst_TitleDialogs::imageChooser()
{
    ProgramFolder folder;
    auto main = startMainWindow(folder);
    QStringList paths, sources;
    whenModal([&](QDialog *d) {
        auto *image = child<ImageBox>(d, "imgImage");
        auto *path = lineEdit(d, "txtImage");
        auto *choose = child<QPushButton>(d, "cmdImage");
        auto step = [&](const QString &answer) {
            FileChooser::setNextAnswer(answer);
            QTest::mouseClick(choose, Qt::LeftButton);
            paths << path->text();
            sources << (image->hasPicture() ? image->sourcePath() : QString("<none>"));
        };
        step(m_brokenPng);       // no picture yet, none now
        step(m_goodPng);         // a picture
        step(m_brokenPng);       // does not decode: the picture stays
        step(m_pictures.path()); // a folder
        step(m_pictures.filePath("missing.png"));
        step(QString()); // cancelled: nothing changes
        QTest::mouseClick(child<QPushButton>(d, "cmdOK"), Qt::LeftButton);
    });
    trigger(*main, "mTadd");
    const QString missing = m_pictures.filePath("missing.png");
    // The path box takes every answer except the cancelled one, even a folder or a missing file.
    // The picture changes only for a file that loads, so from step two on it stays the good PNG.
    QCOMPARE(paths, (QStringList{m_brokenPng, m_goodPng, m_brokenPng, m_pictures.path(), missing,
                                 missing}));
    QCOMPARE(sources,
             (QStringList{"<none>", m_goodPng, m_goodPng, m_goodPng, m_goodPng, m_goodPng}));
    // OK stores the last path, the missing file, written with native separators.
    QCOMPARE(titleModel(*main)->title(0).fieldText(TitleRecord::Image),
             QDir::toNativeSeparators(missing));

    // The chooser offers the usual picture files, whatever the case of their extension.
    const QStringList filters = TitleDialog::imageFilters();
    QCOMPARE(filters.size(), 1);
    QVERIFY(filters.first().startsWith("Album ("));
    // Each lower-case pattern must be followed by a space, and each extension must also appear in
    // upper case.
    for (const char *ext : {"jpg", "jpeg", "gif", "png", "bmp"}) {
        QVERIFY2(filters.first().contains(QString("*.%1 ").arg(ext)), ext);
        QVERIFY2(filters.first().contains(QString("*.%1").arg(QString(ext).toUpper())), ext);
    }
}

// A cover chosen outside the database folder is copied into the category's cover folder and
// stored relative to the database folder: the same picture again takes the same file, another
// picture of the same name a name of its own. Unchecked, the path stays as chosen, and the
// choice is remembered.
void tst_TitleDialogs::coverCopiedIntoTheFolder()
{
    ProgramFolder folder;
    auto main = startMainWindow(folder);
    QTemporaryDir other;
    const QString otherPng = other.filePath("cover.png");
    QVERIFY(writePicture(otherPng, QSize(20, 10)));
    // Adds one title through the dialog: sets the copy box, the title and the chooser's answer,
    // then presses OK.
    const auto add = [&](const QString &title, const QString &cover, bool copy) {
        whenModal([&](QDialog *d) {
            QVERIFY(child<QCheckBox>(d, "chkCopyCover")->isChecked()); // on until unchecked
            child<QCheckBox>(d, "chkCopyCover")->setChecked(copy);
            lineEdit(d, "txtTitle")->setText(title);
            FileChooser::setNextAnswer(cover);
            QTest::mouseClick(child<QPushButton>(d, "cmdImage"), Qt::LeftButton);
            QTest::mouseClick(child<QPushButton>(d, "cmdOK"), Qt::LeftButton);
        });
        trigger(*main, "mTadd");
    };
    add("A", m_goodPng, true);
    add("B", m_goodPng, true);
    add("C", otherPng, true);
    add("D", otherPng, false);
    QStringList covers;
    for (int r = 0; r < titleModel(*main)->rowCount(); ++r)
        covers << titleModel(*main)->title(r).fieldText(TitleRecord::Image);
    // A and B share cover.png because it is the same picture. C's different cover.png gets
    // cover-2.png. D, added unchecked, keeps its absolute path.
    QCOMPARE(covers, (QStringList{QDir::toNativeSeparators("images/magazine/cover.png"),
                                  QDir::toNativeSeparators("images/magazine/cover.png"),
                                  QDir::toNativeSeparators("images/magazine/cover-2.png"),
                                  QDir::toNativeSeparators(otherPng)}));
    QCOMPARE(folder.read("database/images/magazine/cover.png"), readFile(m_goodPng));
    QCOMPARE(folder.read("database/images/magazine/cover-2.png"), readFile(otherPng));
    // D's unchecked box is saved as 0, and the next dialog opens unchecked.
    QCOMPARE(folder.setting("Covers", "CopyIntoFolder"), QString("0"));
    bool checked = true;
    whenModal([&](QDialog *d) {
        checked = child<QCheckBox>(d, "chkCopyCover")->isChecked();
        d->reject();
    });
    trigger(*main, "mTadd");
    QVERIFY(!checked);
    // The thumbnail of a title whose cover is stored relative shows.
    selectRow(*main, 0);
    // Row 0 is A, whose cover is the relative images/magazine/cover.png, so the thumbnail appears
    // only if that path is resolved against the database folder.
    QVERIFY(child<ImageBox>(*main, "imgImage")->hasPicture());
}

void tst_TitleDialogs::spinners_data()
{
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QString>("spinner");
    QTest::addColumn<QString>("buddy");
    // The value after one up click from the starting value: 2 for the count and 1901 for the year,
    // in both dialogs.
    QTest::addColumn<QString>("firstUp");
    QTest::addColumn<QString>("top");
    QTest::addColumn<QString>("bottom");
    // UpDown1 and UpDown3 step the count in the add and edit dialogs, and UpDown2 steps the year
    // in both. Counts run from 1 to 100 and years from 1900 to 2222.
    QTest::newRow("add count") << false << "UpDown1"
                               << "txtCount"
                               << "2"
                               << "100"
                               << "1";
    QTest::newRow("add year") << false << "UpDown2"
                              << "txtYear"
                              << "1901"
                              << "2222"
                              << "1900";
    QTest::newRow("edit count") << true << "UpDown3"
                                << "txtCount"
                                << "2"
                                << "100"
                                << "1";
    QTest::newRow("edit year") << true << "UpDown2"
                               << "txtYear"
                               << "1901"
                               << "2222"
                               << "1900";
}

void tst_TitleDialogs::spinners()
{
    QFETCH(bool, edit);
    QFETCH(QString, spinner);
    QFETCH(QString, buddy);
    QFETCH(QString, firstUp);
    QFETCH(QString, top);
    QFETCH(QString, bottom);
    ProgramFolder folder;
    folder.writeTitles("magazine", numberedTitles(1));
    auto main = startMainWindow(folder);
    selectRow(*main, 0);
    QStringList seen;
    whenModal([&](QDialog *d) {
        QWidget *spin = child<QWidget>(d, spinner);
        QLineEdit *text = lineEdit(d, buddy);
        auto *up = spin->findChild<QToolButton *>("up");
        auto *down = spin->findChild<QToolButton *>("down");
        // The spinner must sit flush against its field, with +1 because QRect::right is the last
        // pixel column, and must match the field's height.
        QCOMPARE(spin->geometry().left(), text->geometry().right() + 1);
        QCOMPARE(spin->height(), text->height());
        QTest::mouseClick(up, Qt::LeftButton);
        seen << text->text();
        // 400 clicks outrun both ranges, 99 steps for the count and 322 for the year, so the value
        // must stop at the top and then at the bottom.
        for (int i = 0; i < 400; ++i)
            up->click();
        seen << text->text();
        for (int i = 0; i < 400; ++i)
            down->click();
        seen << text->text();
    });
    trigger(*main, edit ? "mTedit" : "mTadd");
    QCOMPARE(seen, (QStringList{firstUp, top, bottom}));
}

void tst_TitleDialogs::editWithoutSelectionOpensNothing()
{
    ProgramFolder folder;
    folder.write("database/magazine.mkd", lfOnly(numberedTitles(2)));
    auto main = startMainWindow(folder);
    // No row is selected after start, so mTedit must open nothing and leave the file untouched.
    QCOMPARE(main->selectedRow(), -1);
    QString opened;
    whenModal([](QDialog *) {}, &opened);
    trigger(*main, "mTedit");
    QCoreApplication::processEvents();
    QCOMPARE(opened, QString());
    QCOMPARE(folder.titlesFile("magazine"), lfOnly(numberedTitles(2)));
}

void tst_TitleDialogs::editShowsEveryFieldAndSavesUnchanged()
{
    ProgramFolder folder;
    QStringList full = fullTitle();
    // A loadable picture in field 21, so the dialog has a cover to show.
    full[21] = m_goodPng;
    const QList<QStringList> titles{titleFields("00001", "Amélie"), full,
                                    titleFields("00003", "Kolja")};
    // The file is written with LF ends but expected back as recordFileBytes with CRLF ends, so the
    // byte compare proves OK rewrote the file even though no field changed.
    folder.write("database/magazine.mkd", lfOnly(titles));
    auto main = startMainWindow(folder);
    selectRow(*main, 1);

    QStringList shown;
    bool picture = false;
    QString calendar;
    whenModal([&](QDialog *d) {
        auto *edit = static_cast<frmEdit *>(d);
        // controlText gives the text each field's control shows, index by index in record order.
        for (int field = 0; field < TitleRecord::FieldCount; ++field)
            shown << edit->controlText(field);
        picture = child<ImageBox>(d, "imgImage")->hasPicture();
        calendar = child<QWidget>(d, "mvCalendar")->isVisible() ? "shown" : "hidden";
        QVERIFY(combo(d, "cboMedium")->count() > 0); // the pick lists are there
        QTest::mouseClick(child<QPushButton>(d, "cmdOK"), Qt::LeftButton);
    });
    trigger(*main, "mTedit");

    QCOMPARE(shown, full);
    QVERIFY(picture);
    QCOMPARE(calendar, QString("hidden"));
    // Written back unchanged, and the category saved and reloaded.
    QCOMPARE(folder.titlesFile("magazine"), recordFileBytes(titles));
    QCOMPARE(fieldsOf(titleModel(*main)->title(1)), full);
}

void tst_TitleDialogs::editWritesFieldsBack()
{
    ProgramFolder folder;
    const QList<QStringList> titles{titleFields("00001", "Amélie"), fullTitle()};
    folder.writeTitles("magazine", titles);
    auto main = startMainWindow(folder);
    // fullTitle has its lending fields filled, so one title counts as lent; clearing those four
    // fields below brings the count to 0.
    QCOMPARE(lentCounter(*main), 1);
    selectRow(*main, 1);

    whenModal([&](QDialog *d) {
        lineEdit(d, "txtTitle")->clear();
        typeText(lineEdit(d, "txtTitle"), QString::fromUtf8("Pelíšky \"2\""));
        for (const char *name : {"txtPujceni", "txtJakDlouho", "txtClient", "txtContact"})
            lineEdit(d, name)->clear();
        // Index 0 of the medium list is CD.
        combo(d, "cboMedium")->setCurrentIndex(0);
        // The year box refuses the letter with the one beep checked below and keeps 1999.
        typeText(lineEdit(d, "txtYear"), "x"); // refused
        // The LF from setPlainText is stored as CRLF, and the quotes are stored as apostrophes.
        child<QPlainTextEdit>(d, "txtDesc")->setPlainText("Jeden\n\"dva\"");
        QTest::mouseClick(child<QPushButton>(d, "cmdOK"), Qt::LeftButton);
    });
    trigger(*main, "mTedit");

    QStringList expected = fullTitle();
    expected[1] = QString::fromUtf8("Pelíšky '2'");
    expected[3] = "CD";
    expected[16] = expected[17] = expected[18] = expected[19] = QString();
    expected[20] = "Jeden\r\n'dva'";
    QCOMPARE(folder.titlesFile("magazine"), recordFileBytes({titles[0], expected}));
    QCOMPARE(lentCounter(*main), 0);
    QCOMPARE(fieldsOf(titleModel(*main)->title(1)), expected);
    QCOMPARE(ui::takeBeeps(), 1);
}

void tst_TitleDialogs::editRefusesEmptyTitle()
{
    ProgramFolder folder;
    const QList<QStringList> titles{titleFields("00001", "Amélie"), titleFields("00002", "Kolja")};
    folder.write("database/magazine.mkd", lfOnly(titles));
    auto main = startMainWindow(folder);
    selectRow(*main, 0);

    bool openAfterOk = false;
    whenModal([&](QDialog *d) {
        // An empty title is refused on OK: the dialog stays open with the other input kept, and
        // the row and the file stay as loaded.
        lineEdit(d, "txtTitle")->clear();
        typeText(lineEdit(d, "txtAlbum"), "album");
        QTest::mouseClick(child<QPushButton>(d, "cmdOK"), Qt::LeftButton);
        openAfterOk = d->isVisible();
        QCOMPARE(lineEdit(d, "txtAlbum")->text(), QString("album")); // the input stays
        QTest::mouseClick(child<QPushButton>(d, "cmdCancel"), Qt::LeftButton);
    });
    trigger(*main, "mTedit");
    QVERIFY(openAfterOk);
    QCOMPARE(fieldsOf(titleModel(*main)->title(0)), titles[0]);
    QCOMPARE(folder.titlesFile("magazine"), lfOnly(titles));

    // A title of blanks is a title.
    whenModal([&](QDialog *d) {
        // Blanks are not trimmed: the title is stored as three spaces, and the file is rewritten
        // with CRLF ends.
        lineEdit(d, "txtTitle")->setText("   ");
        QTest::mouseClick(child<QPushButton>(d, "cmdOK"), Qt::LeftButton);
    });
    trigger(*main, "mTedit");
    QCOMPARE(folder.titlesFile("magazine"),
             recordFileBytes({titleFields("00001", "   "), titles[1]}));
}

void tst_TitleDialogs::editClosedWithoutSaving_data()
{
    // Uses the add test's rows: the same ways of closing, changes and answers.
    addClosedWithoutAdding_data();
}

void tst_TitleDialogs::editClosedWithoutSaving()
{
    QFETCH(QString, how);
    ProgramFolder folder;
    const QList<QStringList> titles{titleFields("00001", "Amélie"), fullTitle()};
    folder.write("database/magazine.mkd", lfOnly(titles));
    auto main = startMainWindow(folder);
    selectRow(*main, 1);

    QFETCH(QString, change);
    QFETCH(int, answer);
    bool closed = false;
    QList<ui::Said> said;
    whenModal([&](QDialog *d) {
        changeDialog(d, change);
        // The typed rows also clear a lending field, so discarding must restore that field too.
        if (change == "typed")
            lineEdit(d, "txtClient")->clear();
        if (answer >= 0)
            ui::setNextChoices({answer});
        closeDialog(d, how);
        closed = !d->isVisible();
        said = ui::takeMessages();
    });
    trigger(*main, "mTedit");
    QCOMPARE(closed, answer != 1);
    QCOMPARE(said.size(), answer >= 0 ? 1 : 0);
    // Whatever the answer, the row and the LF-only file stay as loaded, so no path saved anything.
    QCOMPARE(fieldsOf(titleModel(*main)->title(1)), fullTitle());
    QCOMPARE(folder.titlesFile("magazine"), lfOnly(titles));
}

void tst_TitleDialogs::editByDoubleClickInList()
{
    ProgramFolder folder;
    folder.writeTitles("magazine", numberedTitles(3));
    auto main = startMainWindow(folder);
    // The window is shown and exposed so the list has real geometry; only then is visualRect valid
    // and do the clicks land on the second row.
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main.get()));
    QTreeView *list = titleView(*main);
    const QRect second = list->visualRect(titleModel(*main)->index(1, 1));
    QVERIFY(second.isValid());

    QString opened, id;
    whenModal([&](QDialog *d) { id = child<QLabel>(d, "lblID")->text(); }, &opened);
    // The single click selects row 1, and the double click then opens frmEdit on it, which must
    // show id 00002.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second.center());
    QCOMPARE(opened, QString("frmEdit"));
    QCOMPARE(id, QString("00002"));
}

void tst_TitleDialogs::editUnreadablePicture()
{
    ProgramFolder folder;
    const QList<QStringList> titles{titleFields("00001", "Amélie", {{21, m_brokenPng}})};
    folder.writeTitles("magazine", titles);
    auto main = startMainWindow(folder);
    selectRow(*main, 0);
    bool picture = true;
    QString path;
    whenModal([&](QDialog *d) {
        picture = child<ImageBox>(d, "imgImage")->hasPicture();
        path = lineEdit(d, "txtImage")->text();
        QTest::mouseClick(child<QPushButton>(d, "cmdOK"), Qt::LeftButton);
    });
    trigger(*main, "mTedit");
    // The broken file gives no picture, yet its path stays in the box, and OK writes the record
    // back with that same path.
    QVERIFY(!picture);
    QCOMPARE(path, m_brokenPng);
    QCOMPARE(folder.titlesFile("magazine"), recordFileBytes(titles));
}

QTEST_MAIN(tst_TitleDialogs)
#include "tst_titledialogs.moc"
