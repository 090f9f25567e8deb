#pragma once

#include <QWidget>

class ImageBox;
class LendingBlock;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QScrollBar;
class TitleRecord;
class UpDown;

// The detail strip below the title list (picInfo): every field of the selected title, editable
// in place. The panel itself (picInfo2) is wider than a narrow window and scrolls sideways.
class DetailPanel : public QWidget
{
    Q_OBJECT

public:
    explicit DetailPanel(QWidget *parent);

    // Shows the title's fields and picture; with no title, empty boxes that take no typing.
    // The change marker is left as it is: it tells whether the list holds unsaved changes.
    void showTitle(const TitleRecord *title);

    bool isChanged() const;
    void setChanged(bool changed);
    // The cover picture path of the title last shown.
    QString imagePath() const { return m_imagePath; }

    LendingBlock *lending() const { return m_lending; }
    QWidget *panel() const { return m_panel; }

    // Lays out the strip for its width (twips) and returns the strip's height (twips).
    int stripHeightFor(int widthTwips);

Q_SIGNALS:
    // The user (or a helper such as the calendar) changed a field's text.
    void fieldEdited(int field, const QString &text);
    void imageClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildFields();
    void connectEdits();
    void showPicture(const QString &path);

    QWidget *m_panel = nullptr; // picInfo2
    QScrollBar *m_scroll = nullptr; // fsbInfo
    QLabel *m_marker = nullptr; // lblChange
    ImageBox *m_image = nullptr; // imgImage
    QPlainTextEdit *m_desc = nullptr;
    LendingBlock *m_lending = nullptr;
    QWidget *m_fields[22] = {};
    QString m_imagePath;
    int m_panelWidth;
    bool m_filling = false;
};
