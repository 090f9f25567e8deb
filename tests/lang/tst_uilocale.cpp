/*
 * Checks that the language file decides the locale of Qt's own texts and, in some cases, of dates.
 * The first test starts a main window with no file, the Czech file or the English file, then reads
 * the Cancel button text and the non-native file dialog's "look in" label. The second feeds pairs
 * of system and language locales to uilocale::dateLocale and formats one date with shortDateText.
 */
#include "lang/uilocale.h"
#include "main/frmmain.h"
#include "store/shortdate.h"
#include "support/fixture.h"
#include "support/widgets.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>

// The language file names its locale; Qt's standard dialogs and, on a system without regional
// settings, the dates follow it.
class tst_UiLocale : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void standardDialogsSpeakTheLanguage_data();
    void standardDialogsSpeakTheLanguage();
    void datesWithoutRegionalSettings_data();
    void datesWithoutRegionalSettings();
};

void tst_UiLocale::standardDialogsSpeakTheLanguage_data()
{
    QTest::addColumn<QString>("language"); // a file of languages/, or none: the built-in texts
    QTest::addColumn<QString>("cancel");
    QTest::addColumn<QString>("lookIn");

    // With no file the built-in texts are Czech, so this row expects the same Czech texts as the
    // Czech file.
    QTest::newRow("built in") << QString() << "Zrušit"
                              << "Hledat v:";
    QTest::newRow("Czech file") << "cestina"
                                << "Zrušit"
                                << "Hledat v:";
    QTest::newRow("English file") << "english"
                                  << "Cancel"
                                  << "Look in:";
}

void tst_UiLocale::standardDialogsSpeakTheLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, cancel);
    QFETCH(QString, lookIn);

    ProgramFolder folder;
    if (language == QLatin1String("unknown")) {
        if (QLocale::system().language() != QLocale::C)
            QSKIP("the system names a language here");
        folder.write(
            "lang.abc",
            folder.read("languages/cestina.abc").replace("\r\n2030 cs\r\n", "\r\n2030 xx\r\n"));
    } else if (!language.isEmpty()) {
        folder.useLanguage(language);
    }
    // The dialogs are built after the main window has started with the chosen language.
    const auto window = startMainWindow(folder);

    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), cancel);
    QFileDialog chooser(window.get());
    // The non-native dialog is the Qt widget dialog, which has the lookInLabel child.
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    QCOMPARE(child<QLabel>(&chooser, QStringLiteral("lookInLabel"))->text(), lookIn);
}

void tst_UiLocale::datesWithoutRegionalSettings_data()
{
    QTest::addColumn<QLocale>("system");
    QTest::addColumn<QLocale>("language");
    QTest::addColumn<QString>("date");

    // The date is 6 August 2007: Czech gives day.month.year without leading zeros and English
    // gives month/day/year.
    QTest::newRow("C, Czech file") << QLocale::c() << QLocale(QLocale::Czech) << "6.8.2007";
    QTest::newRow("C, English file") << QLocale::c() << QLocale(QLocale::English) << "8/6/2007";
    // A German system locale is used over the Czech language, giving zero-padded "06.08.2007".
    QTest::newRow("system wins") << QLocale(QLocale::German, QLocale::Germany)
                                 << QLocale(QLocale::Czech) << "06.08.2007";
}

void tst_UiLocale::datesWithoutRegionalSettings()
{
    QFETCH(QLocale, system);
    QFETCH(QLocale, language);
    QFETCH(QString, date);
    // dateLocale picks the language locale only when the system locale is C, as the rows show.
    QCOMPARE(shortDateText(QDate(2007, 8, 6), uilocale::dateLocale(system, language)), date);
}

QTEST_MAIN(tst_UiLocale)
#include "tst_uilocale.moc"
