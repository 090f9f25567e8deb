#pragma once

#include "dialogs/titledialog.h"

class LendingBlock;
class QCalendarWidget;

// The edit-title dialog: every field of the selected title, the lending fields and the cover
// included. "U&pravit" accepts it with the edited title (the edit command writes fields 2 to 22
// back into the row and saves); an empty title is refused silently.
class frmEdit : public TitleDialog
{
    Q_OBJECT

public:
    explicit frmEdit(Catalogue *main);

    // Shows a title: its 22 fields and its cover.
    void fillFrom(const TitleRecord &title);

    LendingBlock *lending() const { return m_lending; }
    QCalendarWidget *mvCalendar = nullptr;

    // After "U&pravit": the title as edited.
    const TitleRecord &title() const { return m_title; }

protected:
    void confirm() override;

private:
    void load();

    LendingBlock *m_lending = nullptr;
    TitleRecord m_title;
};
