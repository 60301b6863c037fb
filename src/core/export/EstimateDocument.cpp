// STUB, replaced by the document's own file on merge.
#include "core/export/EstimateDocument.h"

#include "core/io/TextFile.h"

namespace wallcalc
{

bool DrawEstimateDocument(QPagedPaintDevice &, const EstimateDocumentInput &)
{
    return false;
}

QByteArray EncodeEstimatePdf(const EstimateDocumentInput &)
{
    return QByteArray("%PDF-stub");
}

void SaveEstimatePdf(const QString &path, const EstimateDocumentInput &input)
{
    WriteFileAtomically(path, EncodeEstimatePdf(input));
}

} // namespace wallcalc
