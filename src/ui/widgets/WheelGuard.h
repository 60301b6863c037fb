#pragma once

class QWidget;

namespace wallcalc
{

// A chooser changes only when the user means it: without keyboard focus it leaves the mouse
// wheel to whatever holds it (a scroll area then scrolls), and the wheel never gives it the
// focus. With the focus, the wheel steps through its list as usual. For editable and
// non-editable combo boxes alike; the guard lives as long as the control.
void TakeWheelOnlyWithFocus(QWidget *control);

} // namespace wallcalc
