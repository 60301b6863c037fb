#pragma once

#include "ui/catalogues/CatalogueEditor.h"

class QComboBox;

namespace wallcalc
{

// The materials editor: one material per line of materials.txt, each shown in a row of
// thirteen controls.
class MaterialsEditor final : public CatalogueEditor
{
    Q_OBJECT
public:
    MaterialsEditor(QWidget *owner, DataFolderPlace dataFolder, CatalogueReading reading = CatalogueReading::AtOnce);

    const QList<Material> &materials() const { return m_materials.records(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    CatalogueModel &catalogue() override { return m_materials; }
    EditorTexts editorTexts() const override;
    QList<QWidget *> makeRow(const Row &row) override;
    void fillRow(const Row &row) override;
    RowsLayout rowsLayout() const override;

    // Ticked, the mass per m² is given (mass mode "1"): the mass box takes input and the
    // density box none; unticked ("0") the other way round.
    void setMassGiven(const Row &row, bool given);
    // Leaving a unit box: one space, then its text trimmed.
    static void normaliseUnitText(QComboBox *box);
    static void showMassMode(QWidget *density, QWidget *mass, bool given);

    CatalogueRecords<Material> m_materials{&MaterialForEditing};
};

} // namespace wallcalc
