#pragma once

// A workbook read back for a test: its parts taken out with unzip, its first sheet's cells as
// texts that say what a spreadsheet gets.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

namespace wallcalc
{

// The part `member` of the workbook `path` ("xl/worksheets/sheet1.xml"); "<missing>" when
// unzip cannot give it.
inline QByteArray WorkbookPart(const QString &path, const QString &member)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, member});
    if (!unzip.waitForFinished(30000) || unzip.exitStatus() != QProcess::NormalExit || unzip.exitCode() != 0)
        return QByteArrayLiteral("<missing>");
    return unzip.readAllStandardOutput();
}

// One line per cell of the sheet `sheet` (from 1), in the sheet's order: "B2 n:640.5 [0.00]" for a
// number (its value in the shortest text that reads back as it, then its number format),
// "A1 s:Стена bold" for a shared text, "A1 i:…" for an inline one; " bold" where the font is.
inline QStringList SheetCells(const QString &path, int sheet = 1)
{
    // The texts of xl/sharedStrings.xml, by index.
    QStringList shared;
    {
        QXmlStreamReader xml(WorkbookPart(path, QStringLiteral("xl/sharedStrings.xml")));
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("si"))
                shared.append(QString());
            else if (xml.isStartElement() && xml.name() == QLatin1String("t") && !shared.isEmpty())
                shared.last() += xml.readElementText();
        }
    }

    // The number format and boldness of every cell style (the index a cell's s names).
    QHash<int, QString> formats{{0, QStringLiteral("General")}, {1, QStringLiteral("0")}, {2, QStringLiteral("0.00")}};
    QList<bool> boldFonts;
    QList<QPair<QString, bool>> styles;
    {
        QXmlStreamReader xml(WorkbookPart(path, QStringLiteral("xl/styles.xml")));
        QString section;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            const QXmlStreamAttributes attributes = xml.attributes();
            if (xml.name() == QLatin1String("fonts") || xml.name() == QLatin1String("cellXfs") ||
                xml.name() == QLatin1String("cellStyleXfs"))
                section = xml.name().toString();
            else if (xml.name() == QLatin1String("numFmt"))
                formats[attributes.value(QLatin1String("numFmtId")).toInt()] =
                    attributes.value(QLatin1String("formatCode")).toString();
            else if (xml.name() == QLatin1String("font") && section == QLatin1String("fonts"))
                boldFonts.append(false);
            else if (xml.name() == QLatin1String("b") && section == QLatin1String("fonts"))
                boldFonts.last() = true;
            else if (xml.name() == QLatin1String("xf") && section == QLatin1String("cellXfs"))
                styles.append({formats.value(attributes.value(QLatin1String("numFmtId")).toInt()),
                               boldFonts.value(attributes.value(QLatin1String("fontId")).toInt())});
        }
    }

    QStringList cells;
    QXmlStreamReader xml(WorkbookPart(path, QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheet)));
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != QLatin1String("c"))
            continue;
        const QString reference = xml.attributes().value(QLatin1String("r")).toString();
        const QString type = xml.attributes().value(QLatin1String("t")).toString();
        const QPair<QString, bool> style = styles.value(xml.attributes().value(QLatin1String("s")).toInt());
        QString value;
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("v"))
                value = xml.readElementText();
            else if (xml.name() == QLatin1String("is") && xml.readNextStartElement())
                value = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            else
                xml.skipCurrentElement();
        }
        QString cell = reference + QLatin1Char(' ');
        if (type == QLatin1String("s"))
            cell += QStringLiteral("s:") + shared.value(value.toInt(), QStringLiteral("<no string>"));
        else if (type == QLatin1String("inlineStr"))
            cell += QStringLiteral("i:") + value;
        else if (type.isEmpty())
            cell += QStringLiteral("n:") + QString::number(value.toDouble(), 'f', QLocale::FloatingPointShortest);
        else
            cell += type + QLatin1Char(':') + value;
        if (type.isEmpty() && style.first != QLatin1String("General"))
            cell += QStringLiteral(" [") + style.first + QLatin1Char(']');
        if (style.second)
            cell += QStringLiteral(" bold");
        cells.append(cell);
    }
    return cells;
}

} // namespace wallcalc
