// Access keys: in every window, dialog and menu of the program no two controls share one, in
// the built-in texts and in both language files; the questions' buttons have theirs.
#include "lang/texts.h"
#include "main/frmmain.h"
#include "support/widgets.h"
#include "ui/filechooser.h"
#include "ui/messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {

// The access key of a text ("Tit&ul:" has "u"), lower case; none for "&&" or no "&".
QChar accessKey(const QString &text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != u'&')
            continue;
        if (text.at(i + 1) == u'&') {
            ++i;
            continue;
        }
        return text.at(i + 1).toLower();
    }
    return {};
}

// Each access key of the window's shown controls with the controls that carry it. Captions
// count when they lead to a control; the menu bar's titles count in the window that has it.
QMap<QChar, QStringList> keysOf(QWidget *window)
{
    QMap<QChar, QStringList> keys;
    const auto add = [&](const QString &text, const QString &who) {
        const QChar key = accessKey(text);
        if (!key.isNull())
            keys[key].append(who + QStringLiteral(" \"") + text + u'"');
    };
    const QList<QWidget *> widgets = window->findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        if (w->window() != window || !w->isVisibleTo(window))
            continue;
        const QString name = w->objectName();
        if (auto *button = qobject_cast<QAbstractButton *>(w))
            add(button->text(), name);
        else if (auto *label = qobject_cast<QLabel *>(w); label && label->buddy())
            add(label->text(), name);
        else if (auto *group = qobject_cast<QGroupBox *>(w))
            add(group->title(), name);
        else if (auto *bar = qobject_cast<QMenuBar *>(w)) {
            for (QAction *a : bar->actions())
                add(a->text(), a->menu() ? a->menu()->objectName() : a->objectName());
        }
    }
    return keys;
}

QStringList duplicates(const QString &where, const QMap<QChar, QStringList> &keys)
{
    QStringList found;
    for (auto it = keys.begin(); it != keys.end(); ++it) {
        if (it.value().size() > 1)
            found.append(where + QStringLiteral(": ") + it.value().join(QStringLiteral(", ")));
    }
    return found;
}

QStringList menuDuplicates(QMenu *menu)
{
    QMap<QChar, QStringList> keys;
    QStringList found;
    for (QAction *a : menu->actions()) {
        if (a->isSeparator() || !a->isVisible())
            continue;
        const QChar key = accessKey(a->text());
        if (!key.isNull())
            keys[key].append(a->objectName() + QStringLiteral(" \"") + a->text() + u'"');
        if (a->menu())
            found += menuDuplicates(a->menu());
    }
    return found + duplicates(menu->objectName(), keys);
}

} // namespace

class tst_AccessKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { ui::captureMessages(true); }

    void noWindowSharesAnAccessKey_data();
    void noWindowSharesAnAccessKey();
    void questionsHaveAccessKeys_data();
    void questionsHaveAccessKeys();
};

void tst_AccessKeys::noWindowSharesAnAccessKey_data()
{
    QTest::addColumn<QString>("language"); // a file of languages/, or none: the built-in texts
    QTest::newRow("built in") << QString();
    QTest::newRow("Czech file") << "cestina";
    QTest::newRow("English file") << "english";
}

// Walks the main window (with the search row shown), its menus and every window its menus
// open, and lists every access key two controls of one window share.
void tst_AccessKeys::noWindowSharesAnAccessKey()
{
    QFETCH(QString, language);
    ProgramFolder folder;
    folder.writeTitles(QStringLiteral("books"),
                       {titleFields("00001", "Krakatit"), titleFields("00002", "Babička")});
    folder.write(QStringLiteral("vtkmedia.ini"), "[Application]\r\nloadTitle=books\r\n");
    folder.write(QStringLiteral("seznam.csv"), "Titul;Rok\r\nKolja;1996\r\n");
    if (!language.isEmpty())
        folder.useLanguage(language);
    auto w = startMainWindow(folder);
    w->show();
    QTest::mouseClick(child<QToolButton>(*w, QStringLiteral("cmdSearchO")), Qt::LeftButton);
    selectRow(*w, 0);

    QStringList found = duplicates(QStringLiteral("frmMain"), keysOf(w.get()));
    for (QAction *a : w->menuBar()->actions()) {
        if (a->menu())
            found += menuDuplicates(a->menu());
    }
    QStringList walked;
    const char *openers[] = {"mTadd",   "mTedit",  "mTpujceni",  "mTclients",
                             "mTTlist", "mHabout", "mFimportCsv"};
    for (const char *opener : openers) {
        if (QLatin1String(opener) == QLatin1String("mFimportCsv"))
            FileChooser::setNextAnswer(folder.path(QStringLiteral("seznam.csv")));
        const bool opened = duringModal(action(*w, QLatin1String(opener)), [&](QDialog *d) {
            walked.append(d->objectName());
            found += duplicates(d->objectName(), keysOf(d));
        });
        QVERIFY2(opened, opener);
        ui::takeMessages();
    }
    QCOMPARE(walked.size(), int(std::size(openers)));
    // The loans window is no dialog: it stays open beside the main window.
    trigger(*w, QStringLiteral("mTloans"));
    QWidget *loans = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->objectName() == QLatin1String("frmLoans") && top->isVisible())
            loans = top;
    }
    QVERIFY(loans);
    found += duplicates(loans->objectName(), keysOf(loans));
    loans->close();
    if (!found.isEmpty())
        QFAIL(qPrintable(QStringLiteral("shared access keys:\n") + found.join(u'\n')));
}

void tst_AccessKeys::questionsHaveAccessKeys_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("built in") << QString();
    QTest::newRow("Czech file") << "cestina";
    QTest::newRow("English file") << "english";
}

// Every button of the program's questions has an access key, none shared within a question.
void tst_AccessKeys::questionsHaveAccessKeys()
{
    QFETCH(QString, language);
    ProgramFolder folder;
    if (!language.isEmpty())
        folder.useLanguage(language);
    texts::setLanguageFile(language.isEmpty() ? QString() : folder.paths().langPath());
    using T = texts::Number;
    const QList<QList<T>> questions = {
        {texts::YesButton, texts::NoButton},
        {texts::SaveAgainButton, texts::DiscardButton, texts::CancelButton},
        {texts::OverwriteButton, texts::ReloadButton, texts::CancelButton},
        {texts::SemicolonButton, texts::CommaButton, texts::CancelButton},
    };
    for (const QList<T> &buttons : questions) {
        QSet<QChar> keys;
        for (T b : buttons) {
            const QString text = texts::text(b);
            const QChar key = accessKey(text);
            QVERIFY2(!key.isNull(), qPrintable(text));
            QVERIFY2(!keys.contains(key), qPrintable(text));
            keys.insert(key);
        }
    }
    texts::setLanguageFile(QString());
}

QTEST_MAIN(tst_AccessKeys)
#include "tst_accesskeys.moc"
