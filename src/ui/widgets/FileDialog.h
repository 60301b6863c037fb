#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QFileDialog;
class QWidget;

namespace wallcalc
{

// An open or save dialog that remembers the last file name it gave, and accepts a typed name of
// a file that does not exist (reading it then fails with the usual "Cannot open file" report).
// The first time it opens in the data folder, afterwards in the folder the user was in last,
// while the program runs. It lists hidden files too (a wall saved without a name is ".txt")
// and opens above every window of the program, the viewers that stay on top included.
//
// Filters are patterns as the user sees them ("*.txt", "*.*"), or a description followed by its
// pattern in brackets ("PDF (*.pdf)"); "*.*" shows every file, also names without a dot. No
// filter shows every file too.
class FileDialog final
{
public:
    enum class Mode { Open, Save };

    // startFolder: where it opens the first time (the data folder).
    FileDialog(QString name, Mode mode, QString startFolder, QStringList filters = {});

    // Shows the dialog over `parent`; the chosen path, or nullopt when cancelled.
    std::optional<QString> execute(QWidget *parent);

    const QString &name() const { return m_name; }
    Mode mode() const { return m_mode; }
    const QStringList &filters() const { return m_filters; }
    // A described filter in another language: the window sets its filters again.
    void setFilters(QStringList filters) { m_filters = std::move(filters); }
    // The file name of the last accepted choice; empty before the first.
    const QString &fileName() const { return m_fileName; }
    // The folder the dialog opens in next; empty before the first time (the data folder).
    const QString &directory() const { return m_directory; }

    // Sets up a toolkit dialog as execute shows it.
    void configure(QFileDialog &dialog) const;

    // Tests answer dialogs with this instead of a modal window: it gets the dialog and returns
    // the path chosen, or nullopt for "cancelled". Pass an empty function to show real dialogs.
    using Answerer = std::function<std::optional<QString>(const FileDialog &)>;
    static void setAnswererForTesting(Answerer answerer);

    // The name filters handed to the toolkit: "*.*" stands for every file; a described filter
    // goes as it is.
    static QStringList nameFilters(const QStringList &filters);

private:
    QString m_name;
    Mode m_mode;
    QStringList m_filters;
    QString m_startFolder;
    QString m_fileName;
    QString m_directory;
};

} // namespace wallcalc
