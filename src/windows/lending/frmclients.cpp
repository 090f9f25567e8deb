#include "lending/frmclients.h"

#include "lang/texts.h"
#include "lang/translateform.h"
#include "lending/clientlistmodel.h"
#include "lending/lendingcommands.h"
#include "lending/lendingquestions.h"
#include "main/catalogue.h"
#include "main/titlelistmodel.h"
#include "store/titledocument.h"
#include "store/titlefields.h"
#include "ui/busycursor.h"
#include "ui/fieldbox.h"
#include "ui/listview.h"
#include "ui/messages.h"
#include "ui/savequestions.h"
#include "ui/twips.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>

namespace {

// Twips.
constexpr int innerWidth = 9495;
constexpr int innerHeight = 6975;
constexpr int captionLeft = 120;
constexpr int inputCaptionWidth = 1455;
constexpr int inputLeft = 1680;
constexpr int inputWidth = 5655;
constexpr int noteHeight = 645;
constexpr int buttonLeft = 7560;

// A member of the caption array lblLab at its place.
QLabel *caption(QWidget *parent, const titlefields::Caption &text, const QRect &twipsRect,
                Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    QLabel *label = fieldbox::caption(parent, text);
    label->setAlignment(alignment);
    label->setGeometry(twips::toPixels(twipsRect));
    return label;
}

QPushButton *button(QWidget *parent, const char *name, const char *text, int stringNumber, int top)
{
    auto *b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QLatin1String(name));
    translation::setStringNumber(b, stringNumber);
    // Enter in a box must not add or change a client by itself.
    b->setAutoDefault(false);
    b->setGeometry(twips::toPixels(buttonLeft, top, twips::buttonWidth, twips::buttonHeight));
    return b;
}

QLineEdit *inputBox(QWidget *parent, const char *name, int top)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    fieldbox::prepareLine(box);
    box->setGeometry(twips::toPixels(inputLeft, top, inputWidth, twips::boxHeight));
    return box;
}

} // namespace

frmClients::frmClients(Catalogue *main)
    : QDialog(main->ownerWindow(),
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_main(main)
{
    setObjectName(QStringLiteral("frmClients"));
    translation::setStringNumber(this, 115);
    setWindowTitle(QString::fromUtf8(" Klienti..."));
    setFixedSize(twips::toPixels(innerWidth), twips::toPixels(innerHeight));
    setSizeGripEnabled(false);

    buildSearchRow();
    buildList();
    buildInputs();
    buildButtons();

    lblMGS = new QLabel(
        QString::fromUtf8("Nejdříve si musíte zvolit záznam se který chcete pracovat"), this);
    lblMGS->setObjectName(QStringLiteral("lblMGS(0)"));
    translation::setStringNumber(lblMGS, 109);
    lblMGS->setProperty(translation::indexProperty, 0);
    lblMGS->hide();

    load();
}

void frmClients::buildSearchRow()
{
    QLabel *search = caption(this, listview::searchCaption,
                             QRect(captionLeft, 120, twips::captionWidth, twips::labelHeight));
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->setGeometry(twips::toPixels(1440, 120, 2055, twips::boxHeight));
    search->setBuddy(txtSearch);

    QLabel *inColumn = caption(this, listview::columnCaption,
                               QRect(3600, 120, twips::captionWidth, twips::labelHeight));
    cboCols = new QComboBox(this);
    cboCols->setObjectName(QStringLiteral("cboCols"));
    cboCols->setEditable(true);
    cboCols->setInsertPolicy(QComboBox::NoInsert);
    cboCols->setGeometry(twips::toPixels(4920, 120, 2055, twips::comboHeight));
    inColumn->setBuddy(cboCols);

    cmdSearch = new QToolButton(this);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    cmdSearch->setGeometry(twips::toPixels(7080, 80, 615, 375));

    lblClients = new QLabel(QStringLiteral("0"), this);
    lblClients->setObjectName(QStringLiteral("lblClients"));
    lblClients->setFrameShape(QFrame::Panel);
    lblClients->setFrameShadow(QFrame::Sunken);
    lblClients->setBackgroundRole(QPalette::Base);
    lblClients->setAutoFillBackground(true);
    lblClients->setIndent(4);
    lblClients->setGeometry(twips::toPixels(7920, 120, 1455, twips::labelHeight));

    lblCols = new QLabel(QStringLiteral("1"), this);
    lblCols->setObjectName(QStringLiteral("lblCols"));
    lblCols->hide();

    connect(cmdSearch, &QToolButton::clicked, this, &frmClients::findNext);
    connect(txtSearch, &QLineEdit::textChanged, this, [this] { m_searchPos = 0; });
    connect(txtSearch, &QLineEdit::returnPressed, this, &frmClients::findNext);
    connect(cboCols, &QComboBox::editTextChanged, this, &frmClients::onColumnChosen);
    connect(cboCols, &QComboBox::currentIndexChanged, this, &frmClients::onColumnChosen);
}

void frmClients::buildList()
{
    m_model = new ClientListModel(this);
    lvClients = new QTreeView(this);
    lvClients->setObjectName(QStringLiteral("lvClients"));
    listview::setUp(lvClients, m_model);
    lvClients->setGeometry(twips::toPixels(120, 480, 9255, 3975));
    // The six columns were drawn wider than the list: they share its width in their
    // proportions, so that every column shows whole without scrolling sideways.
    QHeaderView *header = lvClients->header();
    int drawn = 0;
    for (int c = 0; c < m_model->columnCount(); ++c)
        drawn += m_model->headerData(c, Qt::Horizontal, Qt::UserRole).toInt();
    const int room = lvClients->width() - style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 2;
    for (int c = 0; c < m_model->columnCount(); ++c)
        header->resizeSection(c, room * m_model->headerData(c, Qt::Horizontal, Qt::UserRole).toInt()
                                     / drawn);

    lvClients->viewport()->installEventFilter(this);
    lvClients->installEventFilter(this);
    // Moving through the list by the keys shows each client in turn.
    connect(lvClients->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (lvClients->hasFocus())
            fillBoxes();
    });
}

void frmClients::buildInputs()
{
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const struct
    {
        titlefields::Caption caption;
        const char *name;
        int top;
    } rows[] = {
        {{2, "Příj&mení:", 104}, "txtSurName", 4560},
        {{3, "&Jméno:", 105}, "txtName", 4920},
        {{4, "&Adresa:", 106}, "txtAddress", 5280},
        {{5, "&Kontakt:", 107}, "txtContact", 5640},
    };
    QLineEdit **boxes[] = {&txtSurName, &txtName, &txtAddress, &txtContact};
    for (int i = 0; i < int(std::size(rows)); ++i) {
        const QRect place(captionLeft, rows[i].top, inputCaptionWidth, twips::labelHeight);
        QLabel *label = caption(this, rows[i].caption, place, right);
        *boxes[i] = inputBox(this, rows[i].name, rows[i].top);
        label->setBuddy(*boxes[i]);
    }

    constexpr int noteTop = 6000;
    QLabel *noteLabel =
        caption(this, {6, "P&oznámka:", 108},
                QRect(captionLeft, noteTop, inputCaptionWidth, twips::labelHeight), right);
    txtNote = new fieldbox::PlainTextBox(this);
    txtNote->setObjectName(QStringLiteral("txtNote"));
    txtNote->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtNote->setTabChangesFocus(true);
    txtNote->setGeometry(twips::toPixels(inputLeft, noteTop, inputWidth, noteHeight));
    noteLabel->setBuddy(txtNote);
}

void frmClients::buildButtons()
{
    cmdAdd = button(this, "cmdAdd", "Přidat &klienta", 110, 4560);
    cmdChange = button(this, "cmdChange", "Změ&nit", 111, 4920);
    cmdClear = button(this, "cmdClear", "&Vyprázdnit", 112, 5280);
    cmdDelete = button(this, "cmdDelete", "", texts::DeleteClientButton, 5640);
    cmdDelete->setText(texts::text(texts::DeleteClientButton));
    cmdOK = button(this, "cmdOK", "&Použít", 113, 6120);
    cmdClose = button(this, "cmdClose", "&Zavřít", 114, 6480);
    connect(cmdAdd, &QPushButton::clicked, this, &frmClients::addClient);
    connect(cmdChange, &QPushButton::clicked, this, &frmClients::changeClient);
    connect(cmdClear, &QPushButton::clicked, this, &frmClients::clearBoxes);
    connect(cmdDelete, &QPushButton::clicked, this, &frmClients::deleteClient);
    connect(cmdOK, &QPushButton::clicked, this, &frmClients::useClient);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

void frmClients::load()
{
    BusyCursor busy;
    // The column chooser takes the built-in header texts, before any translation.
    QStringList headers;
    for (int c = 0; c < m_model->columnCount(); ++c)
        headers << m_model->builtInHeader(c);
    listview::fillColumnChooser(cboCols, headers);
    onColumnChosen();

    const QString language = m_main->paths().langPath();
    if (QFileInfo::exists(language))
        translateForm(this, language);
    loadClients();
    m_searchPos = 0;
}

QString frmClients::clientFilePath() const
{
    return m_main->paths().dataFile(QStringLiteral("clients.mkd"));
}

void frmClients::loadClients()
{
    m_file = StoredFile(clientFilePath());
    QByteArray bytes;
    QString reason;
    const bool readable = m_file.read(&bytes, &reason);
    clientrecord::LoadResult loaded = clientrecord::parseClients(bytes);
    m_model->setClients(std::move(loaded.clients));
    m_unsaved = false;
    const int count = m_model->rowCount();
    lblClients->setText(QString::number(count));

    const QString backupName = QFileInfo(m_file.backupPath()).fileName();
    if (!readable) {
        // Never write an empty register over clients that could not be read.
        m_file.setDamaged(true);
        ui::message(
            this,
            texts::unreadableFile(texts::ClientFileUnreadable, m_file.path(), reason, backupName),
            ui::Icon::Warning);
    } else if (loaded.damaged) {
        m_file.setDamaged(true);
        ui::message(this,
                    texts::damagedFile(m_file.path(), loaded.damagedLines,
                                       texts::text(texts::ClientsRead).arg(count), backupName),
                    ui::Icon::Warning);
    }
}

bool frmClients::saveCli()
{
    m_unsaved = true; // until the list is in the file
    if (m_file.changedOnDisk()) {
        switch (ui::askChangedOnDisk(this, m_file.path())) {
        case ui::OnDisk::Overwrite:
            break;
        case ui::OnDisk::Reload:
            loadClients(); // this change gives way to the other program's
            return false;
        case ui::OnDisk::Cancel:
            return false;
        }
    }
    const StoredFile::SaveResult result = m_file.save(clientrecord::fileBytes(m_model->clients()));
    if (result.ok()) {
        m_unsaved = false;
        return true;
    }
    ui::message(this, texts::saveFailed(result), ui::Icon::Warning);
    return false;
}

void frmClients::saveAndReload()
{
    if (saveCli())
        loadClients();
}

bool frmClients::mayClose()
{
    while (m_unsaved) {
        if (saveCli())
            return true;
        if (!m_unsaved)
            return true; // the user took the file as another program left it
        switch (ui::askAfterFailedSave(this)) {
        case ui::Unsaved::SaveAgain:
            break;
        case ui::Unsaved::Discard:
            loadClients();
            return true;
        case ui::Unsaved::Stay:
            return false;
        }
    }
    return true;
}

void frmClients::done(int result)
{
    if (mayClose())
        QDialog::done(result);
}

void frmClients::closeEvent(QCloseEvent *event)
{
    if (!mayClose()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void frmClients::setClientCaller(int caller, QLineEdit *client, QLineEdit *contact)
{
    m_clientCaller = caller;
    m_targetClient = client;
    m_targetContact = contact;
}

int frmClients::selectedRow() const
{
    return listview::selectedRow(lvClients);
}

QString frmClients::noteText() const
{
    return fieldbox::text(txtNote); // lines end with CR LF, as the record keeps them
}

void frmClients::fillBoxes()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    const ClientRecord &client = m_model->client(row);
    txtSurName->setText(client.surName());
    txtName->setText(client.name());
    txtAddress->setText(client.address());
    txtContact->setText(client.contact());
    fieldbox::setText(txtNote, client.note());
}

void frmClients::storeBoxes(ClientRecord *client) const
{
    client->fields[ClientRecord::SurName] = fieldtext::withoutQuotes(txtSurName->text());
    client->fields[ClientRecord::Name] = fieldtext::withoutQuotes(txtName->text());
    client->fields[ClientRecord::Address] = fieldtext::withoutQuotes(txtAddress->text());
    client->fields[ClientRecord::Contact] = fieldtext::withoutQuotes(txtContact->text());
    client->fields[ClientRecord::Note] = fieldtext::withoutQuotes(noteText());
}

void frmClients::tellNoSelection()
{
    ui::message(this, lblMGS->text(), ui::Icon::Information);
}

void frmClients::addClient()
{
    if (txtSurName->text().isEmpty())
        return;
    BusyCursor busy;
    ClientRecord client;
    client.fields[ClientRecord::Id] = clientrecord::clientId(int(m_model->nextClientNumber()));
    storeBoxes(&client);
    m_model->addClient(client);
    lblClients->setText(QString::number(m_model->rowCount()));
    emptyBoxes();
    saveAndReload();
}

void frmClients::changeClient()
{
    const int row = selectedRow();
    if (row < 0) {
        tellNoSelection();
        return;
    }
    BusyCursor busy;
    ClientRecord client = m_model->client(row);
    storeBoxes(&client);
    m_model->setClient(row, client);
    saveAndReload();
}

void frmClients::emptyBoxes()
{
    txtSurName->clear();
    txtName->clear();
    txtAddress->clear();
    txtContact->clear();
    txtNote->clear();
}

void frmClients::clearBoxes()
{
    BusyCursor busy;
    emptyBoxes();
    saveAndReload();
}

void frmClients::deleteClient()
{
    const int row = selectedRow();
    if (row < 0) {
        tellNoSelection();
        return;
    }
    const ClientRecord client = m_model->client(row);
    lendingquestions::ClientTitles out;
    {
        BusyCursor busy;
        const TitleDocument *titles = m_main->document();
        out = lendingquestions::titlesLentTo(client, m_main->databaseFolder(), m_main->currentKey(),
                                             [titles](const auto &take) {
                                                 for (int slot : titles->order())
                                                     take(titles->title(slot));
                                             });
    }
    if (!out.titles.isEmpty()) {
        ui::message(this, lendingquestions::clientHasTitles(client, out.titles),
                    ui::Icon::Information);
        return;
    }
    QStringList question{texts::text(texts::DeleteClientQuestion)
                             .arg(clientrecord::clientText(client).trimmed(), client.id())};
    if (!out.unreadable.isEmpty())
        question
            << texts::text(texts::CategoriesUnread).arg(out.unreadable.join(QLatin1String(", ")));
    enum { Yes, No };
    if (ui::choose(this, texts::lines(question), texts::yesNo(), No, No, ui::Icon::Question) != Yes)
        return;

    BusyCursor busy;
    m_model->removeClient(row);
    lblClients->setText(QString::number(m_model->rowCount()));
    emptyBoxes();
    saveAndReload();
    // The client that followed takes the place.
    if (m_model->rowCount() > 0) {
        listview::selectRow(lvClients, std::min(row, m_model->rowCount() - 1));
        fillBoxes();
    }
}

void frmClients::useClient()
{
    const int row = selectedRow();
    if (row < 0) {
        tellNoSelection();
        return;
    }
    const ClientRecord &client = m_model->client(row);
    const QString name = clientrecord::clientText(client);
    const QString contact = clientrecord::contactText(client);
    if (m_clientCaller >= lending::FromMainWindow && m_clientCaller <= lending::FromLendDialog) {
        if (m_targetClient)
            m_targetClient->setText(name);
        if (m_targetContact)
            m_targetContact->setText(contact);
    }
    accept();
}

void frmClients::onColumnChosen()
{
    lblCols->setText(QString::number(listview::chosenColumn(cboCols)));
}

void frmClients::findNext()
{
    BusyCursor busy;
    const QString needle = txtSearch->text();
    if (needle.isEmpty()) {
        ui::message(this, m_main->messageText(MessageLabel::NoSearchText), ui::Icon::Question);
        return;
    }
    const int column = listview::searchedColumn(lblCols->text().toInt(), ClientRecord::FieldCount);
    m_searchPos = m_model->findNext(m_searchPos, column, needle);
    if (m_searchPos == 0)
        return;
    listview::selectRow(lvClients, m_searchPos - 1);
    fillBoxes();
}

bool frmClients::eventFilter(QObject *watched, QEvent *event)
{
    // A click in the list shows the clicked client in the boxes, also when it was chosen.
    if (watched == lvClients->viewport() && event->type() == QEvent::MouseButtonRelease)
        fillBoxes();
    if (watched == lvClients && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        deleteClient();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
