#pragma once

#include "core/io/DataFolder.h"
#include "ui/catalogues/CatalogueRows.h"
#include "ui/catalogues/RowPool.h"
#include "ui/catalogues/SaveOnLeave.h"
#include "ui/widgets/ErrorBox.h"
#include "ui/widgets/ProgramWindows.h"

#include <QLatin1String>
#include <QLineEdit>
#include <QList>
#include <QStringList>

#include <memory>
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

namespace wallcalc
{

// What the materials editor and the works editor share: the window's frame (Panel1 to
// Panel4, Button1, ScrollBox1), the catalogue as records shown one row of controls per record
// (named by a prefix and the row number), adding and deleting rows, and writing the whole
// catalogue whenever the window is closed, hidden or left for another of the program's windows.
//
// The records are the truth and the rows a view of them: a row shows its record, every edit
// of a box goes into the record at once, adding, deleting and reading the file again change
// the records first and the rows after them, and a save writes the records' lines.
//
// A catalogue may hold thousands of records, so the rows' controls come from a RowPool: made
// once the window has been shown, only for the rows within reach of the visible part of the
// scroll box and for the row that has the keyboard focus; the scrolled content is as high as all
// the rows together, so the scroll bar measures the whole catalogue. What a user sees and does is
// the same as if every row had its controls: the keyboard order runs through the rows as they
// were made (the file's rows from the top down, then each added row in the order of adding),
// rows made in view or far away alike, and a delete button's hint keeps the row's name as it
// was when it was made. When the catalogue is written, and when not, SaveOnLeave decides.
//
// Another program (or another computer sharing the data folder) may change the file while
// the editor holds its records: a shown editor reads a changed file again, and a save keeps a
// changed file's version beside it before writing, so that no one's edits are lost.
//
// A derived editor holds the records, makes its header labels and, unless told to wait, calls
// readCatalogue from its constructor; it says how one row's controls are made, how they show a record and where the
// rows stand.
class CatalogueEditor : public ProgramWindow
{
    Q_OBJECT
public:
    ~CatalogueEditor() override;

    const QString &dataFolder() const { return m_dataFolder; }
    // Reads the catalogue file into the records, the first time only: a file that cannot be
    // read is reported and the editor starts empty.
    void readCatalogue();

    // The number of records, one row each.
    int rowCount() const;
    // DataFolder + "/" + the catalogue's file name.
    QString cataloguePath() const;

    // Adds an empty record and its row at the top; the other rows move down by one.
    void addRow();
    // Deletes row `index` (0 = top) and its record at once; nothing when there is no such
    // row. Its delete button, whose click may still be being handled, is destroyed only once
    // the event loop gets back.
    void deleteRow(int index);

protected:
    using Row = RowPool::Row;

    // rowPrefixes: the names of a row's controls without the number, in the order the
    // row's controls are made; one of them is "Delete", the delete button. dataFolder: where the
    // catalogue file `fileName` is, made when missing. firstSize: the window's size until the user
    // changes it; it may be made as small as kEditingWindowSize. The texts come from editorTexts
    // once the derived editor calls retranslate.
    CatalogueEditor(QWidget *owner, DataFolderPlace dataFolder, QLatin1String fileName, QStringList rowPrefixes,
                    QSize firstSize = kEditingWindowSize);

    // The texts of the window in the language installed.
    struct EditorTexts final {
        QString caption;
        QString add;        // Button1
        QStringList labels; // the header labels, in the order they were made
        QStringList hints;  // the hints of a row's controls, in column order; empty for none
    };

    // Sets the window's texts: the derived editor's constructor calls it once its header
    // labels are made, and every change of language again.
    void retranslate() override;

    int scrollBoxWidth() const;
    int labelHeight() const;
    QList<int> labelWidths() const;

    // A header label in the scroll box, 13 high and, from retranslate on, as wide as its caption.
    QLabel *makeHeaderLabel(QLatin1String name);
    // A control of a row in the scroll box; it gets its name when the row shows a record.
    template <typename Control> Control *makeRowControl() { return new Control(m_content); }
    // An edit box at its natural height that keeps to one line.
    QLineEdit *makeRowEdit();
    // The row's last control: the delete button, which deletes the row it shows.
    QPushButton *makeDeleteButton(const Row &row);
    // Shows a record's text in a box exactly as it stands, the start of it in view; the box's
    // one-line rule and filters apply only to what is typed or pasted afterwards.
    static void showRecordText(QLineEdit *box, const QString &text);

    // From now on every change of the box's text goes into `field` of the row's record, once
    // `filter` (when given) has reduced the text.
    template <typename Record>
    void bindEdit(QLineEdit *box, const Row &row, CatalogueRecords<Record> &records, QString Record::*field,
                  std::optional<NumberFilter> filter = std::nullopt)
    {
        connect(box, &QLineEdit::textChanged, this, [box, &row, &records, field, filter] {
            RunGuarded([&] {
                if (!row.bound())
                    return;
                if (filter)
                    applyNumberFilter(box, *filter);
                records[row.record].*field = box->text();
            });
        });
    }

    // Reduces the box's text to what the filter lets in; the caret keeps its place
    // among the characters that stay.
    static void applyNumberFilter(QLineEdit *box, NumberFilter filter);

    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // Tab and Shift+Tab from a row's first or last control, or from Button1, go on to the
    // next row in keyboard order, which is brought into view.
    bool focusNextPrevChild(bool next) override;

private:
    // One record per line, in file order.
    void loadCatalogue();
    // The derived editor's records.
    virtual CatalogueModel &catalogue() = 0;
    virtual EditorTexts editorTexts() const = 0;
    // The controls of a row in prefix order, bound to whatever record `row` shows when they
    // are used; they are named, filled and placed later.
    virtual QList<QWidget *> makeRow(const Row &row) = 0;
    // Puts the record of `row` into its controls (the delete button's hint apart).
    virtual void fillRow(const Row &row) = 0;
    // Where the header labels and rows stand at the scroll box's present width.
    virtual RowsLayout rowsLayout() const = 0;

    // Puts the header labels and the rows where rowsLayout says and makes the scrolled content
    // as high as all the rows need.
    void placeRows();
    bool moveFocusAcrossRows(bool next);
    // Redocks the frame and places the rows for the window's new size.
    void relayout();
    // Before the window appears: a catalogue file changed on disk is read again.
    void rereadChangedFile();
    void followFocusWindow(QWindow *window);
    // Does what the save state asks for; false only when a save was asked for and failed.
    bool takeStep(SaveOnLeave::Step step);

    // Writes the records' lines, guarded (a failure shows the error box); true when it went
    // through.
    bool trySave();
    // Writes the lines with SaveCatalogueLines, unless the catalogue file could not be
    // read: that file is then kept and the user told so. A file changed on disk since this
    // editor last read or wrote it is first copied beside it (KeepConflictCopy) and the user
    // told where. Throws FileOpenError when the file there cannot be read to compare, and
    // FileCreateError.
    void writeCatalogue(const QStringList &lines);
    // Replaces every record with one per line, then shows them from the top of the rows.
    void showCatalogue(const QStringList &lines);
    // Copies the file beside itself when it is no longer the version this editor saw; the
    // copy's path, or empty when there was nothing to keep.
    QString keepChangedFile();
    // Closes the window after a save, without writing again on the way.
    void hideSaved();
    // The hints of a row's controls (in column order) and its delete button's caption.
    void showRowHints(const QList<QWidget *> &controls) const;
    // The delete button's hint: "Удалить" and the record's name as it was when its row was made.
    void showDeleteHint(const Row &row) const;

    QLatin1String m_fileName;
    DataFolderPlace m_dataFolderPlace;
    QString m_dataFolder;

    // Panel2 the top bar, Panel3 and Panel4 the left and right margins, Panel1 the bottom one.
    DockedFrame m_frame{.topHeight = 40, .margin = 20};
    QPushButton *m_addButton = nullptr;
    QWidget *m_content = nullptr;
    QList<QLabel *> m_labels;
    std::unique_ptr<RowPool> m_rows;
    QObject *m_quitWatcher = nullptr;

    SaveOnLeave m_saving;
    // The file's lines as this editor last read or wrote them; nullopt when it found none.
    bool m_read = false;
    std::optional<QStringList> m_linesOnDisk;
};

} // namespace wallcalc
