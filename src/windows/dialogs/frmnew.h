#pragma once

#include "dialogs/titledialog.h"

// The add-title dialog: the next ID, empty fields (one medium), the pick lists and the cover
// chooser. "&Přidat" accepts it with the new title; the add command appends it to the open
// category, saves and reloads.
class frmNew : public TitleDialog
{
    Q_OBJECT

public:
    explicit frmNew(Catalogue *main);

    // The ID text of a title number: at least five digits with leading zeros.
    static QString titleId(qint64 number);

    // After "&Přidat": the title to add.
    const TitleRecord &title() const { return m_title; }

protected:
    void confirm() override;

private:
    void load();

    TitleRecord m_title;
};
