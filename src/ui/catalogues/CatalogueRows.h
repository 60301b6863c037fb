#pragma once

#include "core/model/Catalogue.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace wallcalc
{

// The rules behind the two catalogue editors that need no window: the records an editor
// holds, what the number boxes accept, and where the rows stand.

// The catalogue an editor holds: one record per row, in the rows' order (0 = top). The
// records are the truth: the rows show them, every edit goes into them, and a save writes
// their lines.
class CatalogueModel
{
public:
    virtual ~CatalogueModel() = default;

    virtual int count() const = 0;
    // The name of record `index` (0 to count() - 1).
    virtual QString name(int index) const = 0;
    // Every record replaced by one read from each line, in order.
    virtual void load(const QStringList &lines) = 0;
    // A record read from an empty line, at `index` (0 to count()).
    virtual void insertEmpty(int index) = 0;
    virtual void remove(int index) = 0;
    // Each record's line (toLine), in order.
    virtual QStringList lines() const = 0;
};

// The records of one kind of catalogue, read from their lines by `read`.
template <typename Record> class CatalogueRecords final : public CatalogueModel
{
public:
    using Reader = Record (*)(const QString &line);

    explicit CatalogueRecords(Reader read)
        : m_read(read)
    {
    }

    int count() const override { return static_cast<int>(m_records.size()); }
    QString name(int index) const override { return m_records.at(index).name; }
    void load(const QStringList &lines) override
    {
        m_records.clear();
        m_records.reserve(lines.size());
        for (const QString &line : lines)
            m_records.append(m_read(line));
    }
    void insertEmpty(int index) override { m_records.insert(index, m_read(QString())); }
    void remove(int index) override { m_records.removeAt(index); }
    QStringList lines() const override
    {
        QStringList lines;
        lines.reserve(m_records.size());
        for (const Record &record : m_records)
            lines.append(record.toLine());
        return lines;
    }

    const QList<Record> &records() const { return m_records; }
    Record &operator[](int index) { return m_records[index]; }

private:
    Reader m_read = nullptr;
    QList<Record> m_records;
};

// A materials line as the materials editor holds it: Material::fromLine, with the mass mode
// as its check box can hold it ("1" ticked, "0" for anything else) and an empty unit as the
// square metre its unit box shows then. A row never edited saves exactly this.
Material MaterialForEditing(const QString &line);

// What a number box lets in. Digits are the ASCII digits 0 to 9 only.
enum class NumberFilter {
    Whole,   // digits (density)
    Decimal, // digits and the first "." of the text (lambda, mass, price, μ, waste, pack size)
    List,    // digits and any number of "," (thicknesses)
};

// The text with every character the filter rejects removed, walking from the first
// character to the last: for Decimal a "." stays only when no "." came before it, so
// "1.2.3" gives "1.23" and ".1.5" gives ".15".
QString FilterNumberText(const QString &text, NumberFilter filter);

// The controls of a materials row, in the order they are made and tabbed through (their
// objectNames: NameEdit, LamEdit, WdthEdit, RoEdit, MCheck, MassEdit, PrcEdit, PrcCombo, Delete,
// MuEdit, WasteEdit, PackEdit, PackNameEdit, each with the row's number). The boxes of the fields
// that came later follow the delete button, so the keyboard order of the older ones stays.
namespace MaterialColumn
{
enum : int {
    Name,
    Lambda,
    Thicknesses,
    Density,
    MassGiven,
    Mass,
    Price,
    PriceUnit,
    Delete,
    Mu,
    Waste,
    PackSize,
    PackName,
    Count
};
}
// The header labels of the materials editor, left to right (LName, Llam, Lwdth, Lro, LMass, Lprc, Lmu,
// Lwaste, Lpack, LpackName).
namespace MaterialLabel
{
enum : int { Name, Lambda, Thickness, Density, Mass, Price, Mu, Waste, PackSize, PackName, Count };
}

// The controls of a works row, and the works editor's header labels.
namespace WorkColumn
{
enum : int { Name, Price, Delete, Count };
}
namespace WorkLabel
{
enum : int { Name, Price, Count };
}

// Left edge and width of one control of a row; without a width the control keeps its own.
struct ColumnPlace final {
    int left = 0;
    std::optional<int> width;

    bool operator==(const ColumnPlace &) const = default;
};

// Where an editor's header labels and rows stand inside the scrolled content of its
// scroll box. Heights are not part of it: every control keeps its natural height.
struct RowsLayout final {
    int labelTop = 0;
    QList<int> labelLefts;      // indexed like the editor's labels
    QList<ColumnPlace> columns; // indexed like the controls of a row
    int firstRowTop = 0;
    int rowPitch = 0;

    int rowTop(int row) const { return firstRowTop + row * rowPitch; }
};

// The materials editor's columns. The scroll box's width less 30 is shared in fourteenths
// (t), with a gap s of a fiftieth: three for the name, one for each other box and the delete
// button; the check box takes a strip of 22 before the mass column, and μ, the waste, the pack
// size and the pack's name stand between the unit and the delete button, which stays the last
// on the right. labelWidths follows MaterialLabel. Every division drops the fraction toward zero,
// also for negative values, so a label wider than its column stands half its excess to the left,
// rounded toward zero.
RowsLayout MaterialRowsLayout(int boxWidth, const QList<int> &labelWidths, int labelHeight, int editHeight);

// The works editor's columns: the width less 30 in tenths, shared 6 : 3 : 1 between name, price and
// the delete button. labelWidths follows WorkLabel.
RowsLayout WorkRowsLayout(int boxWidth, const QList<int> &labelWidths, int labelHeight, int editHeight);

} // namespace wallcalc
