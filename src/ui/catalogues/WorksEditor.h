#pragma once

#include "ui/catalogues/CatalogueEditor.h"

namespace wallcalc
{

// The works editor: one kind of work per line of works.txt, each shown in a row of a name, a
// price and a delete button.
class WorksEditor final : public CatalogueEditor
{
    Q_OBJECT
public:
    WorksEditor(QWidget *owner, DataFolderPlace dataFolder, CatalogueReading reading = CatalogueReading::AtOnce);

    const QList<Work> &works() const { return m_works.records(); }

private:
    CatalogueModel &catalogue() override { return m_works; }
    EditorTexts editorTexts() const override;
    QList<QWidget *> makeRow(const Row &row) override;
    void fillRow(const Row &row) override;
    RowsLayout rowsLayout() const override;

    CatalogueRecords<Work> m_works{&Work::fromLine};
};

} // namespace wallcalc
