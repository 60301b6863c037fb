#pragma once

#include "core/calc/Condensation.h"
#include "core/io/DataFolder.h"
#include "core/model/Catalogue.h"
#include "core/model/Wall.h"
#include "core/report/ReportSheet.h"
#include "ui/widgets/FileDialog.h"
#include "ui/widgets/ProgramWindows.h"

#include <QList>
#include <QStringList>

#include <optional>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;

namespace wallcalc
{

class Chooser;
class InsulationWindow;
class MoistureWindow;
class PictureBox;
class SheetViewer;
struct PreviewInput;

// The calculator: composes a wall from the catalogues, previews its report page beside a
// compared wall, and saves, loads and compares walls.
//
// The window holds the current wall and the compared one; the list shows the current wall's
// lines, the name box its title, Label4 the compared wall's title. Every command changes the
// wall first and the controls from it. The catalogues are read afresh each time the window is
// shown, which also starts a new wall.
class CalculatorWindow : public ProgramWindow
{
    Q_OBJECT
public:
    // dataFolder: where the catalogues are read and walls saved, made again when missing.
    // Made, it reads them at once unless told to wait for readCatalogues.
    CalculatorWindow(QWidget *owner, DataFolderPlace dataFolder, CatalogueReading reading = CatalogueReading::AtOnce);

    // What being made does when told to wait: the data folder made, the catalogues read, a new
    // wall started; nothing once the window has done it (made or shown).
    void readCatalogues();

    const QString &dataFolder() const { return m_dataFolder; }

    // The current wall: its title follows the name box as it is typed.
    const Wall &wall() const { return m_wall; }
    QStringList wallLines() const { return m_wall.lines; }
    // Shows `wall` as the current one: its lines in the list, its title in the name box, and
    // tells wallChanged. Nothing is redrawn; the commands redraw after their change.
    void setWall(const Wall &wall);
    // Puts `lines` in place of the current wall's line `index` (an index outside the wall does
    // nothing), shows them in the list and redraws as every change does. A redraw that fails
    // throws, with the wall already changed, as the commands do.
    void replaceLine(int index, const QStringList &lines);

    // The compared wall, once a comparison has been asked for (it may be empty: see compareWall).
    const std::optional<Wall> &comparison() const { return m_comparison; }
    bool comparisonLoaded() const { return m_comparison.has_value(); }
    QStringList comparisonLines() const { return m_comparison ? m_comparison->lines : QStringList(); }

    const Catalogues &catalogues() const { return m_catalogues; }

    // The screen point at the bottom-left corner of the panel with the choosers and the list:
    // what lies below it is the preview, which a window working on the lines may cover.
    QPoint composerBottomLeft() const;

    // What the preview, the printout, the export and the enlarged views are drawn from.
    PreviewInput previewInput() const;

    FileDialog &loadDialog() { return m_loadDialog; }
    FileDialog &compareDialog() { return m_compareDialog; }
    FileDialog &jpegDialog() { return m_jpegDialog; }

    // The viewers the enlarge commands open: the current wall's and the compared wall's.
    void setViewers(SheetViewer *currentWall, SheetViewer *comparedWall);
    // The window the insulation command opens.
    void setInsulationWindow(InsulationWindow *window);
    // The window the moisture command opens.
    void setMoistureWindow(MoistureWindow *window);

    // The climate and the side the wall's lines start from, with which the moisture window
    // checks the wall and the insulation window keeps only dry variants. The climate is kept
    // while the program runs; the side belongs to the current wall: another wall (setWall) or a
    // new one starts inside first, as every wall file is written.
    const MoistureRule &moistureRule() const { return m_moistureRule; }
    void setMoistureRule(const MoistureRule &rule);

    // The commands the tests run without a click (a choice typed into ComboBox1, a wall set
    // with setWall redrawn, Button10).
    void materialChosen(); // ComboBox1 changed by the user: offers the material's thicknesses
    void refreshPreview();
    void enlargeCurrent();

signals:
    // The current wall's lines changed, or the catalogues they are read with (the new wall a
    // show starts). Sent right after the change, before the redraw, which may still fail.
    void wallChanged();
    // moistureRule() changed.
    void moistureRuleChanged();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // Captions, buttons and labels in the language installed; the preview and the pages the
    // viewers show drawn again in it.
    void retranslate() override;

private:
    bool m_readOnce = false;
    // The controls, built in the order they stack; each part gives back its controls in
    // keyboard order.
    // Panel2: the wall's name, the save, load, print, export and compare buttons, Label4.
    QList<QWidget *> buildTopBar();
    // The margins and the scroll box that holds the inner panel and the preview.
    void buildScrollBox();
    // Panel5 with the list of lines and its buttons, and the choosers and switch over it.
    QList<QWidget *> buildComposer();
    // The preview and the letterhead it is drawn with.
    void buildPicture();

    // The commands, as the controls run them.
    void addMaterial();       // Button1
    void deleteLine();        // Button2 and Button4: the selected line
    void addWork();           // Button3
    void saveWall();          // Button5: into the data folder under the name typed
    void loadWall();          // Button6
    void printReport();       // Button7
    void compareWall();       // Button8
    void exportJpeg();        // Button9
    void enlargeComparison(); // Button11
    void chooseInsulation();  // Button12
    void checkMoisture();     // Button13
    void thermalSwitched();   // CheckBox1

    // "Просмотр: " and the wall's title.
    static QString viewerCaption(const QString &title);
    // The pages the viewers show, drawn anew from what they were drawn from.
    void redrawViewers();
    // Runs when the window is created and every time it is shown: a new wall, no comparison,
    // the catalogues read again.
    void resetOnShow();
    // The side for a wall just taken: inside first, the rule of wall files.
    void startFromInside();
    void placeFrame();
    void showComparisonTitle();
    void showLines();
    template <typename Handler> void onClick(QPushButton *button, Handler handler);

    DataFolderPlace m_dataFolderPlace;
    QString m_dataFolder;
    Catalogues m_catalogues;
    // The materials' names, looked up at every key typed into the material chooser.
    NameIndex m_materialIndex;
    Wall m_wall;
    std::optional<Wall> m_comparison;

    // Panel2 the top bar, Panel1 and Panel4 the left and right margins, Panel3 the bottom one.
    DockedFrame m_frame{.topHeight = 36, .margin = 20};
    QFrame *m_composer = nullptr;
    QWidget *m_content = nullptr;
    QLineEdit *m_nameBox = nullptr;
    QLabel *m_comparisonTitle = nullptr;
    QListWidget *m_lineList = nullptr;
    Chooser *m_materialChooser = nullptr;
    Chooser *m_thicknessChooser = nullptr;
    Chooser *m_workChooser = nullptr;
    QCheckBox *m_thermalSwitch = nullptr;
    PictureBox *m_preview = nullptr;
    PictureBox *m_letterhead = nullptr;

    FileDialog m_loadDialog;
    FileDialog m_compareDialog;
    FileDialog m_jpegDialog;
    SheetViewer *m_currentViewer = nullptr;
    SheetViewer *m_comparisonViewer = nullptr;
    InsulationWindow *m_insulationWindow = nullptr;
    // What each viewer's page was drawn from when it was last opened, to draw it again.
    std::optional<ReportSheetInput> m_currentViewerSheet;
    std::optional<ReportSheetInput> m_comparisonViewerSheet;
    MoistureWindow *m_moistureWindow = nullptr;
    MoistureRule m_moistureRule;
};

} // namespace wallcalc
