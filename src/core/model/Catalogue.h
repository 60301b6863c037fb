#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <string>
#include <unordered_map>

namespace wallcalc
{

// The two catalogues as records. A catalogue line holds its fields separated by one tab:
//   materials.txt: Name, Thicknesses, Lambda, Density, MassMode, Mass, Price, PriceUnit[, Mu
//                  [, Waste, PackSize, PackName]]
//   works.txt:     Name, Price
// The fields after PriceUnit came later: a line without μ keeps the eight fields that older
// programs read, one without the buying fields keeps eight or nine, so files stay readable both
// ways.
// A record keeps every field as text, trimmed as read. Figures are converted only when a wall
// uses the record, so a bad figure fails that wall alone, with the error and at the moment that
// reading the figure always gave.

namespace MaterialField
{
enum : int {
    Name,
    Thicknesses,
    Lambda,
    Density,
    MassMode,
    Mass,
    Price,
    PriceUnit,
    Mu,
    Waste,
    PackSize,
    PackName,
    Count
};
}
namespace WorkField
{
enum : int { Name, Price, Count };
}

// Removes the first field from `line` and returns it trimmed of characters of code 32
// or lower. Without a tab the whole line is the field and the line becomes empty, so
// a short line yields empty fields for everything it lacks.
QString TakeField(QString &line);

// The first `count` fields of a line, read with TakeField in field order; the fields a
// short line lacks are empty and extra fields are ignored.
QStringList TakeFields(QString line, int count);

// A field's text as it is written into a line. A field cannot hold a tab or a line break, so
// tab, CR, LF and NUL (which would end the text on reading) become spaces; everything else is
// kept as it stands.
QString CatalogueFieldText(const QString &text);

// One catalogue line: the fields, each as CatalogueFieldText, joined by tabs.
QString JoinCatalogueFields(const QStringList &fields);

// One material: a line of materials.txt.
struct Material final {
    QString name;
    QString thicknesses;  // offered thicknesses in mm, comma-separated ("100,150")
    QString lambda;       // thermal conductivity λ, W/(m·K)
    QString density;      // kg/m³, a whole number; used when the mass is not given
    QString massMode;     // "1": the mass per m² is given in `mass`; anything else: from density
    QString mass;         // kg/m² of wall
    QString price;        // hryvnia per priceUnit
    QString priceUnit;    // "м²" (of wall) or "м³" (of material); another unit has no cost rule
    QString mu;           // vapour permeability μ, мг/(м·ч·Па); empty when not known
    bool muField = false; // read from a line of nine fields or more: written with nine, μ empty or not
    // What buying it takes (a house's bill of materials); all three empty when not known.
    QString waste;             // per cent added to the quantity (запас); empty is 0
    QString packSize;          // one pack in the price unit (0.288 м³ of wool in a pack); empty: sold loose
    QString packName;          // the pack's name ("уп.", "поддон", "рулон"); empty is "уп."
    bool buyingFields = false; // read from a line of ten fields or more: written with twelve

    // The fields of a line; what a short line lacks is empty, fields past the twelfth are dropped.
    static Material fromLine(const QString &line);
    // Eight fields while μ and the buying fields are empty (unless the line was read with more),
    // nine with a μ, twelve with a buying field.
    QString toLine() const;
    bool operator==(const Material &) const = default;
};

// One kind of building work: a line of works.txt.
struct Work final {
    QString name;
    QString price; // hryvnia per m² of wall

    static Work fromLine(const QString &line);
    QString toLine() const;
    bool operator==(const Work &) const = default;
};

QList<Material> MaterialsFromLines(const QStringList &lines);
QList<Work> WorksFromLines(const QStringList &lines);

// Both catalogues, as a wall is calculated against them.
struct Catalogues final {
    QList<Material> materials;
    QList<Work> works;
    bool operator==(const Catalogues &) const = default;
};

// Both catalogues from their lines as the files hold them (MaterialsFromLines, WorksFromLines).
Catalogues CataloguesFromLines(const QStringList &materialLines, const QStringList &workLines);

// The names a chooser offers, in catalogue order, so that entry i is record i.
QStringList MaterialNames(const QList<Material> &materials);
QStringList WorkNames(const QList<Work> &works);

// Whether a record's name matches a name typed or read from a wall line: the whole text,
// letter case ignored.
bool SameName(const QString &recordName, const QString &name);

// The first record whose name matches `name` (SameName). Throws ListIndexError(-1) when none
// does, also for an empty catalogue; an empty name matches only a record with an empty name.
const Material &MaterialNamed(const QList<Material> &materials, const QString &name);

const Work &WorkNamed(const QList<Work> &works, const QString &name);

// A catalogue's names made ready for many look-ups (the calculator looks the material up at every
// key typed into its chooser): the position of the first name that matches (SameName) without
// comparing the names one by one. Made from the names in catalogue order (MaterialNames).
class NameIndex final
{
public:
    NameIndex() = default;
    explicit NameIndex(const QStringList &names);

    // Position of the first name that matches `name` (SameName); -1 when none does.
    qsizetype firstNamed(const QString &name) const;

private:
    std::unordered_map<std::u32string, qsizetype> m_first;
};

// MaterialNamed through `index`, which must be made from these materials' names: the same record
// and the same error.
const Material &MaterialNamed(const QList<Material> &materials, const NameIndex &index, const QString &name);

} // namespace wallcalc
