// The line rules: TakeField on catalogue lines and the reading of wall lines. Every line
// splits into fields without tabs or outer blanks, its material record round-trips through
// the line it writes, it reads as a work line or a material line
// (or fails with the range check error when it holds no comma), and the lines the add
// commands build from the parts read back as those parts.

#include "FuzzSupport.h"

#include "core/io/CatalogueFile.h"
#include "core/io/TextFile.h"
#include "core/model/Errors.h"
#include "core/model/Numbers.h"
#include "core/model/WallLine.h"
#include "support/NameReferences.h"

#include <QString>
#include <QStringList>

using namespace wallcalc;

namespace
{

bool Trimmed(const QString &text)
{
    return TrimLow(text) == text;
}

void CheckFields(const QString &line)
{
    QString rest = line;
    qsizetype taken = 0;
    while (!rest.isEmpty()) {
        const qsizetype before = rest.size();
        const QString field = TakeField(rest);
        FUZZ_CHECK(rest.size() < before);
        FUZZ_CHECK(!field.contains(QLatin1Char('\t')) && Trimmed(field));
        ++taken;
    }
    FUZZ_CHECK(taken <= line.count(QLatin1Char('\t')) + 1);
    FUZZ_CHECK(TakeField(rest).isEmpty() && rest.isEmpty());

    const QStringList fields = TakeFields(line, MaterialField::Count);
    FUZZ_CHECK(fields.size() == MaterialField::Count);
    QString copy = line;
    FUZZ_CHECK(fields.first() == TakeField(copy));

    // A record written back reads as itself and is written the same again, with eight, nine or
    // twelve fields.
    const Material material = Material::fromLine(line);
    const QString written = material.toLine();
    const Material again = Material::fromLine(written);
    FUZZ_CHECK(again == material && again.toLine() == written);
    const qsizetype tabs = written.count(QLatin1Char('\t'));
    FUZZ_CHECK(tabs == MaterialField::Mu - 1 || tabs == MaterialField::Mu || tabs == MaterialField::Count - 1);
}

void CheckWallLine(const QString &line, const QStringList &names, const QList<Material> &materials)
{
    if (IsWorkLine(line)) {
        const QString name = WorkNameOf(line);
        FUZZ_CHECK(Trimmed(name) && name.size() <= qMax<qsizetype>(0, line.size() - 8));
        FUZZ_CHECK(WorkNameOf(MakeWorkLine(name)) == name);
        return;
    }
    MaterialLineParts parts;
    try {
        parts = SplitMaterialLine(line);
    } catch (const RangeCheckError &) {
        FUZZ_CHECK(!line.contains(QLatin1Char(',')));
        return;
    }
    FUZZ_CHECK(parts.label == line.left(line.lastIndexOf(QLatin1Char(','))));
    FUZZ_CHECK(parts.name == TrimLow(parts.label) && Trimmed(parts.thicknessText));
    FUZZ_CHECK(!parts.thicknessText.contains(QLatin1Char(',')));
    try {
        ThicknessOf(parts);
    } catch (const WallError &error) {
        FUZZ_CHECK(!error.message().isEmpty());
    }
    const MaterialLineParts again = SplitMaterialLine(MakeMaterialLine(parts.name, parts.thicknessText));
    FUZZ_CHECK(again.name == parts.name && again.thicknessText == parts.thicknessText);

    const qsizetype index = FindName(names, parts.name);
    FUZZ_CHECK(index >= -1 && index < names.size());
    try {
        FUZZ_CHECK(&MaterialNamed(materials, parts.name) == &materials.at(index));
    } catch (const ListIndexError &error) {
        FUZZ_CHECK(index == -1 && error.message() == QStringLiteral("List index out of bounds (-1)"));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QStringList lines = DecodeTextLines(InputBytes(data, size));
    const QStringList names = CatalogueNames(lines);
    FUZZ_CHECK(names.size() == lines.size());
    const QList<Material> materials = MaterialsFromLines(lines);
    FUZZ_CHECK(MaterialNames(materials) == names);
    for (const QString &line : lines) {
        CheckFields(line);
        CheckWallLine(line, names, materials);
    }
    return 0;
}
