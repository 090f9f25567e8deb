#pragma once

#include "lending/loanhistory.h"
#include "store/fieldcaptions.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QSortFilterProxyModel>

#include <array>

class Catalogue;
class LoanWatch;
class QLabel;
class QLineEdit;
class QTreeView;

// The loan history's records as a list: newest first until a header is clicked.
class HistoryModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit HistoryModel(QObject *parent = nullptr);
    // The title and album columns are headed by the names that every category in the history
    // gives those fields (fieldcaptions.h), else by the language file's captions.
    void setCaptions(const FieldCaptions &captions);
    void setRecords(std::vector<loanhistory::Record> records);
    const loanhistory::Record &record(int row) const { return m_records[std::size_t(row)]; }
    // The record's client and title, folded for the filter (clientmatch::folded); made for all
    // records on the first use, so a history shown unfiltered does not wait for them.
    const QString &filterKey(int row) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    std::vector<loanhistory::Record> m_records;
    mutable std::vector<QString> m_keys;
    FieldCaptions m_captions;
    QStringList m_categories; // the keys of the categories the records name
};

// The months' bars of loans made, the last twelve months, with their counts.
class HistoryChart : public QWidget
{
    Q_OBJECT

public:
    explicit HistoryChart(QWidget *parent = nullptr);
    void setCounts(const std::array<int, loanhistory::chartMonths> &counts, const QDate &today);
    const std::array<int, loanhistory::chartMonths> &counts() const { return m_counts; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::array<int, loanhistory::chartMonths> m_counts{};
    QDate m_today;
};

// "Historie výpůjček": every loan, extension and return of the history file, sortable by a
// header click, narrowed to a client or a title by the filter box (case and diacritics aside),
// over the bars of loans per month. It only reads the file.
class frmHistory : public QDialog
{
    Q_OBJECT

public:
    // A window of the main window; with another parent (a modal dialog), a dialog of that one.
    frmHistory(Catalogue *main, LoanWatch *watch, QWidget *parent = nullptr);
    // Reads the file again and shows it; a damaged or unreadable file is told of.
    void showHistory();
    void setFilter(const QString &text);

    const HistoryModel *model() const { return m_model; }
    const QSortFilterProxyModel *shown() const { return m_proxy; }
    const HistoryChart *chart() const { return m_chart; }

private:
    class Filter;

    Catalogue *m_main;
    LoanWatch *m_watch;
    HistoryModel *m_model = nullptr;
    QSortFilterProxyModel *m_proxy = nullptr;
    QLineEdit *txtFilter = nullptr;
    QTreeView *lvHistory = nullptr;
    QLabel *lblCount = nullptr;
    HistoryChart *m_chart = nullptr;
};
