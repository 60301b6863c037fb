// wallcalc-report: a saved wall's calculation, report page, summary or cheapest insulation
// without opening the program's window. `wallcalc-report --help` lists every mode and option;
// they are declared in this folder, one file per mode.
//
// Exit status: 0 done, 1 the wall could not be read or calculated or an output file not
// saved (the message goes to standard error exactly as the program's error box shows it; in
// a summary a wall's error stands in its row, after every row is printed or written to the
// workbook), 2 wrong usage.

#include "Modes.h"
#include "Output.h"
#include "ToolOptions.h"

#include "core/io/DataFolder.h"
#include "core/lang/Language.h"
#include "core/process/ProcessHeap.h"

#include <QCommandLineParser>
#include <QGuiApplication>

using namespace wallcalc;
using namespace wallcalc::report;

namespace
{

// Standard error carries the tool's own messages only; the toolkit's chatter (a missing
// runtime folder, font notes) would get in the way of scripts that read it.
void QuietMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        Print(stderr, (message + QLatin1Char('\n')).toUtf8());
}

} // namespace

int main(int argc, char *argv[])
{
    // The tool never shows a window; fonts for the page still need a GUI application.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietMessages);
    QGuiApplication application(argc, argv);

    // Every mode, the default first, in the order the usage text shows them. The moisture mode
    // comes before the summary and the optimiser, which take --moisture too: with their flag,
    // theirs is the mode done.
    const ToolCommandLine commandLine(
        {&PageMode(), &MoistureMode(), &SummaryMode(), &OptimiseMode(), &EstimateMode(), &TownsMode()});
    SetUsageText(commandLine.usageText());
    QCommandLineParser parser;
    commandLine.declareOptions(parser);
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    if (!parser.parse(QCoreApplication::arguments()))
        return UsageError(parser.errorText());
    if (parser.isSet(HelpOption().name())) {
        Print(stdout, commandLine.usageText().toUtf8());
        return kDone;
    }
    // The page and the tables in the language asked for, else the locale's.
    Language language = SystemLanguage();
    if (parser.isSet(LangOption().name())) {
        const std::optional<Language> asked = LanguageFromCode(parser.value(LangOption().name()));
        if (!asked)
            return UsageError(LangOption().shownName() + QStringLiteral(" is ru or uk: ") +
                              parser.value(LangOption().name()));
        language = *asked;
    }
    // Russian too: its plural forms ("за 21 год") come from a translation of its own.
    InstallLanguage(language);
    const ToolMode &mode = commandLine.chosenMode(parser);
    const QString problem = commandLine.usageProblem(mode, parser);
    if (!problem.isEmpty())
        return UsageError(problem);
    const Invocation invocation{parser, parser.positionalArguments(),
                                parser.isSet(DataOption().name()) ? parser.value(DataOption().name()) : DataFolder(),
                                // A run of the tool is short: a page's encoders get memory faulted in at once, and the
                                // heap keeps what is freed (process-wide, so decided here, not in the core's drawing).
                                [](std::size_t bytes) { TuneHeapForShortRun(bytes); }};
    return mode.run(invocation);
}
