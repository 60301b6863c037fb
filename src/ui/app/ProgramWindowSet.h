#pragma once

namespace wallcalc {

class TMainForm;
class MaterialsEditor;
class WorksEditor;
class TWallC;
class TView;

// The program's six windows, one instance each, alive from start-up to the end.
extern TMainForm *MainForm;
extern MaterialsEditor *FDataBase;
extern TWallC *WallC;
extern WorksEditor *WDataBase;
extern TView *View;
extern TView *View2;

// Creates the windows in start-up order: MainForm, FDataBase, WallC, WDataBase, View,
// View2. Creating one runs its on-create work at once, so the editors and the calculator
// read their catalogues here. Every window but the start window starts hidden.
void CreateWindows();

// Destroys them again (the start window owns the others).
void DestroyWindows();

} // namespace wallcalc
