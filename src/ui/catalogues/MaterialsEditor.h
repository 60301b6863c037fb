#pragma once

#include "ui/catalogues/CatalogueEditor.h"

class QCheckBox;
class QComboBox;

namespace wallcalc {

// The materials editor: one row of nine controls per line of materials.txt.
class TFDataBase final : public CatalogueEditor
{
    Q_OBJECT
public:
    explicit TFDataBase(QWidget *owner);

    // Makes the nine controls of row `number` from a materials line; LayoutMaterialRows
    // places them.
    QList<QWidget *> BuildMaterialRow(const QString &line, int number);
    void LayoutMaterialRows(int count);
    // Writes one line per row, in row order, to materials.txt.
    void SaveMaterials(int count);

    void MCheckClick(QCheckBox *box);
    // Leaving a unit box: one space, then its text trimmed.
    void CChange(QComboBox *box);
    void WdthChange(QLineEdit *box);
    void LamChange(QLineEdit *box);
    void RoChange(QLineEdit *box);
    void MassChange(QLineEdit *box);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QWidget *> BuildRow(const QString &line, int number) override { return BuildMaterialRow(line, number); }
    void LayoutRows(int count) override { LayoutMaterialRows(count); }
    void SaveRows(int count) override { SaveMaterials(count); }

    // Ticked: the mass is given, so the density box is off; unticked the other way round.
    static void ShowMassMode(QWidget *density, QWidget *mass, bool ticked);
};

} // namespace wallcalc
