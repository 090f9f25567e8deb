/*
 * Builds a dialog that edits the user's own field names, category by category: a combo box of the
 * categories and one line edit for each renamable field, filled from a working copy of
 * FieldCaptions. When the category changes, the boxes are first written into that copy under the
 * category being left, then refilled for the new one; m_shown records which category the boxes
 * hold. captions() writes the visible boxes the same way before it returns the copy, so the last
 * edits are included.
 */
#include "dialogs/frmcaptions.h"

#include "lang/texts.h"
#include "store/category.h"
#include "store/titlefields.h"
#include "ui/fieldbox.h"
#include "ui/okcancel.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// A text as the language file has it, else the built-in one.
QString languageOr(int number, const char *builtIn)
{
    // A number of 0 or less skips the language file, and an empty text from it also falls back to
    // the built-in UTF-8 text.
    const QString text = number > 0 ? texts::languageText(number) : QString();
    return text.isEmpty() ? QString::fromUtf8(builtIn) : text;
}

} // namespace

frmCaptions::frmCaptions(QWidget *parent, const FieldCaptions &captions, const QString &category)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
    , m_captions(captions)
{
    setObjectName(QStringLiteral("frmCaptions"));
    setWindowTitle(texts::text(texts::CaptionsCaption));

    auto *form = new QFormLayout(this);
    cboCategory = new QComboBox(this);
    cboCategory->setObjectName(QStringLiteral("cboCategory"));
    for (int i = 0; i < categories::count; ++i) {
        const Category &c = categories::at(i);
        // The ampersand is removed because a combo entry would show it literally rather than as an
        // access key.
        cboCategory->addItem(languageOr(c.stringNumber, c.caption).remove(u'&'));
    }
    auto *categoryLabel = new QLabel(texts::text(texts::CaptionsCategory), this);
    categoryLabel->setBuddy(cboCategory);
    form->addRow(categoryLabel, cboCategory);

    for (const titlefields::Field &f : titlefields::all()) {
        // Fields that cannot be renamed get no box and leave nullptr in m_boxes, which keepShown
        // and showCategory skip.
        if (!FieldCaptions::renamable(f.field))
            continue;
        const QString header = languageOr(f.column.stringNumber, f.column.header);
        auto *box = new QLineEdit(this);
        // The object name carries the field number, such as "txtCaption(5)" for field 5.
        box->setObjectName(QStringLiteral("txtCaption(%1)").arg(int(f.field)));
        fieldbox::prepareLine(box);
        box->setPlaceholderText(header);
        box->setMinimumWidth(box->fontMetrics().averageCharWidth() * 32);
        auto *label = new QLabel(header, this);
        label->setTextFormat(Qt::PlainText);
        label->setBuddy(box);
        form->addRow(label, box);
        m_boxes[f.field] = box;
    }
    auto *hint = new QLabel(texts::text(texts::CaptionsHint), this);
    hint->setWordWrap(true);
    form->addRow(hint);

    ui::addOkCancel(this, form);

    // The combo entries follow the categories::at order, so a category's position is also its
    // combo index.
    const int first = categories::positionOfKey(category);
    cboCategory->setCurrentIndex(first);
    // This runs before the signal is connected, so m_shown is already set when the first switch
    // calls keepShown.
    showCategory(first);
    connect(cboCategory, &QComboBox::currentIndexChanged, this, [this](int position) {
        // keepShown must run before showCategory changes m_shown, or the edits would be stored
        // under the new category.
        keepShown();
        showCategory(position);
    });
    cboCategory->setFocus(Qt::OtherFocusReason);
}

void frmCaptions::keepShown() const
{
    if (m_shown < 0)
        return;
    const QString key = categories::at(m_shown).keyText();
    for (int f = 0; f < TitleRecord::FieldCount; ++f) {
        if (m_boxes[f])
            m_captions.setName(key, f, m_boxes[f]->text());
    }
}

void frmCaptions::showCategory(int position)
{
    m_shown = position;
    const QString key = categories::at(position).keyText();
    for (int f = 0; f < TitleRecord::FieldCount; ++f) {
        if (m_boxes[f]) {
            m_boxes[f]->setText(m_captions.name(key, f));
            m_boxes[f]->setCursorPosition(0);
        }
    }
}

FieldCaptions frmCaptions::captions() const
{
    // keepShown is const, but it writes into the mutable copy that is returned.
    keepShown();
    return m_captions;
}
