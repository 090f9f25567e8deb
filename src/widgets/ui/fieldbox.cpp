/*
 * Stops text boxes from taking characters that a field's code page cannot store, and holds helpers
 * that read and write a field's text across several widget kinds, make captions, rename them and
 * focus a caption's box on a click. One-line boxes are checked by a validator, LineGuard on top of
 * BoxGuard, which wraps any validator already set. PlainTextBox checks key presses, input-method
 * commits and pastes itself. Every refusal goes through refuse, which beeps and queues it in
 * pending; tellPending tells all queued refusals once the current event is over. For a refused
 * paste, the user is offered the text in its closest storable form instead.
 */
#include "ui/fieldbox.h"

#include "lang/texts.h"
#include "store/closestform.h"
#include "store/fieldcaptions.h"
#include "store/textcodec.h"
#include "store/titlefields.h"
#include "ui/messages.h"
#include "ui/translateform.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QValidator>

#include <algorithm>
#include <limits>
#include <utility>

namespace fieldbox {

namespace {

bool isOneCharacter(QStringView text)
{
    // One UTF-16 unit, or a high and low surrogate pair that forms one character outside the Basic
    // Multilingual Plane.
    return text.size() == 1
           || (text.size() == 2 && text.at(0).isHighSurrogate() && text.at(1).isLowSurrogate());
}

// Whether a key press types its text into a text box: the rule Qt's own boxes follow.
bool typesText(const QKeyEvent *event)
{
    const QString text = event->text();
    if (text.isEmpty())
        return false;
    const QChar c = text.at(0);
    // Format characters such as the zero-width joiner are typed even though they do not print.
    if (c.category() == QChar::Other_Format)
        return true;
    const Qt::KeyboardModifiers mods = event->modifiers();
    // Ctrl and Ctrl+Shift presses are shortcuts, not typing.
    if (mods == Qt::ControlModifier || mods == (Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    return c.isPrint() || c.category() == QChar::Other_PrivateUse
           || (c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate());
}

// The refusals waiting to be told. The message waits until the current event is over, so that
// a box is never left in the middle of its own editing while a message box runs; the refusal is
// told even when its box is gone by then.
struct Pending
{
    // QPointer becomes null when the box is deleted before the refusal is told.
    QPointer<QWidget> box;
    QStringList characters;
    bool typed;
    QString pasted; // the refused text of a paste or a drop
};
// Shared by all boxes; only the first entry schedules tellPending.
QList<Pending> pending;

// A character as a message names it: a control character, which shows as nothing, by its code.
QString shown(const QString &character)
{
    // Example: character 0x1b becomes "U+001b" after arg, and toUpper makes it "U+001B".
    if (character.size() == 1 && textcodec::isUnstorableControl(character.at(0)))
        return QStringLiteral("U+%1")
            .arg(character.at(0).unicode(), 4, 16, QLatin1Char('0'))
            .toUpper();
    return character;
}

QString shownList(const QStringList &characters)
{
    QStringList names;
    for (const QString &c : characters)
        names << shown(c);
    return names.join(QLatin1String(", "));
}

// The text with what a field cannot store in its closest storable form, or left out.
QString storableForm(const QString &text)
{
    QString form = closestform::storable(text);
    // Control characters that closestform leaves in place are removed.
    form.removeIf(textcodec::isUnstorableControl);
    return form;
}

// A refused paste: the replacements listed, and the text pasted with them when the user says so.
void offerReplacement(const Pending &refusal)
{
    QStringList lines{texts::text(texts::PasteReplaceQuestion)};
    const QString leftOut = texts::text(texts::CharacterLeftOut);
    for (const QString &c : refusal.characters) {
        // A control character is always shown as left out; any other character shows its closest
        // form, or is left out when it has none.
        const QString form = c.size() == 1 && textcodec::isUnstorableControl(c.at(0))
                                 ? QString()
                                 : closestform::of(c);
        lines << QStringLiteral("%1 → %2").arg(shown(c), form.isEmpty() ? leftOut : form);
    }
    enum { Replace, Cancel };
    const int chosen =
        ui::choose(refusal.box, texts::lines(lines),
                   {texts::text(texts::ReplaceButton), texts::text(texts::CancelButton)}, Cancel,
                   Cancel, ui::Icon::Warning);
    // Cancel is the default; the box may also have been deleted while the question was open.
    if (chosen != Replace || !refusal.box)
        return;
    // The whole pasted text is inserted at the cursor in its storable form, not just the refused
    // characters.
    const QString form = storableForm(refusal.pasted);
    if (auto *line = qobject_cast<QLineEdit *>(refusal.box.data()))
        line->insert(form);
    else if (auto *lines = qobject_cast<QPlainTextEdit *>(refusal.box.data()))
        lines->insertPlainText(form);
}

void tellPending()
{
    // The queue is emptied before any message runs, so a refusal raised while a message box is
    // open starts a new queue and schedules a new call.
    const QList<Pending> refusals = std::exchange(pending, {});
    for (const Pending &refusal : refusals) {
        // Pastes and drops that carry their text get the replacement offer; other refusals get a
        // plain message.
        if (!refusal.typed && !refusal.pasted.isEmpty()) {
            offerReplacement(refusal);
            continue;
        }
        const QString text =
            refusal.typed
                ? texts::text(texts::UnstorableCharacter).arg(shown(refusal.characters.first()))
                : texts::text(texts::UnstorablePaste).arg(shownList(refusal.characters));
        ui::message(refusal.box, text, ui::Icon::Warning);
    }
}

// The code-page check of a one-line box: characters that a field cannot store are refused.
class LineGuard : public BoxGuard
{
public:
    // Characters already in the box when the guard is set count as the program's, so that they are
    // not refused.
    explicit LineGuard(QLineEdit *box)
        : BoxGuard(box)
        , m_programs(textcodec::unstorableCharacters(box->text()))
    {
    }

protected:
    void programSet(const QString &text) const override
    {
        // Whatever it holds was not entered here.
        m_programs = textcodec::unstorableCharacters(text);
    }

    bool userMay(const QString &shown, const QString &input) const override
    {
        const QStringView added = insertedPart(shown, input);
        QStringList refused = textcodec::unstorableCharacters(added);
        // Characters that the program put in the box come back by undo without complaint.
        for (const QString &c : std::as_const(m_programs))
            refused.removeOne(c);
        if (refused.isEmpty())
            return true;
        // A single character counts as typed; anything longer is handled as a paste, and its text
        // is kept so that it can be offered for replacement.
        const bool typed = isOneCharacter(added);
        refuse(box(), refused, typed, typed ? QString() : added.toString());
        return false;
    }

private:
    mutable QStringList m_programs;
};

} // namespace

BoxGuard::BoxGuard(QLineEdit *box)
    : QValidator(box)
    , m_box(box)
    , m_inner(box->validator())
    , m_shown(box->text())
{
    // m_shown follows every change so that validate can compare the new input with what the box
    // currently shows.
    connect(box, &QLineEdit::textChanged, this, [this] { m_shown = m_box->text(); });
}

QValidator::State BoxGuard::validate(QString &input, int &pos) const
{
    State state = Acceptable;
    if (m_inner) {
        // The wrapped validator decides first; only input it does not reject is checked for
        // characters.
        state = m_inner->validate(input, pos);
        if (state == Invalid)
            return state;
    }
    if (input == m_shown)
        return state;
    // QLineEdit::setText clears the undo history, so a change with no undo available came from the
    // program and is only recorded.
    if (!m_box->isUndoAvailable()) {
        programSet(input);
        return state;
    }
    return userMay(m_shown, input) ? state : Invalid;
}

void BoxGuard::fixup(QString &input) const
{
    if (m_inner)
        m_inner->fixup(input);
}

QStringView insertedPart(QStringView before, QStringView after)
{
    // The common prefix and suffix are cut away. Example: "abc" to "abXYc" gives head 2 and tail
    // 1, so the inserted part is "XY".
    const qsizetype common = std::min(before.size(), after.size());
    qsizetype head = 0;
    while (head < common && before.at(head) == after.at(head))
        ++head;
    qsizetype tail = 0;
    // The suffix is limited to what the prefix left, so the two cannot overlap. Example: "aa" to
    // "aaa" gives head 2, tail 0, and the part "a".
    while (tail < common - head
           && before.at(before.size() - 1 - tail) == after.at(after.size() - 1 - tail))
        ++tail;
    // Stepping back keeps a surrogate pair from being split at either edge of the part.
    if (head > 0 && after.at(head - 1).isHighSurrogate())
        --head;
    if (tail > 0 && after.at(after.size() - tail).isLowSurrogate())
        --tail;
    return after.sliced(head, after.size() - head - tail);
}

void refuse(QWidget *box, const QStringList &characters, bool typed, const QString &pasted)
{
    if (characters.isEmpty())
        return;
    // An identical refusal already waiting for the same box adds no second beep or message.
    for (const Pending &refusal : std::as_const(pending)) {
        if (refusal.box == box && refusal.typed == typed && refusal.characters == characters)
            return;
    }
    ui::beep();
    pending.append({box, characters, typed, pasted});
    // Only the first entry queues tellPending, and the queued call runs after the current event.
    if (pending.size() == 1)
        QMetaObject::invokeMethod(QCoreApplication::instance(), &tellPending, Qt::QueuedConnection);
}

void prepareLine(QLineEdit *box)
{
    // The maximum length is raised so that a field's text is not cut short.
    box->setMaxLength(std::numeric_limits<int>::max());
    // Checking for an existing LineGuard keeps it from being wrapped in a second one.
    if (dynamic_cast<const LineGuard *>(box->validator()))
        return;
    box->setValidator(new LineGuard(box));
}

void prepareCombo(QComboBox *box)
{
    box->setEditable(true);
    // NoInsert keeps Enter from adding the typed text to the list.
    box->setInsertPolicy(QComboBox::NoInsert);
    // Completion would turn "Dr" into "Drama" and, case-blind, "drama" into "Drama" on Enter.
    box->setCompleter(nullptr);
    prepareLine(box->lineEdit());
}

QString text(const QWidget *box)
{
    if (auto *line = qobject_cast<const QLineEdit *>(box))
        return line->text();
    if (auto *combo = qobject_cast<const QComboBox *>(box))
        return combo->currentText();
    // The multi-line text is converted to the record's form with fieldtext, and setText converts
    // it back.
    if (auto *lines = qobject_cast<const QPlainTextEdit *>(box))
        return fieldtext::toRecord(lines->toPlainText());
    if (auto *label = qobject_cast<const QLabel *>(box))
        return label->text();
    return QString();
}

void setText(QWidget *box, const QString &text)
{
    if (auto *line = qobject_cast<QLineEdit *>(box))
        line->setText(text);
    else if (auto *combo = qobject_cast<QComboBox *>(box))
        combo->setEditText(text);
    else if (auto *lines = qobject_cast<QPlainTextEdit *>(box))
        lines->setPlainText(fieldtext::fromRecord(text));
    else if (auto *label = qobject_cast<QLabel *>(box))
        label->setText(text);
}

QLabel *caption(QWidget *parent, const titlefields::Caption &caption)
{
    auto *label = new QLabel(QString::fromUtf8(caption.text), parent);
    // applyCaptions finds captions by this object name.
    label->setObjectName(QStringLiteral("lblLab(%1)").arg(caption.labelIndex));
    label->setProperty(translation::indexProperty, caption.labelIndex);
    if (caption.stringNumber > 0)
        translation::setStringNumber(label, caption.stringNumber);
    return label;
}

void applyCaptions(QWidget *window, const FieldCaptions &captions, const QString &category)
{
    static const char languageText[] = "languageCaption";
    for (const titlefields::Field &f : titlefields::all()) {
        if (!FieldCaptions::renamable(f.field) || f.caption.labelIndex < 0)
            continue;
        const QString name = QStringLiteral("lblLab(%1)").arg(f.caption.labelIndex);
        for (QLabel *label : window->findChildren<QLabel *>(name)) {
            // The language's own caption is saved on the first pass, so that later renamings start
            // from it rather than from an earlier renamed or elided text.
            if (!label->property(languageText).isValid())
                label->setProperty(languageText, label->text());
            const QString text =
                captions.caption(category, f.field, label->property(languageText).toString());
            const QFontMetrics metrics(label->font());
            // Elided to the label's width once it has one, keeping the mnemonic; the full name is
            // in the tool tip.
            label->setText(label->width() > 0 ? metrics.elidedText(
                               text, Qt::ElideRight, label->width(), Qt::TextShowMnemonic)
                                              : text);
            label->setToolTip(captions.name(category, f.field));
        }
    }
}

namespace {

class BuddyFocus : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::MouseButtonPress)
            return false;
        QWidget *buddy = static_cast<QLabel *>(watched)->buddy();
        if (!buddy)
            return false;
        // The press is consumed whenever there is a buddy, even when the buddy cannot take focus
        // by clicking.
        if (buddy->focusPolicy() & Qt::ClickFocus)
            buddy->setFocus(Qt::MouseFocusReason);
        return true;
    }
};

} // namespace

void focusBuddyOnClick(QLabel *caption)
{
    // The filter is the caption's child, so it is deleted with the caption.
    caption->installEventFilter(new BuddyFocus(caption));
}

PlainTextBox::PlainTextBox(QWidget *parent)
    : QPlainTextEdit(parent)
{
}

void PlainTextBox::keyPressEvent(QKeyEvent *event)
{
    if (!isReadOnly() && typesText(event)) {
        const QStringList refused = textcodec::unstorableCharacters(event->text());
        if (!refused.isEmpty()) {
            refuse(this, refused, isOneCharacter(event->text()));
            // The key press is accepted and not passed on, so nothing of it is inserted.
            event->accept();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

void PlainTextBox::inputMethodEvent(QInputMethodEvent *event)
{
    const QString committed = event->commitString();
    const QStringList refused =
        isReadOnly() ? QStringList() : textcodec::unstorableCharacters(committed);
    if (refused.isEmpty()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    refuse(this, refused, isOneCharacter(committed));
    // The composition goes on; only the refused text is not taken.
    QInputMethodEvent withoutCommit(event->preeditString(), event->attributes());
    QPlainTextEdit::inputMethodEvent(&withoutCommit);
    event->accept();
}

void PlainTextBox::insertFromMimeData(const QMimeData *source)
{
    // A plain text edit takes only the plain text of what is pasted or dropped.
    if (source && !isReadOnly()) {
        const QStringList refused = textcodec::unstorableCharacters(source->text());
        if (!refused.isEmpty()) {
            // The pasted text is kept so that tellPending can offer its storable form.
            refuse(this, refused, false, source->text());
            return;
        }
    }
    QPlainTextEdit::insertFromMimeData(source);
}

} // namespace fieldbox
