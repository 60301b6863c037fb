#pragma once

// What the fuzz targets share: the input as bytes, split into sections, and a check that
// stops the run (libFuzzer keeps the input that made it fail).

#include <QByteArray>
#include <QList>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace wallcalc
{

#define FUZZ_CHECK(condition)                                                                                          \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);                         \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (false)

inline QByteArray InputBytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}

// The line that separates the sections of one input; the seeds stay readable text files.
inline constexpr char kSectionBreak[] = "\n====\n";

// Splits an input into `count` sections at kSectionBreak; sections it lacks are empty and
// the last one keeps everything after the last break it uses.
inline QList<QByteArray> Sections(const QByteArray &input, int count)
{
    QList<QByteArray> sections;
    qsizetype start = 0;
    const QByteArray separator(kSectionBreak);
    while (sections.size() < count - 1) {
        const qsizetype at = input.indexOf(separator, start);
        if (at < 0)
            break;
        sections.append(input.mid(start, at - start));
        start = at + separator.size();
    }
    sections.append(input.mid(start));
    while (sections.size() < count)
        sections.append(QByteArray());
    return sections;
}

} // namespace wallcalc
