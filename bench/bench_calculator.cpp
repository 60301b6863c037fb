// The calculator over large catalogues, for 0, 1,000 and 10,000 materials (2,000 works beside
// the two larger ones): showing the window again (which reads materials.txt and works.txt afresh
// and fills the choosers) and one key typed into the material chooser, each before and after the
// user has opened the choosers' drop-down lists; the first key after a show; opening the
// material list after a show. Targets at 10,000 materials: the show within 0.15 s, a key within
// 5 ms at the 95th percentile. Time is the mean of the measured steps; p50_ms, p95_ms (wall) and
// cpu_p95_ms (this thread's CPU: what is left when other programs take the cores for a while)
// are over single steps.
#include "BenchSupport.h"
#include "WindowBenchSupport.h"
#include "core/io/CatalogueFile.h"
#include "core/io/DataFolder.h"
#include "core/io/TextFile.h"
#include "ui/calculator/CalculatorWindow.h"
#include "ui/widgets/Chooser.h"
#include "ui/widgets/ErrorBox.h"
#include "ui/widgets/ProgramWindows.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <map>
#include <memory>
#include <vector>

using namespace wallcalc;

namespace
{

// "Материал 00042", as LargeMaterialLines names them: every name shares its first ten
// characters, so a name late in the list is found only after passing all those before it.
QString MaterialName(int i)
{
    return QStringLiteral("Материал %1").arg(i, 5, 10, QLatin1Char('0'));
}

// One data folder per catalogue size, written once and used by every benchmark of that size.
const QTemporaryDir &Folder(int materials)
{
    static std::map<int, std::unique_ptr<QTemporaryDir>> folders;
    std::unique_ptr<QTemporaryDir> &folder = folders[materials];
    if (!folder) {
        folder = std::make_unique<QTemporaryDir>();
        if (materials > 0) {
            WriteTextLines(folder->filePath(kMaterialsFileName), LargeMaterialLines(materials));
            WriteTextLines(folder->filePath(kWorksFileName), LargeWorkLines(2000));
        }
    }
    return *folder;
}

// A calculator over the folder for `materials`, shown once as the program shows it. With
// `listsOpened` the user has opened the material and the work chooser's drop-down lists once,
// which makes their list views, as picking from a list does.
struct ShownCalculator final {
    ShownCalculator(int materials, bool listsOpened)
    {
        window = std::make_unique<CalculatorWindow>(&owner, DataFolderPlace{Folder(materials).path(), QString()});
        window->show();
        QCoreApplication::processEvents();
        if (listsOpened) {
            for (const char *name : {"ComboBox1", "ComboBox3"}) {
                auto *chooser = window->findChild<Chooser *>(QString::fromLatin1(name));
                chooser->showPopup();
                QCoreApplication::processEvents();
                chooser->hidePopup();
                QCoreApplication::processEvents();
            }
        }
    }

    QWidget owner;
    std::unique_ptr<CalculatorWindow> window;
};

double Percentile(std::vector<double> times, double fraction)
{
    if (times.empty())
        return 0;
    std::sort(times.begin(), times.end());
    const auto rank = static_cast<size_t>(std::ceil(fraction * static_cast<double>(times.size())));
    return times[std::clamp<size_t>(rank, 1, times.size()) - 1];
}

double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Times each iteration's measured step, wall and CPU. The wall time is the iteration's time;
// the CPU time's percentile shows what is left when other programs take the cores for a while.
class StepTimes final
{
public:
    void start()
    {
        m_wallStart = std::chrono::steady_clock::now();
        m_cpuStart = ThreadCpuSeconds();
    }

    void stop(benchmark::State &state)
    {
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_wallStart).count();
        m_cpu.push_back(ThreadCpuSeconds() - m_cpuStart);
        m_wall.push_back(wall);
        state.SetIterationTime(wall);
    }

    // Median and 95th percentile in milliseconds: p50_ms, p95_ms (wall), cpu_p95_ms.
    void report(benchmark::State &state) const
    {
        state.counters["p50_ms"] = Percentile(m_wall, 0.50) * 1e3;
        state.counters["p95_ms"] = Percentile(m_wall, 0.95) * 1e3;
        state.counters["cpu_p95_ms"] = Percentile(m_cpu, 0.95) * 1e3;
    }

private:
    std::chrono::steady_clock::time_point m_wallStart;
    double m_cpuStart = 0;
    std::vector<double> m_wall;
    std::vector<double> m_cpu;
};

// Hidden, then shown again: the show resets the wall, reads both catalogues and fills the
// choosers; the events it leaves (layout, the first paint) are served in the time too.
void BM_CalculatorShow(benchmark::State &state)
{
    const int materials = static_cast<int>(state.range(0));
    ShownCalculator calculator(materials, state.range(1) != 0);
    auto *chooser = calculator.window->findChild<Chooser *>(QStringLiteral("ComboBox1"));
    StepTimes times;
    for (auto _ : state) {
        calculator.window->hide();
        QCoreApplication::processEvents();
        times.start();
        calculator.window->show();
        QCoreApplication::processEvents();
        times.stop(state);
    }
    if (chooser->count() != materials)
        state.SkipWithError("the material chooser does not offer the catalogue");
    times.report(state);
}
BENCHMARK(BM_CalculatorShow)
    ->ArgsProduct({{0, 1000, 10000}, {0, 1}})
    ->ArgNames({"materials", "listsOpened"})
    ->Iterations(30)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A character typed as a key press and its release.
void TypeKey(QWidget *widget, QChar c)
{
    const auto key = c.unicode() < 128 ? static_cast<Qt::Key>(c.toUpper().unicode()) : Qt::Key_unknown;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &release);
}

// Types the last material's name key by key into an empty material chooser, over and over;
// every key is one iteration. The first ten keys complete to the first name, the last ones
// to names ever further down the list. Without materials no key completes: each goes in as
// an edit, and the look-up's error box is recorded, not shown.
void BM_CompletionKey(benchmark::State &state)
{
    const int materials = static_cast<int>(state.range(0));
    ShownCalculator calculator(materials, state.range(1) != 0);
    auto *chooser = calculator.window->findChild<Chooser *>(QStringLiteral("ComboBox1"));
    chooser->setFocus();
    int boxes = 0;
    SetBoxRecorder([&boxes](const ShownBox &) { ++boxes; });
    const QString name = MaterialName(std::max(0, materials - 1));
    qsizetype next = 0;
    StepTimes times;
    for (auto _ : state) {
        if (next == name.size()) {
            chooser->setEditText(QString());
            next = 0;
        }
        times.start();
        TypeKey(chooser, name.at(next++));
        QCoreApplication::processEvents();
        times.stop(state);
    }
    SetBoxRecorder({});
    if (materials > 0 && (boxes != 0 || !name.startsWith(chooser->lineEdit()->text().left(next))))
        state.SkipWithError("a typed key did not complete");
    times.report(state);
}
BENCHMARK(BM_CompletionKey)
    ->ArgsProduct({{0, 1000, 10000}, {0, 1}})
    ->ArgNames({"materials", "listsOpened"})
    ->Iterations(14 * 40)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Shown again, then the first key typed into the material chooser: it completes to the last
// material, so whatever the chooser prepares for a search after its entries changed is in the
// time too. Only the key is timed.
void BM_FirstKeyAfterShow(benchmark::State &state)
{
    const int materials = static_cast<int>(state.range(0));
    ShownCalculator calculator(materials, false);
    auto *chooser = calculator.window->findChild<Chooser *>(QStringLiteral("ComboBox1"));
    int boxes = 0;
    SetBoxRecorder([&boxes](const ShownBox &) { ++boxes; });
    const QString name = MaterialName(std::max(0, materials - 1));
    StepTimes times;
    for (auto _ : state) {
        calculator.window->hide();
        calculator.window->show();
        QCoreApplication::processEvents();
        chooser->setFocus();
        chooser->setEditText(name.chopped(1));
        chooser->lineEdit()->setCursorPosition(static_cast<int>(name.size() - 1));
        times.start();
        TypeKey(chooser, name.back());
        QCoreApplication::processEvents();
        times.stop(state);
    }
    SetBoxRecorder({});
    if (materials > 0 && (boxes != 0 || chooser->currentText() != name))
        state.SkipWithError("the key did not complete to the last material");
    times.report(state);
}
BENCHMARK(BM_FirstKeyAfterShow)
    ->Arg(0)
    ->Arg(1000)
    ->Arg(10000)
    ->ArgName("materials")
    ->Iterations(30)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Shown again, then the material chooser's list opened: the list lays out the entries the show
// put in. Only the opening is timed.
void BM_OpenMaterialList(benchmark::State &state)
{
    const int materials = static_cast<int>(state.range(0));
    ShownCalculator calculator(materials, true);
    auto *chooser = calculator.window->findChild<Chooser *>(QStringLiteral("ComboBox1"));
    StepTimes times;
    for (auto _ : state) {
        calculator.window->hide();
        calculator.window->show();
        QCoreApplication::processEvents();
        times.start();
        chooser->showPopup();
        QCoreApplication::processEvents();
        times.stop(state);
        chooser->hidePopup();
        QCoreApplication::processEvents();
    }
    times.report(state);
}
BENCHMARK(BM_OpenMaterialList)
    ->Arg(0)
    ->Arg(1000)
    ->Arg(10000)
    ->ArgName("materials")
    ->Iterations(30)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunWindowBenchmarks(argc, argv);
}
