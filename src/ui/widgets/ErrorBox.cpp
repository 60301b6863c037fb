#include "ui/widgets/ErrorBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QStringList>

namespace wallcalc
{

namespace
{
BoxRecorder &Recorder()
{
    static BoxRecorder recorder;
    return recorder;
}

// The boxes on the screen now, as title and text.
QStringList &OpenBoxes()
{
    static QStringList boxes;
    return boxes;
}
} // namespace

QString ApplicationTitle()
{
    // The name the desktop knows the program by (window class, task bar) whatever the language:
    // its translations are the menu entry's Name[uk] and the error box's title.
    return QStringLiteral("Стеновой калькулятор");
}

void SetBoxRecorder(BoxRecorder recorder)
{
    Recorder() = std::move(recorder);
}

std::unique_ptr<QMessageBox> MakeMessageBox(const QString &title, const QString &text)
{
    auto box = std::make_unique<QMessageBox>(QMessageBox::Critical, title, text, QMessageBox::Ok,
                                             QApplication::activeWindow());
    box->setTextFormat(Qt::PlainText); // a path or a name is never read as markup
    box->setWindowFlag(Qt::WindowStaysOnTopHint);
    box->button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    return box;
}

void ShowMessageBox(const QString &title, const QString &text)
{
    const QString key = title + QLatin1Char('\n') + text;
    if (OpenBoxes().contains(key))
        return;
    OpenBoxes().append(key);
    const auto closed = qScopeGuard([&key] { OpenBoxes().removeOne(key); });
    // A recorder stands for the box: while it runs, the box is open.
    if (Recorder())
        Recorder()(ShownBox{title, text});
    else
        MakeMessageBox(title, text)->exec();
}

void ShowError(const QString &message)
{
    // The program's name in the language installed; the message as the error gives it.
    ShowMessageBox(QCoreApplication::translate("wallcalc::ErrorBox", "Стеновой калькулятор"), MessageText(message));
}

} // namespace wallcalc
