#pragma once

#include "reports/letterhead.h"

#include <QDialog>

class QLineEdit;

// "Hlavička sestav": the library's name, address and opening hours, which head every report
// and reminder page. OK hands them back; Esc and "Zrušit" leave them as they were.
class frmLetterhead : public QDialog
{
    Q_OBJECT

public:
    frmLetterhead(QWidget *parent, const Letterhead &letterhead);
    Letterhead letterhead() const;

private:
    QLineEdit *txtName = nullptr;
    QLineEdit *txtAddress = nullptr;
    QLineEdit *txtHours = nullptr;
};
