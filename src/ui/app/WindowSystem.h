#pragma once

#include <QString>

class QWidget;

namespace wallcalc
{

// What the program does its own way on each window system (WindowSystem_linux.cpp for Linux
// desktops, WindowSystem_windows.cpp).

// Before the application is made: why no window can be shown ("no display found …"), or empty
// when the window system can be reached.
QString MissingDisplayReason();

// Before the application is made: the toolkit's options for this system (on Windows, text is
// drawn with the same FreeType engine as on Linux, so that pages look the same).
void ChooseWindowSystemOptions();

// The start window has no caption at all; a window system that puts the program's name on an
// untitled window has it taken off again here, before the window is mapped.
void ClearUntitledCaption(QWidget *window);

} // namespace wallcalc
