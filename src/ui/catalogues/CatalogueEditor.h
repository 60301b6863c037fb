#pragma once

#include "ui/catalogues/CatalogueRows.h"
#include "ui/widgets/ErrorBox.h"
#include "ui/widgets/ProgramWindows.h"

#include <QLatin1String>
#include <QLineEdit>
#include <QList>
#include <QStringList>

#include <optional>

class QCloseEvent;
class QFrame;
class QHideEvent;
class QLabel;
class QPushButton;
class QResizeEvent;
class QScrollArea;
class QShowEvent;
class QWindow;

namespace wallcalc {

// What the materials editor and the works editor share: the window's frame (Panel1 to
// Panel4, Button1, ScrollBox1), the rows of controls named by a prefix and the row
// number, adding and deleting rows, and writing the whole catalogue whenever the window
// is closed, hidden or left for another of the program's windows.
//
// Another program (or another computer sharing the data folder) may change the file while
// the editor holds its rows: a shown editor reads a changed file again, and a save keeps a
// changed file's version beside it before writing, so that no one's edits are lost.
//
// A derived editor makes its header labels and calls FormCreate from its constructor; it
// says how one row is built, laid out and written.
class CatalogueEditor : public ProgramWindow
{
    Q_OBJECT
public:
    ~CatalogueEditor() override;

    const QString &dataFolder() const { return m_dataFolder; }
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    // DataFolder + "/" + the catalogue's file name.
    QString cataloguePath() const;

    // Adds an empty row at the top; the other rows move down by one.
    void Button1Click();
    // Deletes the row of a "Удалить" button at once; the button itself is destroyed only
    // after its click has been handled.
    void Delete(QPushButton *button);
    void PriceChange(QLineEdit *box);

protected:
    // rowPrefixes: the names of a row's controls without the number, in the order the
    // row's controls are made; the delete button comes last.
    CatalogueEditor(QWidget *owner, const QString &caption, const QString &addCaption, QLatin1String fileName,
                    QStringList rowPrefixes);

    // Loads the catalogue once: one row per line, in file order.
    void FormCreate();

    int scrollBoxWidth() const;
    int labelHeight() const;
    QList<int> labelWidths() const;

    // A header label in the scroll box, as wide as its caption and 13 high.
    QLabel *MakeHeaderLabel(QLatin1String name, const QString &caption);
    // A control of row `number` in the scroll box, named by the prefix of its column and
    // the number.
    template <typename Control> Control *MakeRowControl(int column, int number)
    {
        auto *control = new Control(m_content);
        control->setObjectName(m_rowPrefixes.at(column) + QString::number(number));
        return control;
    }
    // An edit box at its natural height, showing the start of its text.
    QLineEdit *MakeRowEdit(int column, int number, const QString &text);
    // The row's last control: "Удалить", hinted with the row's name as it is now.
    QPushButton *MakeDeleteButton(int number, const QString &name);

    // The control in `column` of row `row` (0 = top).
    template <typename Control> Control *RowControl(int row, int column) const
    {
        return qobject_cast<Control *>(m_rows.at(row).at(column));
    }

    // Puts the header labels and rows 0 to count - 1 where the layout says, and makes the
    // scrolled content as high as they need.
    void PlaceRows(int count, const RowsLayout &layout);

    // Writes the lines with SaveCatalogueLines, unless the catalogue file could not be
    // read: that file is then kept and the user told so. A file changed on disk since this
    // editor last read or wrote it is first copied beside it (KeepConflictCopy) and the user
    // told where. Throws FileOpenError when the file there cannot be read to compare, and
    // FileCreateError.
    void WriteCatalogue(const QStringList &lines);

    // Runs handler(box), guarded, every time the box's text changes.
    template <typename Handler> void OnTextChange(QLineEdit *box, Handler handler)
    {
        connect(box, &QLineEdit::textChanged, this, [box, handler] { RunGuarded([&] { handler(box); }); });
    }

    // Reduces the box's text to what the filter lets in; the caret keeps its place
    // among the characters that stay.
    static void ApplyNumberFilter(QLineEdit *box, NumberFilter filter);

    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Makes the controls of row `number` from a catalogue line, in prefix order; they
    // are placed by LayoutRows.
    virtual QList<QWidget *> BuildRow(const QString &line, int number) = 0;
    virtual void LayoutRows(int count) = 0;
    virtual void SaveRows(int count) = 0;

    void FormResize();
    // Before the window appears: a catalogue file changed on disk is read again.
    void FormShow();
    void FormClose(QCloseEvent *event);
    void FormHide();
    void FormDeactivate();
    void FocusWindowChanged(QWindow *window);

    // Saves guarded (a failure shows the error box); true when it went through.
    bool Save();
    // Replaces every row with one row per line and lays them out.
    void LoadRows(const QStringList &lines);
    // Copies the file beside itself when it is no longer the version this editor saw; the
    // copy's path, or empty when there was nothing to keep.
    QString KeepChangedFile();
    // Closes the window after a save, without writing again on the way.
    void HideSaved();
    void AddRow(int number, const QList<QWidget *> &controls);
    void NameRow(int row, int number);
    void DockPanels();

    QStringList m_rowPrefixes;
    QLatin1String m_fileName;
    QString m_dataFolder;

    QFrame *m_panel1 = nullptr;
    QFrame *m_panel2 = nullptr;
    QFrame *m_panel3 = nullptr;
    QFrame *m_panel4 = nullptr;
    QPushButton *m_button1 = nullptr;
    QScrollArea *m_scrollBox1 = nullptr;
    QWidget *m_content = nullptr;
    QList<QLabel *> m_labels;
    QList<QList<QWidget *>> m_rows; // index = row number = place from the top
    QObject *m_quitWatcher = nullptr;

    // The catalogue file existed but could not be read (at creation, or when shown since):
    // never write over it.
    bool m_catalogueKept = false;
    bool m_keptSinceStart = false;
    // The file's lines as this editor last read or wrote them; nullopt when it found none.
    std::optional<QStringList> m_linesOnDisk;
    // The last save did not reach the file: the rows hold work the file lacks, and no read
    // replaces them.
    bool m_rowsUnsaved = false;
    // This window was the last of the program's windows to have the focus.
    bool m_active = false;
    // A save for the current leave has been done; the close and hide it causes write nothing.
    bool m_leaving = false;
    // The program is ending: nothing is written any more.
    bool m_programEnding = false;
};

} // namespace wallcalc
