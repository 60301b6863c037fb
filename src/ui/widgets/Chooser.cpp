#include "ui/widgets/Chooser.h"

#include "ui/widgets/ProgramWindows.h"
#include "ui/widgets/WheelGuard.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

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
    const QString text = currentText();
    const QSignalBlocker blocker(this);
    clear();
    addItems(entries);
    // Adding to an empty list would make its first entry the text.
    setCurrentIndex(-1);
    setEditText(text);
}

void Chooser::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    const bool character = typed.size() == 1 && typed.at(0).isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (character && Complete(typed)) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void Chooser::inputMethodEvent(QInputMethodEvent *event)
{
    const QString typed = event->commitString();
    const bool character = typed.size() == 1 && typed.at(0).isPrint() && event->preeditString().isEmpty() &&
                           event->replacementLength() == 0;
    if (character && Complete(typed)) {
        event->accept();
        return;
    }
    QComboBox::inputMethodEvent(event);
}

bool Chooser::Complete(const QString &typed)
{
    QLineEdit *edit = lineEdit();
    const QString before = edit->text();
    const QString start = (edit->hasSelectedText() ? before.left(edit->selectionStart()) : before) + typed;
    for (int i = 0; i < count(); ++i) {
        const QString entry = itemText(i);
        if (!entry.startsWith(start, Qt::CaseInsensitive))
            continue;
        {
            const QSignalBlocker blocker(this);
            setCurrentIndex(i);
            setEditText(entry);
        }
        edit->setSelection(static_cast<int>(start.size()), static_cast<int>(entry.size() - start.size()));
        if (entry != before)
            emit userChanged();
        return true;
    }
    return false;
}

} // namespace wallcalc
