#pragma once

#include "exchange/csvcategory.h"
#include "exchange/tellico.h"
#include "store/apppaths.h"

#include <QDialog>
#include <QHash>

#include <vector>

class Catalogue;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

// The import dialog: the file's first records as they will be read and, for a CSV file, the
// field each column goes to (matched by its header or its place, or as last chosen for the same
// header row, and open to change; several columns may go to one field), the separator and
// whether the first line is a header; for a Tellico collection, the category its entries go to,
// each field of the collection with the place its values go, and whether the values without a
// place of their own go into the description as lines. Above the buttons it says what will be
// added and skipped, and names the titles that the category holds already: "Importovat &bez
// nich" (then the default button) leaves them out, "&Importovat" takes them too. Characters
// that cannot be stored are listed with their replacements, and replaced only when the user
// says so. The dialog changes nothing: the command that opened it writes what it hands back.
class frmImport : public QDialog
{
    Q_OBJECT

public:
    // A CSV file for the open category.
    frmImport(Catalogue *main, const QString &file, csvcategory::Source source,
              const csvcategory::ColumnNames &names);
    // A Tellico collection for the category of its type, or the one the user chooses, as it is
    // prepared for that category; the register's clients are those whose names the loans may
    // carry.
    frmImport(Catalogue *main, const QString &file, tellico::Collection collection,
              std::vector<ClientRecord> clients, tellico::Import prepared);

    // The number of records (or entries) the preview shows.
    static constexpr int previewRows = 20;

    // What the dialog settled on.
    QChar separator() const { return m_source.separator; }
    bool hasHeader() const { return m_source.header; }
    const QList<int> &targets() const { return m_targets; }
    QString categoryKey() const;
    // After "&Importovat": the titles to add (without IDs) and what was left out.
    const csvcategory::Titles &csvTitles() const { return m_titles; }
    const tellico::Import &tellicoImport() const { return m_import; }
    // After "&Importovat": the titles left out as already there, the characters replaced, and
    // the headers of the CSV columns that went to no field.
    int duplicatesSkipped() const { return m_duplicatesSkipped; }
    int charactersReplaced() const { return m_replaced; }
    QStringList unusedColumns() const;

    // The caption of a category's tab, from the language file in use.
    static QString categoryCaption(const AppPaths &paths, const QString &key);

    void accept() override;

private:
    void build(bool csv);
    void translate();
    void fillCsvPreview();
    void fillTellicoPreview();
    void updateCsvInfo();
    void onSeparatorChosen();
    void onHeaderToggled(bool header);
    void onTargetChosen(int column);
    void onCategoryChosen();
    void showNote();
    void onDescriptionLinesToggled();
    // The titles of the category that the import would add again.
    void findDuplicates(const std::vector<TitleRecord> &titles);
    QStringList duplicateNames(const std::vector<TitleRecord> &titles) const;
    // Asks whether to replace the characters that cannot be stored, listing the replacements;
    // false when the user cancels.
    bool replaceUnstorable(std::vector<TitleRecord> &titles, const QStringList &rows, bool entries);
    void rememberTargets() const;
    void finish(bool skipDuplicates);
    // The list's header text of a field, as the title list shows it.
    QString fieldCaption(int field) const;

    Catalogue *m_main;
    QString m_file;
    bool m_csv;

    csvcategory::Source m_source;
    csvcategory::ColumnNames m_names;
    QList<int> m_targets;
    csvcategory::Titles m_titles;

    tellico::Collection m_collection;
    std::vector<ClientRecord> m_clients;
    tellico::Import m_import;
    QHash<QString, const tellico::Entry *> m_entries; // by ID

    QList<int> m_duplicates; // positions among the titles
    int m_duplicatesSkipped = 0;
    int m_replaced = 0;

    QLabel *lblFile = nullptr;
    QLabel *lblEncoding = nullptr;
    QComboBox *cboSeparator = nullptr;
    QCheckBox *chkHeader = nullptr;
    QComboBox *cboCategory = nullptr;
    QCheckBox *chkDescriptionLines = nullptr;
    QTableWidget *tblPreview = nullptr;
    QLabel *lblInfo = nullptr;
    QLabel *lblNote = nullptr;
    QPushButton *cmdImport = nullptr;
    QPushButton *cmdImportNew = nullptr;
    QPushButton *cmdCancel = nullptr;
};
