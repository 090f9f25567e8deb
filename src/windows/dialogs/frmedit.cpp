#include "dialogs/frmedit.h"

#include "catalogue/catalogue.h"
#include "dialogs/dialogscommands.h"
#include "dialogs/imagebox.h"
#include "lending/lendingblock.h"
#include "lending/lendingcommands.h"
#include "lending/loanwatch.h"
#include "store/coverpath.h"
#include "ui/busycursor.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>

frmEdit::frmEdit(Catalogue *main)
    : TitleDialog(main, titlefields::Dialog::Edit, "frmEdit", " Úprava titulu...", 96, 8055, 6840)
{
    using F = TitleRecord;
    placeFields();

    // The lending boxes with their captions (lblLab(20) to (23)), the calendar buttons, the
    // client button and the calendar: the lending block shared with the other windows.
    LendingBlock::Options options;
    const titlefields::GridPlace &lent = titlefields::field(F::Pujceni).dialogs.edit;
    options.origin = QPoint(lent.column == 0 ? leftField : rightField, rowTop(lent.row));
    options.form = fieldwidget::Form::EditDialog;
    m_lending = new LendingBlock(this, options);
    lending::attachClientButton(main, m_lending, lending::FromEditDialog);
    for (int field : LendingBlock::fields)
        setFieldControl(field, m_lending->box(field));
    mvCalendar = m_lending->mvCalendar;

    placeNumberExtras();

    placeImageRow(3840, 5535, 7200, 3780, 5895, 4320);
    placeButtons(6240, 3720, 5640, "U&pravit", 99);

    // Over the right column when it shows.
    mvCalendar->raise();

    load();
}

void frmEdit::load()
{
    BusyCursor busy;
    m_lending->reset(); // the calendar hidden, on today
    fillListsAndTranslate();
}

void frmEdit::fillFrom(const TitleRecord &title)
{
    for (int field = 0; field < TitleRecord::FieldCount; ++field)
        setControlText(field, title.fieldText(field));
    imgImage->clear();
    imgImage->loadFile(coverpath::resolve(title.fieldText(TitleRecord::Image),
                                          m_main->databaseFolder(), m_main->currentKey()));
}

void frmEdit::confirm()
{
    if (txtTitle->text().isEmpty())
        return;
    // The lending boxes keep the rule of the lend dialog and the detail panel: what the user
    // typed there is a date and a client, or is mended first.
    if (!m_lending->checkDates(LoanWatch::today(), true) || !m_lending->settleClient(true))
        return;
    m_title = TitleRecord();
    for (int field = TitleRecord::Id; field < TitleRecord::FieldCount; ++field)
        m_title.setField(field, storedText(field));
    accept();
}
