#include "lending/frmpujceni.h"

#include "catalogue/catalogue.h"
#include "lending/lendingblock.h"
#include "lending/lendingcommands.h"
#include "store/fieldcaptions.h"
#include "store/shortdate.h"
#include "store/titlefields.h"
#include "ui/busycursor.h"
#include "ui/fieldbox.h"
#include "ui/translateform.h"
#include "ui/twips.h"

#include <QCalendarWidget>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Twips.
constexpr int innerWidth = 4230;
constexpr int innerHeight = 3975;
constexpr int captionLeft = 240;
constexpr int valueLeft = 1560;
constexpr int valueWidth = 2535;
constexpr int lendingTop = 1800; // the date-lent box, under the title's rows
constexpr int buttonTop = 3480;
constexpr int okLeft = 360;
constexpr int cancelLeft = 2175;

} // namespace

frmPujceni::frmPujceni(Catalogue *main)
    : QDialog(main->ownerWindow(),
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_main(main)
{
    setObjectName(QStringLiteral("frmPujceni"));
    translation::setStringNumber(this, 122);
    setWindowTitle(QString::fromUtf8(" Půjčení..."));
    setFixedSize(twips::toPixels(innerWidth), twips::toPixels(innerHeight));
    setSizeGripEnabled(false);

    // The title's four read-only rows, with the fields' captions of the field table (those of
    // the detail panel and the title dialogs).
    const struct
    {
        TitleRecord::Field field;
        const char *name;
        int top;
    } rows[] = {
        {TitleRecord::Id, "lblID", 240},
        {TitleRecord::Title, "lblTitle", 600},
        {TitleRecord::Album, "lblAlbum", 960},
        {TitleRecord::Year, "lblYear", 1320},
    };
    QLabel **values[] = {&lblID, &lblTitle, &lblAlbum, &lblYear};
    for (int i = 0; i < int(std::size(rows)); ++i) {
        QLabel *caption = fieldbox::caption(this, titlefields::field(rows[i].field).caption);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        caption->setGeometry(
            twips::toPixels(captionLeft, rows[i].top, twips::captionWidth, twips::boxHeight));

        auto *value = new QLabel(this);
        value->setObjectName(QLatin1String(rows[i].name));
        value->setTextFormat(Qt::PlainText);
        value->setFrameShape(QFrame::Panel);
        value->setFrameShadow(QFrame::Sunken);
        value->setIndent(3);
        value->setGeometry(twips::toPixels(valueLeft, rows[i].top, valueWidth, twips::boxHeight));
        // The buddy only makes the caption show its access key underlined.
        caption->setBuddy(value);
        *values[i] = value;
    }

    LendingBlock::Options options;
    options.origin = QPoint(valueLeft, lendingTop);
    options.contactWidth = valueWidth;
    options.form = fieldwidget::Form::LendDialog;
    m_lending = new LendingBlock(this, options);
    lending::attachClientButton(m_main, m_lending, lending::FromLendDialog);

    cmdOK = new QPushButton(QString::fromUtf8("&Půjčení"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    translation::setStringNumber(cmdOK, 123);
    cmdOK->setAutoDefault(false);
    cmdOK->setGeometry(twips::toPixels(okLeft, buttonTop, twips::buttonWidth, twips::buttonHeight));
    cmdCancel = new QPushButton(QString::fromUtf8("Zavří&t"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    translation::setStringNumber(cmdCancel, 97);
    cmdCancel->setAutoDefault(false);
    cmdCancel->setGeometry(
        twips::toPixels(cancelLeft, buttonTop, twips::buttonWidth, twips::buttonHeight));
    connect(cmdOK, &QPushButton::clicked, this, &frmPujceni::confirm);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Enter in a box lends, as "Půjčení" does; on a button Enter is left to that button.
    // Enter in the open completion list picks a client and lends nothing yet.
    for (int field : LendingBlock::fields)
        connect(m_lending->box(field), &QLineEdit::returnPressed, this, [this] {
            if (!m_lending->isCompleting())
                cmdOK->click();
        });

    // The calendar opens over the rows above the lending boxes.
    m_lending->mvCalendar->raise();

    load();
}

void frmPujceni::load()
{
    BusyCursor busy;
    m_lending->reset();
    const QString language = m_main->paths().langPath();
    if (QFileInfo::exists(language))
        translateForm(this, language);
}

void frmPujceni::fillFrom(const TitleRecord &title, const QDate &today, int loanDays)
{
    m_today = today;
    fieldbox::applyCaptions(this, m_main->fieldCaptions(), m_main->currentKey());
    lblID->setText(title.fieldText(TitleRecord::Id));
    lblTitle->setText(title.fieldText(TitleRecord::Title));
    lblAlbum->setText(title.fieldText(TitleRecord::Album));
    lblYear->setText(title.fieldText(TitleRecord::Year));
    // A new loan starts today; a title lent already gets a new loan, its client kept.
    m_lending->box(TitleRecord::Pujceni)->setText(shortDateText(today));
    m_lending->box(TitleRecord::JakDlouho)
        ->setText(loanDays > 0 ? shortDateText(today.addDays(loanDays)) : QString());
    m_lending->box(TitleRecord::Client)->setText(title.fieldText(TitleRecord::Client));
    m_lending->box(TitleRecord::Contact)->setText(title.fieldText(TitleRecord::Contact));
    // The dates are there: the keys start in the client box, the one a loan still needs.
    m_lending->box(TitleRecord::Client)->setFocus(Qt::OtherFocusReason);
    m_lending->box(TitleRecord::Client)->selectAll();
}

void frmPujceni::confirm()
{
    // The date lent is the one field a lending needs.
    if (m_lending->box(TitleRecord::Pujceni)->text().trimmed().isEmpty())
        return;
    if (!m_lending->checkDates(m_today, false) || !m_lending->settleClient(false))
        return;
    if (m_clientCheck && !m_clientCheck(m_lending->box(TitleRecord::Client)->text().trimmed())) {
        m_lending->box(TitleRecord::Client)->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_lendingFields.clear();
    for (int field : LendingBlock::fields)
        m_lendingFields.append(fieldtext::withoutQuotes(m_lending->box(field)->text()));
    m_unloaded = true;
    accept();
}

void frmPujceni::closeEvent(QCloseEvent *event)
{
    m_unloaded = true;
    QDialog::closeEvent(event);
}
