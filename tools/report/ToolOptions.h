#pragma once

// The report tool's options and modes, each declared once. An option is a named declaration
// (`const ToolOption &TableOption()`) that the modes' groups refer to; the usage text, --help,
// the check of which option goes with which mode and the messages for wrong usage are all made
// from these declarations and the list of modes main hands over. Nothing here knows the modes.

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

// Options that go together, by their declarations. Of `alternatives` at most one may be given;
// the synopsis shows them as "[--csv | --xlsx FILE]".
struct OptionGroup final {
    QList<const ToolOption *> options;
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

// A mode of the tool: the page (the default, with no flag), --summary, --optimise, …
struct ToolMode final {
    ToolOption flag; // no names for the default mode
    // What the mode takes besides --data, in the synopsis's order.
    QList<const OptionGroup *> groups;
    QString operandName; // "WALLFILE", "WALL..."; empty for a mode that takes none
    bool manyOperands = false;
    // Checks the values of the mode's options and does its work; the tool's exit status.
    std::function<int(const Invocation &)> run;
    // What the one operand is, for the usage errors ("no wall file given").
    QString operandKind = QStringLiteral("wall file");

    bool isDefault() const { return flag.names.isEmpty(); }
    bool takes(const ToolOption &option) const;
};

// The options every mode takes: --data, --lang and --help.
const ToolOption &DataOption();
const ToolOption &LangOption();
const ToolOption &HelpOption();

// The tool's command line over its modes: `modes` holds every mode, the default first, in the
// order the usage text shows them. Given the flags of two modes, the later one is done and the
// other's flag is a misplaced option.
class ToolCommandLine final
{
public:
    explicit ToolCommandLine(QList<const ToolMode *> modes);

    // The usage text: a synopsis line per mode and every option with its description.
    QString usageText() const;

    // Registers every declared option with `parser`.
    void declareOptions(QCommandLineParser &parser) const;

    // The mode the options ask for.
    const ToolMode &chosenMode(const QCommandLineParser &parser) const;

    // What is wrong with the options and operands for `mode`, or an empty text: an option the mode
    // does not take ("--summary takes only --data, --zone, --target, --csv and --xlsx", "--layer
    // and --top go with --optimise"), two alternatives given ("give --csv or --xlsx, not both"), or
    // a wrong count of operands ("no wall file given").
    QString usageProblem(const ToolMode &mode, const QCommandLineParser &parser) const;

private:
    QList<ToolOption> listedOptions() const;
    QList<const ToolMode *> modesTaking(const ToolOption &option) const;
    const OptionGroup *groupOf(const ToolOption &option) const;
    QString misplacedProblem(const ToolMode &mode, const QCommandLineParser &parser) const;

    QList<const ToolMode *> m_modes;
};

} // namespace wallcalc::report
