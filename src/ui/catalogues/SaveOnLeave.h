#pragma once

namespace wallcalc
{

// When a catalogue editor writes its file, and when it must not: every rule of it in one place.
//
// An editor writes its catalogue whenever it is left: closed, hidden by the program, or left for
// another of the program's own windows (it then hides as well). The one save made for a leave
// is all that leave writes: the close and hide that follow it write nothing again. Once the
// program ends nothing is written. A catalogue file that could not be read is never written
// over; and records that a save could not write are the user's work, which no reading of the
// file replaces.
//
// The editor tells this state what happened and does the step it is given back.
class SaveOnLeave final
{
public:
    // Where the window stands.
    enum class Phase {
        Idle,    // not the last of the program's windows to have the focus
        Active,  // the last of the program's windows to have the focus
        Leaving, // saved for the present leave, and now closing and hiding itself
        Ending,  // the program is ending: nothing is written any more
    };
    // Whether the catalogue file is kept as it is, and since when.
    enum class Kept {
        No,
        SinceStart, // it could not be read when the program started
        SinceShow,  // it could not be read when the editor was shown
    };
    // What the editor does next.
    enum class Step {
        None,        // nothing: the window closes or hides as asked
        Save,        // writes the catalogue
        SaveAndHide, // writes the catalogue; when that went through, closes the window
    };
    // Where the focus went.
    enum class FocusTo {
        ThisWindow,
        ProgramWindow, // another of the program's own windows
        Elsewhere,     // a message box, a file dialog, another program, nowhere
    };

    Phase phase() const { return m_phase; }
    Kept kept() const { return m_kept; }
    // The last save did not reach the file: the records hold work the file lacks.
    bool unsaved() const { return m_unsaved; }

    // The window is asked to close; a SaveAndHide that fails refuses the close, so that the
    // user can try again.
    Step closeAsked() const;
    // The program hid the window (not the window system minimising it with its owner).
    Step hidden();
    // `visible`: the editor is on the screen now.
    Step focusMoved(FocusTo to, bool visible);
    // The program is about to end.
    void programEnding() { m_phase = Phase::Ending; }
    // Around the close and hide of a leave that was saved.
    void leaveStarted();
    void leaveDone();

    // The file could not be read when the editor was made.
    void unreadableAtStart() { m_kept = Kept::SinceStart; }
    // The file could not be read when the editor was shown; true when that is news to tell.
    bool unreadableOnShow();
    // A shown editor may read the file again: nothing it holds is missing from the file.
    bool mayReadAgain() const { return !m_unsaved; }
    // The file was read again when the editor was shown, `changed` since this editor last read
    // or wrote it; true when the records are to be replaced by what was read.
    bool readAgain(bool changed);
    // A save begins; false when the file is kept and nothing may be written.
    bool saveStarted();
    // The save's lines are in the file.
    void saveWritten() { m_unsaved = false; }

private:
    Phase m_phase = Phase::Idle;
    Kept m_kept = Kept::No;
    bool m_unsaved = false;
};

} // namespace wallcalc
