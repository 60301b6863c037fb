#pragma once

#include "ui/catalogues/CatalogueRows.h"
#include "ui/widgets/ErrorBox.h"
#include "ui/widgets/ProgramWindows.h"

#include <QLatin1String>
#include <QLineEdit>
#include <QList>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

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
// Panel4, Button1, ScrollBox1), the catalogue as records with one row of controls per record
// (named by a prefix and the row number), adding and deleting rows, and writing the whole
// catalogue whenever the window is closed, hidden or left for another of the program's windows.
//
// The records are the truth and the rows a view of them: a row is made from its record, every
// edit of a box goes into the record at once, adding, deleting and reading the file again
// change the records first and the rows after them, and a save writes the records' lines.
//
// Another program (or another computer sharing the data folder) may change the file while
// the editor holds its records: a shown editor reads a changed file again, and a save keeps a
// changed file's version beside it before writing, so that no one's edits are lost.
//
// A derived editor holds the records, makes its header labels and calls loadCatalogue from its
// constructor; it says how one row is made and where the rows stand.
class CatalogueEditor : public ProgramWindow
{
    Q_OBJECT
public:
    ~CatalogueEditor() override;

    const QString &dataFolder() const { return m_dataFolder; }
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    // DataFolder + "/" + the catalogue's file name.
    QString cataloguePath() const;

    // Adds an empty record and its row at the top; the other rows move down by one.
    void addRow();
    // Deletes row `index` (0 = top) and its record at once; nothing when there is no such
    // row. Its delete button, whose click may still be being handled, is destroyed only once
    // the event loop gets back.
    void deleteRow(int index);

protected:
    // The controls of one row, in column order, and the index of the record they show: the
    // editor keeps it equal to the row's place, and to the number in the controls' names, as
    // rows come and go. -1 once the row is being taken down: what its controls still say on
    // the way out reaches no record.
    struct Row final {
        QList<QWidget *> controls;
        int record = 0;
    };

    // rowPrefixes: the names of a row's controls without the number, in the order the
    // row's controls are made; the delete button comes last.
    CatalogueEditor(QWidget *owner, const QString &caption, const QString &addCaption, QLatin1String fileName,
                    QStringList rowPrefixes);

    // Reads the catalogue once: one record and one row per line, in file order.
    void loadCatalogue();

    int scrollBoxWidth() const;
    int labelHeight() const;
    QList<int> labelWidths() const;

    // A header label in the scroll box, as wide as its caption and 13 high.
    QLabel *MakeHeaderLabel(QLatin1String name, const QString &caption);
    // A control of `row` in the scroll box, named by the prefix of its column and the row's
    // number.
    template <typename Control> Control *MakeRowControl(int column, const Row &row)
    {
        auto *control = new Control(m_content);
        control->setObjectName(m_rowPrefixes.at(column) + QString::number(row.record));
        return control;
    }
    // An edit box at its natural height, showing the start of its text.
    QLineEdit *MakeRowEdit(int column, const Row &row, const QString &text);
    // The row's last control: "Удалить", hinted with the row's name as it is now.
    QPushButton *MakeDeleteButton(const Row &row, const QString &name);

    // From now on every change of the box's text goes into `field` of the row's record, once
    // `filter` (when given) has reduced the text.
    template <typename Record>
    void BindEdit(QLineEdit *box, const Row &row, CatalogueRecords<Record> &records, QString Record::*field,
                  std::optional<NumberFilter> filter = std::nullopt)
    {
        connect(box, &QLineEdit::textChanged, this, [box, &row, &records, field, filter] {
            RunGuarded([&] {
                if (filter)
                    ApplyNumberFilter(box, *filter);
                if (row.record >= 0)
                    records[row.record].*field = box->text();
            });
        });
    }

    // Reduces the box's text to what the filter lets in; the caret keeps its place
    // among the characters that stay.
    static void ApplyNumberFilter(QLineEdit *box, NumberFilter filter);

    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The derived editor's records.
    virtual CatalogueModel &catalogue() = 0;
    // The controls of `row`, made from its record and bound to it, in prefix order; they
    // are placed by placeRows.
    virtual QList<QWidget *> makeRow(const Row &row) = 0;
    // Where the header labels and rows stand at the scroll box's present width.
    virtual RowsLayout rowsLayout() const = 0;

    // Puts the header labels and every row where rowsLayout says, and makes the scrolled
    // content as high as they need.
    void placeRows();
    // Redocks the frame and places the rows for the window's new size.
    void relayout();
    // Before the window appears: a catalogue file changed on disk is read again.
    void rereadChangedFile();
    void saveOnClose(QCloseEvent *event);
    void saveOnHide();
    // Another of the program's windows became active: saved, this one hides.
    void saveAndHideOnLeaving();
    void followFocusWindow(QWindow *window);

    // Writes the records' lines, guarded (a failure shows the error box); true when it went
    // through.
    bool trySave();
    // Writes the lines with SaveCatalogueLines, unless the catalogue file could not be
    // read: that file is then kept and the user told so. A file changed on disk since this
    // editor last read or wrote it is first copied beside it (KeepConflictCopy) and the user
    // told where. Throws FileOpenError when the file there cannot be read to compare, and
    // FileCreateError.
    void WriteCatalogue(const QStringList &lines);
    // Replaces every record with one per line, then every row with one per record.
    void showCatalogue(const QStringList &lines);
    // Copies the file beside itself when it is no longer the version this editor saw; the
    // copy's path, or empty when there was nothing to keep.
    QString KeepChangedFile();
    // Closes the window after a save, without writing again on the way.
    void HideSaved();
    // Makes the row of record `index` and puts it in place `index`, shown.
    void insertRow(int index);
    // Gives the row the record `index`, and its controls the names of that number.
    void numberRow(Row &row, int index);
    // Destroys the row's controls; `pendingClick` (its delete button in the middle of its
    // click) only once the event loop gets back.
    void destroyRow(std::unique_ptr<Row> row, QWidget *pendingClick = nullptr);

    QStringList m_rowPrefixes;
    QLatin1String m_fileName;
    QString m_dataFolder;

    // Panel2 the top bar, Panel3 and Panel4 the left and right margins, Panel1 the bottom one.
    DockedFrame m_frame{.topHeight = 40, .margin = 20};
    QPushButton *m_addButton = nullptr;
    QWidget *m_content = nullptr;
    QList<QLabel *> m_labels;
    std::vector<std::unique_ptr<Row>> m_rows; // index = record index = place from the top
    QObject *m_quitWatcher = nullptr;

    // The catalogue file existed but could not be read (at creation, or when shown since):
    // never write over it.
    bool m_catalogueKept = false;
    bool m_keptSinceStart = false;
    // The file's lines as this editor last read or wrote them; nullopt when it found none.
    std::optional<QStringList> m_linesOnDisk;
    // The last save did not reach the file: the records hold work the file lacks, and no read
    // replaces them.
    bool m_recordsUnsaved = false;
    // This window was the last of the program's windows to have the focus.
    bool m_active = false;
    // A save for the current leave has been done; the close and hide it causes write nothing.
    bool m_leaving = false;
    // The program is ending: nothing is written any more.
    bool m_programEnding = false;
};

} // namespace wallcalc
