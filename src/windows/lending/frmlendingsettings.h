#pragma once

#include "lending/lendingsettings.h"

#include <QDialog>

class QSpinBox;

// "Nastavení výpůjček": the standard loan period and the limit of titles per client, kept in
// the settings file. OK writes them; Esc and "Zrušit" leave them as they were.
class frmLendingSettings : public QDialog
{
    Q_OBJECT

public:
    frmLendingSettings(QWidget *parent, const lendingsettings::Settings &settings);
    lendingsettings::Settings settings() const;

private:
    QSpinBox *m_loanDays = nullptr;
    QSpinBox *m_titlesPerClient = nullptr;
};
