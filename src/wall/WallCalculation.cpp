#include "wall/WallCalculation.h"

#include "catalogues/CatalogueFile.h"
#include "common/Errors.h"

WallCatalogues MakeWallCatalogues(QStringList materialLines, QStringList workLines)
{
    WallCatalogues catalogues;
    catalogues.materialNames = CatalogueNames(materialLines);
    catalogues.workNames = CatalogueNames(workLines);
    catalogues.materials = std::move(materialLines);
    catalogues.works = std::move(workLines);
    return catalogues;
}

WallCatalogues LoadWallCatalogues(const QString &folder)
{
    const auto materials = LoadCatalogueLines(folder + QLatin1Char('/') + kMaterialsFileName);
    const auto works = LoadCatalogueLines(folder + QLatin1Char('/') + kWorksFileName);
    return MakeWallCatalogues(materials.value_or(QStringList()), works.value_or(QStringList()));
}

WallCalculation CalculateWall(const QStringList &, const WallCatalogues &)
{
    // Filled in with the calculation rules.
    return {};
}
