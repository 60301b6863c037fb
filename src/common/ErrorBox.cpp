/*
 * Shows messages through one path: ShowMessageBox hands the title and text to the recorder if one
 * is set, and otherwise blocks in a critical box until it is closed.
 */
#include "common/ErrorBox.h"

#include <QApplication>
#include <QMessageBox>

namespace {
BoxRecorder &Recorder()
{
    // Built on first use, so callers need no set-up order.
    static BoxRecorder recorder;
    return recorder;
}
} // namespace

QString ApplicationTitle()
{
    return QStringLiteral("Стеновой калькулятор");
}

void SetBoxRecorder(BoxRecorder recorder)
{
    Recorder() = std::move(recorder);
}

void ShowMessageBox(const QString &title, const QString &text)
{
    if (Recorder()) {
        Recorder()(ShownBox{title, text});
        return;
    }
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

void ShowError(const QString &message)
{
    ShowMessageBox(ApplicationTitle(), MessageText(message));
}
