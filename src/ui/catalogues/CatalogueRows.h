#pragma once

#include "core/model/Catalogue.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace wallcalc {

// The rules behind the two catalogue editors that need no window: what the number boxes
// accept, how a row becomes a catalogue line, and where the rows stand.

// What a number box lets in. Digits are the ASCII digits 0 to 9 only.
enum class NumberFilter {
    Whole,   // digits (density)
    Decimal, // digits and the first "." of the text (lambda, mass, price)
    List,    // digits and any number of "," (thicknesses)
};

// The text with every character the filter rejects removed, walking from the first
// character to the last: for Decimal a "." stays only when no "." came before it, so
// "1.2.3" gives "1.23" and ".1.5" gives ".15".
QString FilterNumberText(const QString &text, NumberFilter filter);

// The row number in a row control's name: the decimal digits after its prefix
// ("Delete12" with a prefix of 6 letters gives 12); -1 when they are not a number.
int RowNumberFromName(const QString &name, qsizetype prefixLength);

// The controls of a materials row, in the order they are made and tabbed through.
namespace MaterialColumn {
enum : int { NameEdit, LamEdit, WdthEdit, RoEdit, MCheck, MassEdit, PrcEdit, PrcCombo, Delete, Count };
}
// The header labels of the materials editor, left to right.
namespace MaterialLabel {
enum : int { LName, Llam, Lwdth, Lro, LMass, Lprc, Count };
}

// The controls of a works row, and the works editor's header labels.
namespace WorkColumn {
enum : int { NameEdit, PrcEdit, Delete, Count };
}
namespace WorkLabel {
enum : int { LName, Lprc, Count };
}

// Left edge and width of one control of a row; without a width the control keeps its own.
struct ColumnPlace final
{
    int left = 0;
    std::optional<int> width;

    bool operator==(const ColumnPlace &) const = default;
};

// Where an editor's header labels and rows stand inside the scrolled content of its
// scroll box. Heights are not part of it: every control keeps its natural height.
struct RowsLayout final
{
    int labelTop = 0;
    QList<int> labelLefts;      // indexed like the editor's labels
    QList<ColumnPlace> columns; // indexed like the controls of a row
    int firstRowTop = 0;
    int rowPitch = 0;

    int RowTop(int row) const { return firstRowTop + row * rowPitch; }
};

// The materials editor's columns. The scroll box's width less 30 is shared in tenths
// (t), with a gap s of a fiftieth; the check box takes a strip of 22 before the mass
// column. labelWidths follows MaterialLabel. Every division drops the fraction toward
// zero, also for negative values, so a label wider than its column stands half its
// excess to the left, rounded toward zero.
RowsLayout MaterialRowsLayout(int boxWidth, const QList<int> &labelWidths, int labelHeight, int editHeight);

// The works editor's columns: the same tenths shared 6 : 3 : 1 between name, price and
// the delete button. labelWidths follows WorkLabel.
RowsLayout WorkRowsLayout(int boxWidth, const QList<int> &labelWidths, int labelHeight, int editHeight);

} // namespace wallcalc
