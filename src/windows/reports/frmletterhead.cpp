/*
 * Builds a dialog of three captioned line boxes filled from the given Letterhead, with a wrapped
 * hint and OK and Cancel below. letterhead() reads the boxes back with the spaces at each end
 * trimmed.
 */
#include "reports/frmletterhead.h"

#include "lang/texts.h"
#include "ui/fieldbox.h"
#include "ui/okcancel.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

frmLetterhead::frmLetterhead(QWidget *parent, const Letterhead &letterhead)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmLetterhead"));
    setWindowTitle(texts::text(texts::LetterheadCaption));

    auto *form = new QFormLayout(this);
    const auto row = [&](const char *name, texts::Number caption, const QString &text) {
        auto *box = new QLineEdit(this);
        box->setObjectName(QLatin1String(name));
        fieldbox::prepareLine(box);
        box->setText(text);
        // Puts the start of a long text in view, not its end.
        box->setCursorPosition(0);
        box->setMinimumWidth(box->fontMetrics().averageCharWidth() * 50);
        auto *label = new QLabel(texts::text(caption), this);
        // The buddy passes the caption's keyboard shortcut to its box.
        label->setBuddy(box);
        form->addRow(label, box);
        return box;
    };
    txtName = row("txtName", texts::LibraryNameCaption, letterhead.name);
    txtAddress = row("txtAddress", texts::LibraryAddressCaption, letterhead.address);
    txtHours = row("txtHours", texts::OpeningHoursCaption, letterhead.hours);
    auto *hint = new QLabel(texts::text(texts::LetterheadHint), this);
    hint->setWordWrap(true);
    form->addRow(hint);

    ui::addOkCancel(this, form);
    txtName->setFocus(Qt::OtherFocusReason);
}

Letterhead frmLetterhead::letterhead() const
{
    // Spaces at either end are dropped: " 9–17 " comes back as "9–17".
    return {txtName->text().trimmed(), txtAddress->text().trimmed(), txtHours->text().trimmed()};
}
