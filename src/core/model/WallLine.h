#pragma once

#include "core/model/Catalogue.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace wallcalc
{

// The text form of a wall line, and the one set of rules by which every reader (the
// calculation, the diagram, the report tool) reads it.
//
//   material line:  <name>, <thickness> мм      (split at the LAST comma)
//   work line:      Работа: <work name>         ("Работа:" anywhere makes a work line)

// "Работа: " as the add-work command writes it; its 8 characters are dropped on reading.
QString WorkLinePrefix();

// A line in which "Работа:" occurs anywhere (letter case as written).
bool IsWorkLine(const QString &line);

// The work name: the line without its first 8 characters, whatever they are, trimmed.
QString WorkNameOf(const QString &line);

struct MaterialLineParts final {
    QString name;          // before the last comma, trimmed
    QString label;         // before the last comma, untrimmed (the diagram's label)
    QString thicknessText; // after the last comma without its last 3 characters, trimmed
};

// Splits a material line at its last comma. The last part loses its last 3 characters
// without comparing them with " мм"; a last part of 3 characters or fewer leaves an empty
// thickness text. Throws RangeCheckError for a line without a comma.
MaterialLineParts SplitMaterialLine(const QString &line);

// The thickness in millimetres: ParseNumber of the thickness text (empty is 0).
double ThicknessOf(const MaterialLineParts &parts);

// One material layer as the cross-section draws it.
struct SectionLayer final {
    QString label;        // MaterialLineParts::label: the name untrimmed
    double thickness = 0; // mm, ThicknessOf the line: as read, before single precision
    bool operator==(const SectionLayer &) const = default;
};

// What the cross-section of a wall is drawn from: its material layers in line order, and how
// many lines the wall has in all, since every line, a work line too, shifts the bands.
struct WallSection final {
    QList<SectionLayer> layers;
    qsizetype lineCount = 0;
    bool operator==(const WallSection &) const = default;
};

// The section of `lines`, read with the rules above. Throws RangeCheckError for a material line
// without a comma and ConversionError (or FloatOverflowError) for an unreadable thickness.
WallSection ReadWallSection(const QStringList &lines);

// Builds the lines the add commands write.
QString MakeMaterialLine(const QString &name, const QString &thickness);
QString MakeWorkLine(const QString &name);

// Takes the first item of a comma-separated list: the text before the first comma, the
// list keeping what follows that comma; without a comma the whole text, the list becoming
// empty. Nothing is trimmed.
QString TakeCommaItem(QString &list);

// The thicknesses a material is offered in, for the thickness chooser: its Thicknesses field
// (trimmed as read) cut into items until the first empty one ("120,,380" offers only 120;
// ",120" offers none; "120, 250" offers "120" and " 250").
QStringList ThicknessOptions(const Material &material);

} // namespace wallcalc
