/*
 * Builds and runs the client register window over the ClientBook that holds the clients, their
 * file and the undo stack. The constructor must build the search row, then the list, inputs,
 * buttons and undo items in that order, because each later part uses widgets the earlier ones
 * created. The buttons and the list edit the ClientListModel first and then hand the change to the
 * book as a before/after pair, which becomes one step on m_steps. Undo and redo go through stepTo,
 * which runs the step, selects the affected client or the one now in its place, and saves. An
 * event filter on the list, its viewport and the text boxes turns clicks into filled boxes and
 * turns the Delete key into a delete. It also swallows the undo and redo keys when there is no
 * step to take.
 */
#include "lending/frmclients.h"

#include "catalogue/catalogue.h"
#include "lang/texts.h"
#include "lending/clientbook.h"
#include "lending/clientlistmodel.h"
#include "lending/clientregister.h"
#include "lending/clientsteps.h"
#include "lending/frmhistory.h"
#include "lending/lendingcommands.h"
#include "lending/lendingquestions.h"
#include "lending/loanwatch.h"
#include "store/headerroles.h"
#include "store/titledocument.h"
#include "store/titlefields.h"
#include "ui/busycursor.h"
#include "ui/fieldbox.h"
#include "ui/listview.h"
#include "ui/messages.h"
#include "ui/searchrow.h"
#include "ui/shortcuts.h"
#include "ui/translateform.h"
#include "ui/twips.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>
#include <QUndoStack>

namespace {

// Twips.
constexpr int innerWidth = 9495;
constexpr int innerHeight = 6975;
constexpr int captionLeft = 120;
constexpr int inputCaptionWidth = 1455;
// 1680 is captionLeft 120 plus inputCaptionWidth 1455 plus a gap of 105, so each box starts just
// right of its caption.
constexpr int inputLeft = 1680;
constexpr int inputWidth = 5655;
constexpr int noteHeight = 645;
// 7560 is inputLeft 1680 plus inputWidth 5655 plus a gap of 225, so the button column stands right
// of the boxes.
constexpr int buttonLeft = 7560;

// A member of the caption array lblLab at its place.
QLabel *caption(QWidget *parent, const titlefields::Caption &text, const QRect &twipsRect,
                Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    // fieldbox::caption makes the label and its text; this helper only aligns it and converts the
    // twips rectangle to pixels.
    QLabel *label = fieldbox::caption(parent, text);
    label->setAlignment(alignment);
    label->setGeometry(twips::toPixels(twipsRect));
    return label;
}

QPushButton *button(QWidget *parent, const char *name, const char *text, int stringNumber, int top)
{
    auto *b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QLatin1String(name));
    // The string number lets translateForm find the button and replace its built-in text.
    translation::setStringNumber(b, stringNumber);
    // Enter in a box must not add or change a client by itself.
    b->setAutoDefault(false);
    // Every button has the same width and height; only the top differs, so the column lines up at
    // buttonLeft.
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

// A menu item's text as it reads: "&&" is an "&", any other "&" marks the mnemonic.
QString withoutMnemonic(const QString &text)
{
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // On an "&" the index moves to the next character, which is appended as is, so "&Undo
        // R&&D" becomes "Undo R&D". A lone "&" at the very end reaches the break and is dropped.
        if (text.at(i) == u'&' && ++i == text.size())
            break;
        plain.append(text.at(i));
    }
    return plain;
}

} // namespace

// m_model and m_steps are read from m_book in the initialiser list, which works only because the
// header declares m_book before them.
frmClients::frmClients(Catalogue *main)
    : QDialog(main->ownerWindow(),
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_main(main)
    , m_book(lending::clientBook(main))
    , m_model(m_book->model())
    , m_steps(m_book->history())
{
    setObjectName(QStringLiteral("frmClients"));
    // Number 115 is the key translateForm uses for the window title; the literal below is what
    // shows when no language file is loaded.
    translation::setStringNumber(this, 115);
    setWindowTitle(QString::fromUtf8(" Klienti..."));
    setFixedSize(twips::toPixels(innerWidth), twips::toPixels(innerHeight));
    setSizeGripEnabled(false);

    // Order matters: buildList hands the list to m_search, and buildUndo adds items to lvClients
    // and filters the line edits that exist by then.
    buildSearchRow();
    buildList();
    buildInputs();
    buildButtons();
    buildUndo();

    // Beside every client, the titles they have out and those overdue, as the loans change.
    if (LoanWatch *watch = lending::loanWatch(m_main)) {
        // Counts are always recomputed from the whole loan book for today, so one change of any
        // loan refreshes every client's figures.
        const auto showCounts = [this, watch] {
            m_model->setLoanCounts(loans::countsByClient(watch->book(), LoanWatch::today()));
        };
        connect(watch, &LoanWatch::changed, this, showCounts);
        // Called once here so the counts show before the first change arrives.
        showCounts();
    }

    // Never shown itself: it only carries the no-selection message, so that translateForm
    // translates it under number 109, index 0, and tellNoSelection reads it from there.
    lblMGS = new QLabel(
        QString::fromUtf8("Nejdříve si musíte zvolit záznam se který chcete pracovat"), this);
    lblMGS->setObjectName(QStringLiteral("lblMGS(0)"));
    translation::setStringNumber(lblMGS, 109);
    lblMGS->setProperty(translation::indexProperty, 0);
    lblMGS->hide();

    // Last, so that translateForm and the search restart see every widget already built.
    load();
}

void frmClients::buildSearchRow()
{
    m_search = new SearchRow(this, ClientListModel::ColumnCount,
                             [this](int from, int column, const QString &text) {
                                 // The search row only keeps the position and column; the model
                                 // decides what counts as a match from row `from` onward.
                                 return m_model->findNext(from, column, text);
                             });
    // Five rectangles in twips, in the order SearchRow::place expects its parts; all sit on the
    // top line at 80 to 120 twips.
    m_search->place({QRect(captionLeft, 120, twips::captionWidth, twips::labelHeight),
                     QRect(1440, 120, 2055, twips::boxHeight),
                     QRect(3600, 120, twips::captionWidth, twips::labelHeight),
                     QRect(4920, 120, 2055, twips::comboHeight), QRect(7080, 80, 615, 375)});
    // Asked for on each use, so the message follows whatever language is loaded at that moment.
    m_search->setNoTextMessage([this] { return m_main->messageText(MessageLabel::NoSearchText); });
    // A found row is selected by the search row, and the boxes then show that client.
    connect(m_search, &SearchRow::found, this, &frmClients::fillBoxes);

    // Holds "0" only until load calls showCount.
    lblClients = new QLabel(QStringLiteral("0"), this);
    lblClients->setObjectName(QStringLiteral("lblClients"));
    lblClients->setFrameShape(QFrame::Panel);
    lblClients->setFrameShadow(QFrame::Sunken);
    lblClients->setBackgroundRole(QPalette::Base);
    lblClients->setAutoFillBackground(true);
    lblClients->setIndent(4);
    lblClients->setGeometry(twips::toPixels(7920, 120, 1455, twips::labelHeight));
}

void frmClients::buildList()
{
    // Any change to the register, including undo and redo, keeps the count beside the search row
    // current.
    connect(m_book->clientRegister(), &ClientRegister::clientsChanged, this,
            &frmClients::showCount);
    lvClients = new ListView(this);
    // m_search must already exist, which is why buildSearchRow runs first.
    m_search->setList(lvClients);
    lvClients->setObjectName(QStringLiteral("lvClients"));
    listview::setUp(lvClients, m_model);
    lvClients->setGeometry(twips::toPixels(120, 480, 9255, 3975));
    // The columns were drawn wider than the list: they share its width in their
    // proportions, so that every column shows whole without scrolling sideways.
    QHeaderView *header = lvClients->header();
    // Sum of the widths the columns were drawn with. For example, 1000, 2000 and 1000 give drawn =
    // 4000.
    int drawn = 0;
    for (int c = 0; c < m_model->columnCount(); ++c)
        drawn += m_model->headerData(c, Qt::Horizontal, headerroles::width).toInt();
    // The room left after the vertical scroll bar and two more pixels. With a 620-pixel list and a
    // 16-pixel bar, room = 602.
    const int room = lvClients->width() - style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 2;
    // Each column gets room × its drawn width / drawn. In the example the middle column gets 602 ×
    // 2000 / 4000 = 301. Integer division rounds down, so the sum never exceeds room.
    for (int c = 0; c < m_model->columnCount(); ++c)
        header->resizeSection(
            c, room * m_model->headerData(c, Qt::Horizontal, headerroles::width).toInt() / drawn);

    // The viewport receives the mouse releases and the list itself receives the key presses;
    // eventFilter tells the two apart by `watched`.
    lvClients->viewport()->installEventFilter(this);
    lvClients->installEventFilter(this);
    // Moving through the list by the keys shows each client in turn.
    connect(lvClients->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        // While the focus is in a box or a button, a change of the current row leaves the boxes as
        // they are.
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
    // Kept parallel to rows[]: entry i receives the box built for row i, so both arrays must list
    // the fields in the same order.
    QLineEdit **boxes[] = {&txtSurName, &txtName, &txtAddress, &txtContact};
    for (int i = 0; i < int(std::size(rows)); ++i) {
        // Caption and box share the same top, so each caption sits level with its box.
        const QRect place(captionLeft, rows[i].top, inputCaptionWidth, twips::labelHeight);
        QLabel *label = caption(this, rows[i].caption, place, right);
        *boxes[i] = inputBox(this, rows[i].name, rows[i].top);
        // The buddy makes the caption's access key move the focus into its box.
        label->setBuddy(*boxes[i]);
    }

    constexpr int noteTop = 6000;
    QLabel *noteLabel =
        caption(this, {6, "P&oznámka:", 108},
                QRect(captionLeft, noteTop, inputCaptionWidth, twips::labelHeight), right);
    // The note is multi-line, unlike the four line edits, so it gets its own height (noteHeight)
    // and its own caption.
    txtNote = new fieldbox::PlainTextBox(this);
    txtNote->setObjectName(QStringLiteral("txtNote"));
    txtNote->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab leaves the note for the next widget instead of typing a tab character.
    txtNote->setTabChangesFocus(true);
    txtNote->setGeometry(twips::toPixels(inputLeft, noteTop, inputWidth, noteHeight));
    noteLabel->setBuddy(txtNote);
}

void frmClients::buildButtons()
{
    // The first four buttons share the tops of the four input rows (4560 to 5640), so each stands
    // level with a box.
    cmdAdd = button(this, "cmdAdd", "Při&dat klienta", 110, 4560);
    cmdChange = button(this, "cmdChange", "Změ&nit", 111, 4920);
    cmdClear = button(this, "cmdClear", "&Vyprázdnit", 112, 5280);
    // The delete button takes its text from texts::text at once rather than from a built-in
    // literal; the number still registers it for translateForm.
    cmdDelete = button(this, "cmdDelete", "", texts::DeleteClientButton, 5640);
    cmdDelete->setText(texts::text(texts::DeleteClientButton));
    cmdOK = button(this, "cmdOK", "&Použít", 113, 6120);
    cmdClose = button(this, "cmdClose", "&Zavřít", 114, 6480);
    connect(cmdAdd, &QPushButton::clicked, this, &frmClients::addClient);
    connect(cmdChange, &QPushButton::clicked, this, &frmClients::changeClient);
    connect(cmdClear, &QPushButton::clicked, this, &frmClients::clearBoxes);
    connect(cmdDelete, &QPushButton::clicked, this, &frmClients::deleteClient);
    connect(cmdOK, &QPushButton::clicked, this, &frmClients::useClient);
    // Close goes through reject and so through done, where the book may still refuse to let the
    // window close.
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

void frmClients::buildUndo()
{
    m_undoAction = new QAction(this);
    m_undoAction->setObjectName(QStringLiteral("actUndo"));
    m_undoAction->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Backspace));
    m_redoAction = new QAction(this);
    m_redoAction->setObjectName(QStringLiteral("actRedo"));
    m_redoAction->setShortcut(QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_Backspace));
    // The keys work wherever the focus is in the window, also in a text box, whose own undo and
    // redo keys they are otherwise.
    addAction(m_undoAction);
    addAction(m_redoAction);
    ui::letMenuShortcutsWin(this);
    connect(m_undoAction, &QAction::triggered, this, &frmClients::undo);
    connect(m_redoAction, &QAction::triggered, this, &frmClients::redo);

    // Two small buttons under the note's caption, and the same two items in the list's context
    // menu, with the step's name.
    const struct
    {
        QToolButton **button;
        const char *name;
        QAction *action;
        const char *icon;
        QStyle::StandardPixmap fallback;
        int left;
    } buttons[] = {
        {&cmdUndo, "cmdUndo", m_undoAction, "edit-undo", QStyle::SP_ArrowBack, 780},
        {&cmdRedo, "cmdRedo", m_redoAction, "edit-redo", QStyle::SP_ArrowForward, 1200},
    };
    for (const auto &b : buttons) {
        b.action->setIcon(
            QIcon::fromTheme(QLatin1String(b.icon), style()->standardIcon(b.fallback)));
        auto *button = new QToolButton(this);
        button->setObjectName(QLatin1String(b.name));
        // The button follows its action's icon, tooltip and enabled state, so updateUndoActions
        // only has to set the actions.
        button->setDefaultAction(b.action);
        // Clicking the button leaves the focus, and any typing position, in the box where it was.
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRaise(true);
        button->setGeometry(twips::toPixels(b.left, 6270, 375, 375));
        *b.button = button;
    }
    // The list's context menu consists of exactly the actions added to it below.
    lvClients->setContextMenuPolicy(Qt::ActionsContextMenu);
    lvClients->addAction(m_undoAction);
    lvClients->addAction(m_redoAction);
    // The selected client's loans, returns and extensions, in a history window over this one.
    auto *history = new QAction(texts::text(texts::ClientHistoryItem), this);
    history->setObjectName(QStringLiteral("mClientHistory"));
    lvClients->addAction(history);
    connect(history, &QAction::triggered, this, [this] {
        const int row = selectedRow();
        if (row < 0) {
            tellNoSelection();
            return;
        }
        // Modal and built anew for each use, it is gone when exec returns; the filter limits it to
        // rows matching the selected client's text.
        frmHistory shown(m_main, lending::loanWatch(m_main), this);
        shown.setFilter(clientrecord::clientText(m_model->client(row)));
        shown.showHistory();
        shown.exec();
    });

    // With nothing to undo or redo the keys do nothing either: never a text box's own keys.
    for (QWidget *box : findChildren<QLineEdit *>())
        box->installEventFilter(this);
    txtNote->installEventFilter(this);

    // All three signals can change the step names or what can be taken, so each of them rewrites
    // both actions.
    connect(m_steps, &QUndoStack::indexChanged, this, &frmClients::updateUndoActions);
    connect(m_steps, &QUndoStack::canUndoChanged, this, &frmClients::updateUndoActions);
    connect(m_steps, &QUndoStack::canRedoChanged, this, &frmClients::updateUndoActions);
    updateUndoActions();
}

void frmClients::updateUndoActions()
{
    const struct
    {
        QAction *action;
        bool can;
        QString step;
        texts::Number what;
        texts::Number nothing;
    } items[] = {
        {m_undoAction, m_steps->canUndo(), m_steps->undoText(), texts::UndoWhat, texts::UndoMenu},
        {m_redoAction, m_steps->canRedo(), m_steps->redoText(), texts::RedoWhat, texts::RedoMenu},
    };
    for (const auto &item : items) {
        // An "&" in a client's name is a character, not a mnemonic.
        QString step = item.step;
        const QString text =
            item.can ? texts::text(item.what).arg(step.replace(u'&', QLatin1String("&&")))
                     : texts::text(item.nothing);
        item.action->setText(text);
        item.action->setEnabled(item.can);
        // The button's tip: the item as it reads, and its keys.
        item.action->setToolTip(withoutMnemonic(text) + QLatin1String(" (")
                                + item.action->shortcut().toString(QKeySequence::NativeText)
                                + u')');
    }
}

void frmClients::load()
{
    BusyCursor busy;
    // The column chooser takes the built-in header texts, before any translation.
    QStringList headers;
    // Column headers as built in, so the column chooser lists them even before translateForm
    // replaces the list's own headers.
    for (int c = 0; c < m_model->columnCount(); ++c)
        headers << m_model->builtInHeader(c);
    m_search->setHeaders(headers);

    const QString language = m_main->paths().langPath();
    // The form is translated only when the language file exists; otherwise the built-in Czech
    // texts stay.
    if (QFileInfo::exists(language))
        translateForm(this, language);
    showCount();
    // Restarts the search row's state once the headers and language are in place.
    m_search->restart();
}

void frmClients::showCount()
{
    lblClients->setText(QString::number(m_book->clientRegister()->count()));
}

bool frmClients::hasUnsavedChanges() const
{
    return m_book->hasUnsavedChanges();
}

int frmClients::rowOf(const ClientRecord &client) const
{
    // A linear scan by value equality; the first equal client wins, and -1 means the client is not
    // in the list.
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (m_model->client(row) == client)
            return row;
    }
    return -1;
}

void frmClients::undo()
{
    if (!m_steps->canUndo())
        return;
    // The step to undo sits just below index(). The cast assumes that every command on this stack
    // is a ClientStep.
    const auto *step = static_cast<const ClientStep *>(m_steps->command(m_steps->index() - 1));
    // Undoing shows the client as it was before the step and takes out the one the step produced.
    // For an undone add, shown is empty and leaving is the added client.
    stepTo(step->clientBefore(), step->clientAfter(), [this] { m_steps->undo(); });
}

void frmClients::redo()
{
    if (!m_steps->canRedo())
        return;
    // The step to redo sits at index() itself, the first one above the undone ones, so before and
    // after swap roles compared with undo.
    const auto *step = static_cast<const ClientStep *>(m_steps->command(m_steps->index()));
    stepTo(step->clientAfter(), step->clientBefore(), [this] { m_steps->redo(); });
}

void frmClients::stepTo(std::optional<ClientRecord> shown,
                        const std::optional<ClientRecord> &leaving,
                        const std::function<void()> &step)
{
    BusyCursor busy;
    // A client taken out leaves its place to the one that followed it, as a delete does.
    const int place = shown || !leaving ? -1 : rowOf(*leaving);
    step();
    // Example: if the fourth client of five (row 3) leaves, place = 3 and four rows remain, so row
    // 3 is selected, the client that followed. If the last (row 4) leaves, min(4, 3) selects the
    // new last row. If the list empties, row is -1.
    const int row = shown ? rowOf(*shown) : std::min(place, m_model->rowCount() - 1);
    if (row >= 0) {
        listview::selectRow(lvClients, row);
        fillBoxes();
    } else {
        emptyBoxes();
    }
    // Back where the file is, there is nothing to write.
    if (m_book->hasUnsavedChanges())
        m_book->save(this);
}

void frmClients::done(int result)
{
    // The book may ask the user about unsaved changes and refuse; then the window stays open and
    // done does nothing.
    if (!m_book->mayClose(this))
        return;
    m_use = nullptr; // the caller's boxes need not outlive this opening
    QDialog::done(result);
}

void frmClients::closeEvent(QCloseEvent *event)
{
    // The same check for the title bar's close button; ignoring the event keeps the window open.
    if (!m_book->mayClose(this)) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void frmClients::setClientCaller(
    int caller, std::function<void(const QString &client, const QString &contact)> use)
{
    // Kept until the next call; done clears only m_use, so the caller number survives a close.
    m_clientCaller = caller;
    m_use = std::move(use);
}

void frmClients::prepareToChoose()
{
    // The boxes are emptied when they only show the selected client: typing stays.
    if (const int row = selectedRow(); row >= 0) {
        // The boxes are stored into a copy of the selected client. If the copy still equals the
        // original, the boxes hold nothing the user typed.
        ClientRecord shown = m_model->client(row);
        storeBoxes(&shown);
        if (shown == m_model->client(row))
            emptyBoxes();
    }
    clearSelection();
    // Selecting all the old search text lets the next keystroke replace it.
    m_search->textBox()->setFocus(Qt::OtherFocusReason);
    m_search->textBox()->selectAll();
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
    // Nothing selected leaves whatever the boxes hold.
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
    // The ID field is left untouched, so a changed client keeps its ID. Each field loses its
    // double quotes before it is stored.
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
    // An empty surname adds nobody, and no message is shown.
    if (txtSurName->text().isEmpty())
        return;
    BusyCursor busy;
    ClientRecord client;
    // The ID is taken from the register's next client number before the boxes are stored, so the
    // new client gets a fresh ID.
    client.fields[ClientRecord::Id] =
        clientrecord::clientId(int(m_book->clientRegister()->nextClientNumber()));
    storeBoxes(&client);
    // The list puts the client at its sorted place; the file follows the list's order.
    m_model->addClient(client);
    emptyBoxes();
    // Empty before and the new client after: this is the pair that undo later reads as an add to
    // take back.
    m_book->takeChange(std::nullopt, client, this);
}

void frmClients::changeClient()
{
    const int row = selectedRow();
    if (row < 0) {
        tellNoSelection();
        return;
    }
    BusyCursor busy;
    const ClientRecord before = m_model->client(row);
    ClientRecord client = before;
    storeBoxes(&client);
    // Comparison is over the whole record, so a change only in the note still counts.
    if (client == before) {
        m_book->save(this); // nothing to take back, but the file is written as always
        return;
    }
    m_model->setClient(row, client); // in its row, until the list is shown anew
    // The pair of before and after becomes the step whose name shows in the undo items.
    m_book->takeChange(before, client, this);
}

void frmClients::emptyBoxes()
{
    txtSurName->clear();
    txtName->clear();
    txtAddress->clear();
    txtContact->clear();
    txtNote->clear();
}

void frmClients::clearSelection()
{
    lvClients->selectionModel()->clear();
}

void frmClients::clearBoxes()
{
    BusyCursor busy;
    emptyBoxes();
    // With no selection, prepareToChoose and the focus-bound row handler have no client to mirror.
    clearSelection(); // the boxes belong to no client now
    // The file is written even though no client changed.
    m_book->save(this);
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
        // The lookup searches the loans in the database folder under the current key. It receives
        // the open document's titles through the callback, which feeds them one by one in the
        // document's order.
        out = lendingquestions::titlesLentTo(client, m_main->databaseFolder(), m_main->currentKey(),
                                             [titles](const auto &take) {
                                                 for (int slot : titles->order())
                                                     take(titles->title(slot));
                                             });
    }
    // Any title still out blocks the delete outright; the message names the titles and no question
    // is asked.
    if (!out.titles.isEmpty()) {
        ui::message(this, lendingquestions::clientHasTitles(client, out.titles),
                    ui::Icon::Information);
        return;
    }
    QStringList question{texts::text(texts::DeleteClientQuestion)
                             .arg(clientrecord::clientText(client).trimmed(), client.id())};
    // Categories that could not be read are named in the question, so the user knows the check may
    // have missed loans in them.
    if (!out.unreadable.isEmpty())
        question
            << texts::text(texts::CategoriesUnread).arg(out.unreadable.join(QLatin1String(", ")));
    // The enum numbers the answers in the order texts::yesNo() lists them; only an explicit Yes
    // goes on.
    enum { Yes, No };
    if (ui::choose(this, texts::lines(question), texts::yesNo(), No, No, ui::Icon::Question) != Yes)
        return;

    BusyCursor busy;
    m_model->removeClient(row);
    emptyBoxes();
    // Empty after: undo reads this step as a client to bring back.
    m_book->takeChange(client, std::nullopt, this);
    // The client that followed takes the place.
    if (m_model->rowCount() > 0) {
        // Deleting row 4 of five leaves four rows, so min(4, 3) selects the new last client.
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
    // The callback runs only for a caller number inside the lending range and only when one was
    // set; the window is accepted either way.
    if (m_clientCaller >= lending::FromMainWindow && m_clientCaller <= lending::FromLendDialog
        && m_use)
        m_use(name, contact);
    accept();
}

void frmClients::findNext()
{
    m_search->findNext();
}

bool frmClients::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        // Only reached when the undo or redo item is greyed (else its shortcut took the key).
        const QKeySequence pressed(static_cast<QKeyEvent *>(event)->keyCombination());
        // m_undoAction is still null between buildList, which installs the list's filters, and
        // buildUndo. Returning true swallows the key, so the box's own undo does not run.
        if (m_undoAction
            && (pressed == m_undoAction->shortcut() || pressed == m_redoAction->shortcut()))
            return true;
    }
    // A click in the list shows the clicked client in the boxes, also when it was chosen.
    if (watched == lvClients->viewport() && event->type() == QEvent::MouseButtonRelease)
        fillBoxes();
    if (watched == lvClients && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        // The Delete key in the list deletes and is consumed; in a text box it still deletes text,
        // since those boxes are not watched here.
        deleteClient();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
