// When an editor writes its catalogue: the save state's answers to each run of events, step by step.
#include "ui/catalogues/SaveOnLeave.h"

#include <QStringList>
#include <QTest>

#include <initializer_list>

using namespace wallcalc;

namespace
{

// The spellings here are the ones the tables of answers use. A value with no case comes out as
// "?", which no row expects, so a step added to the enum without a text here fails the comparison
// instead of passing unnoticed.
QString StepText(SaveOnLeave::Step step)
{
    switch (step) {
    case SaveOnLeave::Step::None:
        return QStringLiteral("none");
    case SaveOnLeave::Step::Save:
        return QStringLiteral("save");
    case SaveOnLeave::Step::SaveAndHide:
        return QStringLiteral("save+hide");
    }
    return QStringLiteral("?");
}

QString YesNo(bool yes)
{
    return yes ? QStringLiteral("yes") : QStringLiteral("no");
}

// Plays one event on the state and says what it answered.
QString Play(SaveOnLeave &state, const QString &event)
{
    using FocusTo = SaveOnLeave::FocusTo;
    // The event text is matched whole, so "focus other" and "focus other, hidden" stay two events
    // whichever is tested first.
    if (event == QLatin1String("close"))
        return StepText(state.closeAsked());
    if (event == QLatin1String("hide"))
        return StepText(state.hidden());
    if (event == QLatin1String("focus here"))
        return StepText(state.focusMoved(FocusTo::ThisWindow, true));
    if (event == QLatin1String("focus other"))
        return StepText(state.focusMoved(FocusTo::ProgramWindow, true));
    // Differs from "focus other" only in the second argument: false stands for a window that is
    // already hidden when the focus moves.
    if (event == QLatin1String("focus other, hidden"))
        return StepText(state.focusMoved(FocusTo::ProgramWindow, false));
    if (event == QLatin1String("focus dialog"))
        return StepText(state.focusMoved(FocusTo::Elsewhere, true));
    // Calls that return nothing answer "-", so each event still adds one answer and the two lists
    // keep the same length.
    if (event == QLatin1String("end")) {
        state.programEnding();
        return QStringLiteral("-");
    }
    if (event == QLatin1String("leave")) {
        state.leaveStarted();
        return QStringLiteral("-");
    }
    if (event == QLatin1String("left")) {
        state.leaveDone();
        return QStringLiteral("-");
    }
    if (event == QLatin1String("unreadable at start")) {
        state.unreadableAtStart();
        return QStringLiteral("-");
    }
    if (event == QLatin1String("unreadable on show"))
        return YesNo(state.unreadableOnShow());
    if (event == QLatin1String("may read"))
        return YesNo(state.mayReadAgain());
    if (event == QLatin1String("read same"))
        return YesNo(state.readAgain(false));
    if (event == QLatin1String("read changed"))
        return YesNo(state.readAgain(true));
    if (event == QLatin1String("save"))
        return YesNo(state.saveStarted());
    if (event == QLatin1String("written")) {
        state.saveWritten();
        return QStringLiteral("-");
    }
    // A misspelt event in a table turns into an answer that no row expects, so the row fails and
    // its text names the culprit.
    return QStringLiteral("unknown event ") + event;
}

} // namespace

class SaveOnLeaveTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the events in order and, at the same index, the answer to each. A row starts
    // from a fresh state, so the order of the rows does not matter but the order inside one does.
    void events_giveSteps_data()
    {
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QStringList>("answers");

        const auto texts = [](std::initializer_list<const char *> words) {
            QStringList list;
            for (const char *word : words)
                list.append(QString::fromUtf8(word));
            return list;
        };
        const auto row = [&texts](const char *name, std::initializer_list<const char *> events,
                                  std::initializer_list<const char *> answers) {
            QTest::newRow(name) << texts(events) << texts(answers);
        };
        row("a close saves and hides", {"close"}, {"save+hide"});
        // Between "leave" and "left" both the close and the hide answer "none"; the last close
        // answers "save+hide" again, which shows that "left" ends the silence.
        row("the close and hide of a saved leave write nothing", {"leave", "close", "hide", "left", "close"},
            {"-", "none", "none", "-", "save+hide"});
        row("a hide by the program saves", {"hide", "hide"}, {"save", "save"});
        row("leaving for another program window after the focus saves and hides", {"focus here", "focus other"},
            {"none", "save+hide"});
        row("never focused: another window's focus is no leave", {"focus other"}, {"none"});
        // The dialog does not use up the focus: the move to another program window after it still
        // answers "save+hide".
        row("a dialog or another program is no leave", {"focus here", "focus dialog", "focus other"},
            {"none", "none", "save+hide"});
        row("one leave per focus", {"focus here", "focus other", "focus other"}, {"none", "save+hide", "none"});
        row("hidden already: the focus leaving writes nothing", {"focus here", "focus other, hidden"},
            {"none", "none"});
        row("a hide ends the focus", {"focus here", "hide", "focus other"}, {"none", "save", "none"});
        // The end is final: neither a new focus nor "left" brings the saving back, so the last
        // close still answers "none".
        row("the program's end writes nothing",
            {"focus here", "end", "close", "hide", "focus other", "focus here", "left", "close"},
            {"none", "-", "none", "none", "none", "none", "-", "none"});

        row("a file read writes", {"save", "written", "may read", "read same"}, {"yes", "-", "yes", "no"});
        row("a file changed outside is read again", {"read changed", "read same"}, {"yes", "no"});
        // The first "save" has no "written" after it, which is how a failed write looks to the
        // state. Reading stays barred until a later save is followed by "written".
        row("a failed save keeps the records from any reading", {"save", "may read", "save", "written", "may read"},
            {"yes", "no", "yes", "-", "yes"});
        row("unreadable at start: never written, told no second time",
            {"unreadable at start", "save", "save", "unreadable on show"}, {"-", "no", "no", "no"});
        // An unchanged file normally answers "no" to "read same". Here it answers "yes", and that
        // reading is also what lets the following save through.
        row("unreadable at start and readable on show: read even unchanged",
            {"unreadable at start", "may read", "read same", "save"}, {"-", "yes", "yes", "yes"});
        row("unreadable on show: told once", {"unreadable on show", "unreadable on show", "save"}, {"yes", "no", "no"});
        // The refused save makes the difference to the row before last: without it "may read"
        // answers "yes" after an unreadable file, with it "no".
        row("kept and refused a save: no reading replaces the records", {"unreadable on show", "save", "may read"},
            {"yes", "no", "no"});
    }
    // Plays the whole run before comparing, so a failure reports the first index at which the
    // answers differ, and that index is also the event's.
    void events_giveSteps()
    {
        QFETCH(QStringList, events);
        QFETCH(QStringList, answers);
        SaveOnLeave state;
        QStringList played;
        for (const QString &event : events)
            played.append(Play(state, event));
        QCOMPARE(played, answers);
    }

    void keptSince_isToldWithTheRefusal_data()
    {
        QTest::addColumn<bool>("atStart");
        QTest::newRow("at start") << true;
        QTest::newRow("on show") << false;
    }
    // Play has no event for kept() or unsaved(), so this test calls the state directly. Both ways
    // of becoming unreadable must lead to the same refusal and differ only in the Kept value.
    void keptSince_isToldWithTheRefusal()
    {
        QFETCH(bool, atStart);
        const SaveOnLeave::Kept kept = atStart ? SaveOnLeave::Kept::SinceStart : SaveOnLeave::Kept::SinceShow;
        SaveOnLeave state;
        // Only the call on show returns an answer, true the first time, so only that branch has
        // something to verify.
        if (atStart)
            state.unreadableAtStart();
        else
            QVERIFY(state.unreadableOnShow());
        // This call is a step as well as a check: the refusal has to come before unsaved() and
        // mayReadAgain() are asked, since it is what bars the reading.
        QVERIFY(!state.saveStarted());
        QCOMPARE(state.kept(), kept);
        QVERIFY(state.unsaved());
        // Readable again, but the refused save's records stay: they are the user's work.
        QVERIFY(!state.mayReadAgain());
        QCOMPARE(state.kept(), kept);
    }
};

// The state needs no widgets, so a main without a GUI application is enough. The moc file has to
// be included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(SaveOnLeaveTest)
#include "tst_saveonleave.moc"
