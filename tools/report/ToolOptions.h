#pragma once

// The report tool's options and modes, each declared once. The usage text, --help, the check
// of which option goes with which mode and the messages for wrong usage are all made from
// these declarations.

#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>

namespace wallcalc::report
{

// One option: its names without dashes ("data"; "o"; {"h", "help"}), the name of its value
// (empty for a switch) and the lines --help prints beside it.
struct ToolOption final {
    QStringList names;
    QString valueName;
    QStringList description;

    // The long name; empty for the default mode's missing flag.
    QString name() const { return names.isEmpty() ? QString() : names.last(); }
    // "--data", "-o": how the texts name it.
    QString shownName() const;
};

// Options that go together. Of `alternatives` at most one may be given; the synopsis shows
// them as "[--csv | --xlsx FILE]".
struct OptionGroup final {
    QList<ToolOption> options;
    bool alternatives = false;
};

// What the tool was asked, past the checks every mode shares.
struct Invocation final {
    const QCommandLineParser &parser;
    QStringList operands;
    QString dataFolder;

    // The program's process-wide heap tuning for a short run that fills `bytes` of fresh memory at
    // once (TuneHeapForShortRun), set by main; a mode calls it when and if its work needs it.
    std::function<void(std::size_t bytes)> tuneHeap;

    bool isSet(const ToolOption &option) const { return parser.isSet(option.name()); }
    QString value(const ToolOption &option) const { return parser.value(option.name()); }
};

// A mode of the tool: the page (the default, with no flag), --summary, --optimise.
struct ToolMode final {
    ToolOption flag; // no names for the default mode
    // What the mode takes besides --data, in the synopsis's order.
    QList<const OptionGroup *> groups;
    QString operandName; // "WALLFILE", "WALL..."
    bool manyOperands = false;
    // Checks the values of the mode's options and does its work; the tool's exit status.
    std::function<int(const Invocation &)> run;

    bool isDefault() const { return flag.names.isEmpty(); }
    bool takes(const ToolOption &option) const;
};

// The options every mode takes: --data, --lang and --help.
const ToolOption &DataOption();
const ToolOption &LangOption();
const ToolOption &HelpOption();

// Every mode, the default first, in the order the usage text shows them. Given the flags of
// two modes, the later one is done and the other's flag is a misplaced option.
QList<const ToolMode *> ToolModes();

// The usage text: a synopsis line per mode and every option with its description.
QString UsageText();

// Registers every declared option with `parser`.
void DeclareOptions(QCommandLineParser &parser);

// The mode the options ask for.
const ToolMode &ChosenMode(const QCommandLineParser &parser);

// What is wrong with the options and operands for `mode`, or an empty text: an option the mode
// does not take ("--summary takes only --data, --zone, --target, --csv and --xlsx", "--layer
// and --top go with --optimise"), two alternatives given ("give --csv or --xlsx, not both"), or
// a wrong count of operands ("no wall file given").
QString UsageProblem(const ToolMode &mode, const QCommandLineParser &parser);

} // namespace wallcalc::report
