#pragma once

#include "store/titlerecord.h"

#include <QWidget>

#include <array>

class ImageBox;
class LendingBlock;
class QLabel;
class QPlainTextEdit;
class QScrollBar;

// The detail strip below the title list (picInfo): the fields of the selected title, editable in
// place (the ID only shown, the cover as its picture), and the change marker. The panel itself
// (picInfo2) takes the strip's width in a wide window; in one narrower than the panel was drawn,
// it keeps its width and scrolls sideways (fsbInfo).
class DetailPanel : public QWidget
{
    Q_OBJECT

public:
    explicit DetailPanel(QWidget *parent);

    // Shows the title's fields and picture; with no title, empty boxes that take no typing.
    // The change marker is left as it is: it tells whether the list holds unsaved changes.
    void showTitle(const TitleRecord *title);

    // The change marker lblChange: "*" while the list holds changes that are not in the file.
    // The main window keeps it in step with its CategoryStore.
    void setChanged(bool changed);
    // The cover picture path of the title last shown; empty with no title.
    // The cover file shown: the title's stored path resolved against the database folder.
    QString imagePath() const { return m_imagePath; }
    // Where the covers of the category shown are: its database folder and key.
    void setCoverFolder(const QString &databaseFolder, const QString &categoryKey)
    {
        m_databaseFolder = databaseFolder;
        m_categoryKey = categoryKey;
    }

    LendingBlock *lending() const { return m_lending; }

    // Lays out the panel and its scroll bar for a strip of that width (twips) and returns the
    // strip's height (twips); the main window places the strip.
    int stripHeightFor(int widthTwips);

Q_SIGNALS:
    // A field's box changed its text other than by showTitle: typed by the user, or set by a
    // helper such as the calendar.
    void fieldEdited(int field, const QString &text);
    // A double click in the title box: the title is to become the album too.
    void titleToAlbum();
    // Esc in a box: what was typed into the shown title is to be taken back.
    void typingAbandoned();
    // A click on the cover picture.
    void imageClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildFields();
    void connectEdits();
    void showPicture(const QString &path);

    QWidget *m_panel = nullptr;     // picInfo2
    QScrollBar *m_scroll = nullptr; // fsbInfo
    QLabel *m_marker = nullptr;     // lblChange
    ImageBox *m_image = nullptr;    // imgImage
    QPlainTextEdit *m_desc = nullptr;
    LendingBlock *m_lending = nullptr;
    std::array<QWidget *, TitleRecord::FieldCount> m_fields{}; // by field; the cover has none
    QString m_imagePath;
    QString m_databaseFolder;
    QString m_categoryKey;
    int m_panelWidth;
    bool m_filling = false;
};
