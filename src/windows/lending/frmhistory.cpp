/*
 * Shows the loan history file as a sortable, filterable table with a bar chart of loans per month.
 * HistoryModel holds the records read from the file, and the Filter proxy keeps the rows whose
 * folded client and title contain the folded filter text. HistoryChart paints monthly counts that
 * showHistory computes from all records, whatever the filter. A caller builds the window, may call
 * setFilter, then calls showHistory. That call reads the file, fills the chart and model,
 * reapplies the filter, shows the window and reports a damaged or unreadable file.
 */
#include "lending/frmhistory.h"

#include "catalogue/catalogue.h"
#include "lang/texts.h"
#include "lending/clientmatch.h"
#include "lending/loanwatch.h"
#include "store/category.h"
#include "store/fieldcaptions.h"
#include "store/titlefields.h"
#include "ui/busycursor.h"
#include "ui/messages.h"
#include "ui/translateform.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// A field's caption as the panel shows it, without its access key and colon.
QString caption(TitleRecord::Field field)
{
    const titlefields::Caption &c = titlefields::field(field).caption;
    // A loaded language text wins; with no string number, or an empty translation, the built-in
    // caption is used.
    QString text = c.stringNumber ? texts::languageText(c.stringNumber) : QString();
    if (text.isEmpty())
        text = QString::fromUtf8(c.text);
    // Every "&" goes, then one trailing colon, so "&Title:" becomes "Title".
    text.remove(u'&');
    if (text.endsWith(u':'))
        text.chop(1);
    return text.trimmed();
}

QString eventText(loanhistory::Kind kind, const QString &key)
{
    switch (kind) {
    case loanhistory::Kind::Lend:
        return texts::text(texts::LendEvent);
    case loanhistory::Kind::Extend:
        return texts::text(texts::ExtendEvent);
    case loanhistory::Kind::Return:
        return texts::text(texts::ReturnEvent);
    case loanhistory::Kind::Unknown:
        break;
    }
    // An event kind not listed shows the key exactly as the file wrote it.
    return key;
}

QString categoryText(const QString &key)
{
    const int position = categories::positionOfKey(key);
    // A key that names no known category is shown as written.
    return position >= 0 ? categories::at(position).captionText() : key;
}

} // namespace

HistoryModel::HistoryModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void HistoryModel::setCaptions(const FieldCaptions &captions)
{
    m_captions = captions;
}

void HistoryModel::setRecords(std::vector<loanhistory::Record> records)
{
    beginResetModel();
    m_records = std::move(records);
    m_keys.clear();
    m_categories.clear();
    QStringView last;
    // m_categories lists each category once, in the order first met. Comparing with the previous
    // key skips the list search for runs of one category.
    for (const loanhistory::Record &record : m_records) {
        const QStringView key = record.field(loanhistory::Category);
        if (key != last && !m_categories.contains(key))
            m_categories << key.toString();
        last = key;
    }
    // m_keys was emptied, so filterKey rebuilds the match keys on its next call.
    endResetModel();
}

const QString &HistoryModel::filterKey(int row) const
{
    // The cache is rebuilt whenever its size differs from the record count, which holds after each
    // setRecords, unless there are no records.
    if (m_keys.size() != m_records.size()) {
        m_keys.clear();
        m_keys.reserve(m_records.size());
        for (const loanhistory::Record &record : m_records)
            m_keys.push_back(clientmatch::folded(record.field(loanhistory::Client)) + u'\n'
                             + clientmatch::folded(record.field(loanhistory::Title)));
    }
    return m_keys[std::size_t(row)];
}

int HistoryModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: no index has children.
    return parent.isValid() ? 0 : int(m_records.size());
}

int HistoryModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : loanhistory::FieldCount;
}

QVariant HistoryModel::data(const QModelIndex &index, int role) const
{
    // Only display text and the sort key exist; every other role is empty.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::UserRole))
        return QVariant();
    const loanhistory::Record &r = record(index.row());
    const QString &text = r.field(index.column());
    if (role == Qt::UserRole) {
        // The sort key: the file's text, the time sorting as time and events of one second in
        // the order they were written.
        if (index.column() == loanhistory::When)
            return QString(text + QString::number(index.row()).rightJustified(10, u'0'));
        return text;
    }
    switch (index.column()) {
    case loanhistory::Event:
        return eventText(r.kind(), text);
    case loanhistory::Category:
        return categoryText(text);
    default:
        return text;
    }
}

QVariant HistoryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case loanhistory::When:
        return texts::text(texts::WhenColumn);
    case loanhistory::Event:
        return texts::text(texts::EventColumn);
    case loanhistory::Category:
        return texts::text(texts::CategoryColumn);
    case loanhistory::Id:
        return caption(TitleRecord::Id);
    case loanhistory::Title:
        // Title and Album headers come from the field captions, given the categories present in
        // the records and the panel caption as fallback.
        return m_captions.header(m_categories, TitleRecord::Title, caption(TitleRecord::Title));
    case loanhistory::Album:
        return m_captions.header(m_categories, TitleRecord::Album, caption(TitleRecord::Album));
    case loanhistory::Client:
        return caption(TitleRecord::Client);
    case loanhistory::Contact:
        return caption(TitleRecord::Contact);
    case loanhistory::LentOn:
        return caption(TitleRecord::Pujceni);
    case loanhistory::Due:
        return caption(TitleRecord::JakDlouho);
    case loanhistory::Returned:
        return texts::text(texts::ReturnedColumn);
    default:
        return QVariant();
    }
}

HistoryChart::HistoryChart(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("chrMonths"));
    // 120 pixels leaves room for the caption line, the counts, the bars and the month labels.
    setMinimumHeight(120);
}

void HistoryChart::setCounts(const std::array<int, loanhistory::chartMonths> &counts,
                             const QDate &today)
{
    m_counts = counts;
    m_today = today;
    update();
}

void HistoryChart::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    const QFontMetrics metrics = fontMetrics();
    const int line = metrics.height();
    p.setPen(palette().text().color());
    p.drawText(QRect(4, 2, width() - 8, line), Qt::AlignLeft | Qt::AlignVCenter,
               texts::text(texts::ChartCaption));
    // The tallest bar gets the full height; the floor of 1 keeps the division valid when every
    // count is 0.
    const int most = std::max(1, *std::max_element(m_counts.begin(), m_counts.end()));
    const int top = 2 * line + 4;
    const int bottom = height() - line - 4;
    const int slot = (width() - 8) / loanhistory::chartMonths;
    for (int i = 0; i < loanhistory::chartMonths; ++i) {
        const int count = m_counts[std::size_t(i)];
        // Example: top 36 and bottom 180 give 144 pixels; with most = 10, a count of 5 gives a
        // 72-pixel bar.
        const int barHeight = (bottom - top) * count / most;
        // Each bar takes the middle two thirds of its slot, starting a sixth in, with its count
        // drawn just above it.
        const QRect bar(4 + i * slot + slot / 6, bottom - barHeight, slot * 2 / 3, barHeight);
        p.fillRect(bar, QColor(40, 90, 160));
        p.drawText(QRect(4 + i * slot, bar.top() - line, slot, line), Qt::AlignCenter,
                   QString::number(count));
        const QDate month =
            m_today.isValid() ? m_today.addMonths(i - loanhistory::chartMonths + 1) : QDate();
        p.drawText(QRect(4 + i * slot, bottom + 2, slot, line), Qt::AlignCenter,
                   month.isValid() ? QStringLiteral("%1/%2")
                                         .arg(month.month())
                                         .arg(month.year() % 100, 2, 10, QLatin1Char('0'))
                                   : QString());
    }
}

class frmHistory::Filter : public QSortFilterProxyModel
{
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void setText(const QString &text)
    {
        // Folding the filter the same way as the keys lets the substring test match them.
        // invalidateFilter re-runs the test on every row.
        m_folded = clientmatch::folded(text);
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex &) const override
    {
        // An empty filter accepts every row. The cast assumes the source model is the HistoryModel
        // set in the constructor.
        return m_folded.isEmpty()
               || static_cast<const HistoryModel *>(sourceModel())
                      ->filterKey(row)
                      .contains(m_folded);
    }

private:
    QString m_folded;
};

frmHistory::frmHistory(Catalogue *main, LoanWatch *watch, QWidget *parent)
    : QDialog(parent ? parent : main->ownerWindow(),
              Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
    , m_main(main)
    , m_watch(watch)
{
    setObjectName(QStringLiteral("frmHistory"));
    setWindowTitle(texts::text(texts::HistoryCaption));

    auto *filterCaption = new QLabel(texts::text(texts::HistoryFilterCaption), this);
    txtFilter = new QLineEdit(this);
    txtFilter->setObjectName(QStringLiteral("txtFilter"));
    txtFilter->setClearButtonEnabled(true);
    filterCaption->setBuddy(txtFilter);

    m_model = new HistoryModel(this);
    auto *filter = new Filter(this);
    filter->setSourceModel(m_model);
    // Sorting uses the UserRole key: file text, with the time column padded by row, not the
    // translated text on display.
    filter->setSortRole(Qt::UserRole);
    filter->setSortLocaleAware(true);
    m_proxy = filter;
    lvHistory = new QTreeView(this);
    lvHistory->setObjectName(QStringLiteral("lvHistory"));
    lvHistory->setRootIsDecorated(false);
    lvHistory->setUniformRowHeights(true);
    lvHistory->setAlternatingRowColors(true);
    lvHistory->setModel(m_proxy);
    lvHistory->setSortingEnabled(true);
    // Newest events first on opening.
    lvHistory->sortByColumn(loanhistory::When, Qt::DescendingOrder);

    lblCount = new QLabel(this);
    lblCount->setObjectName(QStringLiteral("lblCount"));
    m_chart = new HistoryChart(this);
    auto *close = new QPushButton(QString::fromUtf8("Zavří&t"), this);
    translation::named(close, QStringLiteral("cmdClose"), 97);
    // Enter in the filter box does not press Close.
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto *top = new QHBoxLayout;
    top->addWidget(filterCaption);
    top->addWidget(txtFilter, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(lblCount, 1);
    bottom->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(lvHistory, 1);
    layout->addWidget(m_chart);
    layout->addLayout(bottom);
    resize(900, 560);

    // The filter follows every keystroke, and the count label with it.
    connect(txtFilter, &QLineEdit::textChanged, this, &frmHistory::setFilter);
    const QString language = m_main->paths().langPath();
    if (QFileInfo::exists(language))
        translateForm(this, language);
}

void frmHistory::setFilter(const QString &text)
{
    if (txtFilter->text() != text)
        txtFilter->setText(text); // comes back here through textChanged
    static_cast<Filter *>(m_proxy)->setText(text);
    // The label gets the rows shown, then all rows read.
    lblCount->setText(
        texts::text(texts::HistoryCount).arg(m_proxy->rowCount()).arg(m_model->rowCount()));
}

void frmHistory::showHistory()
{
    loanhistory::ReadResult read;
    {
        BusyCursor busy;
        read = loanhistory::read(m_watch->historyPath());
        // The chart counts all records read, before any filter applies.
        m_chart->setCounts(loanhistory::loansPerMonth(read.records, LoanWatch::today()),
                           LoanWatch::today());
        m_model->setCaptions(m_main->fieldCaptions());
        // The records are moved into the model after the chart used them, so `read.records` is
        // empty from here on.
        m_model->setRecords(std::move(read.records));
        // Reapplies the current filter text to the new records and updates the count.
        setFilter(txtFilter->text());
        for (int c = 0; c < m_model->columnCount(); ++c)
            lvHistory->resizeColumnToContents(c);
    }
    // The busy cursor's scope has ended, so the window and any message appear with the normal
    // cursor.
    show();
    raise();
    activateWindow();
    txtFilter->setFocus(Qt::OtherFocusReason);
    const QString file = QDir::toNativeSeparators(m_watch->historyPath());
    // An unreadable file gets the reason; a damaged one gets the first ten damaged line numbers.
    if (!read.readable) {
        ui::message(this, texts::lines({texts::text(texts::FileDamaged).arg(file), read.reason}),
                    ui::Icon::Warning);
    } else if (read.damaged) {
        QStringList lines;
        for (int line : read.damagedLines.mid(0, 10))
            lines << QString::number(line);
        ui::message(
            this,
            texts::lines({texts::text(texts::FileDamaged).arg(file),
                          texts::text(texts::DamagedLines).arg(lines.join(QLatin1String(", "))),
                          texts::text(texts::HistoryCount)
                              .arg(m_model->rowCount())
                              .arg(m_model->rowCount())}),
            ui::Icon::Warning);
    }
}
