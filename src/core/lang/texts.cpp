/*
 * Supplies the program's user-facing texts by number: each lookup first asks the language file set
 * by setLanguageFile, then falls back to the built-in Czech table below. The fallback happens when
 * no file is set, the file cannot be used, or it lacks the number. text() is the lookup the
 * message builders here use; they join several of its results with lines() into multi-line
 * messages about unreadable, damaged or unsaved files. The language file path is the only state
 * shared between calls. language::getText reads the file anew each time, so every text() call
 * reopens and parses it, and a three-part message parses it three times.
 */
#include "lang/texts.h"

#include "lang/language.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace texts {

namespace {

// Empty until setLanguageFile is called; while it is empty, languageText returns nothing without
// touching the disk, so every text comes from the built-in table.
QString languageFile;

// Each entry pairs a Number with its built-in text as UTF-8 bytes. Callers fill %1, %2 and so on
// with QString::arg, and an ampersand marks the mnemonic letter of a menu item or button label.
// LanguageFileBadLine quotes 32767, the value of language::maxStringNumber, so the two change
// together. A Number with no entry here has no fallback and yields an empty string.
const QList<Entry> entries = {
    {SaveFailed, "Soubor %1 nelze uložit:"},
    {ChangesKept, "Změny zůstávají v seznamu; uložte je znovu, až bude soubor zapisovatelný."},
    {BackupFailed, "Kopii souboru %1 nelze uložit:"},
    {FileNotReplaced, "Soubor nebyl přepsán; změny zůstávají v seznamu."},
    {FileDamaged, "Soubor %1 je poškozený."},
    {DamagedLines, "Poškozená místa začínají na řádcích: %1."},
    {TitlesRead, "Načteno titulů: %1."},
    {BackupBeforeSave, "Před prvním uložením se jeho dosavadní obsah uchová jako %1."},
    {ClientFileUnreadable, "Soubor klientů %1 nelze přečíst:"},
    {ClientsRead, "Načteno klientů: %1."},
    {UnsavedQuestion, "Změny v otevřené kategorii se nepodařilo uložit."},
    {SaveAgainButton, "&Uložit znovu"},
    {DiscardButton, "&Zahodit změny"},
    {CancelButton, "Z&rušit"},
    {UnstorableCharacter, "Znak „%1“ nelze uložit: kódová stránka Windows-1250, ve které program "
                          "ukládá soubory, ho neobsahuje."},
    {UnstorablePaste, "Vkládaný text nebyl vložen: obsahuje znaky, které nelze uložit (kódová "
                      "stránka Windows-1250): %1"},
    {FolderMissing, "Složka databáze %1 neexistuje. Otevírá se výchozí složka %2."},
    {ChangedOnDisk, "Soubor %1 mezitím změnil jiný program."},
    {ChangedOnDiskQuestion, "Přepsat jeho změny touto změnou, načíst je znovu a tuto změnu "
                            "zahodit, nebo zrušit (změna zůstane neuložená)?"},
    {OverwriteButton, "&Přepsat"},
    {ReloadButton, "&Načíst znovu"},
    {FolderInUse, "Složku databáze %1 má otevřenou jiný spuštěný program (%2)."},
    {FolderInUseHint, "Než některý z nich uloží soubor, který druhý mezitím změnil, zeptá se."},
    {NoDefaultPrinter, "Není nastavena žádná výchozí tiskárna, stránku nelze vytisknout."},
    {PrintFailed, "Stránku se nepodařilo vytisknout."},
    {LanguageFileUnreadable, "Jazykový soubor nelze přečíst:"},
    {LanguageFileBadLine, "Jazykový soubor %1 má na řádku %2 chybu: řádek musí začínat číslem "
                          "textu a mezerou (číslo nejvýše 32767)."},
    {SaveFailedQuestion, "Uložit je znovu, zahodit je, nebo zůstat u nich?"},
    {FileUnreadable, "Soubor %1 nelze přečíst:"},
    {LanguageLocale, "cs"},
    {CommandLineUsage, "Použití: %1 [volby] [složka]"},
    {CommandLineFolder,
     "  složka          otevře tuto složku databáze (při zavření se zapamatuje)"},
    {CommandLineHelp, "  -h, --help      vypíše tuto nápovědu"},
    {CommandLineVersion, "  -v, --version   vypíše verzi programu"},
    {UnknownArgument, "Neznámý argument: %1"},
    {HelpHint, "Nápovědu vypíše %1 --help"},
    {FolderArgumentMissing, "Složka databáze %1 neexistuje."},
    {NoDisplay, "Program potřebuje grafické prostředí a žádné tu není. Spusťte ho ve virtuálním: "
                "xvfb-run -a %1"},
    {UserFolderFailed, "Složku nebo soubor %1 pro vaše data nelze vytvořit:"},
    {FolderArgumentIsFile, "%1 je soubor, ne složka databáze."},
    {RememberedFolderOpened, "Otevírá se zapamatovaná složka databáze."},
    {LoansCommand, "Výpů&jčky..."},
    {LoansCaption, " Výpůjčky"},
    {CategoryColumn, "Kategorie"},
    {DaysOverdueColumn, "Dní po termínu"},
    {LoansStatus, "Výpůjček: %1, po termínu: %2, klientů: %3"},
    {ShowTitleButton, "&Ukázat titul"},
    {ReminderButton, "Upo&mínka..."},
    {ReminderExportButton, "E&xport upomínky..."},
    {OverduePanel, "Po termínu: %1"},
    {ReminderHeading, "Upomínka: %1"},
    {ReminderAddress, "Adresa:"},
    {ReminderDate, "Ke dni:"},
    {ReminderRequest, "Prosíme o vrácení titulů, jejichž výpůjční lhůta uplynula."},
    {TitleGone, "V kategorii %1 už není titul %2: soubor se mezitím změnil."},
    {ImportUnused, "(nepoužít)"},
    {ImportColumn, "Sloupec %1"},
    {SeparatorComma, "čárka"},
    {SeparatorSemicolon, "středník"},
    {SeparatorTab, "tabulátor"},
    {ImportNote, "Import přidá tituly do kategorie %1 a uloží ji do souboru %2. Celý import vezme "
                 "zpět „Titul / Zpět“ (Alt+Backspace)."},
    {ImportTitleCount, "Titulů k importu: %1."},
    {ImportUntitledLines, "Bez titulu, přeskočí se: řádky %1."},
    {ImportRaggedLines, "Jiný počet polí než většina řádků: řádky %1."},
    {ImportQuotes,
     "Dvojité uvozovky se uloží jako apostrofy (soubory katalogu je neumějí uložit): polí %1."},
    {TellicoCollection, "Sbírka „%1“: položek %2."},
    {TellicoLoans, "Půjčených: %1; nových klientů: %2."},
    {TellicoImages, "Obrázky obalů (%1) se uloží do složky %2."},
    {TellicoUntitled, "Bez titulu, přeskočí se: položky %1."},
    {ImportDone, "Do kategorie %1 přidáno titulů: %2."},
    {ImportSkippedLines, "Přeskočené řádky bez titulu: %1."},
    {ImportSkippedEntries, "Přeskočené položky bez titulu: %1."},
    {CsvBinary, "Soubor %1 není textový soubor CSV: na řádku %2 obsahuje binární data."},
    {CsvEmpty, "Soubor %1 neobsahuje žádné řádky."},
    {CsvUnclosedQuote,
     "V souboru %1 se uvozovky otevřené na řádku %2 až do konce souboru nezavírají."},
    {ImportTooBig, "Soubor %1 je příliš velký (%2 MB); import čte soubory do %3 MB."},
    {ImportTooMany,
     "Kategorie %1 má %2 titulů a import by přidal dalších %3; kategorie pojme nejvýše %4 titulů."},
    {ImportUnstorable, "Nic se neimportovalo: tyto znaky nelze uložit, kódová stránka "
                       "Windows-1250, ve které program ukládá soubory, je neobsahuje:"},
    {ImportUnstorableLine, "řádek %1: %2"},
    {ImportUnstorableEntry, "položka %1: %2"},
    {ImportUnstorableMore, "… a dalších %1."},
    {TellicoNotCollection,
     "Soubor %1 není sbírka programu Tellico: není to archiv ZIP ani soubor XML."},
    {TellicoNoXml, "Archiv %1 neobsahuje soubor tellico.xml."},
    {TellicoBadXml, "Soubor %1 má na řádku %2 chybu XML: %3"},
    {TellicoNotTellico,
     "Soubor %1 není sbírka programu Tellico: chybí v něm sbírka (prvek collection)."},
    {TellicoUnknownType, "Sbírka v souboru %1 má neznámý typ „%2“."},
    {TellicoUnsafeImage,
     "Položka %1 v souboru %2 odkazuje na obrázek „%3“, který by se uložil mimo složku %4."},
    {ImageNotSaved, "Obrázek %1 nelze uložit:"},
    {ImportNothingDone, "Nic se neimportovalo."},
    {TellicoMissingImages, "Obrázek, na který odkazují, v souboru chybí u položek: %1."},
    {ImportClientsAdded, "Do seznamu klientů přidáno: %1."},
    {ExportSeparatorQuestion, "Jaký oddělovač polí má mít soubor CSV? Tabulkové programy s českým "
                              "nastavením čekají středník."},
    {SemicolonButton, "&Středník"},
    {CommaButton, "Čár&ka"},
    {CsvFiles, "Soubory CSV"},
    {TellicoFiles, "Sbírky Tellico"},
    {TellicoTooBig,
     "Soubor tellico.xml v souboru %1 je příliš velký (%2 MB); import čte sbírky do %3 MB."},
    {UndoMenu, "&Zpět"},
    {RedoMenu, "Z&novu"},
    {UndoWhat, "&Zpět: %1"},
    {RedoWhat, "Z&novu: %1"},
    {StepTyping, "Psaní do „%1“"},
    {StepAlbum, "Titul do alba „%1“"},
    {StepEmpty, "Vyprázdnit „%1“"},
    {StepAdd, "Přidat „%1“"},
    {StepEdit, "Upravit „%1“"},
    {StepDelete, "Smazat „%1“"},
    {StepLend, "Půjčit „%1“"},
    {StepReturn, "Vrátit „%1“"},
    {StepImport, "Import titulů: %1"},
    {StepClientAdd, "Přidat klienta „%1“"},
    {StepClientChange, "Změnit klienta „%1“"},
    {StepClientDelete, "Smazat klienta „%1“"},
    {TellicoTooDeep, "Soubor %1 nelze importovat: na řádku %2 jsou prvky XML vnořené hlouběji než "
                     "%3 úrovní, a hlouběji import nečte."},
    {TellicoTooMuchEntityText, "Soubor %1 nelze importovat: jeho entity XML by se rozvinuly ve "
                               "víc než %2 znaků textu, a víc import nečte."},
    {TellicoTooMuchText, "Soubor %1 nelze importovat: jeho položky mají do řádku %2 víc než %3 "
                         "znaků textu, a víc import nečte."},
    {TellicoTooManyImageBytes, "Soubor %1 nelze importovat: jeho obálky mají dohromady %2 MB, a "
                               "jeden import jich přečte nejvýše %3 MB."},
    {FolderLocked, "Složku databáze %1 má otevřenou jiný program Mediorka: na počítači %2 (PID "
                   "%3), od %4."},
    {FolderLockedChoice, "Otevřít ji jen pro čtení, nebo jeho zámek převzít? Převezměte ho, jen "
                         "když ten program už neběží (třeba po pádu počítače): dva programy, "
                         "které do jedné složky ukládají, si přepisují změny."},
    {ReadOnlyButton, "&Jen pro čtení"},
    {TakeOverButton, "&Převzít zámek"},
    {FolderReadOnly, "Složka databáze %1 je otevřená jen pro čtení, protože ji má otevřenou jiný "
                     "program; nic se do ní neukládá."},
    {ReadOnlyTitle, "%1 – jen pro čtení"},
    {NumberDigitsOnly,
     "Vložený text nebyl přijat: znak „%1“ do číselného pole nepatří (jen číslice)."},
    {NumberOutOfBounds, "Číslo v tomto poli může být jen od %1 do %2."},
    {DiscardChangesQuestion, "Zahodit změny?"},
    {CaseTwins, "Ve složce je vedle souboru %1 i %2 (jméno se liší jen velikostí písmen). "
                "Program čte a ukládá %1."},
    {PrintToPdfTitle, "Není nastavena žádná výchozí tiskárna: tisk do souboru PDF"},
    {PdfFiles, "Soubory PDF"},
    {HeldCategoriesCaption, "Kategorie v paměti:"},
    {XmlUnexpectedEnd, "dokument končí uprostřed prvku nebo značky"},
    {XmlTagMismatch, "koncová značka </%1> nepatří k otevřenému prvku <%2>"},
    {XmlBadMarkup, "chybně zapsaná značka, odkaz nebo deklarace"},
    {XmlUnknownEntity, "neznámá entita &%1;"},
    {XmlBadCharacter, "znak U+%1, který XML nedovoluje"},
    {XmlBadEncoding, "text, který není v kódování %1"},
    {XmlOutsideRoot, "text nebo další prvek mimo kořenový prvek"},
    {XmlRecursiveEntity, "entita &%1; odkazuje sama na sebe"},
    {CommandLineImport,
     "  --import SOUBOR [--category KLÍČ] [--replace-unstorable] [--skip-duplicates]  importuje "
     "soubor CSV nebo Tellico do složky bez okna"},
    {UnknownCategoryKey, "Kategorie „%1“ neexistuje; známé klíče: %2."},
    {OptionNeedsValue, "Za volbou %1 chybí hodnota."},
    {TellicoNewerSyntax, "Soubor %1 je ve formátu Tellica verze %2, který program nezná (zná verze "
                         "1 až %3). Nic se neimportovalo."},
    {PlacedAsLine, "řádek popisu"},
    {PlacedNowhere, "vynechá se"},
    {ImportPlacements, "Kam jdou hodnoty sbírky: %1"},
    {ReplaceQuestion,
     "Tyto znaky nelze uložit (kódová stránka Windows-1250, ve které program ukládá soubory, je "
     "neobsahuje). Nahradit je nejbližší podobou podle seznamu, nebo import zrušit?"},
    {ReplaceButton, "&Nahradit"},
    {ReplacedInLine, "řádek %1, %2: %3"},
    {ReplacedInEntry, "položka %1, %2: %3"},
    {CharacterLeftOut, "(vynechá se)"},
    {PasteReplaceQuestion,
     "Vkládaný text obsahuje znaky, které nelze uložit (kódová stránka Windows-1250). Vložit ho s "
     "náhradami podle seznamu, nebo vkládání zrušit?"},
    {ExportDone, "Do souboru %1 se zapsalo titulů: %2."},
    {ExportFilteredQuestion, "Seznam je filtrovaný: ukazuje %1 z %2 titulů kategorie. Exportovat "
                             "jen zobrazené, nebo všechny?"},
    {ExportShownButton, "Jen &zobrazené"},
    {ExportAllButton, "&Všechny"},
    {ImportDuplicates, "Už v kategorii jsou (stejný název, album a rok): %1"},
    {ImportDuplicatesSkipped, "Vynechané tituly, které už v kategorii byly: %1."},
    {ImportUnusedColumns, "Nepoužité sloupce: %1."},
    {ImportReplaced, "Nahrazených znaků: %1."},
    {DeleteMenu, "&Smazat..."},
    {FilterMenu, "&Filtrovat seznam"},
    {ClientsMenu, "&Klienti..."},
    {FilterCaption, "Filtr:"},
    {DeleteQuestion, "Smazat titul „%1“ (ID %2)?"},
    {TitleIsLent, "Titul je půjčený."},
    {LentToClient, "Klient: %1"},
    {LentSince, "Půjčeno: %1"},
    {YesButton, "&Ano"},
    {NoButton, "&Ne"},
    {LendAgainQuestion, "Titul „%1“ (ID %2) je už půjčený. Nahradit jeho výpůjčku novou?"},
    {ReturnQuestion, "Vrátit titul „%1“ (ID %2)?"},
    {NothingFound, "Text „%1“ už v dalších řádcích není; další hledání začne od začátku."},
    {DeleteClientButton, "&Smazat"},
    {DeleteClientQuestion, "Smazat klienta „%1“ (ID %2)?"},
    {ClientHasTitles, "Klienta „%1“ nelze smazat, má půjčené tituly:"},
    {ReturnTitlesFirst, "Smazat ho půjde, až budou vrácené."},
    {PageExported, "Stránka je uložena v souboru %1."},
    {StyleSheetBeside, "Vedle ní je její styl %1."},
    {StyleSheetDiffers, "Vedle stránky už je jiný soubor %1."},
    {StyleSheetQuestion, "Přepsat ho stylem stránek programu? Ponechaný soubor může stránku "
                         "zobrazit jinak."},
    {KeepButton, "P&onechat"},
    {StyleSheetKept, "Styl %1 zůstal, jak byl."},
    {HelpNotOpened, "Nápovědu se nepodařilo otevřít: žádný program ji neotevřel. Otevřete "
                    "soubor ručně:"},
    {CategoriesUnread, "Některé kategorie nešlo přečíst: %1"},
    {DateNotRead, "„%1“ není datum. Do pole „%2“ napište den, měsíc a rok, například %3."},
    {DueBeforeLent, "Datum v poli „%1“ (%2) je dřív než datum půjčení (%3). Uložit ho tak?"},
    {LendingSettingsMenu, "&Nastavení výpůjček..."},
    {LendingSettingsCaption, " Nastavení výpůjček"},
    {LoanDaysCaption, "Výpůjční &lhůta ve dnech (0: bez termínu):"},
    {TitlesPerClientCaption, "Nejvýš &titulů na klienta (0: bez omezení):"},
    {OverLimitQuestion, "Klient „%1“ má půjčeno titulů: %2. Nastavená mez je %3. Půjčit i tak?"},
    {NotInRegisterQuestion, "Klient „%1“ v registru klientů není."},
    {AddToRegisterButton, "Přidat do &registru"},
    {NameOnlyButton, "Použít &jen jméno"},
    {MendButton, "&Opravit"},
    {HistoryButton, "&Historie..."},
    {HistoryCaption, " Historie výpůjček"},
    {WhenColumn, "Kdy"},
    {EventColumn, "Událost"},
    {ReturnedColumn, "Vráceno"},
    {LendEvent, "půjčeno"},
    {ExtendEvent, "prodlouženo"},
    {ReturnEvent, "vráceno"},
    {HistoryFilterCaption, "&Klient nebo titul:"},
    {HistoryCount, "Záznamů: %1 z %2"},
    {ChartCaption, "Výpůjček za měsíc, posledních 12 měsíců"},
    {RemindAllButton, "Upomínky &všem po termínu..."},
    {RemindAllHeading, "Upomínky po termínu"},
    {NobodyOverdue, "Žádný klient nemá titul po termínu."},
    {RemindAllQuestion, "Upomínky pro klienty s tituly po termínu: %1. Každý klient má svou "
                        "stránku."},
    {PreviewButton, "&Náhled a tisk"},
    {ExportButton, "&Export..."},
    {TitleHistoryItem, "&Historie titulu..."},
    {ClientHistoryItem, "&Historie klienta..."},
    {CaptionsMenu, "&Popisky polí..."},
    {CaptionsCaption, " Popisky polí"},
    {CaptionsCategory, "&Kategorie:"},
    {CaptionsHint, "Pole nechané prázdné má popisek z jazykového souboru."},
    {LetterheadMenu, "&Hlavička sestav..."},
    {LetterheadCaption, " Hlavička sestav"},
    {LibraryNameCaption, "&Název knihovny:"},
    {LibraryAddressCaption, "&Adresa:"},
    {OpeningHoursCaption, "&Otevírací doba:"},
    {LetterheadHint,
     "Hlavička stojí v čele každé sestavy a upomínky. Prázdná: stránky mají záhlaví jako dosud."},
    {ClientTitlesColumn, "Titulů"},
    {ClientOverdueColumn, "Po termínu"},
    {DefaultFolderButton, "&Otevřít výchozí složku"},
    {OtherFolderButton, "&Vybrat jinou složku..."},
    {UnreadableDates, ", s nečitelným datem: %1"},
    {UnreadableDateTip, "Tento text program nepřečte jako datum: výpůjčka se nepočítá jako po "
                        "termínu."},
};

} // namespace

// The table has static storage, so the returned reference stays valid for the whole run, with the
// entries in the order they are written above.
const QList<Entry> &all()
{
    return entries;
}

// No check happens here: a missing or malformed file only shows later, as lookups quietly falling
// back to the built-in texts. Passing an empty path turns the language file off again.
void setLanguageFile(const QString &path)
{
    languageFile = path;
}

// Returns the language file's text for the number, or an empty string when there is none to use.
// An empty result makes text() fall back to the built-in table.
QString languageText(int number)
{
    if (languageFile.isEmpty())
        return QString();
    // Any failure here (missing file, unreadable file, a line that is not a number and a blank)
    // empties the result. A single bad line anywhere in the file therefore sends every number to
    // the built-in text, not only the one on that line.
    language::LookupError error;
    const QString found = language::getText(number, languageFile, &error);
    return error.kind == language::LookupError::None ? found : QString();
}

// A linear search of the table. If a number were listed twice, the first entry would win; a number
// not in the table gives an empty string.
QString builtInText(int number)
{
    const auto it = std::find_if(entries.begin(), entries.end(),
                                 [number](const Entry &e) { return e.number == number; });
    // The table stores bytes, so they are decoded as UTF-8 here for the Czech diacritics and
    // typographic quotes to come out right.
    return it == entries.end() ? QString() : QString::fromUtf8(it->czech);
}

// The language file takes precedence over the table. For example, a file line "0005 Hello" makes
// text() of a Number whose value is 5 return "Hello" (the text starts after the four digits and
// the blank). Without that line, or with no file set, the built-in entry is returned. A number in
// neither gives an empty string.
QString text(Number number)
{
    const QString found = languageText(number);
    return found.isEmpty() ? builtInText(number) : found;
}

// Builds three lines: the heading with the file in the platform's native separators, the caller's
// reason, and the note that the file's current content is kept under backupName before the first
// save.
QString unreadableFile(Number heading, const QString &file, const QString &reason,
                       const QString &backupName)
{
    return lines({text(heading).arg(QDir::toNativeSeparators(file)), reason,
                  text(BackupBeforeSave).arg(backupName)});
}

// Builds the message for a file read with damaged places: the heading, the list of damaged line
// numbers when there are any, the caller's count line and the backup note.
QString damagedFile(const QString &file, const QList<int> &damagedLines, const QString &countLine,
                    const QString &backupName)
{
    // At most this many line numbers are listed, so a badly damaged file does not yield a message
    // taller than the screen.
    constexpr int shownLines = 10;
    QStringList parts = {text(FileDamaged).arg(QDir::toNativeSeparators(file))};
    // With no damaged lines the numbers sentence is left out, and the heading is followed directly
    // by countLine.
    if (!damagedLines.isEmpty()) {
        QStringList numbers;
        for (int line : damagedLines.mid(0, shownLines))
            numbers.append(QString::number(line));
        // Example: 12 damaged lines list the first 10 numbers joined by ", " followed by "…".
        // Exactly 10 lines list all ten with no ellipsis.
        if (damagedLines.size() > shownLines)
            numbers.append(QStringLiteral("…"));
        parts.append(text(DamagedLines).arg(numbers.join(QLatin1String(", "))));
    }
    parts.append(countLine);
    parts.append(text(BackupBeforeSave).arg(backupName));
    return lines(parts);
}

// A read-only folder gets its own explanation instead of the result's reason. It names the folder
// rather than the file; every other status passes the stored reason through unchanged.
QString saveFailedReason(const StoredFile::SaveResult &result)
{
    if (result.status != StoredFile::Status::FolderReadOnly)
        return result.reason;
    // QFileInfo::absolutePath gives the directory holding the file, resolving a relative path
    // against the current directory, shown with native separators.
    return text(FolderReadOnly)
        .arg(QDir::toNativeSeparators(QFileInfo(result.file).absolutePath()));
}

// A failed backup gets its own heading and ends by saying the file was not replaced. Every other
// status, read-only folder included, gets the save heading, the reason from saveFailedReason and
// the ChangesKept note.
QString saveFailed(const StoredFile::SaveResult &result)
{
    const QString where = QDir::toNativeSeparators(result.file);
    if (result.status == StoredFile::Status::BackupFailed)
        return lines({text(BackupFailed).arg(where), result.reason, text(FileNotReplaced)});
    return lines({text(SaveFailed).arg(where), saveFailedReason(result), text(ChangesKept)});
}

// Only the save heading and the reason: unlike saveFailed, no line about where the changes remain
// is added.
QString fileNotWritten(const QString &file, const QString &reason)
{
    return lines({text(SaveFailed).arg(QDir::toNativeSeparators(file)), reason});
}

// The two button labels in the order yes, no, each resolved through text(), so a language file can
// replace them.
QStringList yesNo()
{
    return {text(YesButton), text(NoButton)};
}

} // namespace texts
