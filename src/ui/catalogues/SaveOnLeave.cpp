#include "ui/catalogues/SaveOnLeave.h"

namespace wallcalc
{

namespace
{

// A leave already saved, or the program's end: nothing more is written.
bool WritesNothing(SaveOnLeave::Phase phase)
{
    return phase == SaveOnLeave::Phase::Leaving || phase == SaveOnLeave::Phase::Ending;
}

} // namespace

SaveOnLeave::Step SaveOnLeave::closeAsked() const
{
    return WritesNothing(m_phase) ? Step::None : Step::SaveAndHide;
}

SaveOnLeave::Step SaveOnLeave::hidden()
{
    if (WritesNothing(m_phase))
        return Step::None;
    m_phase = Phase::Idle;
    // Already hidden: closing it as well would only write the same content again.
    return Step::Save;
}

SaveOnLeave::Step SaveOnLeave::focusMoved(FocusTo to, bool visible)
{
    if (WritesNothing(m_phase))
        return Step::None;
    if (to == FocusTo::ThisWindow) {
        m_phase = Phase::Active;
        return Step::None;
    }
    // A message box or file dialog the editor opened is no leave; nor is another program.
    if (m_phase != Phase::Active || to != FocusTo::ProgramWindow)
        return Step::None;
    m_phase = Phase::Idle;
    return visible ? Step::SaveAndHide : Step::None;
}

void SaveOnLeave::leaveStarted()
{
    if (m_phase != Phase::Ending)
        m_phase = Phase::Leaving;
}

void SaveOnLeave::leaveDone()
{
    if (m_phase != Phase::Ending)
        m_phase = Phase::Idle;
}

bool SaveOnLeave::unreadableOnShow()
{
    // Told once, as at start-up.
    if (m_kept != Kept::No)
        return false;
    m_kept = Kept::SinceShow;
    return true;
}

bool SaveOnLeave::readAgain(bool changed)
{
    if (!changed && m_kept == Kept::No)
        return false;
    m_kept = Kept::No;
    return true;
}

bool SaveOnLeave::saveStarted()
{
    m_unsaved = true; // until the lines are in the file
    return m_kept == Kept::No;
}

} // namespace wallcalc
