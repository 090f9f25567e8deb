#pragma once

#include "dialogs/titledialog.h"

// The add-title dialog: the next ID, empty fields (one medium), the pick lists and the cover
// chooser. "&Přidat" appends a row to the open category; the opener saves and reloads.
class frmNew : public TitleDialog
{
    Q_OBJECT

public:
    explicit frmNew(frmMain *main);

    // The ID of the title after `count` titles: at least five digits with leading zeros.
    // The ID text of a title number: at least five digits with leading zeros.
    static QString titleId(qint64 number);
    // The ID of a new title in a category of `count` titles numbered 1 to count.
    static QString newTitleId(qint64 count);

protected:
    void confirm() override;

private:
    void load();
};
