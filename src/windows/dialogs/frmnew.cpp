/*
 * Builds the add-title dialog with TitleDialog's placement steps and loads it with the next title
 * number as its ID; confirm() packs that ID and every field from Title onward into m_title.
 */
#include "dialogs/frmnew.h"

#include "catalogue/catalogue.h"
#include "store/recordfile.h"
#include "store/titledocument.h"
#include "ui/busycursor.h"

#include <QLabel>

frmNew::frmNew(Catalogue *main)
    : TitleDialog(main, titlefields::Dialog::Add, "frmNew", " Přidat titul...", 72, 7590, 6135)
{
    placeFields();
    // This reads the number boxes that placeFields has just created, so it must come after it.
    placeNumberExtras();

    placeImageRow(3120, 5055, 6720, 3060, 5415, 3600);
    placeButtons(5520, 3240, 5160, "&Přidat", 98);

    load();
}

QString frmNew::titleId(qint64 number)
{
    return recordfile::recordId(number);
}

void frmNew::load()
{
    BusyCursor busy;
    lblID->setText(titleId(m_main->document()->titleNumbers().next()));
    fillListsAndTranslate();
}

void frmNew::confirm()
{
    m_title = TitleRecord();
    m_title.setField(TitleRecord::Id, lblID->text());
    // The lending fields have no controls here and stay empty: a new title is not lent.
    for (int field = TitleRecord::Title; field < TitleRecord::FieldCount; ++field)
        m_title.setField(field, storedText(field));
    accept();
}
