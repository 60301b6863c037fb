#pragma once

#include "core/lang/Language.h"

#include <QWidget>

class QAction;
class QMenu;
class QPushButton;

namespace wallcalc
{

class PictureBox;

// The start window: a logo and four buttons that open the other windows. Its context menu
// (the right mouse button anywhere on the window) chooses the interface's language.
// Closing it ends the program.
class StartWindow : public QWidget
{
    Q_OBJECT
public:
    explicit StartWindow(QWidget *parent = nullptr);

    // The windows its buttons show; they are created after the start window.
    void setTargets(QWidget *materialsEditor, QWidget *worksEditor, QWidget *calculator, QWidget *estimate);

    // The buttons' commands: each shows its window in front.
    void showMaterialsEditor();
    void showCalculator();
    void showWorksEditor();
    void showEstimate();

    // The context menu: "Русский" and "Українська", each named in its own language, the one
    // installed checked.
    QMenu *languageMenu() const { return m_languageMenu; }
    // Installs `language` at once in every window and keeps it as the user's choice.
    void chooseLanguage(Language language);

signals:
    // The window has been painted for the first time: it is on the screen. Emitted at the end of
    // that paint, once.
    void firstPainted();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void retranslate();

    bool m_painted = false;
    QMenu *m_languageMenu = nullptr;
    QAction *m_russian = nullptr;
    QAction *m_ukrainian = nullptr;
    PictureBox *m_logo = nullptr;
    QPushButton *m_materialsButton = nullptr;
    QPushButton *m_calculatorButton = nullptr;
    QPushButton *m_worksButton = nullptr;
    QPushButton *m_estimateButton = nullptr;
    QWidget *m_materialsEditor = nullptr;
    QWidget *m_worksEditor = nullptr;
    QWidget *m_calculator = nullptr;
    QWidget *m_estimate = nullptr;
};

} // namespace wallcalc
