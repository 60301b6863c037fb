/*
 * Turns the declared options and modes into the usage text, the parser's option list, the choice
 * of mode and the messages for wrong usage. A command line holds pointers to its modes, and one
 * ordered list of distinct options drawn from them feeds both the help text and the parser, so the
 * two can't drift apart. The options must be declared to the parser before it parses; then the
 * mode is chosen, and the options and operands are checked against that mode. Options are matched
 * by their last name throughout, never by address. The helpers in the unnamed namespace only build
 * text.
 */
#include "ToolOptions.h"

#include "Output.h"

#include <algorithm>

namespace wallcalc::report
{

namespace
{

constexpr int kUsageWidth = 100;       // the synopsis lines wrap before this column
constexpr int kSynopsisIndent = 23;    // where a wrapped synopsis line goes on
constexpr int kDescriptionColumn = 17; // where an option's description starts in the list

// "A", "A and B", "A, B and C".
QString JoinedList(const QStringList &items, const QString &last)
{
    // An empty list gives an empty text and a single item stands alone, so the code below can
    // count on a last item with something before it.
    if (items.size() < 2)
        return items.join(QString());
    // For A, B and C, mid(0, 2) joins to "A, B", then the last separator and C follow.
    return QStringList(items.mid(0, items.size() - 1)).join(QStringLiteral(", ")) + last + items.last();
}

// An option with a value reads "--data DIR", a switch just "--csv".
QString SynopsisItem(const ToolOption &option)
{
    return option.valueName.isEmpty() ? option.shownName() : option.shownName() + QLatin1Char(' ') + option.valueName;
}

// The synopsis's parts for one mode, each kept whole when the line wraps.
QStringList SynopsisParts(const ToolMode &mode)
{
    QStringList parts{QStringLiteral("wallcalc-report"),
                      QLatin1Char('[') + SynopsisItem(DataOption()) + QLatin1Char(']'),
                      QLatin1Char('[') + SynopsisItem(LangOption()) + QLatin1Char(']')};
    if (!mode.isDefault())
        parts.append(SynopsisItem(mode.flag));
    for (const OptionGroup *group : mode.groups) {
        // Alternatives share one pair of brackets and form a single part, so a line never breaks
        // between them.
        if (group->alternatives) {
            QStringList items;
            for (const ToolOption *option : group->options)
                items.append(SynopsisItem(*option));
            parts.append(QLatin1Char('[') + items.join(QStringLiteral(" | ")) + QLatin1Char(']'));
        } else {
            for (const ToolOption *option : group->options) {
                // A mode's flag may also be a member of one of its groups. It already stands in
                // front without brackets, so it isn't repeated as optional.
                if (option->name() != mode.flag.name())
                    parts.append(QLatin1Char('[') + SynopsisItem(*option) + QLatin1Char(']'));
            }
        }
    }
    if (!mode.operandName.isEmpty())
        parts.append(mode.operandName);
    return parts;
}

// Fills each line with as many whole parts as fit. The lead is "Usage: " for the first mode and as
// many spaces for the others.
QString SynopsisLines(const ToolMode &mode, const QString &lead)
{
    QString text;
    QString line = lead;
    bool first = true;
    for (const QString &part : SynopsisParts(mode)) {
        // The 1 is the space before the part: after 95 characters a part of 4 fills the line to
        // exactly 100 and stays, one of 5 wraps. The first part is never wrapped, so the lead
        // doesn't end up on a line alone.
        if (!first && line.size() + 1 + part.size() > kUsageWidth) {
            text += line + QLatin1Char('\n');
            line = QString(kSynopsisIndent, QLatin1Char(' ')) + part;
        } else {
            line += (first ? QString() : QStringLiteral(" ")) + part;
        }
        first = false;
    }
    // The loop stores a line only when it starts another, so the last one is added here.
    return text + line + QLatin1Char('\n');
}

QString OptionLines(const ToolOption &option)
{
    QStringList shown;
    // A throwaway option with just this one name borrows shownName's rule for dashes, which gives
    // "-h, --help" for the two names of help.
    for (const QString &name : option.names)
        shown.append(ToolOption{{name}, {}, {}}.shownName());
    QString label = QStringLiteral("  ") + shown.join(QStringLiteral(", "));
    if (!option.valueName.isEmpty())
        label += QLatin1Char(' ') + option.valueName;
    QString text;
    // A label of up to 15 characters is padded to 16 and followed by a space, so its description
    // starts after 17. From 16 characters on it gets its own line, and the cleared label leaves
    // blanks beside the description.
    if (label.size() >= kDescriptionColumn - 1) { // too long to stand beside its description
        text += label + QLatin1Char('\n');
        label.clear();
    }
    // A short label is written together with the first description line, so an option needs at
    // least one such line to show up in the list.
    for (qsizetype i = 0; i < option.description.size(); ++i) {
        const QString head = i == 0 ? label : QString();
        text +=
            head.leftJustified(kDescriptionColumn - 1) + QLatin1Char(' ') + option.description[i] + QLatin1Char('\n');
    }
    return text;
}

// The mode's own flag is left out of the names, since the sentence already starts with it.
QString TakesOnly(const ToolMode &mode)
{
    QStringList names{DataOption().shownName()};
    for (const OptionGroup *group : mode.groups) {
        for (const ToolOption *option : group->options) {
            if (option->name() != mode.flag.name())
                names.append(option->shownName());
        }
    }
    return mode.flag.shownName() + QStringLiteral(" takes only ") + JoinedList(names, QStringLiteral(" and "));
}

// The verb follows the number of options, not of modes: one option "goes with", two "go with". The
// modes are joined with "or" because any one of them will do.
QString GoWith(const OptionGroup &group, const QList<const ToolMode *> &modes)
{
    QStringList options;
    for (const ToolOption *option : group.options)
        options.append(option->shownName());
    QStringList flags;
    for (const ToolMode *mode : modes)
        flags.append(mode->flag.shownName());
    return JoinedList(options, QStringLiteral(" and ")) +
           (options.size() == 1 ? QStringLiteral(" goes with ") : QStringLiteral(" go with ")) +
           JoinedList(flags, QStringLiteral(" or "));
}

} // namespace

// Every option in the order --help lists them: --data, then each mode's flag and the options
// it is the first to take, then --help.
QList<ToolOption> ToolCommandLine::listedOptions() const
{
    QList<ToolOption> listed{DataOption(), LangOption()};
    // An option shared by several modes is listed once, where it is first met. This also keeps
    // declareOptions from registering a name twice.
    const auto add = [&listed](const ToolOption &option) {
        const bool known = std::any_of(listed.cbegin(), listed.cend(),
                                       [&option](const ToolOption &other) { return other.name() == option.name(); });
        if (!known)
            listed.append(option);
    };
    for (const ToolMode *mode : m_modes) {
        if (!mode->isDefault())
            add(mode->flag);
        for (const OptionGroup *group : mode->groups) {
            for (const ToolOption *option : group->options)
                add(*option);
        }
    }
    listed.append(HelpOption());
    return listed;
}

// The modes that take `option`, by their flags.
QList<const ToolMode *> ToolCommandLine::modesTaking(const ToolOption &option) const
{
    // The result keeps the order of m_modes, so two results can be compared with == to tell
    // whether two options go with the same modes.
    QList<const ToolMode *> modes;
    for (const ToolMode *mode : m_modes) {
        if (mode->takes(option))
            modes.append(mode);
    }
    return modes;
}

// The group an option is declared in; none for a mode's flag alone and --data.
const OptionGroup *ToolCommandLine::groupOf(const ToolOption &option) const
{
    // If several groups hold the option, the first one in mode order is returned.
    for (const ToolMode *mode : m_modes) {
        for (const OptionGroup *group : mode->groups) {
            for (const ToolOption *member : group->options) {
                if (member->name() == option.name())
                    return group;
            }
        }
    }
    return nullptr;
}

// The message for the options given that `mode` does not take; empty when there is none.
// An option that belongs to other modes only is named with the modes it goes with; one the
// page takes, or another mode's flag, is refused with the list of what this mode takes. The
// options that fewest modes take are named first.
QString ToolCommandLine::misplacedProblem(const ToolMode &mode, const QCommandLineParser &parser) const
{
    struct Misplaced final {
        const ToolOption *option;
        QList<const ToolMode *> modes;
    };
    QList<Misplaced> misplaced;
    // The entries point at elements of this list, so it has to stay alive and unchanged until the
    // message is made.
    const QList<ToolOption> listed = listedOptions();
    for (const ToolOption &option : listed) {
        if (parser.isSet(option.name()) && !mode.takes(option) && option.name() != HelpOption().name() &&
            option.name() != DataOption().name() && option.name() != LangOption().name())
            misplaced.append({&option, modesTaking(option)});
    }
    const QList<const ToolMode *> &modes = m_modes;
    // True for an option that is no mode's flag, isn't taken by the default mode and belongs to a
    // group. Only for such an option does naming its modes help the user.
    const auto elsewhereOnly = [this, &modes](const Misplaced &entry) {
        const bool flag = std::any_of(modes.cbegin(), modes.cend(), [&entry](const ToolMode *other) {
            return !other->isDefault() && other->flag.name() == entry.option->name();
        });
        const bool page = std::any_of(entry.modes.cbegin(), entry.modes.cend(),
                                      [](const ToolMode *other) { return other->isDefault(); });
        return !flag && !page && groupOf(*entry.option) != nullptr;
    };
    // An option taken by one mode comes before one taken by two, within those that belong
    // elsewhere. The sort is stable, so ties keep the order of the help list.
    std::stable_sort(misplaced.begin(), misplaced.end(), [&elsewhereOnly](const Misplaced &a, const Misplaced &b) {
        const bool aElsewhere = elsewhereOnly(a);
        const bool bElsewhere = elsewhereOnly(b);
        if (aElsewhere != bElsewhere)
            return aElsewhere;
        return a.modes.size() < b.modes.size();
    });
    if (misplaced.isEmpty())
        return QString();
    // One message is given per run, for the first entry only, however many options are misplaced.
    const Misplaced &first = misplaced.first();
    if (!elsewhereOnly(first))
        return TakesOnly(mode);
    // The group is named whole only where every option of it goes with the same modes (the
    // heat's figures without the years go with the estimate too, the years do not).
    const OptionGroup &group = *groupOf(*first.option);
    // Where the members differ, a group of just the one option is made for the message, so that it
    // claims nothing about the others.
    const bool whole = std::all_of(group.options.cbegin(), group.options.cend(),
                                   [&](const ToolOption *option) { return modesTaking(*option) == first.modes; });
    return GoWith(whole ? group : OptionGroup{{first.option}, false}, first.modes);
}

// The dashes depend on the length of the last name: "o" gives "-o", "data" gives "--data".
QString ToolOption::shownName() const
{
    const QString name = this->name();
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

bool ToolMode::takes(const ToolOption &option) const
{
    if (option.name() == DataOption().name() || option.name() == LangOption().name() ||
        option.name() == HelpOption().name())
        return true;
    // The default mode has no flag, so its empty name must not be compared with an option's.
    if (!isDefault() && option.name() == flag.name())
        return true;
    return std::any_of(groups.cbegin(), groups.cend(), [&option](const OptionGroup *group) {
        return std::any_of(group->options.cbegin(), group->options.cend(),
                           [&option](const ToolOption *member) { return member->name() == option.name(); });
    });
}

// The option is built at the first call and the same object is returned from then on, so groups
// can keep its address.
const ToolOption &DataOption()
{
    static const ToolOption option{{QStringLiteral("data")}, QStringLiteral("DIR"), DataFolderHelp()};
    return option;
}

const ToolOption &LangOption()
{
    static const ToolOption option{
        {QStringLiteral("lang")},
        QStringLiteral("ru|uk"),
        {QStringLiteral("the language of the page and the tables, Russian or Ukrainian (by"),
         QStringLiteral("default the locale's: Ukrainian for a uk locale); CSV column names"),
         QStringLiteral("stay as they are in either")}};
    return option;
}

const ToolOption &HelpOption()
{
    // The long name has to come last: name() returns the last one, and the parser is asked about
    // help by it.
    static const ToolOption option{
        {QStringLiteral("h"), QStringLiteral("help")}, {}, {QStringLiteral("show this text")}};
    return option;
}

// Only the pointers are kept, so the modes must outlive this object. The list must not be empty,
// and its first entry is the fallback in chosenMode.
ToolCommandLine::ToolCommandLine(QList<const ToolMode *> modes)
    : m_modes(std::move(modes))
{
}

QString ToolCommandLine::usageText() const
{
    QString text;
    for (qsizetype i = 0; i < m_modes.size(); ++i)
        text += SynopsisLines(*m_modes[i], i == 0 ? QStringLiteral("Usage: ") : QString(7, QLatin1Char(' ')));
    text += QStringLiteral("\nCalculates a saved wall against the catalogues and prints its figures.\n\n");
    for (const ToolOption &option : listedOptions())
        text += OptionLines(option);
    return text;
}

// Has to run before the parser parses. An empty value name makes the option a switch; any other
// makes it expect a value. No descriptions are passed, as usageText writes the help itself.
void ToolCommandLine::declareOptions(QCommandLineParser &parser) const
{
    for (const ToolOption &option : listedOptions())
        parser.addOption(QCommandLineOption(option.names, QString(), option.valueName));
}

const ToolMode &ToolCommandLine::chosenMode(const QCommandLineParser &parser) const
{
    // Walking from the end makes the later mode win when the flags of two are given;
    // misplacedProblem then refuses the other flag.
    for (auto mode = m_modes.crbegin(); mode != m_modes.crend(); ++mode) {
        if (!(*mode)->isDefault() && parser.isSet((*mode)->flag.name()))
            return **mode;
    }
    return *m_modes.first();
}

// Returns the first problem found: misplaced options, then clashing alternatives, then operands.
// Option values are not looked at here; that is left to the mode's run.
QString ToolCommandLine::usageProblem(const ToolMode &mode, const QCommandLineParser &parser) const
{
    const QString misplaced = misplacedProblem(mode, parser);
    if (!misplaced.isEmpty())
        return misplaced;
    for (const OptionGroup *group : mode.groups) {
        if (!group->alternatives)
            continue;
        // given decides whether there is a clash, while names collects the whole group, so the
        // message lists every alternative and not only those typed.
        QStringList given;
        QStringList names;
        for (const ToolOption *option : group->options) {
            names.append(option->shownName());
            if (parser.isSet(option->name()))
                given.append(option->shownName());
        }
        if (given.size() > 1)
            return QStringLiteral("give ") + JoinedList(names, QStringLiteral(" or ")) + QStringLiteral(", not both");
    }
    const QStringList operands = parser.positionalArguments();
    // The operand rule has three cases: none allowed, one or more, or exactly one. Only the last
    // uses operandKind, so that field matters just for modes with a single operand.
    if (mode.operandName.isEmpty())
        return operands.isEmpty() ? QString()
                                  : mode.flag.shownName() + QStringLiteral(" takes no operand: ") + operands.first();
    if (mode.manyOperands)
        return operands.isEmpty() ? QStringLiteral("no wall given") : QString();
    if (operands.isEmpty())
        return QStringLiteral("no %1 given").arg(mode.operandKind);
    if (operands.size() > 1)
        return QStringLiteral("give exactly one %1").arg(mode.operandKind);
    return QString();
}

} // namespace wallcalc::report
