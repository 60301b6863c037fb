#pragma once

#include "ui/catalogues/CatalogueRows.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QScrollArea;
class QWidget;

namespace wallcalc
{

// The controls of a long list of rows in a scroll box, one row per record, made only for the
// rows within reach of the visible part (a page above and below it) and for the row that has
// the keyboard focus. As the rows scroll, the controls of rows that leave that reach are handed
// to rows that come into it. Rows get controls only once start() was called (the window's first
// show), so a long list costs nothing until it is seen.
//
// Every record also keeps its place in the keyboard order (records made earlier come first:
// the file's from the top down, then each added one in the order of adding) and the name it had
// when its row was made, which the row's delete button names in its hint.
class RowPool final
{
public:
    // The controls of one row, in column order, and the index of the record they show, which
    // is also the row's place from the top and the number in the controls' names. -1 while
    // the controls wait, hidden and unnamed, for a row to show, and once the row is being taken
    // down: what they still say then reaches no record.
    struct Row final {
        QList<QWidget *> controls;
        int record = -1;
        // The record's texts are being put into the controls: none of it goes back.
        bool filling = false;

        // An edit of the controls belongs into the record.
        bool bound() const { return record >= 0 && !filling; }
    };

    // The controls of a row in column order, bound to whatever record `row` shows when they
    // are used; they are named, filled and placed later. The one named "Delete" is the row's
    // delete button.
    using MakeControls = std::function<QList<QWidget *>(const Row &row)>;
    // Puts the record of `row` into its controls.
    using FillControls = std::function<void(const Row &row)>;

    // window: the window the scroll box is in (its focus widget stays with its row);
    // prefixes: the names of a row's controls without the number, in column order.
    RowPool(QWidget *window, QScrollArea *scrollBox, QStringList prefixes, MakeControls make, FillControls fill);
    ~RowPool();
    RowPool(const RowPool &) = delete;
    RowPool &operator=(const RowPool &) = delete;

    // The number of records, one row each.
    int count() const { return static_cast<int>(m_origins.size()); }
    // The name record `index` had when its row was made (empty for an added row).
    const QString &nameWhenMade(int index) const { return m_origins.at(index).name; }
    // Every row's controls made so far, those waiting for a record too.
    void forEachRow(const std::function<void(const Row &row)> &visit) const;
    // The height of a row's tallest control; 0 until a row's controls were made.
    int rowHeight() const { return m_rowHeight; }
    const RowsLayout &layout() const { return m_layout; }
    // The delete button's place among a row's controls.
    qsizetype deleteColumn() const { return m_deleteColumn; }

    // From now on the rows within reach have controls.
    void start() { m_started = true; }
    bool started() const { return m_started; }

    // Every row gives up its controls (call before the records are replaced)...
    void releaseAll();
    // ...and the records now are one per name, after every record made before in keyboard order.
    void resetRecords(const QStringList &names);
    // A new record at the top, without a name; the other rows move down by one.
    void insertTop();
    // Takes record `index`'s row away (0 = top); the rows below move up by one. Its delete
    // button, whose click may still be being handled, is destroyed only once the event loop
    // gets back.
    void remove(int index);
    // Whether `widget` is one of the controls of record `index`'s row, or inside one.
    bool holdsWidget(int index, const QWidget *widget) const;

    // Puts every row with controls where `layout` says and gives controls to the rows now
    // within reach.
    void place(const RowsLayout &layout);
    // Frees the controls of rows out of reach (the focused row's stay) and gives controls to
    // every row within reach that lacks them.
    void update();

    // The row showing record `index`, given controls if it had none.
    Row &rowFor(int index);
    // The record whose row has `control` as its last control (`last`) or its first one; -1 when
    // none has.
    int recordAtEdge(const QWidget *control, bool last) const;
    // The record next to `index` in keyboard order (-1 stands for the control before the first
    // and after the last row); -1 again when there is none.
    int nextInKeyboardOrder(int index, bool next) const;

private:
    // Where a record's row stands in the keyboard order, and the name it had when it was made.
    struct Origin final {
        qint64 order = 0;
        QString name;
    };

    // The records whose rows are within reach: [first, last).
    std::pair<int, int> rowsInReach() const;
    Row *rowShowing(int index) const;
    // Controls that wait for a row, made when none waits.
    Row &freeRow();
    // The controls show record `index`, named, filled and in place.
    void showRecord(Row &row, int index);
    // The controls give up their record: hidden and unnamed, they wait for another.
    void releaseRow(Row &row);
    void placeRow(const Row &row);
    // Names the row's controls for record `index`.
    void numberRow(Row &row, int index);
    // Destroys the row's controls; `pendingClick` (its delete button in the middle of its
    // click) only once the event loop gets back.
    void destroyRow(std::unique_ptr<Row> row, QWidget *pendingClick);

    QWidget *m_window = nullptr;
    QScrollArea *m_scrollBox = nullptr;
    QStringList m_prefixes;
    qsizetype m_deleteColumn = 0;
    MakeControls m_make;
    FillControls m_fill;

    // Every row's controls made so far: those showing a record and those waiting for one.
    std::vector<std::unique_ptr<Row>> m_rows;
    // Indexed like the records.
    QList<Origin> m_origins;
    qint64 m_nextOrder = 0;
    RowsLayout m_layout;
    int m_rowHeight = 0;
    bool m_started = false;
};

} // namespace wallcalc
