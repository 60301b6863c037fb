#pragma once

#include <QComboBox>
#include <QList>
#include <QMetaObject>
#include <QModelIndex>
#include <QPointer>

#include <string>
#include <vector>

namespace wallcalc
{

// A drop-down chooser with an editable text that completes what is typed inline: when the
// text before the selected part (all of it when nothing is selected) followed by the typed
// character begins an entry (letter case ignored, the first such entry), the text becomes
// that entry with the part not typed selected. A character that begins no entry goes in as
// usual.
//
// userChanged() reports the user's own changes only: a pick from the list, a completion that
// changes the text, an edit (Backspace included). Setting the text from the program never
// reports. The wheel turns it only while it has the keyboard focus, and no text is cut short.
class Chooser final : public QComboBox
{
    Q_OBJECT
public:
    explicit Chooser(QWidget *parent = nullptr);

    // The entries, as shown.
    QStringList entries() const;
    // Replaces the entries; the text stays as it is.
    void setEntries(const QStringList &entries);

signals:
    void userChanged();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    // Characters typed through an input method (IBus, Fcitx) complete as typed keys do.
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    bool complete(const QString &typed);
    // The entries' CaseFoldKeys in entry order, so that a key typed into a long list folds only
    // what was typed. Made by setEntries, and again when the entries changed in any other way
    // since (the model's signals say so) or the model, its column or its root is another one.
    const std::vector<std::u32string> &entryKeys();

    std::vector<std::u32string> m_entryKeys;
    bool m_entryKeysValid = false;
    QPointer<QAbstractItemModel> m_keyedModel;
    int m_keyedColumn = 0;
    QPersistentModelIndex m_keyedRoot;
    QList<QMetaObject::Connection> m_modelWatch;
};

} // namespace wallcalc
