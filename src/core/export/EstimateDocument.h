#pragma once

#include "core/calc/HouseEstimate.h"

#include <QByteArray>
#include <QString>

class QPagedPaintDevice;

namespace wallcalc
{

// The house estimate as printed: an A4 document of as many pages as it needs, drawn as text and
// rules (a PDF's text can be found and copied). The first page starts with the house's name and
// the date; then the sections table, the bill (materials, then works) and the totals with the heat
// line. A table's head repeats at the top of every page it continues on, and every page ends with
// "стр. N из M". Texts are in the interface's language (installed translators).
struct EstimateDocumentInput final {
    QString houseName;
    QString date; // as shown: "18.12.2026"
    const House &house;
    const HouseEstimate &estimate;
};

// Draws the whole document on `device` (a printer or a PDF writer set to A4), beginning and ending
// the painting itself. Returns false when the device would not start painting; nothing was drawn.
[[nodiscard]] bool DrawEstimateDocument(QPagedPaintDevice &device, const EstimateDocumentInput &input);

// The document as PDF bytes; its Title is the house's name.
QByteArray EncodeEstimatePdf(const EstimateDocumentInput &input);

// Writes that PDF to exactly `path`, replacing a file that is there; the file is complete or not
// written at all. Throws FileCreateError with the system's reason.
void SaveEstimatePdf(const QString &path, const EstimateDocumentInput &input);

} // namespace wallcalc
