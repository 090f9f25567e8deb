#include "dialogs/frmnew.h"

#include "main/frmmain.h"
#include "main/titlelistmodel.h"
#include "ui/busycursor.h"

#include <QLabel>

frmNew::frmNew(frmMain *main)
    : TitleDialog(main, "frmNew", " Přidat titul...", 72, 7590, 6135)
{
    using F = TitleRecord;
    const int rows[] = {120, 480, 840, 1200, 1560, 1920, 2280, 2640};
    // Left column, top to bottom, then the right column: the order of the Tab key.
    const int left[] = {F::Id, F::Title, F::Album, F::Medium, F::Genre, F::Year, F::Language,
                        F::SubTitle};
    for (int i = 0; i < 8; ++i)
        placeField(left[i], leftLabel, leftField, rows[i]);
    const int right[] = {F::Count, F::Time, F::Format, F::BitRate, F::Size, F::HeWi, F::Sound,
                         F::Picture};
    for (int i = 0; i < 8; ++i)
        placeField(right[i], rightLabel, rightField, rows[i]);
    placeNumberExtras("UpDown1");

    placeImageRow(3120, 5055, 6720, 3060, 5415, 3600);
    placeButtons(5520, 3240, 5160, "&Přidat", 98);

    load();
}

QString frmNew::titleId(qint64 number)
{
    return QStringLiteral("%1").arg(number, 5, 10, QLatin1Char('0'));
}

QString frmNew::newTitleId(qint64 count)
{
    return titleId(count + 1);
}

void frmNew::load()
{
    BusyCursor busy;
    lblID->setText(titleId(m_main->titleModel()->nextTitleNumber()));
    fillListsAndTranslate();
}

void frmNew::confirm()
{
    BusyCursor busy;
    TitleRecord title;
    title.setField(TitleRecord::Id, lblID->text());
    // The lending fields have no controls here and stay empty: a new title is not lent.
    for (int field = TitleRecord::Title; field < TitleRecord::FieldCount; ++field)
        title.setField(field, storedText(field));
    m_main->titleModel()->addTitle(title);
    accept();
}
