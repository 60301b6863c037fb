#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace wallcalc
{

// Rows of figures with a name in front, as a terminal table and as CSV: the one layout of the
// report tool's tables.

struct FigureColumn final {
    QString title; // "Стоимость"
    QString unit;  // "грн/м²"; empty for a column of texts
};

// A column's heading on one line: "title, unit", the title alone without a unit.
QString FigureHeading(const FigureColumn &column);

struct FigureRow final {
    QString name;
    QStringList figures; // one per column; an empty one shows "—" in a terminal table
    QString error;       // set: the row has no figures and the error stands across them
};

// A table for a terminal: two header lines (column, unit) and a rule, then one line per row;
// columns as wide as their longest text counted in characters, the name to the left, figures
// to the right; a failed row's error follows its name across the figure columns. Lines end in
// "\n".
QString TerminalTable(const QString &nameTitle, const QList<FigureColumn> &columns, const QList<FigureRow> &rows);

// RFC 4180 CSV for a spreadsheet: UTF-8 with a byte-order mark, CR LF after every record, a
// header record (FigureHeading for a figure column), fields quoted where they hold a comma, a
// quote or a line break. With an error title, a last column holds a failed row's error, and
// its figures are empty.
QByteArray CsvTable(const QString &nameTitle, const QList<FigureColumn> &columns, const QList<FigureRow> &rows,
                    const QString &errorTitle = QString());

} // namespace wallcalc
