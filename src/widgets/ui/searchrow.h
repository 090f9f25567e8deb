#pragma once

#include <QObject>
#include <QRect>
#include <QStringList>

#include <functional>

class QAbstractItemView;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

// The search row above a long list: "Hledat:" with its box txtSearch, "Ve sloupci:" with the
// column chooser cboCols (the chosen number kept in the hidden label lblCols, as the windows
// always kept it), and the button cmdSearch. Enter in the box or the button finds the next row
// whose cell holds the text, case and diacritics aside as in the filter, and selects it; past
// the last one it says that nothing more was found, and no row stays selected as if it were a
// hit. A new text, or rows shown anew (restart), search from the top again.
class SearchRow : public QObject
{
    Q_OBJECT

public:
    // Where the parts lie in the window, in twips.
    struct Places
    {
        QRect searchCaption;
        QRect text;
        QRect columnCaption;
        QRect chooser;
        QRect button;
    };
    // The 1-based number of the first shown row after row `from` (1-based, 0 for the top) whose
    // cell in the column holds the text, or 0.
    using Finder = std::function<int(int from, int column, const QString &text)>;

    // The parts are made on `parent`; `columns` is how many columns can be searched.
    SearchRow(QWidget *parent, int columns, Finder finder);

    void place(const Places &places);
    // The list whose rows are searched (made after the row, so that Tab reaches the row first).
    void setList(QAbstractItemView *list) { m_list = list; }
    // The chooser's items: the headers of the columns that can be searched.
    void setHeaders(const QStringList &headers);
    // The message for Enter with no text (a text of the main window's language file).
    void setNoTextMessage(std::function<QString()> message)
    {
        m_noTextMessage = std::move(message);
    }
    // Asked before each search; false stops it (the main window first saves pending changes).
    void setBeforeSearch(std::function<bool()> before) { m_beforeSearch = std::move(before); }

    QLineEdit *textBox() const { return m_text; }
    QComboBox *chooser() const { return m_chooser; }
    // The 1-based number of the row the last search found, 0 before one or past the last.
    int position() const { return m_position; }
    void restart() { m_position = 0; }

    void findNext();

Q_SIGNALS:
    // A row was found and selected (its model row).
    void found(int row);

private:
    void keepChosen();
    void sayNothingFound(const QString &text);

    QAbstractItemView *m_list = nullptr;
    int m_columns;
    Finder m_finder;
    std::function<QString()> m_noTextMessage;
    std::function<bool()> m_beforeSearch;
    QLabel *m_searchCaption;
    QLineEdit *m_text;
    QLabel *m_columnCaption;
    QComboBox *m_chooser;
    QToolButton *m_button;
    QLabel *m_chosen; // lblCols
    int m_position = 0;
};
