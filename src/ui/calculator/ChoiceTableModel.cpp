/*
 * Feeds a table view from a ranked list of insulation choices and a number of heating years.
 * setChoices replaces both inside one model reset; the view then asks for counts, cells and
 * headings, which are worked out on each call and not stored. Column 0 is the name, the choice's
 * own figures follow, and the heating columns come last, so data and headerData must split the
 * column number at the same places.
 */
#include "ui/calculator/ChoiceTableModel.h"

#include "core/calc/FigureTable.h"
#include "core/calc/HeatingCost.h"

namespace wallcalc
{

namespace
{

// The name, then the choice's own figures.
int ChoiceColumnCount()
{
    return 1 + static_cast<int>(ChoiceColumns(false).size());
}

constexpr int kHeatingColumns = 3;

} // namespace

void ChoiceTableModel::setChoices(QList<InsulationChoice> choices, int heatingYears)
{
    // The years decide the column count, so both fields change inside the reset: a view never sees
    // new rows with old columns.
    beginResetModel();
    m_choices = std::move(choices);
    m_heatingYears = heatingYears;
    endResetModel();
}

int ChoiceTableModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_choices.size());
}

int ChoiceTableModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return m_heatingYears > 0 ? ChoiceColumnCount() + kHeatingColumns : ChoiceColumnCount();
}

QVariant ChoiceTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_choices.size())
        return {};
    if (role == Qt::TextAlignmentRole)
        return index.column() == 0 ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                   : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    const InsulationChoice &choice = m_choices.at(index.row());
    // A long name is cut short in the column: the whole of it on hovering.
    if (role == Qt::ToolTipRole && index.column() == 0)
        return choice.material;
    if (role != Qt::DisplayRole)
        return {};
    if (index.column() == 0)
        return choice.material;
    if (index.column() < ChoiceColumnCount())
        return ChoiceFigures(choice).value(index.column() - 1);
    // A choice without heating figures leaves its heating cells blank while the columns stay.
    if (!choice.heating)
        return QString();
    const HeatingFigures &heating = *choice.heating;
    const QString figures[kHeatingColumns] = {heating.heatLoss, heating.heatingCost, heating.lifetimeCost};
    // If the name and figures take 7 columns, column 7 becomes 0, the heat loss, and column 9
    // becomes 2, the lifetime cost. headerData uses the same offset, so this order must match
    // HeatingColumns.
    const int column = index.column() - ChoiceColumnCount();
    return column < kHeatingColumns ? figures[column] : QString();
}

QVariant ChoiceTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section == 0)
        return ChoiceNameTitle(true);
    // The unit under its title: the figures' columns stay narrow and leave the names room.
    const auto heading = [](const FigureColumn &column) {
        return column.unit.isEmpty() ? column.title : column.title + QLatin1Char('\n') + column.unit;
    };
    if (section < ChoiceColumnCount())
        return heading(ChoiceColumns(true).at(section - 1));
    if (m_heatingYears > 0 && section < ChoiceColumnCount() + kHeatingColumns)
        return heading(HeatingColumns(m_heatingYears, true).at(section - ChoiceColumnCount()));
    return {};
}

void ChoiceTableModel::retranslate()
{
    // Headings are not cached, so the signal is enough to make the view fetch them again. The name
    // column always exists, so the last section is at least 0.
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

} // namespace wallcalc
