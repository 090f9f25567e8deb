/*
 * Builds a dialog that edits the loan settings: two spin boxes filled from the given settings,
 * each labelled with a language text, plus OK and Cancel buttons. The caller runs the dialog and
 * reads the values back through settings().
 */
#include "lending/frmlendingsettings.h"

#include "lang/texts.h"
#include "ui/okcancel.h"

#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>

frmLendingSettings::frmLendingSettings(QWidget *parent, const lendingsettings::Settings &settings)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmLendingSettings"));
    setWindowTitle(texts::text(texts::LendingSettingsCaption));

    m_loanDays = new QSpinBox(this);
    m_loanDays->setObjectName(QStringLiteral("spnLoanDays"));
    // Only 0 up to the maximum that lendingsettings sets is accepted, so a stored value above it
    // is clamped when the box is filled on the next line.
    m_loanDays->setRange(0, lendingsettings::maximumLoanDays);
    m_loanDays->setValue(settings.loanDays);
    m_titlesPerClient = new QSpinBox(this);
    m_titlesPerClient->setObjectName(QStringLiteral("spnTitlesPerClient"));
    m_titlesPerClient->setRange(0, lendingsettings::maximumTitlesPerClient);
    m_titlesPerClient->setValue(settings.titlesPerClient);

    auto *form = new QFormLayout(this);
    // setBuddy lets a mnemonic in the caption's text, when it has one, move the focus to its box.
    const auto row = [&](texts::Number caption, QSpinBox *box) {
        auto *label = new QLabel(texts::text(caption), this);
        label->setBuddy(box);
        form->addRow(label, box);
    };
    row(texts::LoanDaysCaption, m_loanDays);
    row(texts::TitlesPerClientCaption, m_titlesPerClient);

    ui::addOkCancel(this, form);
    m_loanDays->setFocus(Qt::OtherFocusReason);
    // Focusing the loan days with the text selected lets typing replace the value at once.
    m_loanDays->selectAll();
}

lendingsettings::Settings frmLendingSettings::settings() const
{
    // The braces fill Settings in its declared member order, so these two values must stay in that
    // order.
    return {m_loanDays->value(), m_titlesPerClient->value()};
}
