#include "ui/app/ProgramWindowSet.h"

#include "ui/catalogues/MaterialsEditor.h"
#include "ui/catalogues/WorksEditor.h"
#include "ui/widgets/ProgramWindows.h"
#include "ui/app/StartWindow.h"
#include "ui/viewer/SheetViewer.h"
#include "ui/calculator/CalculatorWindow.h"

namespace wallcalc {

TMainForm *MainForm = nullptr;
MaterialsEditor *FDataBase = nullptr;
TWallC *WallC = nullptr;
WorksEditor *WDataBase = nullptr;
TView *View = nullptr;
TView *View2 = nullptr;

void CreateWindows()
{
    MainForm = new TMainForm;
    RegisterProgramWindow(MainForm);
    FDataBase = new MaterialsEditor(MainForm);
    RegisterProgramWindow(FDataBase);
    WallC = new TWallC(MainForm);
    RegisterProgramWindow(WallC);
    WDataBase = new WorksEditor(MainForm);
    RegisterProgramWindow(WDataBase);
    View = new TView(MainForm);
    View->setObjectName(QStringLiteral("View"));
    RegisterProgramWindow(View);
    View2 = new TView(MainForm);
    View2->setObjectName(QStringLiteral("View2"));
    RegisterProgramWindow(View2);
    MainForm->setTargets(FDataBase, WDataBase, WallC);
    WallC->setViewers(View, View2);
}

void DestroyWindows()
{
    delete MainForm;
    MainForm = nullptr;
    FDataBase = nullptr;
    WallC = nullptr;
    WDataBase = nullptr;
    View = nullptr;
    View2 = nullptr;
}

} // namespace wallcalc
