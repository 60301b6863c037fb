#pragma once

#include "ui/catalogues/CatalogueEditor.h"

namespace wallcalc {

// The works editor: one row of a name, a price and a delete button per line of works.txt.
class TWDataBase final : public CatalogueEditor
{
    Q_OBJECT
public:
    explicit TWDataBase(QWidget *owner);

    // Makes the three controls of row `number` from a works line; LayoutWorkRows places them.
    QList<QWidget *> BuildWorkRow(int number, const QString &line);
    void LayoutWorkRows(int count);
    // Writes one line per row, in row order, to works.txt.
    void SaveWorks(int count);

private:
    QList<QWidget *> BuildRow(const QString &line, int number) override { return BuildWorkRow(number, line); }
    void LayoutRows(int count) override { LayoutWorkRows(count); }
    void SaveRows(int count) override { SaveWorks(count); }
};

} // namespace wallcalc
