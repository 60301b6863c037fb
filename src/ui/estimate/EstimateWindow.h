#pragma once

#include "core/calc/HeatingCost.h"
#include "core/calc/HouseEstimate.h"
#include "core/io/DataFolder.h"
#include "core/io/HouseFile.h"
#include "ui/widgets/FileDialog.h"
#include "ui/widgets/ProgramWindows.h"

#include <QStringList>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace wallcalc
{

class HeatingForm;

class EstimateTableModel;
class OpeningsModel;
class SectionsModel;

// "Смета дома": a house's outer walls as sections, each a saved wall over an area less its
// openings, and what they cost: each section's figures, the bill of what to buy, the totals and
// the heat through the walls.
//
// The window holds the house (SectionsModel); the tables edit it. Every change works the
// estimate out again at once from the walls' and catalogues' files as they are then, so a wall
// changed or removed meanwhile is read anew; a section that cannot be worked out shows its error
// in its row and the rest go on. The heating fields are the insulation window's: kept in the
// user's settings under the same names, so they are typed once.
class EstimateWindow : public ProgramWindow
{
    Q_OBJECT
public:
    // dataFolder: where the walls and catalogues are read and houses saved, made again when missing.
    EstimateWindow(QWidget *owner, DataFolderPlace dataFolder);

    const QString &dataFolder() const { return m_dataFolder; }
    const House &house() const;
    QString houseName() const;
    // Shows `house` under `name`, the first section chosen, and works it out.
    void setHouse(const QString &name, const House &house);

    // The estimate last worked out, for the house as it stood then.
    const HouseEstimate &estimate() const { return m_estimate; }
    // The heating prices typed (an empty efficiency stands for 0.9); none while one is missing
    // or wrong.
    std::optional<HeatingPrices> heatingPrices() const;
    // The saved walls of the data folder a section can take: its "*.txt" files apart from the
    // catalogues, in the summary's order, by name.
    QStringList savedWalls() const;

    // Works the estimate out again from the files as they are now.
    void recompute();

    // The commands, as the buttons run them.
    void saveHouse();     // into the data folder under the name typed
    void loadHouse();     // the open dialog; a file that is not a house leaves the house as it was
    void printEstimate(); // the default printer, A4
    void savePdf();
    void saveWorkbook();
    void addSection();
    void deleteSection(); // the current one
    void addOpening();    // to the current section
    void deleteOpening(); // the current one of the current section

    FileDialog &loadDialog() { return m_loadDialog; }
    FileDialog &pdfDialog() { return m_pdfDialog; }
    FileDialog &workbookDialog() { return m_workbookDialog; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void retranslate() override;

private:
    QWidget *buildTopBar();
    QWidget *buildSections();
    QWidget *buildOpenings();
    QWidget *buildHeating();
    QWidget *buildBill();
    // The section chosen: its openings shown, the buttons that need one enabled.
    void sectionChosen();
    // "Проёмы участка «name»:" for the section whose openings are shown, and its error.
    void showChosenSection();
    // The error as wide as its place, cut in the middle; the whole is its hint.
    void fitSectionError();
    // The column widths the contents ask for, the name columns taking what is left.
    void fitColumns();
    void showErrorSpans();
    void showTotals();
    // Inside the screen's free area, a smaller size when it does not fit.
    void keepOnScreen();
    template <typename Handler> void onClick(QPushButton *button, Handler handler);

    DataFolderPlace m_dataFolderPlace;
    QString m_dataFolder;
    HouseEstimate m_estimate;
    // Why the catalogues could not be read at the last computation; empty when they could.
    QString m_catalogueProblem;
    bool m_keptOnScreen = false;

    SectionsModel *m_sections = nullptr;
    OpeningsModel *m_openings = nullptr;
    EstimateTableModel *m_bill = nullptr;

    QLabel *m_nameLabel = nullptr;
    QLineEdit *m_nameBox = nullptr;
    QPushButton *m_saveButton = nullptr;
    QPushButton *m_loadButton = nullptr;
    QPushButton *m_printButton = nullptr;
    QPushButton *m_pdfButton = nullptr;
    QPushButton *m_workbookButton = nullptr;
    QLabel *m_sectionsLabel = nullptr;
    QTableView *m_sectionsView = nullptr;
    QPushButton *m_addSectionButton = nullptr;
    QPushButton *m_deleteSectionButton = nullptr;
    QLabel *m_sectionError = nullptr;
    QLabel *m_openingsLabel = nullptr;
    QTableView *m_openingsView = nullptr;
    QPushButton *m_addOpeningButton = nullptr;
    QPushButton *m_deleteOpeningButton = nullptr;
    HeatingForm *m_heating = nullptr;
    QLabel *m_billLabel = nullptr;
    QTableView *m_billView = nullptr;
    QLabel *m_totals = nullptr;

    FileDialog m_loadDialog;
    FileDialog m_pdfDialog;
    FileDialog m_workbookDialog;
};

} // namespace wallcalc
