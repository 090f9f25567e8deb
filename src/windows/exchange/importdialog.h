#pragma once

#include "store/apppaths.h"
#include "store/titlerecord.h"

#include <QDialog>
#include <QList>
#include <QStringList>

#include <vector>

class Catalogue;
class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QTableWidget;

// What the CSV and the Tellico import dialogs share: the file's name and the category above, the
// preview table, what will be added and skipped above the buttons with a note on where it goes,
// the titles the category holds already ("Importovat &bez nich", then the default button, leaves
// them out; "&Importovat" takes them too), and the question about characters that cannot be
// stored, replaced only when the user says so. The dialogs change nothing: the command that
// opened one writes what it hands back.
class ImportDialog : public QDialog
{
    Q_OBJECT

public:
    // The number of records (or entries) the preview shows.
    static constexpr int previewRows = 20;

    QString categoryKey() const;
    // After "&Importovat": the titles left out as already there, the characters replaced, and
    // the headers of the CSV columns that went to no field.
    int duplicatesSkipped() const { return m_duplicatesSkipped; }
    int charactersReplaced() const { return m_replaced; }
    virtual QStringList unusedColumns() const { return QStringList(); }

    // The caption of a category's tab, from the language file in use.
    static QString categoryCaption(const AppPaths &paths, const QString &key);

    void accept() override;

protected:
    // Builds the shared parts; the dialog adds its own controls to controls() from row 2 (row 1
    // has the category in its first two columns), then calls translate().
    ImportDialog(Catalogue *main, const QString &file);

    QGridLayout *controls() const { return m_controls; }
    void translate();
    // The list's header text of a field, as the title list shows it.
    QString fieldCaption(int field) const;
    // The note on where the titles go, for the category chosen.
    void showNote();
    // Finds the titles that the chosen category holds already and makes the buttons say so;
    // the line that names them, or nothing.
    QString duplicatesLine(const std::vector<TitleRecord> &titles);
    void enableImport(bool enabled);
    // Asks whether to replace the characters that cannot be stored, listing the replacements
    // by row (a CSV line or a Tellico entry), and replaces them; false when the user cancels.
    bool replaceUnstorable(std::vector<TitleRecord> &titles, const QStringList &rows, bool entries);
    // The positions of the titles to leave out as already there: none unless skip.
    QList<int> takeDuplicates(bool skip);
    // Settles the titles to hand back, from the dialog's questions; false keeps it open.
    virtual bool takeTitles(bool skipDuplicates) = 0;

    Catalogue *m_main;
    QString m_file;
    QComboBox *cboCategory = nullptr;
    QTableWidget *tblPreview = nullptr;
    QLabel *lblInfo = nullptr;

private:
    void finish(bool skipDuplicates);

    QGridLayout *m_controls = nullptr;
    QLabel *lblFile = nullptr;
    QLabel *lblNote = nullptr;
    QPushButton *cmdImport = nullptr;
    QPushButton *cmdImportNew = nullptr;
    QPushButton *cmdCancel = nullptr;

    QList<int> m_duplicates; // positions among the titles
    int m_duplicatesSkipped = 0;
    int m_replaced = 0;
};
