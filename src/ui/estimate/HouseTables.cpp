/*
 * Qt models and the cell editor behind a house's tables. The section model owns the house as typed
 * text plus the last figures given to it, while the openings model stores no openings of its own:
 * it looks into one section of the first and sends its edits through it. An editor's commit goes
 * to setData, which changes the text and emits houseEdited; figures come back separately through
 * setEstimate and are matched to sections by row. The third model shows a ready-made table and
 * takes no edits.
 */
#include "ui/estimate/HouseTables.h"

#include "ui/widgets/ProgramWindows.h"
#include "ui/widgets/WheelGuard.h"

#include <QComboBox>
#include <QFont>
#include <QLineEdit>
#include <QRegularExpression>

namespace wallcalc
{

namespace
{

// The red of a figure that is not taken and of an error, as the moisture window's warning.
const QColor kErrorRed(0xC0, 0, 0);

// The flags are stored in the variant under their own type, Qt::Alignment, rather than as a bare
// number.
QVariant FigureAlignment()
{
    return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
}

// Whether a length (or width, height) or a count as typed is one the house takes.
bool LengthTaken(const QString &text)
{
    // Only whether the parser returned a value matters here, so the red marking follows the parser
    // itself and not a second copy of its rules.
    return ParseHouseLength(text).has_value();
}
bool CountTaken(const QString &text)
{
    return ParseHouseCount(text).has_value();
}

} // namespace

// The unit goes on a second line of the head: a title "Area" with the unit "m2" gives two lines,
// while a column without a unit keeps its title alone.
QString ColumnHead(const FigureColumn &column)
{
    return column.unit.isEmpty() ? column.title : column.title + QLatin1Char('\n') + column.unit;
}

// The sections.

SectionsModel::SectionsModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

// Figures of the previous house are dropped inside the same reset, since they are matched by row
// and would otherwise show beside the new sections. The start of the reset also makes the openings
// model let go of its section while the old house is still in place. houseEdited is not emitted,
// so the caller has to see to a new estimate.
void SectionsModel::setHouse(House house)
{
    beginResetModel();
    m_house = std::move(house);
    m_figures.clear();
    endResetModel();
}

// The estimate's sections must be in the house's order, as row n takes entry n. Only dataChanged
// is sent, not a reset, so selection and open editors survive a recalculation.
void SectionsModel::setEstimate(const HouseEstimate &estimate)
{
    m_figures = estimate.sections;
    // An empty house has no last row: rowCount() - 1 would be -1 and give an invalid index.
    if (!m_house.sections.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

void SectionsModel::setTitles(const QStringList &titles)
{
    m_titles = titles;
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

// No figures are added for the new row, so its computed cells stay blank until the next
// setEstimate. houseEdited comes after endInsertRows, when listeners can already use the row.
int SectionsModel::appendSection(const HouseSection &section)
{
    const int row = rowCount();
    beginInsertRows(QModelIndex(), row, row);
    m_house.sections.append(section);
    endInsertRows();
    emit houseEdited();
    return row;
}

void SectionsModel::removeSection(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    // The section's figures go with it, so the rows below keep their own: with sections A, B, C,
    // removing B moves both C and its figures to row 1. The size check covers a section added
    // since the last estimate, which has none.
    m_house.sections.removeAt(row);
    if (row < m_figures.size())
        m_figures.removeAt(row);
    endRemoveRows();
    emit houseEdited();
}

// The one way in for edits of a section's openings. No cell of this model shows the openings
// themselves, so no dataChanged is sent here; the caller announces its own rows. A row out of
// range leaves `change` uncalled and emits nothing.
void SectionsModel::changeOpenings(int row, const std::function<void(QList<HouseOpening> &)> &change)
{
    if (row < 0 || row >= rowCount())
        return;
    change(m_house.sections[row].openings);
    emit houseEdited();
}

int SectionsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_house.sections.size());
}

int SectionsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SectionsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const HouseSection &section = m_house.sections.at(index.row());
    // Null for a row the last estimate did not cover, such as one just appended.
    const SectionEstimate *figures = index.row() < m_figures.size() ? &m_figures.at(index.row()) : nullptr;
    const bool failed = figures != nullptr && !figures->error.isEmpty();
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        switch (column) {
        case Name:
            return section.name;
        case Wall:
            return section.wall;
        case Length:
            return section.length;
        case Height:
            return section.height;
        case Count:
            return section.count;
        default:
            break;
        }
        if (figures == nullptr)
            return QString();
        // A failed section has its error in one cell and blanks after it, so no figure stands
        // beside the message.
        if (failed && column >= kErrorColumn)
            return column == kErrorColumn ? figures->error : QString();
        switch (column) {
        case NetArea:
            return figures->netArea;
        case Resistance:
            return figures->resistance;
        case CostPerSquareMetre:
            return figures->costPerSquareMetre;
        case Cost:
            return figures->cost;
        default:
            return {};
        }
    case Qt::ToolTipRole:
        // The whole error wherever the row is pointed at: the cell may cut it short.
        if (failed)
            return figures->error;
        return {};
    case Qt::ForegroundRole:
        // Typed fields are checked on their own text, without waiting for an estimate, so a wrong
        // length turns red even in a row that has no figures yet.
        if ((column == Length || column == Height) && !LengthTaken(column == Length ? section.length : section.height))
            return kErrorRed;
        if (column == Count && !CountTaken(section.count))
            return kErrorRed;
        if (failed && column >= kErrorColumn)
            return kErrorRed;
        return {};
    case Qt::TextAlignmentRole:
        // This relies on the column order: the text columns come before Length, and everything
        // from Length on is a figure unless an error has taken its place.
        if (column >= Length && !(failed && column >= kErrorColumn))
            return FigureAlignment();
        return {};
    default:
        return {};
    }
}

bool SectionsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || index.row() >= rowCount())
        return false;
    HouseSection &section = m_house.sections[index.row()];
    QString *field = nullptr;
    switch (index.column()) {
    case Name:
        field = &section.name;
        break;
    case Wall:
        field = &section.wall;
        break;
    case Length:
        field = &section.length;
        break;
    case Height:
        field = &section.height;
        break;
    case Count:
        field = &section.count;
        break;
    default:
        return false;
    }
    const QString text = value.toString();
    // Unchanged text counts as success but sends no signals, so an editor that commits the same
    // text again does not start another recalculation.
    if (*field == text)
        return true;
    *field = text;
    emit dataChanged(index, index);
    emit houseEdited();
    return true;
}

Qt::ItemFlags SectionsModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // The typed columns must stay in front of the computed ones, with Count the last of them;
    // setData refuses the rest as well.
    if (index.column() <= Count)
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant SectionsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_titles.value(section);
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return section + 1;
    return QAbstractTableModel::headerData(section, orientation, role);
}

// The openings.

OpeningsModel::OpeningsModel(SectionsModel *sections, QObject *parent)
    : QAbstractTableModel(parent)
    , m_sections(sections)
{
    // The shown section is dropped before the sections change, while its openings can still be
    // read. When another row is removed nothing needs doing here: the persistent index follows its
    // section, from row 2 to row 1 if row 0 goes.
    connect(sections, &QAbstractItemModel::modelAboutToBeReset, this, [this] { showSection(-1); });
    connect(sections, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex &, int first, int last) {
                if (section() >= first && section() <= last)
                    showSection(-1);
            });
}

// The result is a reference into the house, good only until the house changes. The static empty
// list gives the no-section case something that outlives the call.
const QList<HouseOpening> &OpeningsModel::openings() const
{
    static const QList<HouseOpening> none;
    const int row = section();
    if (row < 0 || row >= m_sections->rowCount())
        return none;
    return m_sections->house().sections.at(row).openings;
}

// A row outside the sections, such as -1, means that no section is shown and leaves the table
// empty. The section is kept as a persistent index, so rows added or removed above it do not
// switch the table to a neighbour.
void OpeningsModel::showSection(int row)
{
    beginResetModel();
    m_section = row >= 0 && row < m_sections->rowCount() ? QPersistentModelIndex(m_sections->index(row, 0))
                                                         : QPersistentModelIndex();
    endResetModel();
}

void OpeningsModel::setTitles(const QStringList &titles)
{
    m_titles = titles;
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

// Returns the new opening's row, or -1 when no section is shown. The row is added to the section's
// own list, and changeOpenings reports the edit to the house's listeners.
int OpeningsModel::appendOpening(const HouseOpening &opening)
{
    if (section() < 0)
        return -1;
    const int row = rowCount();
    beginInsertRows(QModelIndex(), row, row);
    m_sections->changeOpenings(section(), [&opening](QList<HouseOpening> &openings) { openings.append(opening); });
    endInsertRows();
    return row;
}

void OpeningsModel::removeOpening(int row)
{
    if (section() < 0 || row < 0 || row >= rowCount())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_sections->changeOpenings(section(), [row](QList<HouseOpening> &openings) { openings.removeAt(row); });
    endRemoveRows();
}

int OpeningsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(openings().size());
}

int OpeningsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant OpeningsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const HouseOpening &opening = openings().at(index.row());
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        switch (column) {
        case Name:
            return opening.name;
        case Width:
            return opening.width;
        case Height:
            return opening.height;
        case Count:
            return opening.count;
        default:
            return {};
        }
    case Qt::ForegroundRole:
        if ((column == Width || column == Height) && !LengthTaken(column == Width ? opening.width : opening.height))
            return kErrorRed;
        if (column == Count && !CountTaken(opening.count))
            return kErrorRed;
        return {};
    case Qt::TextAlignmentRole:
        if (column != Name)
            return FigureAlignment();
        return {};
    default:
        return {};
    }
}

bool OpeningsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // The column is checked here because it indexes the arrays of field pointers below, whose
    // order must match the column numbers.
    if (!index.isValid() || role != Qt::EditRole || index.row() >= rowCount() || index.column() >= ColumnCount)
        return false;
    const QString text = value.toString();
    const int row = index.row();
    const int column = index.column();
    const HouseOpening &now = openings().at(row);
    const QString *const fields[] = {&now.name, &now.width, &now.height, &now.count};
    if (*fields[column] == text)
        return true;
    // The field pointers are taken again inside the change: writing to a Qt list may detach it
    // from a shared copy, so those taken above are good for the comparison only.
    m_sections->changeOpenings(section(), [&](QList<HouseOpening> &openings) {
        HouseOpening &opening = openings[row];
        QString *const targets[] = {&opening.name, &opening.width, &opening.height, &opening.count};
        *targets[column] = text;
    });
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags OpeningsModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

QVariant OpeningsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_titles.value(section);
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return section + 1;
    return QAbstractTableModel::headerData(section, orientation, role);
}

// A core table.

void EstimateTableModel::setTable(const EstimateTable &table, bool totalRow)
{
    // Must be compared before m_table is replaced. A table of the same size is only refreshed,
    // which keeps the view's selection and scroll position; other sizes need a full reset because
    // rows or columns appear or go.
    const bool sameShape = table.columns.size() == m_table.columns.size() && table.rows.size() == m_table.rows.size();
    if (!sameShape)
        beginResetModel();
    m_table = table;
    m_totalRow = totalRow;
    if (!sameShape) {
        endResetModel();
        return;
    }
    if (!m_table.rows.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

int EstimateTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_table.rows.size());
}

int EstimateTableModel::columnCount(const QModelIndex &parent) const
{
    // One more than the table's own columns, for the row names in column 0; figure n of a row is
    // therefore in column n + 1.
    return parent.isValid() ? 0 : static_cast<int>(m_table.columns.size()) + 1;
}

QVariant EstimateTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const FigureRow &row = m_table.rows.at(index.row());
    // In a row with an error, column 1 carries the message and the later ones are blank. value()
    // gives an empty text where a row has fewer figures than the table has columns.
    const QString text = index.column() == 0   ? row.name
                         : row.error.isEmpty() ? row.figures.value(index.column() - 1)
                         : index.column() == 1 ? row.error
                                               : QString();
    switch (role) {
    case Qt::DisplayRole:
        return text;
    case Qt::ToolTipRole:
        return row.error.isEmpty() ? QVariant() : QVariant(row.error);
    case Qt::ForegroundRole:
        return row.error.isEmpty() ? QVariant() : QVariant(kErrorRed);
    case Qt::TextAlignmentRole: {
        // Figures to the right, texts (a unit, a pack's name) to the left.
        static const QRegularExpression figure(QStringLiteral("^[-+]?\\d"));
        // Only the start of the text is tested: "12.5" and "-3" go right, "kg" goes left.
        if (index.column() > 0 && row.error.isEmpty() && figure.match(text).hasMatch())
            return FigureAlignment();
        return {};
    }
    case Qt::FontRole:
        if (m_totalRow && index.row() == rowCount() - 1) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    default:
        return {};
    }
}

QVariant EstimateTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return section == 0 ? m_table.nameTitle : ColumnHead(m_table.columns.value(section - 1));
    return QAbstractTableModel::headerData(section, orientation, role);
}

// The editors.

HouseCellDelegate::HouseCellDelegate(int wallColumn, std::function<QStringList()> savedWalls, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_wallColumn(wallColumn)
    , m_savedWalls(std::move(savedWalls))
{
}

// For wallColumn the saved walls are asked for each time an editor opens, so the choice is
// current; any other column gets a line edit that commits at every key. The const_casts are needed
// because this method is const and the delegate's signals are not.
QWidget *HouseCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    if (index.column() == m_wallColumn) {
        auto *chooser = new QComboBox(parent);
        chooser->setObjectName(QStringLiteral("WallChooser"));
        TakeWheelOnlyWithFocus(chooser);
        chooser->addItems(m_savedWalls());
        // activated fires on the user's choice only, not when setEditorData sets the index, so
        // filling the chooser commits nothing. The commit comes first, as closing gives the editor
        // up.
        connect(chooser, &QComboBox::activated, this, [this, chooser] {
            auto *self = const_cast<HouseCellDelegate *>(this);
            emit self->commitData(chooser);
            emit self->closeEditor(chooser);
        });
        return chooser;
    }
    auto *box = new QLineEdit(parent);
    box->setFrame(false);
    LiftLengthLimit(box);
    KeepOneLine(box);
    connect(box, &QLineEdit::textEdited, this,
            [this, box] { emit const_cast<HouseCellDelegate *>(this)->commitData(box); });
    return box;
}

void HouseCellDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const QString text = index.data(Qt::EditRole).toString();
    if (auto *chooser = qobject_cast<QComboBox *>(editor)) {
        // A wall that is no longer saved stays offered: it is the section's until another is chosen.
        if (chooser->findText(text) < 0)
            chooser->insertItem(0, text);
        chooser->setCurrentIndex(chooser->findText(text));
        return;
    }
    auto *box = qobject_cast<QLineEdit *>(editor);
    // The model's text comes back after every key: setting it again would move the caret.
    if (box != nullptr && box->text() != text)
        box->setText(text);
}

// Both editors hand over plain text, unchecked: wrong input is stored as typed and marked red by
// the model instead of being refused.
void HouseCellDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *chooser = qobject_cast<QComboBox *>(editor))
        model->setData(index, chooser->currentText());
    else if (auto *box = qobject_cast<QLineEdit *>(editor))
        model->setData(index, box->text());
}

} // namespace wallcalc
