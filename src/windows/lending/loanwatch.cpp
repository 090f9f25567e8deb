#include "lending/loanwatch.h"

#include "catalogue/catalogue.h"
#include "lang/texts.h"
#include "store/category.h"
#include "store/titledocument.h"
#include "ui/busycursor.h"
#include "ui/messages.h"

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QTimer>

namespace {

QDate fixedToday;

// The panel stands right of the lent titles' count (stbPanel(5)), the 5th item of the bar.
constexpr int panelIndex = 5;
constexpr int panelMargin = 4; // pixels left and right of the text, as the other panels
// How often the watch looks whether the day has changed, so overdue loans are counted anew.
constexpr int dayCheckMs = 60 * 1000;
const QColor overdueColour(255, 0, 0);

} // namespace

LoanWatch::LoanWatch(Catalogue *main)
    : QObject(main->ownerWindow())
    , m_main(main)
    , m_day(today())
{
    setObjectName(QStringLiteral("loanWatch"));
    if (auto *window = qobject_cast<QMainWindow *>(main->ownerWindow())) {
        m_panel = new QLabel(window->statusBar());
        m_panel->setObjectName(QStringLiteral("stbOverdue"));
        m_panel->setContentsMargins(panelMargin, 0, panelMargin, 0);
        window->statusBar()->insertPermanentWidget(panelIndex, m_panel);
        showCount();
    }
    main->onCategoryLoaded(this, [this](const QString &key) { onCategoryLoaded(key); });
    auto *clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this, &LoanWatch::checkDay);
    clock->start(dayCheckMs);
}

QDate LoanWatch::today()
{
    return fixedToday.isValid() ? fixedToday : QDate::currentDate();
}

void LoanWatch::setFixedToday(const QDate &day)
{
    fixedToday = day;
}

void LoanWatch::refresh()
{
    BusyCursor busy;
    if (m_main->databaseFolder() != m_book.folder())
        m_book.readFolder(m_main->databaseFolder());
    else
        m_book.update();
    m_day = today();
    showCount();
    Q_EMIT changed();
}

void LoanWatch::onCategoryLoaded(const QString &key)
{
    const DateReader dates;
    const bool otherFolder = m_main->databaseFolder() != m_book.folder();
    if (otherFolder)
        m_book.setFolder(m_main->databaseFolder());
    // The open category's titles hold just what the file holds: no need to read it again.
    // Every title counts, those the list's filter hides among them.
    const int position = categories::positionOfKey(key);
    const TitleDocument *document = m_main->document();
    std::vector<loans::Loan> lent;
    for (int slot : document->order()) {
        const TitleRecord &title = document->title(slot);
        if (title.isLent())
            lent.push_back(loans::loanOf(position, title, dates));
    }
    if (!otherFolder)
        writeHistory(loanhistory::changes(position, m_book.category(position), lent,
                                          QDateTime(today(), QTime::currentTime())));
    m_book.setCategory(position, std::move(lent));
    if (otherFolder) {
        BusyCursor busy;
        m_book.update(dates); // the other categories
    }
    m_day = today();
    showCount();
    Q_EMIT changed();
}

void LoanWatch::writeHistory(const std::vector<loanhistory::Record> &events)
{
    if (events.empty())
        return;
    const QString path = historyPath();
    QString reason;
    if (!loanhistory::append(path, events, &reason) && !m_historyFailed) {
        // Told once a run: the loans themselves are saved.
        m_historyFailed = true;
        ui::message(m_main->ownerWindow(), texts::fileNotWritten(path, reason), ui::Icon::Warning);
    }
}

QString LoanWatch::historyPath() const
{
    return m_main->paths().dataFile(loanhistory::fileName());
}

void LoanWatch::showCount()
{
    if (!m_panel)
        return;
    const int overdue = overdueCount();
    m_panel->setText(texts::text(texts::OverduePanel).arg(overdue));
    QPalette palette = m_panel->parentWidget()->palette();
    if (overdue > 0)
        palette.setColor(QPalette::WindowText, overdueColour);
    m_panel->setPalette(palette);
}

void LoanWatch::checkDay()
{
    if (today() == m_day)
        return;
    m_day = today();
    showCount();
    Q_EMIT changed();
}

namespace lending {

LoanWatch *loanWatch(Catalogue *main)
{
    return main->ownerWindow()->findChild<LoanWatch *>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace lending
