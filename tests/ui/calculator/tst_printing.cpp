// Printing through the real print server: the sheet goes to the default printer as one A4 page
// that shows the sheet, and without a default printer the error names the cause. The server is
// CUPS with the cups-pdf queue (scripts/print-server.sh), whose jobs land as PDF files in the
// folder $WALLCALC_PRINT_OUT. The second case runs in its own process with CUPS_SERVER pointing
// at a socket nobody listens on (see CMakeLists.txt).
#include "core/model/Errors.h"
#include "core/report/ReportSheet.h"
#include "ui/calculator/ReportPrinting.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QPrinterInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include "support/PageCompare.h"
#include "support/TestSupport.h"

using namespace wallcalc;

namespace
{

constexpr QRgb kBanner = qRgb(0xC8, 0x1E, 0x3C);

ReportSheet Sheet()
{
    QImage banner(2100, 400, QImage::Format_RGB32);
    banner.fill(kBanner);
    const Catalogues catalogues =
        CataloguesFromLines({QStringLiteral("A\t300\t0.12\t500\t0\t\t1200\tм³")}, {QStringLiteral("W\t150")});
    return RenderReportSheet(ReportSheetInput{CalculateWall(Texts({"A, 300 мм", "Работа: W"}), catalogues), kPageWhite,
                                              QStringLiteral("Печать"), true, banner});
}

struct Run final {
    int status = -1;
    QString out;
};

Run Tool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        return {};
    return Run{process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
               QString::fromUtf8(process.readAllStandardOutput())};
}

bool Close(QRgb shown, QRgb expected, int tolerance)
{
    return std::abs(qRed(shown) - qRed(expected)) <= tolerance &&
           std::abs(qGreen(shown) - qGreen(expected)) <= tolerance &&
           std::abs(qBlue(shown) - qBlue(expected)) <= tolerance;
}

bool Dark(QRgb pixel)
{
    return qGray(pixel) < 128;
}

// Why the print server's tests cannot run here; empty when they can.
QString PrintServerMissing()
{
    if (QPrinterInfo::defaultPrinter().isNull())
        return QStringLiteral(
            "no default printer: the print server is not running (scripts/print-server.sh start, as root)");
    const QString out = qEnvironmentVariable("WALLCALC_PRINT_OUT");
    if (out.isEmpty() || !QFileInfo(out).isDir())
        return QStringLiteral("WALLCALC_PRINT_OUT names no folder: where the print server puts its jobs is unknown");
    return {};
}

// Prints the sheet and waits for the print server's PDF of it; its path, or empty when none
// came within a minute.
QString PrintAndCollect(const QImage &sheet)
{
    const QString out = qEnvironmentVariable("WALLCALC_PRINT_OUT");
    const QStringList filter{QStringLiteral("*.pdf")};
    const QStringList before = QDir(out).entryList(filter, QDir::Files);
    PrintReportSheet(sheet);
    // The job is converted and written by the server on its own time.
    QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        QTest::qWait(200);
        for (const QString &name : QDir(out).entryList(filter, QDir::Files)) {
            if (!before.contains(name) && Tool(QStringLiteral("pdfinfo"), {QDir(out).filePath(name)}).status == 0)
                return QDir(out).filePath(name);
        }
    }
    return {};
}

} // namespace

class PrintingTest : public QObject
{
    Q_OBJECT

private slots:
    void print_onePageOnTheDefaultPrinterShowingTheSheet()
    {
        if (const QString why = PrintServerMissing(); !why.isEmpty())
            QSKIP(qPrintable(why));
        const ReportSheet sheet = Sheet();
        const QString printed = PrintAndCollect(sheet);
        QVERIFY2(!printed.isEmpty(), "no PDF from the print server within 60 s");
        const auto removePrinted = qScopeGuard([&] { QFile::remove(printed); });

        const Run info = Tool(QStringLiteral("pdfinfo"), {printed});
        QVERIFY2(
            info.out.contains(QRegularExpression(QStringLiteral("^Pages: +1$"), QRegularExpression::MultilineOption)),
            qPrintable(info.out));
        QVERIFY2(info.out.contains(QStringLiteral("(A4)")), qPrintable(info.out));

        // The page rendered at half the sheet's pixels: the printable area is the whole A4 page.
        QTemporaryDir dir;
        const QString prefix = dir.filePath(QStringLiteral("page"));
        QCOMPARE(Tool(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-scale-to-x"),
                       QStringLiteral("1050"), QStringLiteral("-scale-to-y"), QStringLiteral("1485"), printed, prefix})
                     .status,
                 0);
        const QImage page = QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(page.size(), QSize(1050, 1485));
        const auto at = [&](int sheetX, int sheetY) { return page.pixel(sheetX / 2, sheetY / 2); };

        // The banner's band under the white margin above it.
        QVERIFY(Close(at(1000, 60), qRgb(255, 255, 255), 8));
        QVERIFY2(Close(at(1000, 250), kBanner, 40), qPrintable(QString::number(at(1000, 250), 16)));
        QVERIFY(Close(at(100, 250), qRgb(255, 255, 255), 8));
        // The table head's borders at the sheet's x 200 .. 1900 and y 650 .. 800, white inside.
        for (const int border : {200, 900, 1100, 1300, 1500, 1700, 1900}) {
            const bool dark = Dark(at(border - 1, 760)) || Dark(at(border, 760)) || Dark(at(border + 1, 760));
            QVERIFY2(dark, qPrintable(QStringLiteral("no border at x %1").arg(border)));
        }
        QVERIFY(Dark(at(1200, 650)) || Dark(at(1200, 651)) || Dark(at(1200, 649)));
        QVERIFY(Close(at(1240, 700), qRgb(255, 255, 255), 8)); // inside a head cell, above its text

        // And as a whole: every pixel of the page lies within the range of the sheet scaled alike
        // around it, give or take one pixel (the two scalers place and blend edges differently).
        const QImage expected = sheet.scaled(page.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                    .convertToFormat(QImage::Format_RGB32);
        const qsizetype different = PixelsOffTheSheet(page, expected);
        QVERIFY2(different < page.width() * page.height() / 1000, qPrintable(QString::number(different)));

        // The picture inside the job is the sheet's own pixels, in colour: no JPEG specks
        // around small text, no grey page from a queue that does not say it prints colour.
        const Run list = Tool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), printed});
        QCOMPARE(list.status, 0);
        // page num type width height color comp bpc enc interp object ID ...
        const QStringList images = list.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
        QCOMPARE(images.size(), 1);
        const QStringList image = images.constFirst().simplified().split(QLatin1Char(' '));
        QCOMPARE(image.mid(3, 6), Texts({"2100", "2970", "rgb", "3", "8", "image"}));
        QCOMPARE(Tool(QStringLiteral("pdfimages"), {QStringLiteral("-png"), printed, dir.filePath(QStringLiteral("i"))})
                     .status,
                 0);
        const QImage embedded = QImage(dir.filePath(QStringLiteral("i-000.png"))).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(embedded.size(), sheet.size());
        QVERIFY(embedded == sheet.convertToFormat(QImage::Format_RGB32));
    }

    void rejectingQueue_errorGivesTheServersReasonAndNothingIsPrinted()
    {
        if (const QString why = PrintServerMissing(); !why.isEmpty())
            QSKIP(qPrintable(why));
        const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
        const QString out = qEnvironmentVariable("WALLCALC_PRINT_OUT");
        if (Tool(QStringLiteral("cupsreject"), {printer.printerName()}).status != 0)
            QSKIP("cupsreject failed: the queue cannot be set to refuse jobs here (needs root)");
        const auto accept = qScopeGuard([&] { Tool(QStringLiteral("cupsaccept"), {printer.printerName()}); });
        const QStringList before = QDir(out).entryList({QStringLiteral("*.pdf")}, QDir::Files);
        try {
            PrintReportSheet(Sheet());
            QFAIL("no error");
        } catch (const PrintError &error) {
            QCOMPARE(MessageText(error.message()),
                     QStringLiteral("Cannot print on \"%1\": Destination \"%1\" is not accepting jobs.")
                         .arg(printer.printerName()));
        }
        QTest::qWait(1000);
        QCOMPARE(QDir(out).entryList({QStringLiteral("*.pdf")}, QDir::Files), before);
    }

    void noDefaultPrinter_errorNamesTheCause()
    {
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("a default printer is set up here; this case runs with CUPS_SERVER pointing nowhere");
        try {
            PrintReportSheet(Sheet());
            QFAIL("no error");
        } catch (const PrintError &error) {
            QCOMPARE(MessageText(error.message()), QStringLiteral("Cannot print: no default printer is set up."));
        }
    }
};

QTEST_MAIN(PrintingTest)
#include "tst_printing.moc"
