#include "lending/frmpujceni.h"

#include "lang/translateform.h"
#include "lending/clientrecord.h"
#include "lending/lendingblock.h"
#include "lending/lendingcommands.h"
#include "main/catalogue.h"
#include "store/titlefields.h"
#include "ui/busycursor.h"
#include "ui/twips.h"

#include <QCalendarWidget>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int clientWidth = 4230;  // twips
constexpr int clientHeight = 3975; // twips
constexpr int captionLeft = 240;
constexpr int captionWidth = 1215;
constexpr int valueLeft = 1560;
constexpr int valueWidth = 2535;
constexpr int rowHeight = 285;


} // namespace

frmPujceni::frmPujceni(Catalogue *main)
    : QDialog(main->ownerWindow(), Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                        | Qt::WindowCloseButtonHint)
    , m_main(main)
{
    setObjectName(QStringLiteral("frmPujceni"));
    translation::setStringNumber(this, 122);
    setWindowTitle(QString::fromUtf8(" Půjčení..."));
    setFixedSize(twips::toPixels(clientWidth), twips::toPixels(clientHeight));
    setSizeGripEnabled(false);

    // The title's four read-only rows; the captions keep the numbers of the edit dialog's.
    const struct
    {
        int index;
        const char *caption;
        int stringNumber;
        const char *name;
        int top;
    } rows[] = {
        {2, "&ID:", 49, "lblID", 240},
        {3, "Tit&ul:", 50, "lblTitle", 600},
        {4, "&Album:", 51, "lblAlbum", 960},
        {7, "&Rok:", 54, "lblYear", 1320},
    };
    QLabel **values[] = {&lblID, &lblTitle, &lblAlbum, &lblYear};
    for (int i = 0; i < 4; ++i) {
        auto *caption = new QLabel(QString::fromUtf8(rows[i].caption), this);
        caption->setObjectName(QStringLiteral("lblLab(%1)").arg(rows[i].index));
        translation::setStringNumber(caption, rows[i].stringNumber);
        caption->setProperty(translation::indexProperty, rows[i].index);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        caption->setGeometry(twips::toPixels(captionLeft, rows[i].top, captionWidth, rowHeight));

        auto *value = new QLabel(this);
        value->setObjectName(QLatin1String(rows[i].name));
        value->setTextFormat(Qt::PlainText);
        value->setFrameShape(QFrame::Panel);
        value->setFrameShadow(QFrame::Sunken);
        value->setIndent(3);
        value->setGeometry(twips::toPixels(valueLeft, rows[i].top, valueWidth, rowHeight));
        // The buddy only makes the caption show its access key underlined.
        caption->setBuddy(value);
        *values[i] = value;
    }

    LendingBlock::Options options;
    options.origin = QPoint(valueLeft, 1800);
    options.contactWidth = 2535;
    options.captionsFocus = false;
    m_lending = new LendingBlock(this, options);
    // Here a click on a caption does nothing; the buddies only give the access keys.
    QLineEdit *boxes[] = {m_lending->txtPujceni, m_lending->txtJakDlouho, m_lending->txtClient,
                          m_lending->txtContact};
    for (int i = 0; i < 4; ++i)
        m_lending->captions[i]->setBuddy(boxes[i]);
    lending::attachClientButton(m_main, m_lending, 3);

    cmdOK = new QPushButton(QString::fromUtf8("&Půjčení"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    translation::setStringNumber(cmdOK, 123);
    cmdOK->setAutoDefault(false);
    cmdOK->setGeometry(twips::toPixels(360, 3480, 1695, 375));
    cmdCancel = new QPushButton(QString::fromUtf8("&Zavřít"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    translation::setStringNumber(cmdCancel, 97);
    cmdCancel->setAutoDefault(false);
    cmdCancel->setGeometry(twips::toPixels(2175, 3480, 1695, 375));
    connect(cmdOK, &QPushButton::clicked, this, &frmPujceni::confirm);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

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

void frmPujceni::fillFrom(const TitleRecord &title)
{
    lblID->setText(title.fieldText(TitleRecord::Id));
    lblTitle->setText(title.fieldText(TitleRecord::Title));
    lblAlbum->setText(title.fieldText(TitleRecord::Album));
    lblYear->setText(title.fieldText(TitleRecord::Year));
    m_lending->txtPujceni->setText(title.fieldText(TitleRecord::Pujceni));
    m_lending->txtJakDlouho->setText(title.fieldText(TitleRecord::JakDlouho));
    m_lending->txtClient->setText(title.fieldText(TitleRecord::Client));
    m_lending->txtContact->setText(title.fieldText(TitleRecord::Contact));
}

void frmPujceni::confirm()
{
    // The date lent is the one field a lending needs.
    if (m_lending->txtPujceni->text().isEmpty())
        return;
    const QLineEdit *boxes[] = {m_lending->txtPujceni, m_lending->txtJakDlouho,
                                m_lending->txtClient, m_lending->txtContact};
    m_lendingFields.clear();
    for (const QLineEdit *box : boxes)
        m_lendingFields.append(fieldtext::withoutQuotes(box->text()));
    m_unloaded = true;
    accept();
}

void frmPujceni::closeEvent(QCloseEvent *event)
{
    m_unloaded = true;
    QDialog::closeEvent(event);
}
