// The report tool as a user meets it: the whole process, from exec to exit, for --help and for
// the starter wall's page as .jpg, .png and .pdf. The page's times are meant to be read
// against --help's from the same run (the process's start-up is in all of them).
//
//   build/bench/bench_tool                            the tool built beside this benchmark
//   build/bench/bench_tool --tool=/tmp/old-tool ...   also another build of it, to compare
//
// Every run is a fresh process, so each repetition is one run's real time; the medians are
// what to compare. This machine's noise is large: compare two builds in the same run, their
// repetitions interleaved (--benchmark_enable_random_interleaving=true).
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char **environ;

namespace
{

// Runs `arguments` (the program first) with standard output and error thrown away; its exit
// status, or -1 when it could not be started or did not exit normally.
int RunQuietly(const std::vector<std::string> &arguments)
{
    std::vector<char *> argv;
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int failed = posix_spawn(&child, argv.front(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0)
        return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

std::string Local(const QString &text)
{
    return QFile::encodeName(text).toStdString();
}

// One run of `tool` per iteration with `arguments`; an output file is written into a folder of
// its own and removed after each run, so every run writes a new file as a user's would.
void RunTool(benchmark::State &state, const std::string &tool, const std::vector<std::string> &arguments,
             const QString &outputName)
{
    QTemporaryDir folder;
    const QString output = outputName.isEmpty() ? QString() : folder.filePath(outputName);
    std::vector<std::string> command{tool, "--data", Local(QStringLiteral(WALLCALC_EXAMPLES))};
    if (!output.isEmpty())
        command.insert(command.end(), {"-o", Local(output)});
    command.insert(command.end(), arguments.begin(), arguments.end());
    for (auto _ : state) {
        if (RunQuietly(command) != 0) {
            state.SkipWithError("the tool failed");
            break;
        }
        state.PauseTiming();
        if (!output.isEmpty() && !QFile::remove(output))
            state.SkipWithError("the tool wrote no page");
        state.ResumeTiming();
    }
}

void Register(const std::string &label, const std::string &tool)
{
    const std::string wall =
        Local(QDir(QStringLiteral(WALLCALC_EXAMPLES)).filePath(QString::fromUtf8("Газобетон и минвата.txt")));
    const struct {
        const char *name;
        std::vector<std::string> arguments;
        QString output;
    } cases[] = {
        {"help", {"--help"}, QString()},
        {"jpg", {wall}, QStringLiteral("page.jpg")},
        {"png", {wall}, QStringLiteral("page.png")},
        {"pdf", {wall}, QStringLiteral("page.pdf")},
    };
    for (const auto &run : cases) {
        benchmark::RegisterBenchmark(("BM_Tool/" + std::string(run.name) + "/" + label).c_str(),
                                     [tool, arguments = run.arguments, output = run.output](benchmark::State &state) {
                                         RunTool(state, tool, arguments, output);
                                     })
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3)
            ->Repetitions(15);
    }
}

} // namespace

int main(int argc, char **argv)
{
    // --tool=PATH (any number of times): another build of the tool, measured beside this one.
    std::vector<char *> rest;
    std::vector<std::string> others;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && std::strncmp(argv[i], "--tool=", 7) == 0)
            others.emplace_back(argv[i] + 7);
        else
            rest.push_back(argv[i]);
    }
    Register("built", WALLCALC_REPORT);
    for (const std::string &other : others)
        Register(Local(QFileInfo(QString::fromLocal8Bit(other.c_str())).fileName()), other);

    int restCount = static_cast<int>(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    if (benchmark::ReportUnrecognizedArguments(restCount, rest.data()))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
