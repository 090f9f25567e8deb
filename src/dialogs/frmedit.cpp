/*
 * Builds the edit dialog from TitleDialog's layout helpers: ten fields on the left, six on the
 * right, the shared lending block under them, the cover row and the buttons. fillFrom copies a
 * title into the controls. confirm writes the fields from Title onward back into the selected row
 * and sets the flag that dialogs::editTitle checks once the dialog has closed.
 */
#include "dialogs/frmedit.h"

#include "dialogs/dialogscommands.h"
#include "dialogs/imagebox.h"
#include "lending/lendingblock.h"
#include "lending/lendingcommands.h"
#include "main/frmmain.h"
#include "main/titlelistmodel.h"
#include "ui/busycursor.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>

frmEdit::frmEdit(frmMain *main)
    : TitleDialog(main, "frmEdit", " Úprava titulu...", 96, 8055, 6840)
{
    using F = TitleRecord;
    const int rows[] = {120, 480, 840, 1200, 1560, 1920, 2280, 2640, 3000, 3360};
    const int left[] = {F::Id, F::Title, F::Album, F::Medium, F::Genre, F::Year, F::Language,
                        F::SubTitle, F::Count, F::Time};
    for (int i = 0; i < 10; ++i)
        placeField(left[i], leftLabel, leftField, rows[i]);
    const int right[] = {F::Format, F::BitRate, F::Size, F::HeWi, F::Sound, F::Picture};
    // The right column reuses the first six rows. The lending block then starts at rows[6], 2280
    // twips, just under them.
    for (int i = 0; i < 6; ++i)
        placeField(right[i], rightLabel, rightField, rows[i]);

    // The lending boxes with their captions (lblLab(20) to (23)), the calendar buttons, the
    // client button and the calendar: the lending block shared with the other windows.
    LendingBlock::Options options;
    options.origin = QPoint(rightField, rows[6]);
    m_lending = new LendingBlock(this, options);
    lending::attachClientButton(main, m_lending, 2);
    // Registering the lending boxes lets fillFrom and confirm reach them by field index, like any
    // other control.
    setFieldControl(F::Pujceni, m_lending->txtPujceni);
    setFieldControl(F::JakDlouho, m_lending->txtJakDlouho);
    setFieldControl(F::Client, m_lending->txtClient);
    setFieldControl(F::Contact, m_lending->txtContact);
    mvCalendar = m_lending->mvCalendar;

    placeNumberExtras("UpDown3");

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
    // Cleared first because loadFile leaves the old thumbnail when the path is no readable
    // picture. Without this, the previous title's cover would show.
    imgImage->clear();
    imgImage->loadFile(title.fieldText(TitleRecord::Image));
}

void frmEdit::confirm()
{
    if (txtTitle->text().isEmpty())
        return;
    BusyCursor busy;
    const int row = m_main->selectedRow();
    if (row < 0)
        return;
    TitleListModel *model = m_main->titleModel();
    // Starts at Title, so the ID is never written back. Every field passes through storedText.
    for (int field = TitleRecord::Title; field < TitleRecord::FieldCount; ++field)
        model->setField(row, field, storedText(field));
    m_main->saveRequestFlag()->setText(QStringLiteral("*"));
    accept();
}
