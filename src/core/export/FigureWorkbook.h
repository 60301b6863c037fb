#pragma once

#include "core/calc/FigureTable.h"

#include <QList>
#include <QString>

namespace wallcalc
{

// The report tool's tables as an Excel workbook (.xlsx, written with libxlsxwriter), for
// spreadsheets that would read the CSV's decimal points as text.
//
// One worksheet holds what CsvTable writes, in the same order: a bold header row ("title, unit"
// for a figure column, the error title last when given), frozen so that it stays in view, then
// one row per table row. Names, errors and figures that are no plain number ("да", "100+50")
// are text cells; an empty figure is an empty cell. A figure that is a plain decimal ("640.50",
// "-30.00", "+56.00", "320") is a number cell holding exactly the value of its text, with the
// number format that shows that text again ("0.00", "+0.00;-0.00;0.00", "0"); one with more
// than 15 significant digits, more than a sheet shows, stays text. Columns are as wide as their
// longest text in characters, and a little more.
//
// Writes the workbook to exactly `path`, replacing a file that is there. The file is complete or
// not written at all (WriteFileAtomicallyByName); throws FileCreateError naming `path` with the
// system's reason, or with libxlsxwriter's when it fails for a reason of its own.
void SaveFigureWorkbook(const QString &path, const QString &nameTitle, const QList<FigureColumn> &columns,
                        const QList<FigureRow> &rows, const QString &errorTitle = QString());

// One worksheet of a workbook of several: its tab's name (at most 31 characters, none of
// "[]:*?/\\") and the table it holds, written as SaveFigureWorkbook writes its one sheet.
struct FigureSheet final {
    QString name;
    QString nameTitle;
    QList<FigureColumn> columns;
    QList<FigureRow> rows;
    QString errorTitle;
};

// A workbook of several sheets, in the order given; written as SaveFigureWorkbook writes one.
void SaveFigureWorkbook(const QString &path, const QList<FigureSheet> &sheets);

} // namespace wallcalc
