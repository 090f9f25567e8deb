#pragma once

#include "store/titlerecord.h"

#include <QDialog>

#include <array>

class ImageBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class UpDown;
class frmMain;

// What the add-title and edit-title dialogs share: one control per field of a title with its
// label (the label array lblLab), the cover chooser with its thumbnail, the preview on a
// thumbnail click, the title-to-album copy on a double click and the two buttons. Each dialog
// places the controls itself.
class TitleDialog : public QDialog
{
    Q_OBJECT

public:
    // The text of a field's control; fields without a control give an empty text.
    QString controlText(int field) const;
    void setControlText(int field, const QString &text);
    // The field's control (a label, text box or combo box), or nullptr.
    QWidget *fieldControl(int field) const { return m_controls[std::size_t(field)]; }
    QLabel *fieldLabel(int labelIndex) const;

    // Fields 2 to 22 for the row, double quotes turned into apostrophes.
    QString storedText(int field) const;

    // The filter of the cover chooser.
    static QStringList imageFilters();

protected:
    TitleDialog(frmMain *main, const char *name, const char *caption, int stringNumber,
                int clientWidth, int clientHeight);

    // A control built elsewhere that shows a field.
    void setFieldControl(int field, QWidget *control);
    // Both dialogs put their fields in two columns of labels and controls (twips).
    static constexpr int leftLabel = 240;
    static constexpr int leftField = 1560;
    static constexpr int rightLabel = 3960;
    static constexpr int rightField = 5280;

    // The label of a field at (left, top) and its control at (fieldLeft, top), in twips; the
    // year and count boxes are 1785 wide, length and bit rate 1575, the others 2055.
    QWidget *placeField(int field, int labelLeft, int fieldLeft, int top);
    QLabel *placeLabel(int labelIndex, int left, int top, int width = 1215);
    // The unit label "min." or "Kbps" beside a box.
    void placeUnit(int labelIndex, const char *text, QLineEdit *box);
    UpDown *placeSpinner(const char *name, QLineEdit *box, int minimum, int maximum);
    // Once the fields are placed: the count box starts at "1", the year and count spinners
    // (the count's under its own name) and the units "min." and "Kbps".
    void placeNumberExtras(const char *countSpinnerName);
    void placeImageRow(int top, int pathWidth, int buttonLeft, int buttonTop, int descWidth,
                       int thumbTop);
    void placeButtons(int top, int okLeft, int cancelLeft, const char *okText, int okNumber);
    // Hourglass, pick lists, translation: the part of loading both dialogs share.
    void fillListsAndTranslate();

    virtual void confirm() = 0;

    bool eventFilter(QObject *watched, QEvent *event) override;

    frmMain *m_main;
    QLabel *lblID = nullptr;
    QLineEdit *txtTitle = nullptr;
    QLineEdit *txtAlbum = nullptr;
    QLineEdit *txtImage = nullptr;
    QPlainTextEdit *txtDesc = nullptr;
    ImageBox *imgImage = nullptr;
    QPushButton *cmdImage = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

private:
    QWidget *createControl(int field);
    void chooseImage();
    void showPreview();

    std::array<QWidget *, TitleRecord::FieldCount> m_controls{};
};
