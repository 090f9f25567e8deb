/*
 * Builds and drives the loans window. The constructor builds the search row, then the list over
 * LoanListModel, then the buttons, sizes the window in twips from the column widths, and rebuilds
 * the list on LoanWatch::changed, but only while the window is visible. rebuild reloads the model
 * from the watch's book and finds the selected loan again by its category and Id. The reminder
 * commands combine the watch's loans with the client register, which is read afresh on each call,
 * into reminder pages that are printed or exported.
 */
#include "lending/frmloans.h"

#include "catalogue/catalogue.h"
#include "lang/language.h"
#include "lang/texts.h"
#include "lending/clientrecord.h"
#include "lending/frmhistory.h"
#include "lending/lendingcommands.h"
#include "lending/loanlistmodel.h"
#include "lending/loanwatch.h"
#include "reports/reminderpage.h"
#include "reports/reportoutput.h"
#include "store/category.h"
#include "store/fieldcaptions.h"
#include "store/headerroles.h"
#include "store/recordfile.h"
#include "store/shortdate.h"
#include "ui/busycursor.h"
#include "ui/fieldbox.h"
#include "ui/listview.h"
#include "ui/messages.h"
#include "ui/searchrow.h"
#include "ui/translateform.h"
#include "ui/twips.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>

namespace {

// Twips.
constexpr int innerHeight = 6600;
constexpr int margin = 120;
constexpr int listTop = 480;
constexpr int statusGap = 60;      // between the list and the status line
constexpr int buttonGap = 120;     // between two buttons
constexpr int bottomGap = 120;     // under the buttons
constexpr int scrollBarRoom = 360; // beside the columns, so that all of them show at first

// The Czech text is the default. translation::named registers the object name and string number
// that translateForm uses.
QPushButton *button(QWidget *parent, const char *name, const char *text, int stringNumber)
{
    auto *b = new QPushButton(QString::fromUtf8(text), parent);
    translation::named(b, QLatin1String(name), stringNumber);
    // Enter in the list or the search box has its own meaning.
    b->setAutoDefault(false);
    return b;
}

} // namespace

// The main window's owner window is the parent, so this window stays with it. The Window flags
// give it its own minimize and maximize buttons.
frmLoans::frmLoans(Catalogue *main, LoanWatch *watch)
    : QDialog(main->ownerWindow(),
              Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
    , m_main(main)
    , m_watch(watch)
{
    setObjectName(QStringLiteral("frmLoans"));
    translation::setStringNumber(this, texts::LoansCaption);
    setWindowTitle(QString::fromUtf8(" Výpůjčky"));

    // The order matters: buildList hands the list to m_search, so the search row must exist first,
    // and applyLayout needs every widget.
    buildSearchRow();
    buildList();
    buildButtons();

    // For example, with columns whose widths sum to 9000 twips, the window is 2*120 + 360 + 9000 =
    // 9600 twips wide and 6600 high, and it can shrink to 4800 by 3300.
    int innerWidth = 2 * margin + scrollBarRoom;
    for (int c = 0; c < m_model->columnCount(); ++c)
        innerWidth += m_model->headerData(c, Qt::Horizontal, headerroles::width).toInt();
    resize(twips::toPixels(innerWidth), twips::toPixels(innerHeight));
    setMinimumSize(twips::toPixels(innerWidth / 2), twips::toPixels(innerHeight / 2));

    const QString language = m_main->paths().langPath();
    // Without the language file, the Czech texts given at construction stay.
    if (QFileInfo::exists(language))
        translateForm(this, language);
    showSearchHeaders();

    // A hidden window ignores changes. showLoans rebuilds it when it is shown again.
    connect(m_watch, &LoanWatch::changed, this, [this] {
        if (isVisible())
            rebuild();
    });
    // Places the widgets now that all of them exist. resizeEvent repeats this on every resize.
    applyLayout();
}

void frmLoans::showSearchHeaders()
{
    // The column chooser offers the headers as the list shows them, as on the title list.
    QStringList headers;
    for (int c = 0; c < m_model->columnCount(); ++c)
        headers << m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    m_search->setHeaders(headers);
}

void frmLoans::buildSearchRow()
{
    // The search calls back into the model for each find-next, passing the starting row, the
    // column and the text.
    m_search =
        new SearchRow(this, loans::ColumnCount, [this](int from, int column, const QString &text) {
            return m_model->findNext(from, column, text);
        });
    // The text is fetched when it is needed, not stored.
    m_search->setNoTextMessage([this] { return m_main->messageText(MessageLabel::NoSearchText); });
}

void frmLoans::buildList()
{
    m_model = new LoanListModel(this);
    lvLoans = translation::named(new ListView(this), QStringLiteral("lvLoans"));
    m_search->setList(lvLoans);
    HeaderSort *sort = listview::setUp(lvLoans, m_model);
    lvLoans->setFrameShape(QFrame::StyledPanel);
    // At first in the list's own order: overdue loans first.
    sort->click(loans::DaysOverdueColumn);
    // Catches Enter in the list; see eventFilter.
    lvLoans->installEventFilter(this);
    connect(lvLoans, &QTreeView::doubleClicked, this, &frmLoans::showSelectedTitle);

    lblLoans = translation::named(new QLabel(this), QStringLiteral("lblLoans"));
}

void frmLoans::showHistory()
{
    lending::showHistory(m_main, QString());
}

void frmLoans::buildButtons()
{
    cmdShow = button(this, "cmdShow", "&Ukázat titul", texts::ShowTitleButton);
    cmdReminder = button(this, "cmdReminder", "Upo&mínka...", texts::ReminderButton);
    cmdReminderExport =
        button(this, "cmdReminderExport", "E&xport upomínky...", texts::ReminderExportButton);
    cmdRemindAll =
        button(this, "cmdRemindAll", "Upomínky &všem po termínu...", texts::RemindAllButton);
    // Only these two buttons take their text from texts::text right away and do not wait for
    // translateForm.
    cmdRemindAll->setText(texts::text(texts::RemindAllButton));
    connect(cmdRemindAll, &QPushButton::clicked, this, &frmLoans::remindAll);
    cmdHistory = button(this, "cmdHistory", "&Historie...", texts::HistoryButton);
    cmdHistory->setText(texts::text(texts::HistoryButton));
    cmdClose = button(this, "cmdClose", "Zavří&t", 97);
    connect(cmdHistory, &QPushButton::clicked, this, &frmLoans::showHistory);
    connect(cmdShow, &QPushButton::clicked, this, &frmLoans::showSelectedTitle);
    connect(cmdReminder, &QPushButton::clicked, this, &frmLoans::printReminder);
    connect(cmdReminderExport, &QPushButton::clicked, this, &frmLoans::exportReminder);
    // reject only hides the dialog, so the window and its state remain for the next showLoans.
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

void frmLoans::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    applyLayout();
}

void frmLoans::applyLayout()
{
    // The layout is worked out in twips and converted to pixels for each widget.
    const int width = twips::fromPixels(this->width());
    const int height = twips::fromPixels(this->height());
    // The search row as on the client register.
    m_search->place({QRect(margin, 120, twips::captionWidth, twips::boxHeight),
                     QRect(1440, 120, 2055, twips::boxHeight),
                     QRect(3600, 120, twips::captionWidth, twips::boxHeight),
                     QRect(4920, 120, 2055, twips::comboHeight), QRect(7080, 80, 615, 375)});

    // The label's bottom lies two status gaps (120 twips) above the buttons. The list ends one
    // status gap (60) above the label.
    const int buttonsTop = height - bottomGap - twips::buttonHeight;
    const int statusTop = buttonsTop - statusGap - twips::labelHeight - statusGap;
    // std::max(0, ...) keeps widths and heights non-negative when the window is smaller than its
    // margins and gaps.
    lvLoans->setGeometry(twips::toPixels(margin, listTop, std::max(0, width - 2 * margin),
                                         std::max(0, statusTop - statusGap - listTop)));
    lblLoans->setGeometry(
        twips::toPixels(margin, statusTop, std::max(0, width - 2 * margin), twips::labelHeight));
    // The buttons stand at the right, the closing one last.
    int left = width - margin;
    for (QPushButton *b :
         {cmdClose, cmdHistory, cmdRemindAll, cmdReminderExport, cmdReminder, cmdShow}) {
        const int buttonWidth =
            std::max(twips::buttonWidth, twips::fromPixels(b->sizeHint().width()));
        left -= buttonWidth;
        b->setGeometry(twips::toPixels(left, buttonsTop, buttonWidth, twips::buttonHeight));
        left -= buttonGap;
    }
}

void frmLoans::showLoans()
{
    // While hidden the window does not follow the loans; shown, it follows the refresh.
    const bool shown = isVisible();
    m_watch->refresh();
    if (!shown)
        rebuild();
    show();
    raise();
    activateWindow();
    lvLoans->setFocus();
}

// Each category uses the language file's text for its string number when the file exists. An empty
// result, which includes a failed lookup whose error is ignored, falls back to the category's own
// caption.
QStringList frmLoans::categoryNames() const
{
    const QString language = m_main->paths().langPath();
    const bool translated = QFileInfo::exists(language);
    QStringList names;
    for (int i = 0; i < categories::count; ++i) {
        const Category &category = categories::at(i);
        QString name;
        if (translated) {
            language::LookupError error;
            name = language::getText(category.stringNumber, language, &error);
        }
        names << (name.isEmpty() ? category.captionText() : name);
    }
    return names;
}

// The selection survives a rebuild by identity. If that loan is gone, the same position is kept,
// clamped to the list: with row 7 selected and only 5 rows left, row 4 is selected.
void frmLoans::rebuild()
{
    BusyCursor busy;
    // The selected loan, to be found again: it may have moved, or be gone after a return.
    const int before = selectedRow();
    int category = -1;
    QString id;
    if (before >= 0) {
        category = m_model->loan(before).category;
        id = m_model->loan(before).title.fieldText(TitleRecord::Id);
    }

    // Captions and search headers are refreshed first because fields may have been renamed in the
    // main window.
    m_model->setCaptions(m_main->fieldCaptions());
    showSearchHeaders(); // a field renamed since
    m_model->setLoans(m_watch->book(), categoryNames(), LoanWatch::today());
    showStatus();

    const int rows = m_model->rowCount();
    int select = -1;
    // The loop stops at the first row with the same category and Id. It does not run when nothing
    // was selected.
    for (int row = 0; row < rows && before >= 0 && select < 0; ++row) {
        const loans::Loan &loan = m_model->loan(row);
        if (loan.category == category && loan.title.field(TitleRecord::Id) == id)
            select = row;
    }
    if (select < 0 && before >= 0 && rows > 0)
        select = std::min(before, rows - 1);
    if (select >= 0) {
        const QModelIndex index = m_model->index(select, 0);
        lvLoans->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect
                                                              | QItemSelectionModel::Rows);
        lvLoans->scrollTo(index);
    }
}

void frmLoans::showStatus()
{
    // The counts come from the whole book for today, not from the rows of the list.
    const loans::Summary summary = loans::summarize(m_watch->book(), LoanWatch::today());
    QString status = texts::text(texts::LoansStatus)
                         .arg(QString::number(summary.loans), QString::number(summary.overdue),
                              QString::number(summary.clients));
    // Loans whose dates do not read are never overdue: their number is told, so none hides.
    if (summary.unreadableDates > 0)
        status += texts::text(texts::UnreadableDates).arg(summary.unreadableDates);
    lblLoans->setText(status);
}

int frmLoans::selectedRow() const
{
    return listview::selectedRow(lvLoans);
}

void frmLoans::findNext()
{
    m_search->findNext();
}

// Asks the main window to show the loan's title. If it fails and the main window did switch to
// that category, the title is looked for among the shown titles. Only if it is not there is the
// user told it is gone, and the watch refreshed.
void frmLoans::showSelectedTitle()
{
    const int row = selectedRow();
    if (row < 0) {
        ui::message(this, m_main->messageText(MessageLabel::NoTitleSelected),
                    ui::Icon::Information);
        return;
    }
    // A copy: the main window's save and reload rebuild the rows meanwhile.
    const loans::Loan loan = m_model->loan(row);
    // The category name as the list shows it, used in the message.
    const QString name = m_model->loanRow(row).category;
    const QString key = categories::at(loan.category).keyText();
    // Either showTitle succeeded, or the main window's current key is not this category.
    if (m_main->showTitle(key, loan.title) || m_main->currentKey() != key)
        return; // shown, or the main window stayed where it was
    const QStringView id = loan.title.field(TitleRecord::Id);
    for (int r = 0; r < m_main->shownCount(); ++r) {
        if (m_main->shownTitle(r).field(TitleRecord::Id) == id)
            return; // there, but the main window stayed on its title
    }
    ui::message(this, texts::text(texts::TitleGone).arg(name, id.toString()),
                ui::Icon::Information);
    m_watch->refresh();
}

// Without a register entry, the address stays empty and the contact comes from the loan.
// names.value gives an empty string for a category index outside the list.
reports::Reminder frmLoans::reminderOf(const QString &clientText, const QString &loanContact,
                                       const std::vector<ClientRecord> &clients,
                                       const QStringList &names) const
{
    const QDate today = LoanWatch::today();
    reports::Reminder reminder;
    // The register's name, address and contact when the client is there.
    if (const ClientRecord *entry = loans::findClient(clients, clientText)) {
        reminder.client.name = clientrecord::clientText(*entry).trimmed();
        reminder.client.address = entry->address();
        reminder.client.contact = entry->contact();
    } else {
        reminder.client.name = clientText.trimmed();
        reminder.client.contact = loanContact;
    }
    for (const loans::Loan &loan : loans::loansOfClient(m_watch->book(), clientText, today)) {
        reports::ReminderLine line;
        line.category = names.value(loan.category);
        line.id = loan.title.fieldText(TitleRecord::Id);
        line.title = loan.title.fieldText(TitleRecord::Title);
        line.lentOn = loan.title.fieldText(TitleRecord::Pujceni);
        line.lentUntil = loan.title.fieldText(TitleRecord::JakDlouho);
        line.daysOverdue = loan.daysOverdue(today);
        reminder.lines.push_back(line);
    }
    return reminder;
}

// An unreadable or missing register gives no clients, so every reminder falls back to the loans'
// own texts.
std::vector<ClientRecord> frmLoans::registerClients() const
{
    // The register, read only.
    QByteArray bytes;
    if (recordfile::readWholeFile(m_main->paths().dataFile(QStringLiteral("clients.mkd")), &bytes))
        return clientrecord::parseClients(bytes).clients;
    return {};
}

// The column headers are taken as the list shows them, captions included. The letterhead is read
// from the ini file on each call.
reports::ReminderTexts frmLoans::reminderTexts() const
{
    reports::ReminderTexts texts;
    for (int c = 0; c < m_model->columnCount(); ++c)
        texts.headers << m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    texts.heading = texts::text(texts::ReminderHeading);
    texts.addressCaption = texts::text(texts::ReminderAddress);
    texts.dateCaption = texts::text(texts::ReminderDate);
    texts.request = texts::text(texts::ReminderRequest);
    texts.applicationTitle = ui::applicationTitle();
    texts.letterhead = Letterhead::read(m_main->paths().iniPath());
    return texts;
}

// Returns an empty page when nothing is selected. Both callers treat an empty page as nothing to
// print or export.
QString frmLoans::reminderPage(reports::Output output, QString *name)
{
    const int row = selectedRow();
    if (row < 0) {
        ui::message(this, m_main->messageText(MessageLabel::NoTitleSelected),
                    ui::Icon::Information);
        return QString();
    }
    BusyCursor busy;
    const loans::Loan &selected = m_model->loan(row);
    const reports::Reminder reminder =
        reminderOf(selected.client().toString(), selected.title.fieldText(TitleRecord::Contact),
                   registerClients(), categoryNames());
    const reports::ReminderTexts texts = reminderTexts();
    if (name)
        *name = QString(texts.heading).replace(QLatin1String("%1"), reminder.client.name);
    return reports::reminderPage(texts, reminder.client, reminder.lines,
                                 shortDateText(LoanWatch::today()), output);
}

QString frmLoans::exportName(const QString &what) const
{
    // A name any file system takes: the characters that some do not are left out.
    QString name = what + u' ' + LoanWatch::today().toString(Qt::ISODate);
    static const QRegularExpression unsafe(QStringLiteral("[\\\\/:*?\"<>|]"));
    name.remove(unsafe);
    return name.simplified() + QLatin1String(".htm");
}

void frmLoans::printReminder()
{
    QString name;
    const QString page = reminderPage(reports::Output::Print, &name);
    if (!page.isEmpty())
        reports::printReport(this, m_main->paths(), page, name);
}

void frmLoans::exportReminder()
{
    QString name;
    const QString page = reminderPage(reports::Output::Export, &name);
    if (!page.isEmpty())
        reports::exportReport(this, m_main->paths(), m_main->messageText(MessageLabel::AllFiles),
                              page, exportName(name));
}

// Each overdue client gets one reminder, listing all their titles that are out. Clients are
// matched by their trimmed text, so "X" and "X " count as one. The reminders are then ordered by
// client name with a locale-aware comparison.
void frmLoans::remindAll()
{
    // Every client with a title overdue, once, in the order of the list's overdue rows.
    const QDate today = LoanWatch::today();
    const std::vector<ClientRecord> clients = registerClients();
    const QStringList names = categoryNames();
    std::vector<reports::Reminder> reminders;
    QStringList seen;
    {
        // The busy cursor ends with this scope, so the question below is asked with the normal
        // cursor.
        BusyCursor busy;
        for (int position = 0; position < categories::count; ++position) {
            for (const loans::Loan &loan : m_watch->book().category(position)) {
                const QString client = loan.client().trimmed().toString();
                if (loan.urgency(today) != loans::Urgency::Overdue || seen.contains(client))
                    continue;
                seen << client;
                reminders.push_back(
                    reminderOf(client, loan.title.fieldText(TitleRecord::Contact), clients, names));
            }
        }
        std::sort(reminders.begin(), reminders.end(),
                  [](const reports::Reminder &a, const reports::Reminder &b) {
                      return QString::localeAwareCompare(a.client.name, b.client.name) < 0;
                  });
    }
    if (reminders.empty()) {
        ui::message(this, texts::text(texts::NobodyOverdue), ui::Icon::Information);
        return;
    }
    // Preview is the default and Cancel is the escape choice. Any other answer, such as closing
    // the question, returns without a page.
    enum { Preview, Export, Cancel };
    const int chosen =
        ui::choose(this, texts::text(texts::RemindAllQuestion).arg(reminders.size()),
                   {texts::text(texts::PreviewButton), texts::text(texts::ExportButton),
                    texts::text(texts::CancelButton)},
                   Preview, Cancel, ui::Icon::Question);
    if (chosen != Preview && chosen != Export)
        return;
    const QString heading = texts::text(texts::RemindAllHeading);
    // The page is built for the chosen output, export or print, before it is handed on.
    const QString page = reports::reminderBatchPage(
        reminderTexts(), heading, reminders, shortDateText(today),
        chosen == Export ? reports::Output::Export : reports::Output::Print);
    if (chosen == Export)
        reports::exportReport(this, m_main->paths(), m_main->messageText(MessageLabel::AllFiles),
                              page, exportName(heading));
    else
        reports::printReport(this, m_main->paths(), page, heading);
}

// Enter in the list opens the selected title. Consuming the event keeps it from reaching the
// dialog.
bool frmLoans::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lvLoans && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            showSelectedTitle();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
