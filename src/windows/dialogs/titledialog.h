#pragma once

#include "store/titlefields.h"
#include "ui/fieldwidget.h"
#include "ui/twips.h"

#include <QDialog>

#include <array>

class ImageBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class Catalogue;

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

    // Whether a field shows another text than when the dialog came up: something was typed or
    // chosen and not taken back.
    bool changedSinceShown() const;

    // Esc, the close box and "Zavřít": with changes, asks whether to drop them first.
    void reject() override;

    // Whether a cover chosen outside the database folder is to be copied into the category's
    // cover folder (the check box, as last left).
    bool copyCover() const;

protected:
    TitleDialog(Catalogue *main, titlefields::Dialog dialog, const char *name, const char *caption,
                int stringNumber, int clientWidth, int clientHeight);

    // A control built elsewhere (by the lending block) that shows a field.
    void setFieldControl(int field, QWidget *control);
    // Both dialogs put their fields in two columns of labels and controls (twips).
    static constexpr int leftLabel = 240;
    static constexpr int leftField = 1560;
    static constexpr int rightLabel = 3960;
    static constexpr int rightField = 5280;

    // The top of a row of the two columns (twips).
    static constexpr int firstRowTop = 120;
    static constexpr int rowPitch = 360;
    static constexpr int rowTop(int row) { return firstRowTop + rowPitch * row; }

    // The fields that the dialog shows in its two columns, at their places in titlefields.h,
    // in the order of the Tab key; the lending boxes are left to the lending block.
    void placeFields();
    // The label of a field at (labelLeft, top) and its control at (fieldLeft, top), in twips.
    QWidget *placeField(int field, int labelLeft, int fieldLeft, int top);
    // Once the fields are placed: the numeric boxes' start texts, spinners and units.
    void placeNumberExtras();
    void placeImageRow(int top, int pathWidth, int buttonLeft, int buttonTop, int descWidth,
                       int thumbTop);
    void placeButtons(int top, int okLeft, int cancelLeft, const char *okText, int okNumber);
    // Hourglass, pick lists, translation: the part of loading both dialogs share.
    void fillListsAndTranslate();

    virtual void confirm() = 0;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

    Catalogue *m_main;
    QLabel *lblID = nullptr;
    QLineEdit *txtTitle = nullptr;
    QLineEdit *txtAlbum = nullptr;
    QLineEdit *txtImage = nullptr;
    QPlainTextEdit *txtDesc = nullptr;
    ImageBox *imgImage = nullptr;
    QPushButton *cmdImage = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    QCheckBox *chkCopyCover = nullptr;

private:
    // The field's control and caption from the field-widget factory, not yet placed.
    fieldwidget::Widgets createControl(int field);
    void chooseImage();
    void showPreview();

    // Every field's text as the dialog came up.
    QStringList fieldTexts() const;

    const titlefields::Dialog m_dialog;
    const fieldwidget::Form m_form;
    std::array<QWidget *, TitleRecord::FieldCount> m_controls{};
    QStringList m_shownTexts;
};
