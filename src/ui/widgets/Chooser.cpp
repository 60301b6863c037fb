/*
 * Turns an editable combo box into one that completes text inline as it is typed. A printable
 * character, from the keyboard or an input method, goes first to complete(), and only when no
 * entry matches does the base class insert it. Matching runs over a cached list of case-folded
 * keys, parallel to the entries by index. Signals of the watched model mark that cache stale, and
 * the next lookup rebuilds it.
 */
#include "ui/widgets/Chooser.h"

#include "core/model/CaseFold.h"
#include "ui/widgets/ProgramWindows.h"
#include "ui/widgets/WheelGuard.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <utility>

namespace wallcalc
{

Chooser::Chooser(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(true);
    // Completion is ours (first entry, whole rest selected); Enter never adds an entry.
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(8);
    LiftLengthLimit(lineEdit());
    KeepOneLine(lineEdit());
    TakeWheelOnlyWithFocus(this);
    // Qt emits activated and textEdited for user actions only, so setEditText and setCurrentIndex
    // called from code do not reach userChanged through them.
    connect(this, &QComboBox::activated, this, &Chooser::userChanged);
    connect(lineEdit(), &QLineEdit::textEdited, this, &Chooser::userChanged);
}

QStringList Chooser::entries() const
{
    QStringList list;
    list.reserve(count());
    for (int i = 0; i < count(); ++i)
        list.append(itemText(i));
    return list;
}

void Chooser::setEntries(const QStringList &entries)
{
    // Kept because clear() also empties the edit text.
    const QString text = currentText();
    // Silences this object only: the model still emits its own signals, so clearing and adding
    // mark the cached keys stale.
    const QSignalBlocker blocker(this);
    clear();
    addItems(entries);
    // Folded here, while the window is being shown, rather than at the first key typed.
    entryKeys();
    // Adding to an empty list would make its first entry the text.
    setCurrentIndex(-1);
    setEditText(text);
}

void Chooser::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    // Backspace and Enter carry control characters, which are not printable, so they fall through
    // to the base class, as do shortcuts.
    const bool character = typed.size() == 1 && typed.at(0).isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (character && complete(typed)) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void Chooser::inputMethodEvent(QInputMethodEvent *event)
{
    const QString typed = event->commitString();
    // A commit that replaces earlier text, or leaves a composition open, is no plain insertion and
    // goes to the base class.
    const bool character = typed.size() == 1 && typed.at(0).isPrint() && event->preeditString().isEmpty() &&
                           event->replacementLength() == 0;
    if (character && complete(typed)) {
        event->accept();
        return;
    }
    QComboBox::inputMethodEvent(event);
}

bool Chooser::complete(const QString &typed)
{
    QLineEdit *edit = lineEdit();
    const QString before = edit->text();
    // With "Brick" shown and "ick" selected, typing "i" gives "Br" + "i" = "Bri"; with nothing
    // selected the character is added at the end, wherever the cursor stands.
    const QString start = (edit->hasSelectedText() ? before.left(edit->selectionStart()) : before) + typed;
    // The same test as entry.startsWith(start, Qt::CaseInsensitive), with the entries folded once.
    const std::u32string startKey = CaseFoldKey(start);
    const std::vector<std::u32string> &keys = entryKeys();
    for (int i = 0; i < static_cast<int>(keys.size()); ++i) {
        if (!keys[static_cast<size_t>(i)].starts_with(startKey))
            continue;
        const QString entry = itemText(i);
        {
            const QSignalBlocker blocker(this);
            setCurrentIndex(i);
            setEditText(entry);
        }
        // For "Bri" and the entry "Brickwork" this selects 6 characters from position 3, so the
        // next key replaces them.
        edit->setSelection(static_cast<int>(start.size()), static_cast<int>(entry.size() - start.size()));
        // Typing the next letter of the entry already shown only shortens the selection, so
        // nothing is reported.
        if (entry != before)
            emit userChanged();
        return true;
    }
    return false;
}

const std::vector<std::u32string> &Chooser::entryKeys()
{
    QAbstractItemModel *current = model();
    if (current != m_keyedModel || modelColumn() != m_keyedColumn || rootModelIndex() != m_keyedRoot) {
        // Without this a model no longer shown would go on invalidating the keys.
        for (const QMetaObject::Connection &connection : std::as_const(m_modelWatch))
            disconnect(connection);
        const auto forget = [this] { m_entryKeysValid = false; };
        m_modelWatch = {
            connect(current, &QAbstractItemModel::dataChanged, this, forget),
            connect(current, &QAbstractItemModel::rowsInserted, this, forget),
            connect(current, &QAbstractItemModel::rowsRemoved, this, forget),
            connect(current, &QAbstractItemModel::rowsMoved, this, forget),
            connect(current, &QAbstractItemModel::columnsInserted, this, forget),
            connect(current, &QAbstractItemModel::columnsRemoved, this, forget),
            connect(current, &QAbstractItemModel::columnsMoved, this, forget),
            connect(current, &QAbstractItemModel::layoutChanged, this, forget),
            connect(current, &QAbstractItemModel::modelReset, this, forget),
        };
        m_keyedModel = current;
        m_keyedColumn = modelColumn();
        m_keyedRoot = rootModelIndex();
        m_entryKeysValid = false;
    }
    if (!m_entryKeysValid) {
        m_entryKeys.clear();
        m_entryKeys.reserve(static_cast<size_t>(count()));
        // Key i must belong to item i, since complete() uses the key's position as the item index.
        for (int i = 0; i < count(); ++i)
            m_entryKeys.push_back(CaseFoldKey(itemText(i)));
        m_entryKeysValid = true;
    }
    return m_entryKeys;
}

} // namespace wallcalc
