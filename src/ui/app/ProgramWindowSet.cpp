/*
 * Builds the program's windows around one start window and joins them to each other. The start
 * window is held by the smart pointer and passed as owner to the rest, so the plain pointers kept
 * here are borrowed and end with it. Each window is registered as soon as it is made, and links
 * between windows are set once both ends exist. Reading the catalogues is put off: the start
 * window's first paint queues it.
 */
#include "ui/app/ProgramWindowSet.h"

#include "ui/app/StartWindow.h"
#include "ui/calculator/CalculatorWindow.h"
#include "ui/calculator/InsulationWindow.h"
#include "ui/calculator/MoistureWindow.h"
#include "ui/catalogues/MaterialsEditor.h"
#include "ui/catalogues/WorksEditor.h"
#include "ui/estimate/EstimateWindow.h"
#include "ui/viewer/SheetViewer.h"
#include "ui/widgets/ProgramWindows.h"

namespace wallcalc
{

ProgramWindowSet::ProgramWindowSet(const DataFolderPlace &dataFolder)
    : m_startWindow(std::make_unique<StartWindow>())
{
    StartWindow *owner = m_startWindow.get();
    RegisterProgramWindow(owner);
    m_materialsEditor = new MaterialsEditor(owner, dataFolder, CatalogueReading::WhenAsked);
    RegisterProgramWindow(m_materialsEditor);
    m_calculator = new CalculatorWindow(owner, dataFolder, CatalogueReading::WhenAsked);
    RegisterProgramWindow(m_calculator);
    m_worksEditor = new WorksEditor(owner, dataFolder, CatalogueReading::WhenAsked);
    RegisterProgramWindow(m_worksEditor);
    m_currentViewer = new SheetViewer(owner);
    m_currentViewer->setObjectName(QStringLiteral("View"));
    RegisterProgramWindow(m_currentViewer);
    m_comparisonViewer = new SheetViewer(owner);
    m_comparisonViewer->setObjectName(QStringLiteral("View2"));
    RegisterProgramWindow(m_comparisonViewer);
    // Made after the calculator, since this window and the moisture window take a pointer to it;
    // the calculator gets them in return through its setters below.
    m_insulationWindow = new InsulationWindow(owner, m_calculator);
    RegisterProgramWindow(m_insulationWindow);
    m_moistureWindow = new MoistureWindow(owner, m_calculator);
    RegisterProgramWindow(m_moistureWindow);
    m_estimateWindow = new EstimateWindow(owner, dataFolder);
    RegisterProgramWindow(m_estimateWindow);
    owner->setTargets(m_materialsEditor, m_worksEditor, m_calculator, m_estimateWindow);
    m_calculator->setViewers(m_currentViewer, m_comparisonViewer);
    m_calculator->setInsulationWindow(m_insulationWindow);
    m_calculator->setMoistureWindow(m_moistureWindow);
    // Queued: the paint ends and the window reaches the screen first.
    QObject::connect(
        owner, &StartWindow::firstPainted, owner, [this] { readCatalogues(); }, Qt::QueuedConnection);
}

void ProgramWindowSet::readCatalogues()
{
    // In the order the windows were made, as each did it when made.
    m_materialsEditor->readCatalogue();
    // Does nothing when the calculator has already been shown, so a wall being composed there is
    // not cleared.
    m_calculator->readCatalogues();
    m_worksEditor->readCatalogue();
}

// Defaulted here, where StartWindow is a complete type: the header only declares it, and
// unique_ptr needs the full class to delete it.
ProgramWindowSet::~ProgramWindowSet() = default;

} // namespace wallcalc
