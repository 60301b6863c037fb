// wallcalc-report: prints a saved wall's calculation without opening the program's window.
//
//   wallcalc-report [--data DIR] [--table] [--title TEXT] [--thermal] [--grey] [-o FILE] WALLFILE
//   wallcalc-report [--data DIR] --summary [--zone I|II | --target R] [--csv | --xlsx FILE] WALL...
//   wallcalc-report [--data DIR] --optimise [--zone I|II | --target R] [--layer N] [--top K]
//                   [--csv | --xlsx FILE] WALL
//
// Exit status: 0 done, 1 the wall could not be read or calculated or an output file not
// saved (the message goes to standard error exactly as the program's error box shows it; in
// a summary a wall's error stands in its row, after every row is printed or written to the
// workbook), 2 wrong usage.

#include "core/calc/FigureTable.h"
#include "core/calc/InsulationSearch.h"
#include "core/calc/WallCalculation.h"
#include "core/calc/WallSummary.h"
#include "core/export/FigureWorkbook.h"
#include "core/export/SheetPage.h"
#include "core/io/CatalogueFile.h"
#include "core/io/DataFolder.h"
#include "core/io/TextFile.h"
#include "core/io/WallFile.h"
#include "core/model/Errors.h"
#include "core/model/Numbers.h"
#include "core/model/WallLine.h"
#include "core/render/FontWarmUp.h"
#include "core/render/MappedPicture.h"
#include "core/render/Pictures.h"
#include "core/report/ReportSheet.h"

#include <QCommandLineParser>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

using namespace wallcalc;

namespace
{

// Scripts tell the two apart: kFailed means the work went wrong, kUsage that the command line was
// refused before any work. Success is returned as a plain 0.
constexpr int kFailed = 1;
constexpr int kUsage = 2;
// What a page's encoders allocate for themselves: the PDF writer's letterhead data and its
// compression, or the JPEG's or PNG's output.
constexpr size_t kPageHeapBytes = size_t(4) << 20;

// This text is written by hand and not made from the options main declares, so a change to an
// option has to be made in both places.
QString UsageText()
{
    return QStringLiteral(
        "Usage: wallcalc-report [--data DIR] [--table] [--title TEXT] [--thermal] [--grey] [-o FILE] WALLFILE\n"
        "       wallcalc-report [--data DIR] --summary [--zone I|II | --target R] [--csv | --xlsx FILE]\n"
        "                       WALL...\n"
        "       wallcalc-report [--data DIR] --optimise [--zone I|II | --target R] [--layer N] [--top K]\n"
        "                       [--csv | --xlsx FILE] WALL\n"
        "\n"
        "Calculates a saved wall against the catalogues and prints its figures.\n"
        "\n"
        "  --data DIR     folder with materials.txt and works.txt (default: the program's\n"
        "                 data folder: $XDG_DATA_HOME/wallcalc, by default\n"
        "                 ~/.local/share/wallcalc, for an installed program, \"data\" beside\n"
        "                 it in its build tree); a missing file is an empty catalogue\n"
        "  --table        write the calculation to standard output, tab-separated:\n"
        "                 one line per row (type, unit, quantity, unit price, cost, mass),\n"
        "                 then total, scale, formula and result lines\n"
        "  -o FILE        write the report page to FILE (.png, .jpg, or .pdf: one A4 page\n"
        "                 drawn as vectors, its text searchable)\n"
        "  --title TEXT   the page's title (default: the wall's name from WALLFILE)\n"
        "  --thermal      show the thermal resistance block on the page\n"
        "  --grey         draw the page on the comparison sheet's grey\n"
        "  --summary      one row per wall: thickness, cost, mass, R, U = 1/R and cost per R;\n"
        "                 a WALL that is a folder stands for its *.txt walls in name order\n"
        "                 (materials.txt and works.txt left out)\n"
        "  --optimise     the cheapest insulation that makes the wall meet the thermal norm:\n"
        "                 one material line replaced by each material's offered thicknesses,\n"
        "                 one board or two, ranked by cost\n"
        "  --zone I|II    the norm of temperature zone I (R >= 4.0, the default) or II (3.5)\n"
        "  --target R     any other target R in m2*K/W\n"
        "  --layer N      the wall file's line N (from 1) is the one varied; it must be a\n"
        "                 material line (default: the one with the smallest lambda > 0)\n"
        "  --top K        show the K cheapest (default 10; 0 for all)\n"
        "  --csv          write the summary or the choices as CSV (UTF-8, for scripts)\n"
        "  --xlsx FILE    write the summary or the choices to FILE as an Excel workbook instead\n"
        "                 (figures as numbers, for a spreadsheet in any locale)\n"
        "  -h, --help     show this text\n");
}

// Writes exactly the bytes given, by count, so the caller picks the encoding. The flush after each
// call keeps standard output and standard error in the order they were written.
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
    // The usage text goes to standard error along with the problem, so a script reading standard
    // output gets nothing from a refused command line.
    Print(stderr, (QStringLiteral("wallcalc-report: ") + problem + QStringLiteral("\n\n") + UsageText()).toUtf8());
    return kUsage;
}

// The fields of a row are texts already formatted by the calculation and are copied as they stand.
// Each line after the rows starts with a fixed English word, which is how a script finds it.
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

// Case doesn't matter, so WALL.PDF counts as ".pdf".
bool EndsWith(const QString &path, const char *extension)
{
    return path.endsWith(QLatin1String(extension), Qt::CaseInsensitive);
}

// Writes the page to exactly `path`: PNG for ".png", the program's JPEG export for ".jpg", a
// vector page for ".pdf".
void SavePage(const QString &path, const ReportSheetInput &page)
{
    // The last branch takes whatever is neither .pdf nor .jpg; main has refused every ending but
    // the three before it gets here. The two pictures are encoded in full first and then handed to
    // WriteFileAtomically, while SaveReportPdf is given the path itself.
    if (EndsWith(path, ".pdf"))
        SaveReportPdf(path, page);
    else if (EndsWith(path, ".jpg"))
        WriteFileAtomically(path, EncodeReportJpeg(page));
    else
        WriteFileAtomically(path, EncodeReportPng(page, path));
}

// Standard error carries the tool's own messages only; the toolkit's chatter (a missing
// runtime folder, font notes) would get in the way of scripts that read it.
void QuietMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // Debug, info and warning messages are dropped; critical and fatal ones still get through.
    if (type == QtCriticalMsg || type == QtFatalMsg)
        Print(stderr, (message + QLatin1Char('\n')).toUtf8());
}

// The target R of --zone or --target (zone I when neither is given), or a usage problem.
struct Target final {
    double value = 0;
    QString text;    // "4.0 м²·К/Вт (зона I)"
    QString problem; // set when the options are wrong
};

// Never ends the run itself: the caller must look at problem before it uses value or text. When an
// early return reports a problem, value is still 0.
Target TargetOf(const QCommandLineParser &parser)
{
    Target target;
    const bool zone = parser.isSet(QStringLiteral("zone"));
    const bool given = parser.isSet(QStringLiteral("target"));
    if (zone && given) {
        target.problem = QStringLiteral("give --zone or --target, not both");
        return target;
    }
    if (given) {
        const QString text = parser.value(QStringLiteral("target"));
        // Text that isn't a number becomes 0, so the check below refuses it with the same message
        // as a zero or negative target.
        try {
            target.value = ParseNumber(text);
        } catch (const WallError &) {
            target.value = 0;
        }
        // Written as a negated comparison so that NaN is caught too: NaN > 0 is false. Infinity
        // passes that test and is stopped by isfinite.
        if (!(target.value > 0) || !std::isfinite(target.value))
            target.problem = QStringLiteral("--target takes a positive number: ") + text;
        target.text = TargetText(target.value) + QStringLiteral(" м²·К/Вт");
        return target;
    }
    // With neither option given the name is "I", so the search has a target by default.
    const QString name = zone ? parser.value(QStringLiteral("zone")) : QStringLiteral("I");
    // The match is exact: "i", "1" or "III" is refused.
    if (name != QLatin1String("I") && name != QLatin1String("II")) {
        target.problem = QStringLiteral("--zone is I or II: ") + name;
        return target;
    }
    target.value = NormResistance(name == QLatin1String("I") ? ThermalZone::I : ThermalZone::II);
    target.text = TargetText(target.value) + QStringLiteral(" м²·К/Вт (зона ") + name + QLatin1Char(')');
    return target;
}

// A whole number from `minimum` up, or nullopt.
std::optional<int> WholeNumber(const QString &text, int minimum)
{
    bool ok = false;
    // toInt clears ok for an empty text, for "3.5" and for a number too large for an int. The
    // optional keeps a valid 0, which --top accepts, apart from a failure.
    const int value = text.toInt(&ok);
    if (!ok || value < minimum)
        return std::nullopt;
    return value;
}

// The order is tied to the figures Optimise puts in each row: thickness, resistance, cost,
// difference, mass. Change one and the other has to follow, or figures land under the wrong
// heading.
QList<FigureColumn> ChoiceColumns()
{
    return {{QStringLiteral("Толщина"), QStringLiteral("мм")},
            {QStringLiteral("R"), QStringLiteral("м²·К/Вт")},
            {QStringLiteral("Стоимость"), QStringLiteral("грн/м²")},
            {QStringLiteral("Разница"), QStringLiteral("грн/м²")},
            {QStringLiteral("Масса"), QStringLiteral("кг/м²")}};
}

// --optimise: the current wall against the target, then the cheapest choices.
int Optimise(const QCommandLineParser &parser, const QStringList &files, const QString &dataFolder)
{
    // The options of the other modes are refused first, before any value is read. --summary is
    // among them because main sends a command line with both flags here.
    for (const char *other : {"table", "o", "title", "thermal", "grey", "summary"}) {
        if (parser.isSet(QString::fromLatin1(other)))
            return UsageError(
                QStringLiteral("--optimise takes only --data, --zone, --target, --layer, --top, --csv and --xlsx"));
    }
    if (parser.isSet(QStringLiteral("csv")) && parser.isSet(QStringLiteral("xlsx")))
        return UsageError(QStringLiteral("give --csv or --xlsx, not both"));
    if (files.size() != 1)
        return UsageError(files.isEmpty() ? QStringLiteral("no wall file given")
                                          : QStringLiteral("give exactly one wall file"));
    // The target is needed whether or not it was given, so its problem always counts here, unlike
    // in the summary.
    const Target target = TargetOf(parser);
    if (!target.problem.isEmpty())
        return UsageError(target.problem);
    // Left empty, it lets DefaultVariedLine pick the line.
    std::optional<int> layer;
    if (parser.isSet(QStringLiteral("layer"))) {
        layer = WholeNumber(parser.value(QStringLiteral("layer")), 1);
        if (!layer)
            return UsageError(QStringLiteral("--layer takes a line number from 1: ") +
                              parser.value(QStringLiteral("layer")));
    }
    // Ten choices are shown by default; 0 lifts the limit.
    int top = 10;
    if (parser.isSet(QStringLiteral("top"))) {
        const std::optional<int> value = WholeNumber(parser.value(QStringLiteral("top")), 0);
        if (!value)
            return UsageError(QStringLiteral("--top takes a whole number from 0: ") +
                              parser.value(QStringLiteral("top")));
        top = *value;
    }

    InsulationSearch search;
    QStringList lines;
    // Loading, reading and searching share one handler, so an exception from any of them ends in
    // kFailed. All option values were checked before, so a wrong command line is refused without
    // opening a file.
    try {
        const Catalogues catalogues = LoadCatalogues(dataFolder);
        lines = ReadWallFile(files.first());
        int varied = DefaultVariedLine(lines, catalogues);
        if (layer) {
            // The option counts lines from 1, the list from 0: --layer 3 varies lines[2]. In a
            // wall of five lines --layer 6 gives 5, which is refused.
            varied = *layer - 1;
            // The size has to be tested first, as it keeps lines[varied] from being read past the
            // end.
            if (varied >= lines.size() || IsWorkLine(lines[varied]))
                return Failure(QStringLiteral("Line %1 of the wall is not a material line").arg(*layer));
        } else if (varied < 0) {
            return Failure(QStringLiteral("The wall has no material line to vary"));
        }
        // varied is a valid index into lines by now: either checked above or found by
        // DefaultVariedLine and not negative.
        search = SearchInsulation(lines, catalogues, target.value, varied);
    } catch (const std::exception &) {
        return Failure(CurrentErrorMessage());
    }

    QList<FigureRow> rows;
    // The rows keep the order of the search's choices, so cutting the list short leaves the first
    // ones. With 25 choices and a top of 10 the eleventh pass breaks; a top of 0 never does.
    for (const InsulationChoice &choice : search.choices) {
        if (top > 0 && rows.size() == top)
            break;
        rows.append(FigureRow{choice.material,
                              {choice.thickness, choice.resistance, choice.cost, choice.costDifference, choice.mass},
                              {}});
    }
    // CSV and workbook hold the choices alone. The wall's name, the varied line, the present
    // figures and the count of failed materials appear only in the terminal text further down.
    if (parser.isSet(QStringLiteral("csv"))) {
        Print(stdout, CsvTable(QStringLiteral("Материал"), ChoiceColumns(), rows));
        return 0;
    }
    if (parser.isSet(QStringLiteral("xlsx"))) {
        try {
            SaveFigureWorkbook(parser.value(QStringLiteral("xlsx")), QStringLiteral("Материал"), ChoiceColumns(), rows);
        } catch (const std::exception &) {
            return Failure(CurrentErrorMessage());
        }
        return 0;
    }
    QString text = QStringLiteral("Стена: ") + WallNameFromPath(files.first()) + QLatin1Char('\n');
    // The search works with an index from 0, so 1 is added to give the file's line number again.
    // The wall's own text is filled in last, so a percent sign in it isn't taken for a
    // placeholder.
    text += QStringLiteral("Слой: строка %1, «%2»\n").arg(search.variedLine + 1).arg(lines[search.variedLine]);
    text += QStringLiteral("Сейчас: R = %1 м²·К/Вт, стоимость %2 грн/м²\n").arg(search.resistance, search.cost);
    text += QStringLiteral("Норма: R ≥ %1 — %2\n")
                .arg(target.text, search.meets ? QStringLiteral("выполняется") : QStringLiteral("не выполняется"));
    text += QLatin1Char('\n');
    // rows is empty only when the search returned no choice at all, since a top above 0 still lets
    // the first one through.
    if (rows.isEmpty())
        text += QStringLiteral("Ни один вариант не выполняет норму.\n");
    else
        text += TerminalTable(QStringLiteral("Материал"), ChoiceColumns(), rows);
    // A material that couldn't be calculated doesn't stop the search. It is counted, the first
    // error is quoted, and the exit status stays 0.
    if (search.failed > 0) {
        text += QStringLiteral("Не рассчитано материалов: %1; первая ошибка: %2\n")
                    .arg(search.failed)
                    .arg(MessageText(search.firstError));
    }
    Print(stdout, text.toUtf8());
    return 0;
}

// --summary: every wall gets its row, a failing one its error; 1 when any failed.
int Summary(const QCommandLineParser &parser, const QStringList &arguments, const QString &dataFolder)
{
    // main also comes here for --csv or --xlsx without a mode, and this is where such a command
    // line is refused.
    if (!parser.isSet(QStringLiteral("summary")))
        return UsageError(QStringLiteral("--csv and --xlsx go with --summary or --optimise"));
    for (const char *pageOption : {"table", "o", "title", "thermal", "grey"}) {
        if (parser.isSet(QString::fromLatin1(pageOption)))
            return UsageError(QStringLiteral("--summary takes only --data, --zone, --target, --csv and --xlsx"));
    }
    const bool csv = parser.isSet(QStringLiteral("csv"));
    const bool xlsx = parser.isSet(QStringLiteral("xlsx"));
    if (csv && xlsx)
        return UsageError(QStringLiteral("give --csv or --xlsx, not both"));
    // Any number of walls from one up is accepted, where the other modes insist on exactly one.
    if (arguments.isEmpty())
        return UsageError(QStringLiteral("no wall given"));
    const bool norm = parser.isSet(QStringLiteral("zone")) || parser.isSet(QStringLiteral("target"));
    const Target target = TargetOf(parser);
    if (norm && !target.problem.isEmpty())
        return UsageError(target.problem);

    Catalogues catalogues;
    try {
        // Loaded once and used for every wall. Without the catalogues no row could be worked out,
        // so this failure ends the run instead of standing in a row.
        catalogues = LoadCatalogues(dataFolder);
    } catch (const WallError &) {
        return Failure(CurrentErrorMessage());
    }
    QList<WallSummaryRow> rows;
    // A folder among the arguments is replaced by its walls, so there may be more rows than
    // arguments.
    for (const QString &file : SummaryWallFiles(arguments))
        rows.append(SummarizeWall(file, catalogues));
    QString normHeading;
    // The rows have to be marked before either table is built from them. An empty heading tells
    // the builders that there is no norm.
    if (norm) {
        MarkNorm(rows, target.value);
        normHeading = QStringLiteral("R ≥ ") + TargetText(target.value);
    }
    if (xlsx) {
        const SummaryFigures figures = SummaryFigureTable(rows, normHeading);
        try {
            // errorTitle is passed here but not for the choices of --optimise, as only summary
            // rows can carry an error.
            SaveFigureWorkbook(parser.value(QStringLiteral("xlsx")), figures.nameTitle, figures.columns, figures.rows,
                               figures.errorTitle);
        } catch (const std::exception &) {
            return Failure(CurrentErrorMessage());
        }
    } else {
        Print(stdout, csv ? SummaryCsv(rows, normHeading) : SummaryTable(rows, normHeading).toUtf8());
    }
    // The status is settled after the output, so one bad wall neither hides the others nor goes
    // unnoticed by a script.
    const bool failed =
        std::any_of(rows.cbegin(), rows.cend(), [](const WallSummaryRow &row) { return !row.error.isEmpty(); });
    return failed ? kFailed : 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // The tool never shows a window; fonts for the page still need a GUI application.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Installed before the application is created, so that messages from its start are filtered as
    // well. The platform has to be set before that too, as it is read when the application starts.
    qInstallMessageHandler(QuietMessages);
    QGuiApplication application(argc, argv);

    QCommandLineParser parser;
    // The functions above look options up by name and not through these objects, so a name changed
    // here must also be changed in TargetOf, Optimise and Summary.
    const QCommandLineOption dataOption(QStringLiteral("data"), QString(), QStringLiteral("DIR"));
    const QCommandLineOption tableOption(QStringLiteral("table"));
    const QCommandLineOption titleOption(QStringLiteral("title"), QString(), QStringLiteral("TEXT"));
    const QCommandLineOption thermalOption(QStringLiteral("thermal"));
    const QCommandLineOption greyOption(QStringLiteral("grey"));
    const QCommandLineOption outputOption(QStringLiteral("o"), QString(), QStringLiteral("FILE"));
    // Both names belong to one option, so a single isSet covers -h and --help.
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption summaryOption(QStringLiteral("summary"));
    const QCommandLineOption csvOption(QStringLiteral("csv"));
    const QCommandLineOption xlsxOption(QStringLiteral("xlsx"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption optimiseOption(QStringLiteral("optimise"));
    const QCommandLineOption zoneOption(QStringLiteral("zone"), QString(), QStringLiteral("I|II"));
    const QCommandLineOption targetOption(QStringLiteral("target"), QString(), QStringLiteral("R"));
    const QCommandLineOption layerOption(QStringLiteral("layer"), QString(), QStringLiteral("N"));
    const QCommandLineOption topOption(QStringLiteral("top"), QString(), QStringLiteral("K"));
    parser.addOptions({dataOption, tableOption, titleOption, thermalOption, greyOption, outputOption, helpOption,
                       summaryOption, csvOption, xlsxOption, optimiseOption, zoneOption, targetOption, layerOption,
                       topOption});
    // With this, -table means --table and not a run of one-letter options. It also means that -o
    // needs a space before its file, since -oFILE would be read as one long name.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);

    // parse only reports an error, where process would print it and exit by itself; the tool keeps
    // its own message and its status 2.
    if (!parser.parse(QCoreApplication::arguments()))
        return UsageError(parser.errorText());
    // Help is answered before modes and operands are checked, so it works next to an otherwise
    // incomplete command line.
    if (parser.isSet(helpOption)) {
        Print(stdout, UsageText().toUtf8());
        return 0;
    }
    const QStringList files = parser.positionalArguments();
    const QString dataFolder = parser.isSet(dataOption) ? parser.value(dataOption) : DataFolder();
    // The search goes first and checks its own options. Everything below can take it that
    // --optimise wasn't given.
    if (parser.isSet(optimiseOption))
        return Optimise(parser, files, dataFolder);
    // Past the search these two have no meaning, so they are refused instead of being silently
    // ignored.
    for (const QCommandLineOption *searchOnly : {&layerOption, &topOption}) {
        if (parser.isSet(*searchOnly))
            return UsageError(QStringLiteral("--layer and --top go with --optimise"));
    }
    // Without this check a norm given for a plain page would be dropped without a word.
    if (!parser.isSet(summaryOption) && (parser.isSet(zoneOption) || parser.isSet(targetOption)))
        return UsageError(QStringLiteral("--zone and --target go with --summary or --optimise"));
    // A bare --csv or --xlsx is sent along so that Summary can refuse it with a message naming the
    // modes it goes with.
    if (parser.isSet(summaryOption) || parser.isSet(csvOption) || parser.isSet(xlsxOption))
        return Summary(parser, files, dataFolder);
    if (files.size() != 1)
        return UsageError(files.isEmpty() ? QStringLiteral("no wall file given")
                                          : QStringLiteral("give exactly one wall file"));
    // The table and the page may both be asked for in one run, but at least one must be.
    if (!parser.isSet(tableOption) && !parser.isSet(outputOption))
        return UsageError(QStringLiteral("nothing to do: give --table and/or -o FILE"));
    const QString output = parser.value(outputOption);
    // Checked before the wall is read, so a wrong ending costs no calculation. SavePage relies on
    // it and would write any other name as PNG. Note that .jpeg is refused.
    if (parser.isSet(outputOption) && !EndsWith(output, ".png") && !EndsWith(output, ".jpg") &&
        !EndsWith(output, ".pdf"))
        return UsageError(QStringLiteral("the page is written as .png, .jpg or .pdf: ") + output);

    // A page's fonts are looked up while the wall is read and calculated; the memory its
    // encoders will fill is faulted in at once.
    std::optional<FontWarmUp> fonts;
    // Only a page needs fonts and encoder memory, so a run with --table alone skips both. The
    // optional is declared outside the block so that the warm-up object lives on while the page is
    // drawn.
    if (parser.isSet(outputOption)) {
        fonts.emplace();
        // The size is 4 << 20, or 4,194,304 bytes.
        PrefaultHeap(kPageHeapBytes);
    }
    try {
        const Catalogues catalogues = LoadCatalogues(dataFolder);
        // Calculated once: the page is drawn from the same result the table prints.
        const WallCalculation calc = CalculateWall(ReadWallFile(files.first()), catalogues);
        // The page is saved before the table is printed. If saving fails, the exception skips the
        // table, so standard output stays empty and the status is kFailed.
        if (parser.isSet(outputOption)) {
            // The title depends on whether --title was given, not on its text, so an empty title
            // is kept and doesn't fall back to the wall's name.
            const ReportSheetInput page{
                calc,
                parser.isSet(greyOption) ? kCompareGrey : kPageWhite,
                parser.isSet(titleOption) ? parser.value(titleOption) : WallNameFromPath(files.first()),
                parser.isSet(thermalOption),
                LetterheadBanner(),
            };
            SavePage(output, page);
        }
        if (parser.isSet(tableOption))
            Print(stdout, TableText(calc));
    } catch (const std::exception &) {
        // Covers the catalogues, the wall, the calculation and the page alike: whatever they throw
        // becomes one message and status 1.
        return Failure(CurrentErrorMessage());
    }
    return 0;
}
