/*
 * Undo steps over a TitleDocument, each keeping what it needs to go back. ChangeTitle swaps whole
 * records, and Typing narrows that to one field and merges keystrokes. AddTitle, DeleteTitle and
 * AddTitles keep slots, positions or orders so that titles return where they were. Each step sets
 * m_focus after running.
 */
#include "undo/titlecommands.h"

#include "store/titledocument.h"

namespace titlecommands {

QString nameOf(const TitleRecord &title)
{
    const QStringView name = title.field(TitleRecord::Title).trimmed();
    return (name.isEmpty() ? title.field(TitleRecord::Id) : name).toString();
}

Step::Step(TitleDocument *document, const QString &text)
    : m_document(document)
{
    setText(text);
}

ChangeTitle::ChangeTitle(TitleDocument *document, int slot, const TitleRecord &after,
                         texts::Number name)
    : Step(document, texts::text(name).arg(nameOf(document->title(slot))))
    , m_before(document->title(slot))
    , m_after(after)
{
    // The focus stays on the changed title whether the step is undone or redone.
    m_focus = slot;
    // The title as it is already: no step (Catalogue::change drops it).
    setObsolete(m_after == m_before);
}

void ChangeTitle::redo()
{
    m_document->setTitle(m_focus, m_after);
}

void ChangeTitle::undo()
{
    m_document->setTitle(m_focus, m_before);
}

namespace {
TitleRecord withField(const TitleRecord &title, int field, const QString &text)
{
    TitleRecord changed = title;
    changed.setField(field, text);
    return changed;
}
} // namespace

Typing::Typing(TitleDocument *document, int slot, int field, const QString &text, int session)
    : ChangeTitle(document, slot, withField(document->title(slot), field, text), texts::StepTyping)
    , m_slot(slot)
    , m_field(field)
    , m_session(session)
{
}

bool Typing::mergeWith(const QUndoCommand *other)
{
    const auto *more = asTyping(other);
    if (!more || more->m_slot != m_slot || more->m_field != m_field || more->m_session != m_session)
        return false;
    // Only m_after moves forward, while m_before stays the record from before the first keystroke.
    // Typing "a", "ab", "abc" therefore ends as one step from the old text to "abc".
    m_after = more->m_after;
    // Typed and taken back: no step at all.
    setObsolete(m_after == m_before);
    return true;
}

AddTitle::AddTitle(TitleDocument *document, const TitleRecord &title)
    : Step(document, texts::text(texts::StepAdd).arg(nameOf(title)))
    , m_title(title)
{
}

void AddTitle::redo()
{
    // The first redo adds the title and gets its slot; later redos put that same slot back at the
    // position recorded by undo.
    if (m_slot < 0)
        m_slot = m_document->add(m_title);
    else
        m_document->restore(m_slot, m_position);
    m_focus = m_slot;
}

void AddTitle::undo()
{
    // The position is read before removal, while the slot is still in the order.
    m_position = m_document->positionOf(m_slot);
    m_document->remove(m_slot);
    m_focus = -1;
}

DeleteTitle::DeleteTitle(TitleDocument *document, int slot)
    : Step(document, texts::text(texts::StepDelete).arg(nameOf(document->title(slot))))
    , m_slot(slot)
{
}

void DeleteTitle::redo()
{
    m_position = m_document->positionOf(m_slot);
    m_document->remove(m_slot);
    m_focus = -1;
}

void DeleteTitle::undo()
{
    m_document->restore(m_slot, m_position);
    m_focus = m_slot;
}

AddTitles::AddTitles(TitleDocument *document, std::vector<TitleRecord> titles)
    : Step(document, texts::text(texts::StepImport).arg(titles.size()))
    , m_titles(std::move(titles))
{
}

AddTitles::~AddTitles()
{
    // gone runs only if the step is destroyed while undone; if it is dropped after a redo, its
    // titles stay in the document.
    if (m_undone && m_gone)
        m_gone();
}

void AddTitles::setFollowers(std::function<void(bool)> follow, std::function<void()> gone)
{
    m_follow = std::move(follow);
    m_gone = std::move(gone);
}

void AddTitles::redo()
{
    // The first redo moves the titles into the document and frees them; later redos reinstate the
    // order recorded by undo.
    if (!m_done) {
        m_before = m_document->order();
        m_document->addMany(std::move(m_titles));
        m_titles = {};
        m_done = true;
    } else {
        m_document->replaceOrder(m_after);
    }
    m_undone = false;
    if (m_follow)
        m_follow(true);
}

void AddTitles::undo()
{
    // The order with the titles is read here, since addMany chose their places.
    m_after = m_document->order();
    m_document->replaceOrder(m_before);
    m_undone = true;
    if (m_follow)
        m_follow(false);
}

const Typing *asTyping(const QUndoCommand *step)
{
    // The id marks a Typing, so the static cast is made only on one; null gives null.
    return step && step->id() == Typing::typingId ? static_cast<const Typing *>(step) : nullptr;
}

} // namespace titlecommands
