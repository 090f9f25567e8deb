#pragma once

#include "lang/texts.h"
#include "store/titlerecord.h"

#include <QUndoCommand>

#include <functional>

#include <vector>

class TitleDocument;

// The undo steps of a category's titles. Every change of titles is one of them, pushed on the
// category's undo stack, which runs it; undo and redo change the document back and forth, and
// the views follow the document's signals.
namespace titlecommands {

// What a step's text calls a title: its title, else its ID.
QString nameOf(const TitleRecord &title);

// A step on one document. After it ran either way, focusSlot() is the title to show (-1: the
// selection stays).
class Step : public QUndoCommand
{
public:
    int focusSlot() const { return m_focus; }

protected:
    Step(TitleDocument *document, const QString &text);
    TitleDocument *m_document;
    int m_focus = -1;
};

// A title's fields changed (edit, empty, lend, return, the title copied into the album).
class ChangeTitle : public Step
{
public:
    ChangeTitle(TitleDocument *document, int slot, const TitleRecord &after, texts::Number name);
    void redo() override;
    void undo() override;

protected:
    TitleRecord m_before;
    TitleRecord m_after;
};

// Typing into one box of the detail panel: while the typing goes on in the same box, for the
// same title, in the same session (the panel's caller starts a new session when the title is
// saved or another one is shown), the keystrokes are one step.
class Typing : public ChangeTitle
{
public:
    static constexpr int typingId = 1;
    Typing(TitleDocument *document, int slot, int field, const QString &text, int session);
    int id() const override { return typingId; }
    bool mergeWith(const QUndoCommand *other) override;
    int slot() const { return m_slot; }
    int session() const { return m_session; }

private:
    int m_slot;
    int m_field;
    int m_session;
};

// A new title; it goes where the list sorts it.
class AddTitle : public Step
{
public:
    AddTitle(TitleDocument *document, const TitleRecord &title);
    void redo() override;
    void undo() override;

private:
    TitleRecord m_title;
    int m_slot = -1;
    int m_position = -1;
};

// A title deleted; undo puts it back in its place.
class DeleteTitle : public Step
{
public:
    DeleteTitle(TitleDocument *document, int slot);
    void redo() override;
    void undo() override;

private:
    int m_slot;
    int m_position = -1;
};

// Many new titles at once (an import): one step.
class AddTitles : public Step
{
public:
    AddTitles(TitleDocument *document, std::vector<TitleRecord> titles);
    ~AddTitles() override;
    void redo() override;
    void undo() override;
    // What came with the titles (an import's covers and clients) goes and comes with them:
    // follow(false) after they were taken back, follow(true) after they came again. gone()
    // runs when the step is dropped while taken back (a new change, the history cleared, the
    // program closing): what was kept for a redo can go for good.
    void setFollowers(std::function<void(bool back)> follow, std::function<void()> gone);

private:
    std::function<void(bool)> m_follow;
    std::function<void()> m_gone;
    bool m_undone = false;
    std::vector<TitleRecord> m_titles; // until the first redo
    std::vector<int> m_before;         // the file order without them
    std::vector<int> m_after;          // and with them
    bool m_done = false;
};

// The step's typing of the panel, when it is one.
const Typing *asTyping(const QUndoCommand *step);

} // namespace titlecommands
