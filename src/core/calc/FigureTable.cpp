/*
 * Lays out named rows of figures in two ways: as padded text for a terminal and as CSV bytes. The
 * terminal table takes two passes over the rows, the first to find each column's width and the
 * second to pad to it, so nothing is written until every row has been measured. The CSV is built
 * in one pass, each text field quoted on its own, and encoded at the end. No state is kept between
 * calls.
 */
#include "core/calc/FigureTable.h"

#include <algorithm>

namespace wallcalc
{

namespace
{

// Terminal columns a text takes: one per character, none for a combining mark (a letter
// such as "й" may come decomposed in a file name).
qsizetype DisplayWidth(const QString &text)
{
    qsizetype width = 0;
    // Going through UCS-4 counts a character outside the basic plane once, not as two surrogates.
    // "й" as "и" plus a combining breve gives 1.
    for (const char32_t c : text.toUcs4()) {
        const QChar::Category category = QChar::category(c);
        if (category != QChar::Mark_NonSpacing && category != QChar::Mark_Enclosing)
            ++width;
    }
    return width;
}

// A text already wider than `width` comes back whole, never cut.
QString PadRight(const QString &text, qsizetype width)
{
    return text + QString(std::max<qsizetype>(0, width - DisplayWidth(text)), QLatin1Char(' '));
}

QString PadLeft(const QString &text, qsizetype width)
{
    return QString(std::max<qsizetype>(0, width - DisplayWidth(text)), QLatin1Char(' ')) + text;
}

QString NoValue()
{
    return QStringLiteral("—");
}

QString CsvField(const QString &text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\r')) &&
        !text.contains(QLatin1Char('\n')))
        return text;
    QString quoted = text;
    // Inner quotes are doubled before the outer pair is added, or the outer pair would be doubled
    // too: a"b becomes "a""b".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

QString TerminalTable(const QString &nameTitle, const QList<FigureColumn> &columns, const QList<FigureRow> &rows)
{
    const QString gap = QStringLiteral("  ");
    qsizetype nameWidth = DisplayWidth(nameTitle);
    QList<qsizetype> widths;
    for (const FigureColumn &column : columns)
        widths.append(std::max(DisplayWidth(column.title), DisplayWidth(column.unit)));
    for (const FigureRow &row : rows) {
        nameWidth = std::max(nameWidth, DisplayWidth(row.name));
        // A failed row widens the name column only; its error may run past the figure columns
        // without stretching them.
        if (!row.error.isEmpty())
            continue;
        // Rows may hold fewer or more figures than there are columns; surplus ones are ignored.
        for (qsizetype i = 0; i < columns.size() && i < row.figures.size(); ++i)
            widths[i] = std::max(widths[i], DisplayWidth(row.figures[i]));
    }

    QString titles = PadRight(nameTitle, nameWidth);
    QString units = QString(nameWidth, QLatin1Char(' '));
    QString rule = QString(nameWidth, QLatin1Char('-'));
    for (qsizetype i = 0; i < columns.size(); ++i) {
        titles += gap + PadLeft(columns[i].title, widths[i]);
        units += gap + PadLeft(columns[i].unit, widths[i]);
        rule += gap + QString(widths[i], QLatin1Char('-'));
    }
    QString text = titles + QLatin1Char('\n') + units + QLatin1Char('\n') + rule + QLatin1Char('\n');

    for (const FigureRow &row : rows) {
        text += PadRight(row.name, nameWidth);
        if (!row.error.isEmpty()) {
            text += gap + row.error + QLatin1Char('\n');
            continue;
        }
        for (qsizetype i = 0; i < columns.size(); ++i) {
            // value() gives an empty string past the end of the list, so a short row is filled up
            // with dashes.
            const QString value = row.figures.value(i);
            text += gap + PadLeft(value.isEmpty() ? NoValue() : value, widths[i]);
        }
        text += QLatin1Char('\n');
    }
    return text;
}

QString FigureHeading(const FigureColumn &column)
{
    return column.unit.isEmpty() ? column.title : column.title + QStringLiteral(", ") + column.unit;
}

QByteArray CsvTable(const QString &nameTitle, const QList<FigureColumn> &columns, const QList<FigureRow> &rows,
                    const QString &errorTitle)
{
    const QLatin1Char comma(',');
    const QLatin1String end("\r\n");

    QString text = CsvField(nameTitle);
    for (const FigureColumn &column : columns)
        text += comma + CsvField(FigureHeading(column));
    if (!errorTitle.isEmpty())
        text += comma + CsvField(errorTitle);
    text += end;

    for (const FigureRow &row : rows) {
        text += CsvField(row.name);
        // A failed row still writes one empty field per column, which keeps its error under the
        // last heading: with two columns, "name,,,error".
        for (qsizetype i = 0; i < columns.size(); ++i)
            text += comma + (row.error.isEmpty() ? CsvField(row.figures.value(i)) : QString());
        if (!errorTitle.isEmpty())
            text += comma + CsvField(row.error);
        text += end;
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

} // namespace wallcalc
