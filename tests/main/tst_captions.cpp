#include "lending/frmhistory.h"
#include "main/detailpanel.h"
#include "main/frmmain.h"
#include "main/titlelistmodel.h"
#include "store/fieldcaptions.h"
#include "store/textcodec.h"
#include "support/widgets.h"
#include "ui/filechooser.h"
#include "ui/messages.h"
#include "ui/searchrow.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QtTest>

namespace {

QString header(frmMain &w, int field)
{
    return titleModel(w)->headerData(field, Qt::Horizontal, Qt::DisplayRole).toString();
}

// The detail panel's caption of the field with that label index.
QLabel *panelCaption(frmMain &w, int labelIndex)
{
    return child<QLabel>(static_cast<QObject *>(detailPanel(w)),
                         QStringLiteral("lblLab(%1)").arg(labelIndex));
}

QString chooserItem(frmMain &w, int column)
{
    return w.findChild<QComboBox *>(QStringLiteral("cboCols"))->itemText(column);
}

struct Started
{
    ProgramFolder folder;
    std::unique_ptr<frmMain> window;
};

// Books and films; among the books "Album" is "A & B" and "Nosič" is "Inv. číslo".
std::unique_ptr<Started> startWithCaptions()
{
    auto s = std::make_unique<Started>();
    s->folder.writeTitles("books", {titleFields("00001", "Krakatit", {{2, "Karel Čapek"}})});
    s->folder.writeTitles("films", {titleFields("00001", "Pelíšky", {{2, "Kolekce"}})});
    s->folder.write("vtkmedia.ini", textcodec::encode(u"[Application]\r\nloadTitle=books\r\n"
                                                      "[Captions]\r\nbooks.Album=A & B\r\n"
                                                      "books.Medium=Inv. číslo\r\n"));
    s->window = startMainWindow(s->folder);
    s->window->show();
    return s;
}

} // namespace

class tst_Captions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        ui::captureMessages(true);
        while (FileChooser::pendingAnswers() > 0)
            FileChooser::saveFile(nullptr, {}, {}, {});
    }
    void cleanup() { QCOMPARE(ui::takeMessages().size(), 0); }

    void categoryNamesShownEverywhere();
    void dialogRenamesAndWrites();
};

// The list's header, the column chooser, the panel, the edit dialog and a report page name the
// fields as the open category does; another category keeps the language file's captions.
void tst_Captions::categoryNamesShownEverywhere()
{
    auto s = startWithCaptions();
    frmMain &w = *s->window;
    QCOMPARE(header(w, TitleRecord::Album), QString("A & B"));
    QCOMPARE(header(w, TitleRecord::Medium), QString("Inv. číslo"));
    QCOMPARE(header(w, TitleRecord::Title), QString("Titul"));
    QCOMPARE(chooserItem(w, TitleRecord::Album), QString("03 A & B"));
    QCOMPARE(panelCaption(w, 4)->text(), QString("&A && B:")); // "&Album:"'s access key
    QCOMPARE(panelCaption(w, 4)->toolTip(), QString("A & B"));
    QCOMPARE(panelCaption(w, 17)->text(), QString("Inv. číslo:"));
    QCOMPARE(panelCaption(w, 3)->text(), QString("Tit&ul:"));

    selectRow(w, 0);
    whenModal([](QDialog *dialog) {
        QCOMPARE(dialog->objectName(), QString("frmEdit"));
        QCOMPARE(child<QLabel>(dialog, "lblLab(4)")->text(), QString("&A && B:"));
        dialog->reject();
    });
    trigger(w, "mTedit");

    const QString page = s->folder.path("seznam.htm");
    FileChooser::setNextAnswer(page);
    trigger(w, "mTElist");
    QCOMPARE(ui::takeMessages().size(), 1); // where the page went
    const QString html = textcodec::decode(readFile(page));
    QVERIFY(html.contains("A &amp; B"));
    QVERIFY(html.contains("Inv. číslo"));
    QVERIFY(!html.contains(">Album<"));

    // The loan history holds books only: its album column is theirs.
    s->folder.write("data/history.mkd", "\"2007-08-01 10:00:00\",\"lend\",\"books\",\"00001\","
                                        "\"Krakatit\",\"Karel \xC8"
                                        "apek\",\"Nov\xE1k Jan\",\"\","
                                        "\"1.8.2007\",\"22.8.2007\",\"\"\r\n");
    trigger(w, "mThistory");
    auto *history = w.findChild<frmHistory *>();
    QVERIFY(history);
    const auto *records = child<QTreeView>(history, "lvHistory")->model();
    QCOMPARE(records->headerData(loanhistory::Album, Qt::Horizontal).toString(), QString("A & B"));
    QCOMPARE(records->headerData(loanhistory::Title, Qt::Horizontal).toString(), QString("Titul"));
    history->close();

    QVERIFY(w.openCategory("films"));
    QCOMPARE(header(w, TitleRecord::Album), QString("Album"));
    QCOMPARE(panelCaption(w, 4)->text(), QString("&Album:"));
    QCOMPARE(panelCaption(w, 4)->toolTip(), QString());
    QCOMPARE(chooserItem(w, TitleRecord::Album), QString("03 Album"));
}

// "Popisky polí...": the names typed for a category show at once and go to the settings file;
// a box emptied gives the field back its caption; a long name is cut on the panel and shown
// whole in the tool tip.
void tst_Captions::dialogRenamesAndWrites()
{
    auto s = startWithCaptions();
    frmMain &w = *s->window;
    const QString longName = QString("Velmi dlouhý popisek ").repeated(10);
    whenModal([&](QDialog *dialog) {
        QCOMPARE(dialog->objectName(), QString("frmCaptions"));
        QCOMPARE(dialog->findChild<QComboBox *>("cboCategory")->currentIndex(), 6); // Knihy
        QLineEdit *album = lineEdit(dialog, "txtCaption(2)");
        QCOMPARE(album->text(), QString("A & B"));
        retype(album, "Autor");
        lineEdit(dialog, "txtCaption(3)")->clear();
        retype(lineEdit(dialog, "txtCaption(1)"), longName);
        // Another category's names are kept apart.
        dialog->findChild<QComboBox *>("cboCategory")->setCurrentIndex(2); // Filmy
        QCOMPARE(lineEdit(dialog, "txtCaption(2)")->text(), QString());
        retype(lineEdit(dialog, "txtCaption(2)"), "Režisér");
        dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    });
    trigger(w, "mDcaptions");

    QCOMPARE(header(w, TitleRecord::Album), QString("Autor"));
    QCOMPARE(header(w, TitleRecord::Medium), QString("Nosič"));
    QCOMPARE(panelCaption(w, 4)->text(), QString("&Autor:"));
    QCOMPARE(panelCaption(w, 17)->text(), QString("Nosič:"));
    QLabel *title = panelCaption(w, 3);
    QVERIFY(title->text().endsWith(QChar(0x2026)));
    QVERIFY(title->fontMetrics().horizontalAdvance(QString(title->text()).remove(u'&'))
            <= title->width());
    QCOMPARE(title->toolTip(), longName.trimmed());
    QCOMPARE(s->folder.read("vtkmedia.ini"),
             textcodec::encode("[Application]\r\nloadTitle=books\r\n[Captions]\r\n"
                               "books.Album=Autor\r\nbooks.Medium=\r\nfilms.Album=Režisér\r\n"
                               "books.Title="
                               + longName.trimmed() + "\r\n"));
    QVERIFY(w.openCategory("films"));
    QCOMPARE(header(w, TitleRecord::Album), QString("Režisér"));
}

QTEST_MAIN(tst_Captions)
#include "tst_captions.moc"
