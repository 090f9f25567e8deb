#pragma once

#include "exchange/csvcategory.h"
#include "exchange/tellico.h"
#include "store/apppaths.h"

#include <QDialog>

#include <vector>

class Catalogue;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

// The import dialog: the file's first records as they will be read and, for a CSV file, the
// field each column goes to (matched by its header or its place, and open to change), the
// separator and whether the first line is a header; for a Tellico collection, the category its
// entries go to. Above the buttons it says what will be added and skipped, and that only a
// copy of the category's file made beforehand can undo an import. "&Importovat" checks the
// texts; a refusal is told and the dialog stays open. The dialog changes nothing: the command
// that opened it writes what it hands back.
class frmImport : public QDialog
{
    Q_OBJECT

public:
    // A CSV file for the open category.
    frmImport(Catalogue *main, const QString &file, csvcategory::Source source,
              const csvcategory::ColumnNames &names);
    // A Tellico collection for the category of its type, or the one the user chooses; the
    // register's clients are those whose names the loans may carry.
    frmImport(Catalogue *main, const QString &file, tellico::Collection collection,
              std::vector<ClientRecord> clients);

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

    QLabel *lblFile = nullptr;
    QLabel *lblEncoding = nullptr;
    QComboBox *cboSeparator = nullptr;
    QCheckBox *chkHeader = nullptr;
    QComboBox *cboCategory = nullptr;
    QTableWidget *tblPreview = nullptr;
    QLabel *lblInfo = nullptr;
    QLabel *lblNote = nullptr;
    QPushButton *cmdImport = nullptr;
    QPushButton *cmdCancel = nullptr;
};
