#pragma once

#include "core/calc/HouseEstimate.h"
#include "core/io/HouseFile.h"

#include <QAbstractTableModel>
#include <QList>
#include <QPersistentModelIndex>
#include <QStringList>
#include <QStyledItemDelegate>

#include <functional>

namespace wallcalc
{

// The estimate window's tables: the house's sections and their openings as the user types them,
// each section beside the figures the estimate last gave it, and any of the core's estimate
// tables read-only. The models hold the house; the window hands them the estimate and the
// column titles (in the language installed).

// The sections: what the user types (name, wall, length, height, count) and the figures worked
// out (net area, R, cost per m², cost). A cell holds the text as typed; a length, height or
// count the house does not take shows red. A section in error shows its error, red, from the
// R column on (the view spans it over the figures: errorSpan).
class SectionsModel final : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column : int { Name, Wall, Length, Height, Count, NetArea, Resistance, CostPerSquareMetre, Cost, ColumnCount };
    // The columns an error stands across: from Resistance to Cost.
    static constexpr int kErrorColumn = Resistance;
    static constexpr int kErrorSpan = Cost - Resistance + 1;
    // Where each column's title stands in SectionsTable's columns; -1 for the name (nameTitle).
    static constexpr int kTableColumn[ColumnCount] = {-1, 0, 1, 2, 3, 5, 6, 7, 8};

    explicit SectionsModel(QObject *parent = nullptr);

    const House &house() const { return m_house; }
    // A house read or made anew: its figures are cleared until the next estimate.
    void setHouse(House house);
    // The figures of an estimate of the house as it stands.
    void setEstimate(const HouseEstimate &estimate);
    const QList<SectionEstimate> &figures() const { return m_figures; }
    // The column titles, in column order.
    void setTitles(const QStringList &titles);

    // A section added at the end; its row.
    int appendSection(const HouseSection &section);
    void removeSection(int row);
    // The openings of section `row` changed by `change`; tells houseEdited.
    void changeOpenings(int row, const std::function<void(QList<HouseOpening> &)> &change);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // The user changed the house: a field, a section or an opening added or removed.
    void houseEdited();

private:
    House m_house;
    QList<SectionEstimate> m_figures; // the estimate's, by row; may be shorter than the house
    QStringList m_titles;
};

// The openings of one section of a SectionsModel: name, width, height, count, as typed; a figure
// the house does not take shows red. Every change goes into the sections model's house.
class OpeningsModel final : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column : int { Name, Width, Height, Count, ColumnCount };

    explicit OpeningsModel(SectionsModel *sections, QObject *parent = nullptr);

    // Shows the openings of section `row`; -1 for none. The section stays shown while others
    // are added or removed around it; removed itself, or the house replaced, none is shown.
    void showSection(int row);
    int section() const { return m_section.isValid() ? m_section.row() : -1; }
    void setTitles(const QStringList &titles);

    // An opening added at the end of the shown section's; its row, or -1 without a section.
    int appendOpening(const HouseOpening &opening);
    void removeOpening(int row);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const QList<HouseOpening> &openings() const;

    SectionsModel *m_sections;
    QPersistentModelIndex m_section;
    QStringList m_titles;
};

// One of the core's estimate tables (the bill), read-only: the name column, then the figures;
// a row's figures to the right, its texts to the left; the last row, the total, in bold when
// `totalRow` is set.
class EstimateTableModel final : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setTable(const EstimateTable &table, bool totalRow);
    const EstimateTable &table() const { return m_table; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    EstimateTable m_table;
    bool m_totalRow = false;
};

// A column's head on two lines, the title over its unit: narrower than "title, unit".
QString ColumnHead(const FigureColumn &column);

// The cells' editors: a one-line box that hands every key typed to the model at once (the
// figures follow as the user types), and in the wall column a list of the saved walls, read
// afresh each time it opens; a wall chosen goes in at once.
class HouseCellDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // `wallColumn`: the column that takes a saved wall (-1 for none); `savedWalls` gives them.
    HouseCellDelegate(int wallColumn, std::function<QStringList()> savedWalls, QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    int m_wallColumn;
    std::function<QStringList()> m_savedWalls;
};

} // namespace wallcalc
