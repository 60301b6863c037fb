// The program with large catalogues, windows built offscreen: start-up (every window made,
// the start window shown) and the materials editor's first show, later shows, close (which
// saves), add, delete, a scroll by a page and a jump far down (each with the repaint of the
// rows), and a key typed into a name box. Each at 0, 1,000 and 10,000 materials (with a fifth
// as many works).
// Targets with 10,000 materials: start-up within 1.3 x of start-up at 0; first show 0.25 s,
// later shows 0.1 s, close 0.1 s; add, delete, a scroll frame and a typed key 16 ms each.
#include "BenchSupport.h"
#include "WindowBenchSupport.h"

#include "core/io/CatalogueFile.h"
#include "core/io/DataFolder.h"
#include "core/io/TextFile.h"
#include "ui/app/ProgramWindowSet.h"
#include "ui/app/StartWindow.h"
#include "ui/catalogues/MaterialsEditor.h"
#include "ui/widgets/ProgramWindows.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace wallcalc;

namespace
{

// A data folder of its own holding `materials` materials and a fifth as many works.
class LargeDataFolder final
{
public:
    explicit LargeDataFolder(int materials)
    {
        SaveCatalogueLines(m_dir.filePath(QString::fromLatin1(kMaterialsFileName)), LargeMaterialLines(materials));
        SaveCatalogueLines(m_dir.filePath(QString::fromLatin1(kWorksFileName)), LargeWorkLines(materials / 5));
    }

    DataFolderPlace place() const { return {m_dir.path(), QString()}; }

private:
    QTemporaryDir m_dir;
};

// Everything the event loop has waiting: layouts, polishing and the repaints.
void Settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
}

QScrollArea *Rows(const MaterialsEditor &editor)
{
    return editor.findChild<QScrollArea *>(QStringLiteral("ScrollBox1"));
}

void RepaintRows(const MaterialsEditor &editor)
{
    Rows(editor)->viewport()->repaint();
}

void BM_StartUp(benchmark::State &state)
{
    LargeDataFolder folder(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto windows = std::make_unique<ProgramWindowSet>(folder.place());
        windows->startWindow()->show();
        Settle();
        state.PauseTiming();
        windows.reset();
        Settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUp)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EditorFirstShow(benchmark::State &state)
{
    LargeDataFolder folder(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto editor = std::make_unique<MaterialsEditor>(nullptr, folder.place());
        Settle();
        state.ResumeTiming();
        editor->show();
        Settle();
        state.PauseTiming();
        editor.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EditorFirstShow)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The editor shown and settled, for the benchmarks that work on a shown editor.
std::unique_ptr<MaterialsEditor> ShownEditor(const LargeDataFolder &folder)
{
    auto editor = std::make_unique<MaterialsEditor>(nullptr, folder.place());
    editor->show();
    Settle();
    return editor;
}

void BM_EditorShowAgain(benchmark::State &state)
{
    LargeDataFolder folder(static_cast<int>(state.range(0)));
    auto editor = ShownEditor(folder);
    for (auto _ : state) {
        state.PauseTiming();
        editor->hide(); // saves
        Settle();
        state.ResumeTiming();
        editor->show();
        Settle();
    }
}
BENCHMARK(BM_EditorShowAgain)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EditorClose(benchmark::State &state)
{
    LargeDataFolder folder(static_cast<int>(state.range(0)));
    auto editor = ShownEditor(folder);
    for (auto _ : state) {
        editor->close(); // saves the whole catalogue
        Settle();
        state.PauseTiming();
        editor->show();
        Settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EditorClose)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EditorAdd(benchmark::State &state)
{
    LargeDataFolder folder(static_cast<int>(state.range(0)));
    auto editor = ShownEditor(folder);
    for (auto _ : state) {
        editor->addRow();
        RepaintRows(*editor);
        Settle();
        state.PauseTiming();
        editor->deleteRow(0);
        Settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EditorAdd)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EditorDelete(benchmark::State &state)
{
    LargeDataFolder folder(static_cast<int>(state.range(0)));
    auto editor = ShownEditor(folder);
    for (auto _ : state) {
        state.PauseTiming();
        editor->addRow();
        Settle();
        state.ResumeTiming();
        editor->deleteRow(0);
        RepaintRows(*editor);
        Settle();
    }
}
BENCHMARK(BM_EditorDelete)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Page down and back up in turn, repainted each time.
void BM_EditorScrollPage(benchmark::State &state)
{
    LargeDataFolder folder(static_cast<int>(state.range(0)));
    auto editor = ShownEditor(folder);
    QScrollBar *bar = Rows(*editor)->verticalScrollBar();
    bool down = true;
    for (auto _ : state) {
        bar->triggerAction(down ? QAbstractSlider::SliderPageStepAdd : QAbstractSlider::SliderPageStepSub);
        down = !down;
        RepaintRows(*editor);
        Settle();
    }
}
BENCHMARK(BM_EditorScrollPage)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The scroll bar dragged from the top to the end and back: every row in view is new.
void BM_EditorScrollJump(benchmark::State &state)
{
    LargeDataFolder folder(static_cast<int>(state.range(0)));
    auto editor = ShownEditor(folder);
    QScrollBar *bar = Rows(*editor)->verticalScrollBar();
    bool down = true;
    for (auto _ : state) {
        bar->setValue(down ? bar->maximum() : 0);
        down = !down;
        RepaintRows(*editor);
        Settle();
    }
}
BENCHMARK(BM_EditorScrollJump)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EditorTypeKey(benchmark::State &state)
{
    LargeDataFolder folder(std::max(1, static_cast<int>(state.range(0))));
    auto editor = ShownEditor(folder);
    auto *name = editor->findChild<QLineEdit *>(QStringLiteral("NameEdit0"));
    name->setFocus();
    bool letter = true;
    for (auto _ : state) {
        QTest::keyClick(name, letter ? Qt::Key_A : Qt::Key_Backspace);
        letter = !letter;
        RepaintRows(*editor);
        Settle();
    }
}
BENCHMARK(BM_EditorTypeKey)->Arg(1)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return RunWindowBenchmarks(argc, argv);
}
