#pragma once

#include "ui/widgets/FileDialog.h"
#include "ui/widgets/ProgramWindows.h"

#include <QStringList>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;

namespace wallcalc {

class Chooser;
class PictureBox;
class SheetViewer;
struct PreviewInput;

// The calculator: composes a wall from the catalogues, previews its report page beside a
// compared wall, and saves, loads and compares walls.
//
// The current wall is the list's lines and nothing else; the catalogues are read afresh each
// time the window is shown, which also starts a new wall.
class TWallC : public ProgramWindow
{
    Q_OBJECT
public:
    explicit TWallC(QWidget *owner);

    const QString &dataFolder() const { return m_dataFolder; }

    // The current wall's lines, as listed.
    QStringList wallLines() const;
    bool comparisonLoaded() const { return m_comparisonLoaded; }
    const QStringList &comparisonLines() const { return m_comparisonLines; }
    const QStringList &materialCatalogue() const { return m_materialCatalogue; }
    const QStringList &workCatalogue() const { return m_workCatalogue; }

    // What the preview, the printout, the export and the enlarged views are drawn from.
    PreviewInput previewInput() const;

    FileDialog &openDialog1() { return m_openDialog1; }
    FileDialog &openDialog2() { return m_openDialog2; }
    FileDialog &savePictureDialog1() { return m_savePictureDialog1; }

    // The viewers the enlarge commands open: the current wall's and the compared wall's.
    void setViewers(SheetViewer *view, SheetViewer *view2);

    void ComboBox1Change();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();
    void Button9Click();
    void Button10Click();
    void Button11Click();
    void CheckBox1Click();
    void RefreshPreview();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The show reset: runs when the window is created and every time it is shown.
    void FormCreate();
    void FormResize();
    void LayOut();
    void SetComparisonName(const QString &name);
    QPushButton *MakeButton(QWidget *parent, QLatin1String name, const QString &caption, const QRect &place);
    template <typename Handler> void OnClick(QPushButton *button, Handler handler);

    QString m_dataFolder;
    QStringList m_materialCatalogue;
    QStringList m_workCatalogue;
    bool m_comparisonLoaded = false;
    QStringList m_comparisonLines;

    QFrame *m_panel1 = nullptr;
    QFrame *m_panel2 = nullptr;
    QFrame *m_panel3 = nullptr;
    QFrame *m_panel4 = nullptr;
    QFrame *m_panel5 = nullptr;
    QScrollArea *m_scrollBox1 = nullptr;
    QWidget *m_content = nullptr;
    QLineEdit *m_edit1 = nullptr;
    QLabel *m_label4 = nullptr;
    QListWidget *m_listBox1 = nullptr;
    Chooser *m_comboBox1 = nullptr;
    Chooser *m_comboBox2 = nullptr;
    Chooser *m_comboBox3 = nullptr;
    QCheckBox *m_checkBox1 = nullptr;
    PictureBox *m_dg = nullptr;
    PictureBox *m_blnk = nullptr;

    FileDialog m_openDialog1;
    FileDialog m_openDialog2;
    FileDialog m_savePictureDialog1;
    SheetViewer *m_view = nullptr;
    SheetViewer *m_view2 = nullptr;
};

} // namespace wallcalc
