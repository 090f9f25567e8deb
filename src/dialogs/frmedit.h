#pragma once

#include "dialogs/titledialog.h"

class LendingBlock;
class QCalendarWidget;

// The edit-title dialog: every field of the selected title, the lending fields and the cover
// included. "U&pravit" writes fields 2 to 22 back into the row and raises the main window's
// save request; an empty title is refused silently.
class frmEdit : public TitleDialog
{
    Q_OBJECT

public:
    explicit frmEdit(frmMain *main);

    // Shows a title: its 22 fields and its cover.
    void fillFrom(const TitleRecord &title);

    LendingBlock *lending() const { return m_lending; }
    QCalendarWidget *mvCalendar = nullptr;

protected:
    void confirm() override;

private:
    void load();

    LendingBlock *m_lending = nullptr;
};
