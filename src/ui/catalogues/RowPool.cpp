#include "ui/catalogues/RowPool.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>

namespace wallcalc
{

RowPool::RowPool(QWidget *window, QScrollArea *scrollBox, QStringList prefixes, MakeControls make, FillControls fill)
    : m_window(window)
    , m_scrollBox(scrollBox)
    , m_prefixes(std::move(prefixes))
    , m_deleteColumn(m_prefixes.indexOf(QStringLiteral("Delete")))
    , m_make(std::move(make))
    , m_fill(std::move(fill))
{
    Q_ASSERT(m_deleteColumn >= 0);
    m_layout.rowPitch = 1; // until the first placing
}

// The controls themselves are the window's children and go with it.
RowPool::~RowPool() = default;

void RowPool::forEachRow(const std::function<void(const Row &row)> &visit) const
{
    for (const std::unique_ptr<Row> &row : m_rows)
        visit(*row);
}

void RowPool::releaseAll()
{
    for (const std::unique_ptr<Row> &row : m_rows) {
        if (row->record >= 0)
            releaseRow(*row);
    }
}

void RowPool::resetRecords(const QStringList &names)
{
    m_origins.clear();
    m_origins.reserve(names.size());
    for (const QString &name : names)
        m_origins.append(Origin{m_nextOrder++, name});
}

void RowPool::insertTop()
{
    m_origins.insert(0, Origin{m_nextOrder++, QString()});
    // From the last row up, so that no two controls ever share a name.
    std::vector<Row *> shown;
    for (const std::unique_ptr<Row> &row : m_rows) {
        if (row->record >= 0)
            shown.push_back(row.get());
    }
    std::sort(shown.begin(), shown.end(), [](const Row *a, const Row *b) { return a->record > b->record; });
    for (Row *row : shown)
        numberRow(*row, row->record + 1);
}

void RowPool::remove(int index)
{
    std::unique_ptr<Row> deleted;
    const auto found = std::find_if(m_rows.begin(), m_rows.end(),
                                    [index](const std::unique_ptr<Row> &row) { return row->record == index; });
    if (found != m_rows.end()) {
        deleted = std::move(*found);
        m_rows.erase(found);
        deleted->record = -1;
    }
    m_origins.removeAt(index);
    if (deleted) {
        QWidget *deleteButton = deleted->controls.at(m_deleteColumn);
        destroyRow(std::move(deleted), deleteButton);
    }
    // In increasing order, so that no two controls ever share a name.
    std::vector<Row *> below;
    for (const std::unique_ptr<Row> &row : m_rows) {
        if (row->record > index)
            below.push_back(row.get());
    }
    std::sort(below.begin(), below.end(), [](const Row *a, const Row *b) { return a->record < b->record; });
    for (Row *row : below)
        numberRow(*row, row->record - 1);
}

bool RowPool::holdsWidget(int index, const QWidget *widget) const
{
    const Row *row = rowShowing(index);
    return row != nullptr && std::any_of(row->controls.begin(), row->controls.end(), [widget](const QWidget *control) {
               return control == widget || control->isAncestorOf(widget);
           });
}

void RowPool::place(const RowsLayout &layout)
{
    m_layout = layout;
    for (const std::unique_ptr<Row> &row : m_rows) {
        if (row->record >= 0)
            placeRow(*row);
    }
    update();
}

void RowPool::placeRow(const Row &row)
{
    const int top = m_layout.rowTop(row.record);
    for (int column = 0; column < row.controls.size() && column < m_layout.columns.size(); ++column) {
        QWidget *control = row.controls[column];
        const ColumnPlace &place = m_layout.columns[column];
        control->setGeometry(place.left, top, place.width.value_or(control->width()), control->height());
    }
}

std::pair<int, int> RowPool::rowsInReach() const
{
    // The visible part of the scrolled content, and a page above and below it; a row more on
    // either side for the rounding.
    const int top = m_scrollBox->verticalScrollBar()->value();
    const int page = m_scrollBox->maximumViewportSize().height();
    const int pitch = std::max(1, m_layout.rowPitch);
    const int first = (top - page - m_layout.firstRowTop) / pitch - 1;
    const int last = (top + 2 * page - m_layout.firstRowTop) / pitch + 2;
    return {std::clamp(first, 0, count()), std::clamp(last, 0, count())};
}

void RowPool::update()
{
    // Before the first show no row needs controls; start-up stays as quick with a long list.
    if (!m_started)
        return;
    const auto [first, last] = rowsInReach();
    const QWidget *focused = m_window->focusWidget();
    std::vector<bool> shown(static_cast<std::size_t>(last - first), false);
    // Rows that left the reach hand their controls straight to rows that came into it: shown
    // already, they need not be hidden and shown again.
    std::vector<Row *> spare;
    for (const std::unique_ptr<Row> &row : m_rows) {
        if (row->record < 0)
            continue;
        if (row->record >= first && row->record < last) {
            shown[static_cast<std::size_t>(row->record - first)] = true;
            continue;
        }
        const bool hasFocus = std::any_of(row->controls.begin(), row->controls.end(), [focused](const QWidget *c) {
            return c == focused || c->isAncestorOf(focused);
        });
        if (!hasFocus)
            spare.push_back(row.get());
    }
    for (int index = first; index < last; ++index) {
        if (shown[static_cast<std::size_t>(index - first)])
            continue;
        if (spare.empty()) {
            showRecord(freeRow(), index);
        } else {
            showRecord(*spare.back(), index);
            spare.pop_back();
        }
    }
    for (Row *row : spare)
        releaseRow(*row);
}

RowPool::Row *RowPool::rowShowing(int index) const
{
    for (const std::unique_ptr<Row> &row : m_rows) {
        if (row->record == index)
            return row.get();
    }
    return nullptr;
}

RowPool::Row &RowPool::rowFor(int index)
{
    if (Row *row = rowShowing(index))
        return *row;
    Row &row = freeRow();
    showRecord(row, index);
    return row;
}

int RowPool::recordAtEdge(const QWidget *control, bool last) const
{
    const auto holder = std::find_if(m_rows.begin(), m_rows.end(), [&](const std::unique_ptr<Row> &row) {
        return row->record >= 0 && control == (last ? row->controls.back() : row->controls.front());
    });
    return holder == m_rows.end() ? -1 : (*holder)->record;
}

RowPool::Row &RowPool::freeRow()
{
    for (const std::unique_ptr<Row> &row : m_rows) {
        if (row->record < 0)
            return *row;
    }
    auto row = std::make_unique<Row>();
    row->controls = m_make(*row);
    for (QWidget *control : std::as_const(row->controls)) {
        control->hide();
        m_rowHeight = std::max(m_rowHeight, control->height());
    }
    m_rows.push_back(std::move(row));
    return *m_rows.back();
}

void RowPool::showRecord(Row &row, int index)
{
    numberRow(row, index);
    row.filling = true;
    m_fill(row);
    row.filling = false;
    placeRow(row);
    // Shown also when the window is: made after the window was first shown, a control would
    // otherwise stay hidden.
    for (QWidget *control : std::as_const(row.controls))
        control->show();
}

void RowPool::releaseRow(Row &row)
{
    row.record = -1;
    for (QWidget *control : std::as_const(row.controls)) {
        control->hide();
        control->setObjectName(QString());
    }
}

int RowPool::nextInKeyboardOrder(int index, bool next) const
{
    // Orders grow as rows are made; the nearest one on the asked side wins.
    const bool fromOutside = index < 0;
    const qint64 from = fromOutside ? 0 : m_origins.at(index).order;
    int found = -1;
    for (int i = 0; i < count(); ++i) {
        const qint64 order = m_origins.at(i).order;
        if (!fromOutside && (next ? order <= from : order >= from))
            continue;
        if (found < 0 || (next ? order < m_origins.at(found).order : order > m_origins.at(found).order))
            found = i;
    }
    return found;
}

void RowPool::numberRow(Row &row, int index)
{
    row.record = index;
    for (int column = 0; column < row.controls.size(); ++column)
        row.controls[column]->setObjectName(m_prefixes.at(column) + QString::number(index));
}

void RowPool::destroyRow(std::unique_ptr<Row> row, QWidget *pendingClick)
{
    for (QWidget *control : std::as_const(row->controls)) {
        if (control == pendingClick) {
            // Gone from the screen, from the names and from the window now, destroyed once
            // the event loop gets back.
            control->hide();
            control->setObjectName(QString());
            QObject::disconnect(control, nullptr, m_window, nullptr);
            control->deleteLater();
        } else {
            delete control;
        }
    }
}

} // namespace wallcalc
