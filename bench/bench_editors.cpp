// The program with large catalogues, windows built offscreen: start-up (every window made, the
// start window shown and painted; then also the catalogues read) and the materials editor's
// first show, later shows, close (which saves), add, delete, a scroll by a page and a jump far
// down (each with the repaint of the rows), and a key typed into a name box. Each at 0, 1,000
// and 10,000 materials (with a fifth as many works).
// Targets with 10,000 materials: the start window on the screen within 1.1 x of start-up at 0
// (+ 20 ms); first show 0.25 s, later shows 0.1 s, close 0.1 s; add, delete, a scroll frame and
// a typed key 16 ms each.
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
#include <QElapsedTimer>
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

// When a widget is first painted: the time `clock` shows as its first paint event comes.
class FirstPaint final : public QObject
{
public:
    FirstPaint(QWidget *widget, const QElapsedTimer &clock)
        : m_clock(clock)
    {
        widget->installEventFilter(this);
    }
    qint64 at() const { return m_at; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && m_at < 0)
            m_at = m_clock.nsecsElapsed();
        return false;
    }

private:
    const QElapsedTimer &m_clock;
    qint64 m_at = -1;
};

// Start-up until the start window is on the screen (its first paint), and until the catalogues
// are in the editors and the calculator as well.
void StartUp(benchmark::State &state, bool untilRead)
{
    LargeDataFolder folder(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        auto windows = std::make_unique<ProgramWindowSet>(folder.place());
        const FirstPaint painted(windows->startWindow(), clock);
        windows->startWindow()->show();
        while (painted.at() < 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        Settle();
        state.SetIterationTime(static_cast<double>(untilRead ? clock.nsecsElapsed() : painted.at()) / 1e9);
        windows.reset();
        Settle();
    }
}

void BM_StartUp(benchmark::State &state)
{
    StartUp(state, false);
}
BENCHMARK(BM_StartUp)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_StartUpAndRead(benchmark::State &state)
{
    StartUp(state, true);
}
BENCHMARK(BM_StartUpAndRead)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseManualTime();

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
