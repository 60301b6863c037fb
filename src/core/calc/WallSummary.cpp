#include "core/calc/WallSummary.h"

#include "core/io/CatalogueFile.h"
#include "core/io/WallFile.h"
#include "core/model/Errors.h"
#include "core/model/Numbers.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <array>

namespace wallcalc
{

namespace
{

struct Column final {
    QString title;
    QString unit;
    QString WallSummaryRow::*field;
};

// The figure columns, after the name. The units are those of the report sheet's figures.
const std::array<Column, 6> &FigureColumns()
{
    static const std::array<Column, 6> columns{{
        {QStringLiteral("Толщина"), QStringLiteral("мм"), &WallSummaryRow::thickness},
        {QStringLiteral("Стоимость"), QStringLiteral("грн/м²"), &WallSummaryRow::cost},
        {QStringLiteral("Масса"), QStringLiteral("кг/м²"), &WallSummaryRow::mass},
        {QStringLiteral("R"), QStringLiteral("м²·К/Вт"), &WallSummaryRow::resistance},
        {QStringLiteral("U"), QStringLiteral("Вт/(м²·К)"), &WallSummaryRow::transmittance},
        {QStringLiteral("Стоимость/R"), QStringLiteral("грн/(м²·К/Вт)"), &WallSummaryRow::costPerResistance},
    }};
    return columns;
}

QString NameTitle()
{
    return QStringLiteral("Стена");
}

QString ErrorTitle()
{
    return QStringLiteral("Ошибка");
}

// Terminal columns a text takes: one per character, none for a combining mark (a letter
// such as "й" may come decomposed in a file name).
qsizetype DisplayWidth(const QString &text)
{
    qsizetype width = 0;
    for (const char32_t c : text.toUcs4()) {
        const QChar::Category category = QChar::category(c);
        if (category != QChar::Mark_NonSpacing && category != QChar::Mark_Enclosing)
            ++width;
    }
    return width;
}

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
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

QStringList SummaryWallFiles(const QStringList &arguments)
{
    QStringList files;
    for (const QString &argument : arguments) {
        if (!QFileInfo(argument).isDir()) {
            files.append(argument);
            continue;
        }
        const QDir folder(argument);
        QStringList names;
        for (const QFileInfo &entry : folder.entryInfoList(QDir::Files | QDir::Hidden, QDir::NoSort)) {
            const QString name = entry.fileName();
            if (name.endsWith(QLatin1String(".txt")) && name != kMaterialsFileName && name != kWorksFileName)
                names.append(name);
        }
        std::sort(names.begin(), names.end());
        for (const QString &name : names)
            files.append(folder.filePath(name));
    }
    return files;
}

WallSummaryRow SummaryRowFor(const QString &name, const WallCalculation &calc)
{
    WallSummaryRow row;
    row.name = name;
    row.thickness = QString::number(calc.totalThickness);
    row.cost = calc.totalCost;
    row.mass = calc.totalMass;
    row.resistance = calc.resistance;
    // A layer of negative thickness can bring R to 0 or below: no U and no price of R then.
    const double resistance = calc.resistanceValue;
    if (resistance > 0) {
        row.transmittance = FormatFixed(1.0 / resistance, 3);
        row.costPerResistance = FormatFixed(calc.totalCostValue / resistance, 2);
    }
    return row;
}

WallSummaryRow SummarizeWall(const QString &path, const Catalogues &catalogues)
{
    const QString name = WallNameFromPath(path);
    try {
        return SummaryRowFor(name, CalculateWall(ReadWallFile(path), catalogues));
    } catch (const std::exception &) {
        WallSummaryRow row;
        row.name = name;
        row.error = MessageText(CurrentErrorMessage());
        return row;
    }
}

QString SummaryTable(const QList<WallSummaryRow> &rows)
{
    const auto &columns = FigureColumns();
    const QString gap = QStringLiteral("  ");

    qsizetype nameWidth = DisplayWidth(NameTitle());
    std::array<qsizetype, 6> widths{};
    for (size_t i = 0; i < columns.size(); ++i)
        widths[i] = std::max(DisplayWidth(columns[i].title), DisplayWidth(columns[i].unit));
    for (const WallSummaryRow &row : rows) {
        nameWidth = std::max(nameWidth, DisplayWidth(row.name));
        if (!row.error.isEmpty())
            continue;
        for (size_t i = 0; i < columns.size(); ++i)
            widths[i] = std::max(widths[i], DisplayWidth(row.*columns[i].field));
    }

    QString titles = PadRight(NameTitle(), nameWidth);
    QString units = QString(nameWidth, QLatin1Char(' '));
    QString rule = QString(nameWidth, QLatin1Char('-'));
    for (size_t i = 0; i < columns.size(); ++i) {
        titles += gap + PadLeft(columns[i].title, widths[i]);
        units += gap + PadLeft(columns[i].unit, widths[i]);
        rule += gap + QString(widths[i], QLatin1Char('-'));
    }
    QString text = titles + QLatin1Char('\n') + units + QLatin1Char('\n') + rule + QLatin1Char('\n');

    for (const WallSummaryRow &row : rows) {
        text += PadRight(row.name, nameWidth);
        if (!row.error.isEmpty()) {
            text += gap + row.error + QLatin1Char('\n');
            continue;
        }
        for (size_t i = 0; i < columns.size(); ++i) {
            const QString &value = row.*columns[i].field;
            text += gap + PadLeft(value.isEmpty() ? NoValue() : value, widths[i]);
        }
        text += QLatin1Char('\n');
    }
    return text;
}

QByteArray SummaryCsv(const QList<WallSummaryRow> &rows)
{
    const QLatin1Char comma(',');
    const QLatin1String end("\r\n");

    QString text = CsvField(NameTitle());
    for (const Column &column : FigureColumns())
        text += comma + CsvField(column.title + QStringLiteral(", ") + column.unit);
    text += comma + CsvField(ErrorTitle()) + end;

    for (const WallSummaryRow &row : rows) {
        text += CsvField(row.name);
        for (const Column &column : FigureColumns())
            text += comma + CsvField(row.*column.field);
        text += comma + CsvField(row.error) + end;
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

} // namespace wallcalc
