// wallcalc-report: prints a saved wall's calculation without opening the program's window.
//
//   wallcalc-report [--data DIR] [--table] [--title TEXT] [--thermal] [--grey] [-o FILE] WALLFILE
//   wallcalc-report [--data DIR] --summary [--csv] WALL...
//
// Exit status: 0 done, 1 the wall could not be read or calculated (the message goes to
// standard error exactly as the program's error box shows it; in a summary it stands in
// the wall's row, after every row is printed), 2 wrong usage.

#include "core/calc/WallCalculation.h"
#include "core/calc/WallSummary.h"
#include "core/export/JpegExport.h"
#include "core/export/SheetPage.h"
#include "core/io/CatalogueFile.h"
#include "core/io/DataFolder.h"
#include "core/io/TextFile.h"
#include "core/io/WallFile.h"
#include "core/model/Errors.h"
#include "core/render/Pictures.h"
#include "core/report/ReportSheet.h"

#include <QBuffer>
#include <QCommandLineParser>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>

using namespace wallcalc;

namespace
{

constexpr int kFailed = 1;
constexpr int kUsage = 2;

QString UsageText()
{
    return QStringLiteral(
        "Usage: wallcalc-report [--data DIR] [--table] [--title TEXT] [--thermal] [--grey] [-o FILE] WALLFILE\n"
        "       wallcalc-report [--data DIR] --summary [--csv] WALL...\n"
        "\n"
        "Calculates a saved wall against the catalogues and prints its figures.\n"
        "\n"
        "  --data DIR     folder with materials.txt and works.txt (default: the data folder\n"
        "                 beside this program); a missing file is an empty catalogue\n"
        "  --table        write the calculation to standard output, tab-separated:\n"
        "                 one line per row (type, unit, quantity, unit price, cost, mass),\n"
        "                 then total, scale, formula and result lines\n"
        "  -o FILE        write the report page to FILE (.png, .jpg, or .pdf: one A4 page\n"
        "                 holding the page the way the program prints it)\n"
        "  --title TEXT   the page's title (default: the wall's name from WALLFILE)\n"
        "  --thermal      show the thermal resistance block on the page\n"
        "  --grey         draw the page on the comparison sheet's grey\n"
        "  --summary      one row per wall: thickness, cost, mass, R, U = 1/R and cost per R;\n"
        "                 a WALL that is a folder stands for its *.txt walls in name order\n"
        "                 (materials.txt and works.txt left out)\n"
        "  --csv          write the summary as CSV (UTF-8, for a spreadsheet)\n"
        "  -h, --help     show this text\n");
}

void Print(FILE *stream, const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    std::fflush(stream);
}

// A failure, worded as the program's error box words it; the tool's exit status for it.
int Failure(const QString &message)
{
    Print(stderr, (MessageText(message) + QLatin1Char('\n')).toUtf8());
    return kFailed;
}

int UsageError(const QString &problem)
{
    Print(stderr, (QStringLiteral("wallcalc-report: ") + problem + QStringLiteral("\n\n") + UsageText()).toUtf8());
    return kUsage;
}

QByteArray TableText(const WallCalculation &calc)
{
    const QLatin1Char tab('\t');
    QString text;
    for (const ReportRow &row : calc.rows) {
        text += row.name + tab + row.unit + tab + row.quantity + tab + row.unitPrice + tab + row.cost + tab + row.mass +
                QLatin1Char('\n');
    }
    text += QStringLiteral("total\t") + calc.totalCost + tab + calc.totalMass + QLatin1Char('\n');
    text += QStringLiteral("scale\t") + QString::number(calc.scaleBasis) + QLatin1Char('\n');
    text += QStringLiteral("formula\t") + calc.formula + QLatin1Char('\n');
    text += QStringLiteral("result\t") + calc.result + QLatin1Char('\n');
    return text.toUtf8();
}

bool EndsWith(const QString &path, const char *extension)
{
    return path.endsWith(QLatin1String(extension), Qt::CaseInsensitive);
}

// Writes the page to exactly `path`: PNG for ".png", the program's JPEG export for ".jpg", the
// printed page as a PDF for ".pdf".
void SavePage(const QString &path, const ReportSheet &sheet)
{
    if (EndsWith(path, ".jpg")) {
        SaveExportJpeg(path, sheet);
        return;
    }
    if (EndsWith(path, ".pdf")) {
        SaveSheetPdf(path, sheet);
        return;
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!sheet.save(&buffer, "PNG"))
        throw FileCreateError(path, QStringLiteral("The picture could not be encoded as PNG"));
    WriteFileAtomically(path, png);
}

// Standard error carries the tool's own messages only; the toolkit's chatter (a missing
// runtime folder, font notes) would get in the way of scripts that read it.
void QuietMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        Print(stderr, (message + QLatin1Char('\n')).toUtf8());
}

// --summary: every wall gets its row, a failing one its error; 1 when any failed.
int Summary(const QCommandLineParser &parser, const QStringList &arguments, const QString &dataFolder)
{
    if (!parser.isSet(QStringLiteral("summary")))
        return UsageError(QStringLiteral("--csv goes with --summary"));
    for (const char *pageOption : {"table", "o", "title", "thermal", "grey"}) {
        if (parser.isSet(QString::fromLatin1(pageOption)))
            return UsageError(QStringLiteral("--summary takes only --data and --csv"));
    }
    if (arguments.isEmpty())
        return UsageError(QStringLiteral("no wall given"));

    Catalogues catalogues;
    try {
        catalogues = LoadCatalogues(dataFolder);
    } catch (const WallError &) {
        return Failure(CurrentErrorMessage());
    }
    QList<WallSummaryRow> rows;
    for (const QString &file : SummaryWallFiles(arguments))
        rows.append(SummarizeWall(file, catalogues));
    Print(stdout, parser.isSet(QStringLiteral("csv")) ? SummaryCsv(rows) : SummaryTable(rows).toUtf8());
    const bool failed =
        std::any_of(rows.cbegin(), rows.cend(), [](const WallSummaryRow &row) { return !row.error.isEmpty(); });
    return failed ? kFailed : 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // The tool never shows a window; fonts for the page still need a GUI application.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietMessages);
    QGuiApplication application(argc, argv);

    QCommandLineParser parser;
    const QCommandLineOption dataOption(QStringLiteral("data"), QString(), QStringLiteral("DIR"));
    const QCommandLineOption tableOption(QStringLiteral("table"));
    const QCommandLineOption titleOption(QStringLiteral("title"), QString(), QStringLiteral("TEXT"));
    const QCommandLineOption thermalOption(QStringLiteral("thermal"));
    const QCommandLineOption greyOption(QStringLiteral("grey"));
    const QCommandLineOption outputOption(QStringLiteral("o"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption summaryOption(QStringLiteral("summary"));
    const QCommandLineOption csvOption(QStringLiteral("csv"));
    parser.addOptions({dataOption, tableOption, titleOption, thermalOption, greyOption, outputOption, helpOption,
                       summaryOption, csvOption});
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);

    if (!parser.parse(QCoreApplication::arguments()))
        return UsageError(parser.errorText());
    if (parser.isSet(helpOption)) {
        Print(stdout, UsageText().toUtf8());
        return 0;
    }
    const QStringList files = parser.positionalArguments();
    if (parser.isSet(summaryOption) || parser.isSet(csvOption))
        return Summary(parser, files, parser.isSet(dataOption) ? parser.value(dataOption) : DataFolder());
    if (files.size() != 1)
        return UsageError(files.isEmpty() ? QStringLiteral("no wall file given")
                                          : QStringLiteral("give exactly one wall file"));
    if (!parser.isSet(tableOption) && !parser.isSet(outputOption))
        return UsageError(QStringLiteral("nothing to do: give --table and/or -o FILE"));
    const QString output = parser.value(outputOption);
    if (parser.isSet(outputOption) && !EndsWith(output, ".png") && !EndsWith(output, ".jpg") &&
        !EndsWith(output, ".pdf"))
        return UsageError(QStringLiteral("the page is written as .png, .jpg or .pdf: ") + output);

    try {
        const QString folder = parser.isSet(dataOption) ? parser.value(dataOption) : DataFolder();
        const Catalogues catalogues = LoadCatalogues(folder);
        // Calculated once: the page is drawn from the same result the table prints.
        const WallCalculation calc = CalculateWall(ReadWallFile(files.first()), catalogues);
        if (parser.isSet(outputOption)) {
            const ReportSheetInput page{
                calc,
                parser.isSet(greyOption) ? kCompareGrey : kPageWhite,
                parser.isSet(titleOption) ? parser.value(titleOption) : WallNameFromPath(files.first()),
                parser.isSet(thermalOption),
                LetterheadBanner(),
            };
            SavePage(output, RenderReportSheet(page));
        }
        if (parser.isSet(tableOption))
            Print(stdout, TableText(calc));
    } catch (const std::exception &) {
        return Failure(CurrentErrorMessage());
    }
    return 0;
}
