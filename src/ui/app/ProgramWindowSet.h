#pragma once

#include "core/io/DataFolder.h"

#include <memory>

namespace wallcalc
{

class StartWindow;
class MaterialsEditor;
class WorksEditor;
class CalculatorWindow;
class SheetViewer;
class InsulationWindow;
class MoistureWindow;
class EstimateWindow;

// The program's nine windows, one instance each, alive as long as the set.
class ProgramWindowSet final
{
public:
    // Creates the windows in start-up order: the start window, the materials editor, the
    // calculator, the works editor, the two viewers, the insulation window, the moisture window
    // and the house estimate. Every window but the start window starts hidden. The editors and the
    // calculator read the catalogues from `dataFolder` (in the order they were made, each
    // reporting a file it cannot read) once the start window is on the screen, before the next
    // event a user's click makes; one shown before that reads first. A large catalogue so never
    // holds the start window back.
    explicit ProgramWindowSet(const DataFolderPlace &dataFolder);
    // The start window owns the others and takes them with it.
    ~ProgramWindowSet();
    ProgramWindowSet(const ProgramWindowSet &) = delete;
    ProgramWindowSet &operator=(const ProgramWindowSet &) = delete;

    StartWindow *startWindow() const { return m_startWindow.get(); }
    MaterialsEditor *materialsEditor() const { return m_materialsEditor; }
    CalculatorWindow *calculator() const { return m_calculator; }
    WorksEditor *worksEditor() const { return m_worksEditor; }
    // The current wall's viewer ("View") and the compared wall's ("View2").
    SheetViewer *currentViewer() const { return m_currentViewer; }
    SheetViewer *comparisonViewer() const { return m_comparisonViewer; }
    // The calculator's "Подбор утеплителя".
    InsulationWindow *insulationWindow() const { return m_insulationWindow; }
    // The calculator's "Влажностный режим".
    MoistureWindow *moistureWindow() const { return m_moistureWindow; }
    // The start window's "Смета дома".
    EstimateWindow *estimateWindow() const { return m_estimateWindow; }

    // What the start-up reads once the start window is on the screen; later calls read nothing.
    void readCatalogues();

private:
    std::unique_ptr<StartWindow> m_startWindow;
    MaterialsEditor *m_materialsEditor = nullptr;
    CalculatorWindow *m_calculator = nullptr;
    WorksEditor *m_worksEditor = nullptr;
    SheetViewer *m_currentViewer = nullptr;
    SheetViewer *m_comparisonViewer = nullptr;
    InsulationWindow *m_insulationWindow = nullptr;
    MoistureWindow *m_moistureWindow = nullptr;
    EstimateWindow *m_estimateWindow = nullptr;
};

} // namespace wallcalc
