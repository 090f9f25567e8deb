#pragma once

#include "store/fieldcaptions.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

// "Popisky polí": the user's own names of the fields, category by category. A box left empty
// gives the field back the language file's caption. OK hands the names back; Esc and "Zrušit"
// leave them as they were.
class frmCaptions : public QDialog
{
    Q_OBJECT

public:
    // `category`: the key of the category shown first.
    frmCaptions(QWidget *parent, const FieldCaptions &captions, const QString &category);
    FieldCaptions captions() const;

private:
    void keepShown() const;
    void showCategory(int position);

    mutable FieldCaptions m_captions;
    QComboBox *cboCategory = nullptr;
    QLineEdit *m_boxes[TitleRecord::FieldCount] = {};
    int m_shown = -1; // the category whose names the boxes hold
};
