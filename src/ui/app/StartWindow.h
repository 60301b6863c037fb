#pragma once

#include <QWidget>

class QPushButton;

namespace wallcalc
{

class PictureBox;

// The start window: a logo and three buttons that open the other windows.
// Closing it ends the program.
class StartWindow : public QWidget
{
    Q_OBJECT
public:
    explicit StartWindow(QWidget *parent = nullptr);

    // The windows its buttons show; they are created after the start window.
    void setTargets(QWidget *materialsEditor, QWidget *worksEditor, QWidget *calculator);

    // The buttons' commands: each shows its window in front.
    void showMaterialsEditor();
    void showCalculator();
    void showWorksEditor();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    PictureBox *m_logo = nullptr;
    QPushButton *m_materialsButton = nullptr;
    QPushButton *m_calculatorButton = nullptr;
    QPushButton *m_worksButton = nullptr;
    QWidget *m_materialsEditor = nullptr;
    QWidget *m_worksEditor = nullptr;
    QWidget *m_calculator = nullptr;
};

} // namespace wallcalc
