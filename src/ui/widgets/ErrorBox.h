#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <memory>

#include "core/model/Errors.h"

class QMessageBox;

namespace wallcalc
{

// The application's title: task bar and every error box.
QString ApplicationTitle();

// A message box as it would have been shown, for tests that record boxes instead.
struct ShownBox final {
    QString title;
    QString text;
};
using BoxRecorder = std::function<void(const ShownBox &)>;

// With a recorder installed, boxes are handed to it instead of being shown modally.
// Pass an empty function to show real boxes again.
void SetBoxRecorder(BoxRecorder recorder);

// The one error box: error icon, the application title, "OK", and the message with the
// full-stop rule applied.
void ShowError(const QString &message);

// An error-icon box with its own title and text, shown as given. While a box is open, a
// second one with the same title and text is not shown: a window that redraws on every
// resize would otherwise stack one box per redraw.
void ShowMessageBox(const QString &title, const QString &text);

// The box ShowMessageBox shows, ready to run: over the active window, above every window of
// the program (the viewers that stay on top included), its text shown as plain text.
std::unique_ptr<QMessageBox> MakeMessageBox(const QString &title, const QString &text);

// Runs an event handler's work; any error it raises is reported in the error box and
// goes no further, so no exception ever crosses the event loop.
template <typename Work> void RunGuarded(Work &&work) noexcept
{
    try {
        std::forward<Work>(work)();
    } catch (...) {
        ShowError(CurrentErrorMessage());
    }
}

} // namespace wallcalc
