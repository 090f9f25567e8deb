#pragma once

#include "exchange/csvcategory.h"
#include "exchange/importdialog.h"

class QCheckBox;

// The import of a CSV file into the open category: the file's first records as they will be
// read, the field each column goes to (matched by its header or its place, or as last chosen for
// the same header row, and open to change; several columns may go to one field), the separator
// and whether the first line is a header.
class frmImportCsv : public ImportDialog
{
    Q_OBJECT

public:
    frmImportCsv(Catalogue *main, const QString &file, csvcategory::Source source,
                 const csvcategory::ColumnNames &names);

    // What the dialog settled on.
    QChar separator() const { return m_source.separator; }
    bool hasHeader() const { return m_source.header; }
    const QList<int> &targets() const { return m_targets; }
    // After "&Importovat": the titles to add (without IDs) and what was left out.
    const csvcategory::Titles &titles() const { return m_titles; }
    QStringList unusedColumns() const override;

protected:
    bool takeTitles(bool skipDuplicates) override;

private:
    void fillPreview();
    void updateInfo();
    void onSeparatorChosen();
    void onHeaderToggled(bool header);
    void onTargetChosen(int column);
    void rememberTargets() const;

    csvcategory::Source m_source;
    csvcategory::ColumnNames m_names;
    QList<int> m_targets;
    csvcategory::Titles m_titles;

    QLabel *lblEncoding = nullptr;
    QComboBox *cboSeparator = nullptr;
    QCheckBox *chkHeader = nullptr;
};
