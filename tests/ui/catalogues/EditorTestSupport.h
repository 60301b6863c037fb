#pragma once

// What the editor window tests share: a data folder of their own for every test, error
// boxes recorded instead of shown, and the bytes of catalogue files.

#include "core/io/DataFolder.h"
#include "support/TestSupport.h"
#include "support/TypeText.h"
#include "ui/widgets/ErrorBox.h"
#include "ui/widgets/ProgramWindows.h"

#include <QApplication>
#include <QDir>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <memory>
#include <vector>

namespace wallcalc
{

// A catalogue file as the editors write it: the UTF-8 mark, then CR LF after every line.
inline QByteArray CatalogueBytes(const QStringList &lines)
{
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QString &line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

template <typename Control> Control *Child(const QWidget *window, const QString &name)
{
    return window->findChild<Control *>(name);
}

// The control of row `row` with that name prefix ("NameEdit", 3 -> NameEdit3).
template <typename Control = QWidget> Control *RowChild(const QWidget *window, const QString &prefix, int row)
{
    return Child<Control>(window, prefix + QString::number(row));
}

// The objectNames of a window's controls that match `pattern`, in focus-chain order.
inline QStringList FocusChainNames(QWidget *window, const QRegularExpression &pattern)
{
    QStringList names;
    for (QWidget *w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
        if (pattern.match(w->objectName()).hasMatch())
            names.append(w->objectName());
    }
    return names;
}

// Shows a window and makes it the focus window, as a click on it would. (An owned
// window counts as active whenever its owner is, so isActiveWindow cannot tell.)
inline bool Activate(QWidget *window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitFor([window] { return QGuiApplication::focusWindow() == window->windowHandle(); });
}

class EditorFixture
{
protected:
    // Once per test program: the application's font and title, and boxes recorded.
    void setUpFixture()
    {
        SetUpApplication(*qApp);
        SetBoxRecorder([this](const ShownBox &box) { m_boxes.push_back(box); });
    }

    // A fresh, empty data folder for the windows made from now on (dataFolder()).
    QString newDataFolder()
    {
        m_folder = m_dir.filePath(QStringLiteral("data%1").arg(++m_folders));
        QDir().mkpath(m_folder);
        m_boxes.clear();
        return m_folder;
    }

    // An editor window of its own, shown, over a fresh data folder in which `fileName`
    // holds `lines` (no file when there are none).
    template <typename Editor>
    std::unique_ptr<Editor> makeShownEditor(const QString &fileName, const QStringList &lines)
    {
        newDataFolder();
        if (!lines.isEmpty())
            WriteBytes(dataPath(fileName), CatalogueBytes(lines));
        auto editor = std::make_unique<Editor>(nullptr, dataFolder());
        editor->show();
        return editor;
    }

    // The folder newDataFolder made, as the windows take it.
    DataFolderPlace dataFolder() const { return {m_folder, QString()}; }

    QString dataPath(const QString &fileName) const { return m_folder + QLatin1Char('/') + fileName; }

    QStringList boxTexts() const
    {
        QStringList texts;
        for (const ShownBox &box : m_boxes)
            texts.append(box.text);
        return texts;
    }

    QTemporaryDir m_dir;
    QString m_folder;
    int m_folders = 0;
    std::vector<ShownBox> m_boxes;
};

} // namespace wallcalc
