#pragma once

#include "core/calc/Condensation.h"

#include <QByteArray>
#include <QSize>
#include <QString>

namespace wallcalc
{

// Glaser's diagram of a moisture check (DrawMoistureDiagram) as a file.

// A PNG of `size` pixels. Throws FileCreateError naming `path` when encoding fails.
QByteArray EncodeMoistureDiagramPng(const MoistureCheck &check, QSize size, const QString &path);

// A one-page PDF drawn as vectors, the page the diagram's size at 96 px/in, titled `title`.
QByteArray EncodeMoistureDiagramPdf(const MoistureCheck &check, QSize size, const QString &title);

} // namespace wallcalc
