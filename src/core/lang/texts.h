#pragma once

#include "store/storedfile.h"

#include <QList>
#include <QString>
#include <QStringList>

// The program's messages that no window carries on a hidden label: each has a string number of
// its own (from 2001 on) and its Czech text built in. A message is read from the language file
// in use at the moment it is shown, like every other text; without a language file, or when the
// file lacks the number, the built-in text is shown.
namespace texts {

enum Number : int {
    SaveFailed = 2001,   // "Soubor %1 nelze uložit:"
    ChangesKept = 2002,  // after the system's reason
    BackupFailed = 2003, // "Kopii souboru %1 nelze uložit:"
    FileNotReplaced = 2004,
    FileDamaged = 2005,          // "Soubor %1 je poškozený."
    DamagedLines = 2006,         // "Poškozená místa začínají na řádcích: %1."
    TitlesRead = 2007,           // "Načteno titulů: %1."
    BackupBeforeSave = 2008,     // "... uchová jako %1."
    ClientFileUnreadable = 2009, // "Soubor klientů %1 nelze přečíst:"
    ClientsRead = 2010,          // "Načteno klientů: %1."
    UnsavedQuestion = 2011,
    SaveAgainButton = 2012,
    DiscardButton = 2013,
    CancelButton = 2014,
    UnstorableCharacter = 2015, // "... %1 ..." the character
    UnstorablePaste = 2016,     // "... %1" the characters
    FolderMissing = 2017,       // %1 the remembered folder, %2 the default one
    ChangedOnDisk = 2018,       // %1 the file
    ChangedOnDiskQuestion = 2019,
    OverwriteButton = 2020,
    ReloadButton = 2021,
    FolderInUse = 2022, // %1 the folder, %2 who holds it
    FolderInUseHint = 2023,
    NoDefaultPrinter = 2024,
    PrintFailed = 2025,
    LanguageFileUnreadable = 2026, // %1 the file
    LanguageFileBadLine = 2027,    // %1 the file, %2 the line
    SaveFailedQuestion = 2028,     // a save that failed before the list is left
    FileUnreadable = 2029,         // "Soubor %1 nelze přečíst:"
    LanguageLocale = 2030,         // the language file's locale: "cs", "en"
    CommandLineUsage = 2031,       // %1 the program
    CommandLineFolder = 2032,
    CommandLineHelp = 2033,
    CommandLineVersion = 2034,
    UnknownArgument = 2035,       // %1 the argument
    HelpHint = 2036,              // %1 the program
    FolderArgumentMissing = 2037, // %1 the folder
    NoDisplay = 2038,             // %1 the program
    UserFolderFailed = 2039,      // %1 the folder or file; the system's reason follows
    FolderArgumentIsFile = 2040,  // %1 the file
    RememberedFolderOpened = 2041,
    // The loans window, its menu item and its reminder sheet, and the main window's panel of
    // overdue loans.
    LoansCommand = 2100,         // "Výpů&jčky..."
    LoansCaption = 2101,         // the window's caption
    CategoryColumn = 2102,       // "Kategorie"
    DaysOverdueColumn = 2103,    // "Dní po termínu"
    LoansStatus = 2104,          // %1 loans, %2 overdue, %3 clients
    ShowTitleButton = 2105,      // "&Ukázat titul"
    ReminderButton = 2106,       // "Upo&mínka..."
    ReminderExportButton = 2107, // "E&xport upomínky..."
    OverduePanel = 2108,         // %1 overdue loans
    ReminderHeading = 2109,      // %1 the client
    ReminderAddress = 2110,      // "Adresa:"
    ReminderDate = 2111,         // "Ke dni:"
    ReminderRequest = 2112,      // asks for the overdue titles back
    TitleGone = 2113,            // %1 the category, %2 the ID
    // Export and import of CSV files and Tellico collections.
    ImportUnused = 2152,
    ImportColumn = 2153,
    SeparatorComma = 2154,
    SeparatorSemicolon = 2155,
    SeparatorTab = 2156,
    ImportNote = 2157,
    ImportTitleCount = 2158,
    ImportUntitledLines = 2159,
    ImportRaggedLines = 2160,
    ImportQuotes = 2161,
    TellicoCollection = 2162,
    TellicoLoans = 2163,
    TellicoImages = 2164,
    TellicoUntitled = 2165,
    ImportDone = 2166,
    ImportSkippedLines = 2167,
    ImportSkippedEntries = 2168,
    CsvBinary = 2169,
    CsvEmpty = 2170,
    CsvUnclosedQuote = 2171,
    ImportTooBig = 2172,
    ImportTooMany = 2173,
    ImportUnstorable = 2174,
    ImportUnstorableLine = 2175,
    ImportUnstorableEntry = 2176,
    ImportUnstorableMore = 2177,
    TellicoNotCollection = 2178,
    TellicoNoXml = 2179,
    TellicoBadXml = 2180,
    TellicoNotTellico = 2181,
    TellicoUnknownType = 2182,
    TellicoUnsafeImage = 2183,
    ImageNotSaved = 2184,
    ImportNothingDone = 2185,
    TellicoMissingImages = 2186,
    ImportClientsAdded = 2187,
    ExportSeparatorQuestion = 2188,
    SemicolonButton = 2189,
    CommaButton = 2190,
    CsvFiles = 2191,
    TellicoFiles = 2192,
    TellicoTooBig = 2193,
    // Undo and redo: the title menu's items and the names of the steps.
    UndoMenu = 2200,                 // the undo item with nothing to undo
    RedoMenu = 2201,                 // the redo item with nothing to redo
    UndoWhat = 2202,                 // %1 the step
    RedoWhat = 2203,                 // %1 the step
    StepTyping = 2204,               // %1 the title
    StepAlbum = 2205,                // %1 the title
    StepEmpty = 2206,                // %1 the title
    StepAdd = 2207,                  // %1 the title
    StepEdit = 2208,                 // %1 the title
    StepDelete = 2209,               // %1 the title
    StepLend = 2210,                 // %1 the title
    StepReturn = 2211,               // %1 the title
    StepImport = 2212,               // %1 how many
    StepClientAdd = 2220,            // %1 the client
    StepClientChange = 2221,         // %1 the client
    StepClientDelete = 2222,         // %1 the client
    TellicoTooDeep = 2230,           // %1 the file, %2 the line, %3 the limit
    TellicoTooMuchEntityText = 2231, // %1 the file, %2 the limit
    TellicoTooMuchText = 2232,       // %1 the file, %2 the line, %3 the limit
    TellicoTooManyImageBytes = 2233, // %1 the file, %2 its covers' size, %3 the limit (MB)
    FolderLocked = 2234, // %1 the folder, %2 the computer, %3 the process, %4 since when
    FolderLockedChoice = 2235,
    ReadOnlyButton = 2236,
    TakeOverButton = 2237,
    FolderReadOnly = 2238, // %1 the folder
    ReadOnlyTitle = 2239,  // %1 the window's title
    // Keys, boxes and dialogs.
    NumberDigitsOnly = 2260,       // %1 the refused character
    NumberOutOfBounds = 2261,      // %1 the lowest, %2 the highest number
    DiscardChangesQuestion = 2262, // Esc or close in the add and edit dialogs
    CaseTwins = 2263,              // %1 the file in use, %2 the others
    PrintToPdfTitle = 2264,        // the file chooser of a print without a printer
    PdfFiles = 2265,               // the PDF files' type in that chooser
    HeldCategoriesCaption = 2420,  // About box: the memory the categories kept take
    // Reading XML: what is wrong at the line the message names.
    XmlUnexpectedEnd = 2500,   // the document ends inside an element or a tag
    XmlTagMismatch = 2501,     // %1 the end tag, %2 the open element
    XmlBadMarkup = 2502,       // a tag, reference or declaration written wrong
    XmlUnknownEntity = 2503,   // %1 the entity's name
    XmlBadCharacter = 2504,    // %1 the character's code
    XmlBadEncoding = 2505,     // %1 the encoding
    XmlOutsideRoot = 2506,     // text or a second element beside the root
    XmlRecursiveEntity = 2507, // %1 the entity's name
    // Import and export: where values go, replaced characters, duplicates.
    TellicoNewerSyntax = 2300, // %1 the file, %2 its version, %3 the newest known
    PlacedAsLine = 2302,       // where a value goes: its own line
    PlacedNowhere = 2303,      // where a value goes: nowhere
    ImportPlacements = 2304,   // %1 field → place (titles), ...
    ReplaceQuestion = 2305,
    ReplaceButton = 2306,
    ReplacedInLine = 2307,   // %1 the line, %2 the field, %3 the replacements
    ReplacedInEntry = 2308,  // %1 the entry, %2 the field, %3 the replacements
    CharacterLeftOut = 2309, // a character with no closest form
    PasteReplaceQuestion = 2310,
    ExportDone = 2311,             // %1 the file, %2 how many
    ExportFilteredQuestion = 2312, // %1 shown, %2 all
    ExportShownButton = 2313,
    ExportAllButton = 2314,
    ImportDuplicates = 2315,        // %1 the titles
    ImportDuplicatesSkipped = 2317, // %1 how many
    ImportUnusedColumns = 2318,     // %1 the column headers
    ImportReplaced = 2319,          // %1 how many
    CommandLineImport = 2320,
    UnknownCategoryKey = 2321, // %1 the key given, %2 the keys
    OptionNeedsValue = 2322,   // %1 the option

    DeleteMenu = 2050,           // "&Smazat..." in the title menu
    FilterMenu = 2051,           // "&Filtrovat seznam" in the database menu
    ClientsMenu = 2052,          // "&Klienti..." in the title menu
    FilterCaption = 2053,        // "Filtr:" before the filter box
    DeleteQuestion = 2054,       // %1 the title, %2 its ID
    TitleIsLent = 2055,          // a line of the questions about a lent title
    LentToClient = 2056,         // %1 the client
    LentSince = 2057,            // %1 the date lent
    YesButton = 2058,            // "&Ano"
    NoButton = 2059,             // "&Ne"
    LendAgainQuestion = 2060,    // %1 the title, %2 its ID
    ReturnQuestion = 2061,       // %1 the title, %2 its ID
    NothingFound = 2062,         // %1 the search text
    DeleteClientButton = 2063,   // "&Smazat" in the client register
    DeleteClientQuestion = 2064, // %1 the client, %2 the ID
    ClientHasTitles = 2065,      // %1 the client
    ReturnTitlesFirst = 2066,
    PageExported = 2067,      // %1 the file
    StyleSheetBeside = 2068,  // %1 the style sheet's file
    StyleSheetDiffers = 2069, // %1 the style sheet's file
    StyleSheetQuestion = 2070,
    KeepButton = 2071,       // "P&onechat"
    StyleSheetKept = 2072,   // %1 the style sheet's file
    HelpNotOpened = 2073,    // before the files, one a line
    CategoriesUnread = 2074, // %1 the files that could not be read
    // Lending.
    DateNotRead = 2350,            // %1 the text, %2 the box's caption, %3 today as an example
    DueBeforeLent = 2351,          // %1 the due box's caption, %2 the due date, %3 the date lent
    LendingSettingsMenu = 2352,    // in the database menu
    LendingSettingsCaption = 2353, // the dialog's title
    LoanDaysCaption = 2354,
    TitlesPerClientCaption = 2355,
    OverLimitQuestion = 2356,     // %1 the client, %2 the titles they have out, %3 the limit
    NotInRegisterQuestion = 2357, // %1 the client as typed
    AddToRegisterButton = 2358,
    NameOnlyButton = 2359,
    MendButton = 2360,
    HistoryButton = 2361,  // "&Historie..." in the loans window
    HistoryCaption = 2362, // the history window's title
    WhenColumn = 2363,
    EventColumn = 2364,
    ReturnedColumn = 2365,
    LendEvent = 2366,
    ExtendEvent = 2367,
    ReturnEvent = 2368,
    HistoryFilterCaption = 2369,
    HistoryCount = 2370, // %1 the records shown, %2 all records
    ChartCaption = 2371,
    RemindAllButton = 2372,  // in the loans window
    RemindAllHeading = 2373, // the batch document's heading, and its file's name
    NobodyOverdue = 2374,
    RemindAllQuestion = 2375, // %1 the number of clients
    PreviewButton = 2376,
    ExportButton = 2377,
    UnreadableDates = 2378,   // after the loans window's status, %1 the loans
    UnreadableDateTip = 2379, // a date cell of the loans window that does not read
    TitleHistoryItem = 2380,  // in the title menu
    ClientHistoryItem = 2381, // in the client list's context menu
    CaptionsMenu = 2430,
    CaptionsCaption = 2431,
    CaptionsCategory = 2432,
    CaptionsHint = 2433,
    LetterheadMenu = 2434,
    LetterheadCaption = 2435,
    LibraryNameCaption = 2436,
    LibraryAddressCaption = 2437,
    OpeningHoursCaption = 2438,
    LetterheadHint = 2439,
    ClientTitlesColumn = 2440,  // in the client register
    ClientOverdueColumn = 2441, // in the client register
    DefaultFolderButton = 2480, // beside FolderMissing
    OtherFolderButton = 2481,   // beside FolderMissing: the folder chooser
};

struct Entry
{
    int number;
    const char *czech; // UTF-8
};

// Every added message with its built-in text, in number order.
const QList<Entry> &all();

// The language file that messages are read from; empty for the built-in texts.
void setLanguageFile(const QString &path);

// The message's text from the language file in use, or its built-in text.
QString text(Number number);
// Any string number's text from the language file in use (a window's caption, say); empty
// without a file or when the file lacks the number.
QString languageText(int number);
// The built-in Czech text of an added number (from 2001 on); empty for any other number. A
// window's item with such a number keeps it when the language file lacks the number, as a
// language file written before the item was added does.
QString builtInText(int number);

// A line break inside a message box's text.
inline QString lines(const QStringList &parts)
{
    return parts.join(QLatin1String("\r\n"));
}

// The warning for a file that could not be read (heading FileUnreadable or
// ClientFileUnreadable), whose bytes are kept as backupName before the first save over it.
QString unreadableFile(Number heading, const QString &file, const QString &reason,
                       const QString &backupName);
// The warning for a file that read as damaged: where, how much was read (countLine), and the
// backup. Only the first few damaged lines are named.
QString damagedFile(const QString &file, const QList<int> &damagedLines, const QString &countLine,
                    const QString &backupName);
// The warning for a save of a stored file that failed: the file (or its backup copy), the
// system's reason, and that the changes stay in the list.
QString saveFailed(const StoredFile::SaveResult &result);
// Why a save failed: the system's reason, or that the folder is open here only for reading.
QString saveFailedReason(const StoredFile::SaveResult &result);
// The warning for any other file that could not be written (the settings, an exported page):
// the file and the system's reason.
QString fileNotWritten(const QString &file, const QString &reason);

// The two answers of a yes-or-no question, "Ano" first.
QStringList yesNo();

} // namespace texts
