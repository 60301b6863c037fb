/*
 * Runs a fresh toolkit dialog for each question and carries the last folder and file name over to
 * the next one. execute asks the installed answerer if there is one; otherwise it builds a
 * QFileDialog, passes it through configure and runs it modally. Either way it then updates
 * m_directory and m_fileName, which configure reads the next time.
 */
#include "ui/widgets/FileDialog.h"

#include <QFileDialog>
#include <QFileInfo>

namespace wallcalc
{

namespace
{
FileDialog::Answerer &TestAnswerer()
{
    // One answerer for the whole process, shared by every FileDialog and made on first use.
    static FileDialog::Answerer answerer;
    return answerer;
}
} // namespace

FileDialog::FileDialog(QString name, Mode mode, QString startFolder, QStringList filters)
    : m_name(std::move(name))
    , m_mode(mode)
    , m_filters(std::move(filters))
    , m_startFolder(std::move(startFolder))
{
}

void FileDialog::setAnswererForTesting(Answerer answerer)
{
    TestAnswerer() = std::move(answerer);
}

QStringList FileDialog::nameFilters(const QStringList &filters)
{
    QStringList nameFilters;
    for (const QString &filter : filters) {
        if (filter.endsWith(QLatin1Char(')'))) {
            nameFilters.append(filter);
            continue;
        }
        // The toolkit would take "*.*" literally and hide names without a dot.
        const QString pattern = filter == QStringLiteral("*.*") ? QStringLiteral("*") : filter;
        // "*.txt" becomes "*.txt (*.txt)" and "*.*" becomes "*.* (*)".
        nameFilters.append(QStringLiteral("%1 (%2)").arg(filter, pattern));
    }
    return nameFilters;
}

void FileDialog::configure(QFileDialog &dialog) const
{
    dialog.setObjectName(m_name);
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    dialog.setAcceptMode(m_mode == Mode::Open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // No overwrite question and no suffix of the dialog's own: the commands decide.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // Hides the bracketed pattern, so the "(*)" added by nameFilters is not shown.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setFilter(dialog.filter() | QDir::Hidden);
    if (!m_filters.isEmpty())
        dialog.setNameFilters(nameFilters(m_filters));
    dialog.setDirectory(m_directory.isEmpty() ? m_startFolder : m_directory);
    // After a cancel in another folder m_directory has moved on while m_fileName has not: with
    // /a/w.txt chosen and then /b left by cancel, the dialog opens in /b with no name filled in.
    if (!m_fileName.isEmpty()) {
        const QFileInfo last(m_fileName);
        if (last.absolutePath() == dialog.directory().absolutePath())
            dialog.selectFile(last.fileName());
    }
}

std::optional<QString> FileDialog::execute(QWidget *parent)
{
    std::optional<QString> chosen;
    if (TestAnswerer()) {
        // The answerer sees the name and folder from before this run; nullopt leaves both
        // unchanged.
        chosen = TestAnswerer()(*this);
        if (chosen)
            m_directory = QFileInfo(*chosen).absolutePath();
    } else {
        QFileDialog dialog(parent);
        configure(dialog);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            chosen = dialog.selectedFiles().constFirst();
        // Also after a cancel: the next time it opens where the user went.
        m_directory = dialog.directory().absolutePath();
    }
    if (chosen)
        m_fileName = *chosen;
    return chosen;
}

} // namespace wallcalc
