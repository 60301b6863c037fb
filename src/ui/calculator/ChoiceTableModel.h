#pragma once

#include "core/calc/InsulationSearch.h"

#include <QAbstractTableModel>
#include <QList>

namespace wallcalc
{

// The ranked insulation choices as the insulation window's table shows them: the material's name,
// then the choice's figures in the columns the report tool's --optimise writes (ChoiceColumns), and
// with the heating's years above 0 the three heating columns (HeatingColumns). Headings in the
// language installed, a unit on a line under its title; names left, figures right; a name's whole
// text as its tooltip.
class ChoiceTableModel final : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // With `heatingYears` above 0 three columns follow: what heating costs over those years.
    void setChoices(QList<InsulationChoice> choices, int heatingYears = 0);
    const QList<InsulationChoice> &choices() const { return m_choices; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The headings are looked up anew.
    void retranslate();

private:
    QList<InsulationChoice> m_choices;
    int m_heatingYears = 0;
};

} // namespace wallcalc
