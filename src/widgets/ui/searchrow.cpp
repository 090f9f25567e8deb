/*
 * Builds the search row's widgets on the parent window and runs a stepwise search. The box's Enter
 * or the button calls findNext, which asks the Finder for the next hit after m_position and
 * selects it in the list. m_position is the only search state: a changed text, restart, or a
 * search that finds nothing sets it back to 0, the top. The chooser's choice is mirrored into the
 * hidden lblCols label, and findNext reads the column back from that label.
 */
#include "ui/searchrow.h"

#include "lang/texts.h"
#include "ui/busycursor.h"
#include "ui/fieldbox.h"
#include "ui/listview.h"
#include "ui/messages.h"
#include "ui/twips.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QToolTip>

SearchRow::SearchRow(QWidget *parent, int columns, Finder finder)
    : QObject(parent)
    , m_columns(columns)
    , m_finder(std::move(finder))
    , m_searchCaption(fieldbox::caption(parent, listview::searchCaption))
    , m_text(new QLineEdit(parent))
    , m_columnCaption(fieldbox::caption(parent, listview::columnCaption))
    , m_chooser(new QComboBox(parent))
    , m_button(new QToolButton(parent))
    , m_chosen(new QLabel(QStringLiteral("1"), parent))
{
    m_text->setObjectName(QStringLiteral("txtSearch"));
    m_chooser->setObjectName(QStringLiteral("cboCols"));
    // NoInsert keeps typed text from becoming a new item; keepChosen follows typed text as well as
    // picked items.
    m_chooser->setEditable(true);
    m_chooser->setInsertPolicy(QComboBox::NoInsert);
    m_button->setObjectName(QStringLiteral("cmdSearch"));
    m_button->setIcon(parent->style()->standardIcon(QStyle::SP_ArrowRight));
    m_chosen->setObjectName(QStringLiteral("lblCols"));
    // The label only holds the chosen number, starting at 1, and is never shown.
    m_chosen->hide();
    m_searchCaption->setBuddy(m_text);
    m_columnCaption->setBuddy(m_chooser);
    fieldbox::focusBuddyOnClick(m_searchCaption);
    fieldbox::focusBuddyOnClick(m_columnCaption);

    connect(m_chooser, &QComboBox::editTextChanged, this, &SearchRow::keepChosen);
    connect(m_chooser, &QComboBox::currentIndexChanged, this, &SearchRow::keepChosen);
    // A changed text starts the next search from the top again.
    connect(m_text, &QLineEdit::textChanged, this, [this] { m_position = 0; });
    connect(m_text, &QLineEdit::returnPressed, this, &SearchRow::findNext);
    connect(m_button, &QToolButton::clicked, this, &SearchRow::findNext);
}

void SearchRow::place(const Places &places)
{
    m_searchCaption->setGeometry(twips::toPixels(places.searchCaption));
    m_text->setGeometry(twips::toPixels(places.text));
    m_columnCaption->setGeometry(twips::toPixels(places.columnCaption));
    m_chooser->setGeometry(twips::toPixels(places.chooser));
    m_button->setGeometry(twips::toPixels(places.button));
}

void SearchRow::setHeaders(const QStringList &headers)
{
    listview::fillColumnChooser(m_chooser, headers);
    // Refreshes lblCols at once so it matches the newly filled chooser.
    keepChosen();
}

void SearchRow::keepChosen()
{
    m_chosen->setText(QString::number(listview::chosenColumn(m_chooser)));
}

void SearchRow::findNext()
{
    // Declared first, so the busy cursor lasts until findNext returns, whatever branch it returns
    // from.
    BusyCursor busy;
    const QString needle = m_text->text();
    if (needle.isEmpty()) {
        // With no message set, the box appears with empty text.
        ui::message(m_text->window(), m_noTextMessage ? m_noTextMessage() : QString(),
                    ui::Icon::Question);
        return;
    }
    // A refusing hook stops the search and leaves m_position unchanged.
    if (m_beforeSearch && !m_beforeSearch())
        return;
    const int column = listview::searchedColumn(m_chosen->text().toInt(), m_columns);
    // Worked numbers: with m_position 3, the Finder looks past row 3. A result of 7 selects model
    // row 6, and the next search starts after row 7. A result of 0 leaves m_position 0, so the
    // next Enter starts at the top.
    m_position = m_finder(m_position, column, needle);
    if (m_position > 0) {
        if (auto *main = qobject_cast<QMainWindow *>(m_text->window()))
            main->statusBar()->clearMessage();
        // setList must have been called before a search; m_list is used here and below without a
        // check.
        listview::selectRow(m_list, m_position - 1);
        Q_EMIT found(m_position - 1);
        return;
    }
    // No further hit: no row stays marked as if it were one.
    if (QItemSelectionModel *selection = m_list->selectionModel())
        selection->clear();
    sayNothingFound(needle);
}

void SearchRow::sayNothingFound(const QString &text)
{
    const QString said = texts::text(texts::NothingFound).arg(text);
    // The notice stays for 8000 ms. With no main window, a tooltip just below the box's
    // bottom-left corner shows it instead.
    constexpr int shownMs = 8000;
    if (auto *main = qobject_cast<QMainWindow *>(m_text->window())) {
        main->statusBar()->showMessage(said, shownMs);
        return;
    }
    // A window with no status bar says it beside the box.
    QToolTip::showText(m_text->mapToGlobal(QPoint(0, m_text->height())), said, m_text, QRect(),
                       shownMs);
}
