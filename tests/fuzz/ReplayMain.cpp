// Feeds every file under the given folders (or the given files) through the fuzz target
// once: the committed corpus and its regression inputs, without libFuzzer.

#include "FuzzSupport.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

using namespace wallcalc;

// Weak, so a target that defines no initializer still links; the address is then null, which main
// tests before calling.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int *argc, char ***argv);

int main(int argc, char *argv[])
{
    // Runs before the first input: fuzz_reportsheet creates its QGuiApplication here, and drawing
    // text needs it.
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    QStringList files;
    for (int i = 1; i < argc; ++i) {
        const QString path = QString::fromLocal8Bit(argv[i]);
        if (QFileInfo(path).isDir()) {
            QDirIterator it(path, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext())
                files.append(it.next());
        } else {
            // A path that does not exist also lands here and ends the run when it fails to open.
            files.append(path);
        }
    }
    // QDirIterator promises no order; sorting makes runs repeatable.
    std::sort(files.begin(), files.end());
    // An empty corpus folder fails instead of passing with nothing checked.
    if (files.isEmpty()) {
        std::fprintf(stderr, "replay: no inputs found\n");
        return 1;
    }
    for (const QString &path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "replay: cannot read %s\n", qPrintable(path));
            return 1;
        }
        const QByteArray bytes = file.readAll();
        // Printed before the call, because a failed FUZZ_CHECK aborts the process: the last name
        // shown is the input that failed.
        std::fprintf(stderr, "replay: %s\n", qPrintable(QFileInfo(path).fileName()));
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(bytes.constData()), static_cast<size_t>(bytes.size()));
    }
    std::printf("replay: %lld inputs, no finding\n", static_cast<long long>(files.size()));
    return 0;
}
