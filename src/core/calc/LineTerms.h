#pragma once

#include "core/calc/SurfaceResistance.h"
#include "core/model/Catalogue.h"
#include "core/model/WallLine.h"

#include <QString>

#include <exception>

namespace wallcalc
{

// The wall calculation in two steps, so that a wall's lines can be read once and added up many
// times (a search through thousands of variants of one wall does that):
//   ReadLineTerms  reads one line: its kind, name, thickness and record, and every figure of its
//                  own that does not depend on the lines before it;
//   AddLineTerms   adds those figures to the running totals, in single precision, as the
//                  calculation does line after line.
// CalculateWall is these two steps with the texts of the sheet written from the figures; a
// search that uses them gets exactly the totals the sheet of each variant would show.

// A figure as the sheet shows it: its text and the value the text shows (see WallCalculation.h).
struct ShownFigure final {
    QString text;
    double value = 0;
};

// A whole number of hundredths (decimals 2) or ten-thousandths (4) as its text and value.
ShownFigure ShiftedFigure(double whole, int decimals);

// A material record's figures, converted in field order.
struct MaterialFigures final {
    float lambda = 0;
    double density = 0; // whole
    bool massGiven = false;
    float mass = 0;
    float price = 0;
};

struct LineTerms final {
    bool work = false;
    QString name; // as the line spells it (the work name, or the material name trimmed)

    // A work line: its price per m² of wall.
    float workPrice = 0;

    // A material line.
    MaterialLineParts parts;
    double typedThickness = 0; // mm, as the line gives it
    float thickness = 0;       // mm, single precision
    const Material *material = nullptr;
    MaterialFigures figures;
    double metres = 0;           // the thickness in metres, formed in double
    bool resistanceTerm = false; // λ > 0: the layer adds metres / λ to R
    double metresWhole = 0;      // metres in ten-thousandths, for the formula
    double lambdaWhole = 0;      // λ in ten-thousandths, for the formula
    float quantity = 0;          // m³ per m² of wall; 1 for a layer of no thickness
    double quantityWhole = 0;    // hundredths
    bool costRule = false;       // "м²" or "м³": the layer adds its cost to the total
    double costWhole = 0;        // hundredths
    float mass = 0;              // kg per m² of wall
    double massWhole = 0;        // hundredths
    qint64 roundedThickness = 0; // whole millimetres, as the total thickness adds them

    // What the calculation would report only after adding the layer's R (a quantity or cost
    // beyond single precision), and only after adding its cost (a mass beyond it).
    std::exception_ptr errorAfterResistance;
    std::exception_ptr errorAfterCost;
};

// Reads one line; a material is looked up through `index` when given (made from the
// materials' names, it finds what MaterialNamed finds), else name by name. Throws what the calculation throws for the
// line before its first sum: RangeCheckError, ListIndexError(-1), ConversionError, FloatOverflowError.
LineTerms ReadLineTerms(const QString &line, const Catalogues &catalogues, const NameIndex *index = nullptr);

// The running totals of a calculation, all per m² of wall.
struct WallTotals final {
    float cost = 0;
    float mass = 0;
    float resistance = kSurfaceResistances; // the inner and outer surface terms
    qint64 thickness = 0;                   // whole millimetres, saturating
};

// Adds one line's figures, in the calculation's order: R, then the cost, then the mass. Throws
// FloatOverflowError where a sum leaves single precision, and the line's deferred errors
// where the calculation meets them.
void AddLineTerms(WallTotals &totals, const LineTerms &terms);

// The totals as the sheet shows them: whole hundredths of the cost and the mass, whole
// ten-thousandths of R. Throws FloatOverflowError as the calculation does.
struct ShownTotals final {
    double costWhole = 0;
    double massWhole = 0;
    double resistanceWhole = 0;
};
ShownTotals ShowTotals(const WallTotals &totals);

} // namespace wallcalc
