/*
 * Finds the texts of a window that the language file translates, and replaces them.
 * forEachTranslatable walks the window's QObject tree depth-first in child order. It reads each
 * item's string number from wherever its kind keeps it and hands that number, with a setter
 * closure, to a Visitor. A visitor returning false stops the whole walk, because every helper
 * passes that false straight up. stringNumbers only collects the numbers, while translateForm
 * looks each one up in the language file and applies the text, stopping at the first lookup error.
 */
#include "ui/translateform.h"

#include "lang/language.h"
#include "lang/texts.h"
#include "ui/messages.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTabBar>
#include <QToolBar>
#include <QWidget>

namespace translation {

namespace {

// A tag that is a whole number, blanks around it allowed.
bool wholeNumber(const QVariant &tag, int *number)
{
    // An absent property gives no number, and *number is left as it was on any failure.
    if (!tag.isValid())
        return false;
    bool ok = false;
    // The whole trimmed text must parse: " 0049 " gives 49, while "49a" gives nothing.
    const int n = tag.toString().trimmed().toInt(&ok);
    if (ok)
        *number = n;
    return ok;
}

// The number at the start of the text, as far as it reads as one; 0 for none or above 32767.
int looseNumber(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == u' ')
        ++i;
    qsizetype end = i;
    if (end < text.size() && (text.at(end) == u'+' || text.at(end) == u'-'))
        ++end;
    while (end < text.size() && text.at(end).isDigit())
        ++end;
    bool ok = false;
    // Leading spaces, one sign and the digits after it are read, and the rest is ignored: "12ab"
    // gives 12, and "ab" gives 0 because toLongLong fails on an empty span. A negative result
    // passes through, but callers only use numbers above 0.
    const qlonglong n = text.mid(i, end - i).toLongLong(&ok);
    return (!ok || n > language::maxStringNumber) ? 0 : int(n);
}

// Declared ahead because visitObject and visitChildren recurse into each other.
bool visitObject(QObject *object, const Visitor &visit);

bool visitChildren(QObject *object, const Visitor &visit)
{
    // Children are visited in the order they were added; the first false ends the loop and is
    // returned upward.
    for (QObject *child : object->children()) {
        if (!visitObject(child, visit))
            return false;
    }
    return true;
}

bool visitObject(QObject *object, const Visitor &visit)
{
    int number = 0;
    // An action is a menu item when it carries helpContext; an action's children are never walked.
    if (auto *action = qobject_cast<QAction *>(object)) {
        const QVariant context = action->property(helpContextProperty);
        if (context.isValid()) {
            if (!visit(context.toInt(), [action](const QString &text) {
                    // "-" (or no text) keeps a separator a line; any other text turns it into
                    // an item.
                    if (action->isSeparator()) {
                        if (text.isEmpty() || text == QLatin1String("-"))
                            return;
                        action->setSeparator(false);
                    }
                    action->setText(text);
                }))
                return false;
        }
        return true;
    }
    if (auto *toolBar = qobject_cast<QToolBar *>(object)) {
        const QList<QAction *> actions = toolBar->actions();
        for (int i = 0; i < actions.size(); ++i) {
            QAction *action = actions.at(i);
            // The action's tag and its 1-based position are joined as text before parsing: tag
            // "12" on the third button reads "123", so the number is 123. Without a tag only the
            // position remains, which gives 3.
            const QString joined =
                action->property(tagProperty).toString() + QString::number(i + 1);
            bool ok = false;
            const int n = joined.trimmed().toInt(&ok);
            if (ok && !visit(n, [action](const QString &text) { action->setToolTip(text); }))
                return false;
        }
        // Unlike actions, tab bars and item views, a tool bar also has its child widgets walked.
        return visitChildren(object, visit);
    }
    if (auto *tabBar = qobject_cast<QTabBar *>(object)) {
        for (int i = 0; i < tabBar->count(); ++i) {
            const QVariant data = tabBar->tabData(i);
            if (data.isValid() && !visit(data.toInt(), [tabBar, i](const QString &t) {
                    tabBar->setTabText(i, t);
                }))
                return false;
        }
        return true;
    }
    if (auto *view = qobject_cast<QAbstractItemView *>(object)) {
        if (QAbstractItemModel *model = view->model()) {
            for (int c = 0; c < model->columnCount(); ++c) {
                // Each column's number sits in stringNumberRole and the text goes to DisplayRole,
                // so the number is still found on the next walk.
                const QVariant data = model->headerData(c, Qt::Horizontal, stringNumberRole);
                if (data.isValid() && !visit(data.toInt(), [model, c](const QString &t) {
                        model->setHeaderData(c, Qt::Horizontal, t, Qt::DisplayRole);
                    }))
                    return false;
            }
        }
        return true;
    }
    // Any other non-widget object carries no number and has no children walked.
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return true;
    const QVariant tag = widget->property(tagProperty);
    // Labels and buttons are tested before the generic case because they also have a text
    // property; their tag must be a whole number.
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        if (wholeNumber(tag, &number)
            && !visit(number, [label](const QString &t) { label->setText(t); }))
            return false;
    } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        if (wholeNumber(tag, &number)
            && !visit(number, [button](const QString &t) { button->setText(t); }))
            return false;
    } else if (!qobject_cast<QMenu *>(widget)) {
        // Any other control: its caption, then the tool tip of a control-array member.
        const QString tagText = tag.toString();
        // Here the tag is read loosely, and a caption is set only when the widget's class declares
        // a text property. A menu never reaches this branch: its own tag is skipped, but its
        // children are still walked below.
        number = looseNumber(tagText);
        if (number > 0 && widget->metaObject()->indexOfProperty("text") >= 0
            && !visit(number, [widget](const QString &t) { widget->setProperty("text", t); }))
            return false;
        const QVariant index = widget->property(indexProperty);
        if (index.isValid()) {
            // The index is appended to the tag text: tag "0049" with index 3 reads "00493", so the
            // number is 493.
            number = looseNumber(tagText + QString::number(index.toInt()));
            if (number > 0 && !visit(number, [widget](const QString &t) { widget->setToolTip(t); }))
                return false;
        }
    }
    return visitChildren(widget, visit);
}

} // namespace

void setStringNumber(QObject *item, int number)
{
    // The width of 4 is only a minimum: 7 gives "0007", while 12345 stays "12345".
    item->setProperty(tagProperty, QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0')));
}

void forEachTranslatable(QWidget *window, const Visitor &visit)
{
    int number = 0;
    // The window's own tag gives its title before any child is visited; a stop here skips every
    // child.
    if (wholeNumber(window->property(tagProperty), &number)
        && !visit(number, [window](const QString &t) { window->setWindowTitle(t); }))
        return;
    visitChildren(window, visit);
}

QSet<int> stringNumbers(QWidget *window)
{
    QSet<int> numbers;
    // This visitor never stops and never calls apply, so each number in the window is collected
    // once.
    forEachTranslatable(window, [&numbers](int n, const Apply &) {
        numbers.insert(n);
        return true;
    });
    return numbers;
}

} // namespace translation

bool translateForm(QWidget *window, const QString &languageFilePath)
{
    bool ok = true;
    translation::forEachTranslatable(window, [&](int number, const translation::Apply &apply) {
        language::LookupError error;
        const QString text = language::getText(number, languageFilePath, &error);
        switch (error.kind) {
        case language::LookupError::None:
            // An item added since the file was written keeps its built-in text.
            apply(text.isEmpty() && !texts::builtInText(number).isEmpty()
                      ? texts::builtInText(number)
                      : text);
            return true;
        case language::LookupError::FileMissing:
            ui::fatalError(
                QStringLiteral("Errore While Loading"),
                QStringLiteral("File Not Found.\r\nMust Have at least one Language File!"));
            break;
        case language::LookupError::Unreadable:
            ui::fatalError(
                ui::applicationTitle(),
                texts::lines({texts::text(texts::LanguageFileUnreadable), error.filePath}));
            break;
        case language::LookupError::BadLine:
            ui::fatalError(
                ui::applicationTitle(),
                texts::text(texts::LanguageFileBadLine).arg(error.filePath).arg(error.lineNumber));
            break;
        }
        // Reached only after an error; returning false ends the walk, so only one message is
        // shown.
        ok = false;
        return false;
    });
    return ok;
}
