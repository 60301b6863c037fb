#include "core/export/EstimateDocument.h"
#include "core/lang/Language.h"
#include "core/model/Errors.h"

#include "support/SystemFacts.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace wallcalc;

namespace
{

QString U(const char *text)
{
    return QString::fromUtf8(text);
}

// A house of three sections, one whose wall cannot be read, and a bill long enough for three
// pages: 120 materials and two works. The figures are as an estimate shows them; the document
// only sets them out.
struct Fixture final {
    QString name = U("Дом у озера");
    QString date = U("18.12.2026");
    House house;
    HouseEstimate estimate;

    EstimateDocumentInput input() const { return {name, date, house, estimate}; }
};

// A name no column of the bill can hold.
QString LongName()
{
    return U("Плита минераловатная фасадная двухслойной плотности для систем с тонким штукатурным слоем, "
             "негорючая, гидрофобизированная, производства Житомирского завода");
}

Fixture MakeFixture(int materials = 120)
{
    Fixture fixture;
    fixture.house.sections = {
        {U("Северная стена"),
         U("Газобетон 300"),
         U("12.5"),
         U("2.8"),
         U("1"),
         {{U("Окно"), U("1.5"), U("1.4"), U("2")}}},
        {U("Южная стена"), U("Газобетон 300"), U("12.5"), U("2.8"), U("1"), {}},
        {U("Баня"), U("Брус 150"), U("4"), U("2.5"), U("2"), {}},
    };
    fixture.estimate.sections = {
        {U("Северная стена"),
         U("Газобетон 300"),
         U("35.00"),
         U("4.20"),
         U("30.80"),
         U("2.6815"),
         U("1520.40"),
         U("46828.32"),
         U("8624.00"),
         {}},
        {U("Южная стена"),
         U("Газобетон 300"),
         U("35.00"),
         U("0.00"),
         U("35.00"),
         U("2.6815"),
         U("1520.40"),
         U("53214.00"),
         U("9800.00"),
         {}},
        {U("Баня"),
         U("Брус 150"),
         U("20.00"),
         U("0.00"),
         U("20.00"),
         {},
         {},
         {},
         {},
         U("Cannot open file \"/home/user/.local/share/wallcalc/Брус 150.txt\". No such file or directory")},
    };
    for (int i = 1; i <= materials; ++i) {
        BillRow row;
        row.name = i == 1    ? U("Газобетон D500 «Стандарт»")
                   : i == 60 ? LongName()
                             : U("Материал %1").arg(i, 3, 10, QLatin1Char('0'));
        row.thickness = QString::number(10 * i);
        row.unit = U("м³");
        row.quantity = QStringLiteral("%1.125").arg(i);
        row.waste = QStringLiteral("5");
        row.toBuy = QStringLiteral("%1.431").arg(i);
        row.packs = QString::number(i + 1);
        row.packSize = QStringLiteral("1.728");
        row.packName = U("поддон");
        row.unitPrice = QStringLiteral("1850.00");
        row.cost = QStringLiteral("%1.45").arg(1000 + 37 * i);
        row.costWhole = (1000 + 37 * i) * 100 + 45;
        fixture.estimate.materials.append(row);
    }
    for (const char *name : {"Кладка газобетона", "Штукатурка фасада"}) {
        BillRow row;
        row.name = U(name);
        row.work = true;
        row.unit = U("м²");
        row.quantity = row.toBuy = QStringLiteral("65.80");
        row.unitPrice = QStringLiteral("320.00");
        row.cost = QStringLiteral("21056.00");
        row.costWhole = 2105600;
        fixture.estimate.works.append(row);
    }
    fixture.estimate.netArea = QStringLiteral("65.80");
    fixture.estimate.sectionsCost = QStringLiteral("100042.32");
    fixture.estimate.billCost = QStringLiteral("531234.50");
    fixture.estimate.difference = QStringLiteral("431192.18");
    fixture.estimate.mass = QStringLiteral("18424.00");
    fixture.estimate.heat = HouseHeat{QStringLiteral("24.54"), QStringLiteral("2120.0"), QStringLiteral("589.05")};
    fixture.estimate.failedSections = 1;
    return fixture;
}

QString PopplerOutput(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The pages' texts as pdftotext sets them out, one per page.
QStringList PageTexts(const QString &pdf)
{
    QStringList pages =
        PopplerOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
            .split(QLatin1Char('\f'));
    // The text ends with a form feed after the last page.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

QStringList NonEmptyLines(const QString &page)
{
    QStringList lines;
    for (const QString &line : page.split(QLatin1Char('\n'))) {
        if (!line.trimmed().isEmpty())
            lines.append(line);
    }
    return lines;
}

// A page's lines with their words one space apart.
QStringList Words(const QString &page)
{
    QStringList lines = NonEmptyLines(page);
    for (QString &line : lines)
        line = line.simplified();
    return lines;
}

// A table's head, its titles on one line: "Наименование   Толщина   Количество …".
QRegularExpression HeadLine(const EstimateTable &table)
{
    QStringList parts{QRegularExpression::escape(table.nameTitle)};
    for (const FigureColumn &column : table.columns)
        parts.append(QRegularExpression::escape(column.title));
    return QRegularExpression(QStringLiteral("^ *") + parts.join(QStringLiteral(" +")) + QStringLiteral(" *$"));
}

// A row on one line: its name, then its figures in order, the empty ones left out.
QRegularExpression RowLine(const FigureRow &row)
{
    QStringList parts{QRegularExpression::escape(row.name)};
    for (const QString &figure : row.figures) {
        if (!figure.isEmpty())
            parts.append(QRegularExpression::escape(figure));
    }
    return QRegularExpression(QStringLiteral("^ *") + parts.join(QStringLiteral(" +")) + QStringLiteral(" *$"),
                              QRegularExpression::MultilineOption);
}

bool PopplerMissing()
{
    return QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() ||
           QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() ||
           QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty();
}

QStringList Entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

// The PDF is read back with poppler's programs.
#define SKIP_WITHOUT_POPPLER()                                                                                         \
    do {                                                                                                               \
        if (!kLinuxTools)                                                                                              \
            QSKIP("reads the file back with a Linux program; scripts/windows-installed-check.sh compares it with "     \
                  "Linux's");                                                                                          \
        if (PopplerMissing())                                                                                          \
            QSKIP("pdftotext, pdfinfo and pdftoppm (poppler-utils, scripts/install-deps.sh) are not installed");       \
    } while (false)

// The printed estimate read back from its PDF: what each page holds, in what order, and how a
// save fails.
class EstimateDocumentTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    Fixture m_fixture = MakeFixture();
    QString m_pdf;
    QStringList m_pages;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        if (!kLinuxTools)
            return;
        m_pdf = m_dir.filePath(U("Дом у озера.pdf"));
        SaveEstimatePdf(m_pdf, m_fixture.input());
        if (!PopplerMissing())
            m_pages = PageTexts(m_pdf);
    }

    void info_threeA4PagesTitledWithTheHouse()
    {
        SKIP_WITHOUT_POPPLER();
        const QString info = PopplerOutput(QStringLiteral("pdfinfo"), {m_pdf});
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("^Pages: +3$"), QRegularExpression::MultilineOption)),
                 qPrintable(info));
        QVERIFY2(info.contains(
                     QRegularExpression(QStringLiteral("^Page size: +595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)$"),
                                        QRegularExpression::MultilineOption)),
                 qPrintable(info));
        QVERIFY2(info.contains(
                     QRegularExpression(QStringLiteral("^Title: +Дом у озера$"), QRegularExpression::MultilineOption)),
                 qPrintable(info));
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("^Creator: +Стеновой калькулятор$"),
                                                  QRegularExpression::MultilineOption)),
                 qPrintable(info));
        QCOMPARE(m_pages.size(), 3);
    }

    // Every page ends with its number and the count, nothing below it.
    void footer_everyPageNumbered()
    {
        SKIP_WITHOUT_POPPLER();
        QCOMPARE(m_pages.size(), 3);
        for (int i = 0; i < m_pages.size(); ++i) {
            const QStringList lines = NonEmptyLines(m_pages[i]);
            QVERIFY(!lines.isEmpty());
            QCOMPARE(lines.last().trimmed(), U("стр. %1 из 3").arg(i + 1));
            QCOMPARE(m_pages[i].count(U("стр. ")), 1);
        }
    }

    // Page 1 opens with the house and the date, then the sections table's head; neither the
    // house nor the date stands on another page.
    void firstPage_houseDateThenSections()
    {
        SKIP_WITHOUT_POPPLER();
        QCOMPARE(m_pages.size(), 3);
        const QStringList lines = NonEmptyLines(m_pages[0]);
        QVERIFY(lines.size() > 3);
        QCOMPARE(lines[0].trimmed(), m_fixture.name);
        QCOMPARE(lines[1].trimmed(), m_fixture.date);
        const EstimateTable sections = SectionsTable(m_fixture.estimate, m_fixture.house, true);
        QVERIFY2(HeadLine(sections).match(lines[2]).hasMatch(), qPrintable(lines[2]));
        for (int i = 1; i < m_pages.size(); ++i) {
            QVERIFY2(!m_pages[i].contains(m_fixture.name), qPrintable(m_pages[i]));
            QVERIFY2(!m_pages[i].contains(m_fixture.date), qPrintable(m_pages[i]));
        }
    }

    // The bill continues over pages 2 and 3, each starting with its head.
    void continuationPages_startWithTheBillsHead()
    {
        SKIP_WITHOUT_POPPLER();
        QCOMPARE(m_pages.size(), 3);
        const QRegularExpression head = HeadLine(BillTable(m_fixture.estimate, true));
        QCOMPARE(NonEmptyLines(m_pages[0]).filter(head).size(), 1);
        for (int i = 1; i < m_pages.size(); ++i) {
            const QStringList lines = NonEmptyLines(m_pages[i]);
            QVERIFY(!lines.isEmpty());
            QVERIFY2(head.match(lines.first()).hasMatch(), qPrintable(m_pages[i]));
            QCOMPARE(lines.filter(head).size(), 1);
        }
    }

    // Every row of both tables on exactly one page, in the tables' order, each on a line of
    // its own with all its texts.
    void rows_eachOnceInOrderWithAllTheirTexts()
    {
        SKIP_WITHOUT_POPPLER();
        QCOMPARE(m_pages.size(), 3);
        const QString text = m_pages.join(QLatin1Char('\f'));
        qsizetype from = 0;
        for (const EstimateTable &table :
             {SectionsTable(m_fixture.estimate, m_fixture.house, true), BillTable(m_fixture.estimate, true)}) {
            for (const FigureRow &row : table.rows) {
                if (!row.error.isEmpty() || row.name == LongName())
                    continue;
                const QRegularExpressionMatch match = RowLine(row).match(text, from);
                QVERIFY2(match.hasMatch(), qPrintable(row.name + U(" ") + row.figures.join(U(" "))));
                QVERIFY2(!RowLine(row).match(text, match.capturedEnd()).hasMatch(), qPrintable(row.name));
                from = match.capturedEnd();
            }
        }
    }

    // The texts of rows whose figures the fixture gives: a Cyrillic name with its cost, where
    // each page breaks, and the works after the materials.
    void rows_namesAndCostsWhereExpected()
    {
        SKIP_WITHOUT_POPPLER();
        QCOMPARE(m_pages.size(), 3);
        QVERIFY2(m_pages[0].contains(QRegularExpression(U("^ *Газобетон D500 «Стандарт» +10 .* 1037\\.45 *$"),
                                                        QRegularExpression::MultilineOption)),
                 qPrintable(m_pages[0]));
        QVERIFY2(
            m_pages[0].contains(QRegularExpression(U("^ *Северная стена +Газобетон 300 .* 46828\\.32 +8624\\.00 *$"),
                                                   QRegularExpression::MultilineOption)),
            qPrintable(m_pages[0]));
        QVERIFY2(m_pages[2].contains(QRegularExpression(U("^ *Материал 120 +1200 .* 5440\\.45 *$"),
                                                        QRegularExpression::MultilineOption)),
                 qPrintable(m_pages[2]));
        for (const QString &work : {U("Кладка газобетона"), U("Штукатурка фасада")})
            QVERIFY2(m_pages[2].contains(QRegularExpression(U("^ *") + work + U(" .* 21056\\.00 *$"),
                                                            QRegularExpression::MultilineOption)),
                     qPrintable(m_pages[2]));
        QVERIFY(m_pages[2].indexOf(U("Материал 120")) < m_pages[2].indexOf(U("Кладка газобетона")));
    }

    // A section whose wall cannot be read: its name, then the error where its figures would be.
    void failedSection_errorAcrossTheFigures()
    {
        SKIP_WITHOUT_POPPLER();
        QCOMPARE(m_pages.size(), 3);
        QVERIFY2(
            m_pages[0].contains(QRegularExpression(
                U("^ *Баня +Cannot open file \"/home/user/\\.local/share/wallcalc/Брус 150\\.txt\"\\. No such file "
                  "or directory *$"),
                QRegularExpression::MultilineOption)),
            qPrintable(m_pages[0]));
    }

    // An error longer than the row is wide wraps onto lines of its own, every word kept, each
    // line starting where the figures start.
    void longError_wrapsUnderItself()
    {
        SKIP_WITHOUT_POPPLER();
        Fixture fixture = MakeFixture(2);
        const QString folder = U("/home/user/.local/share/wallcalc/") + U("очень/длинная/папка/").repeated(8);
        fixture.estimate.sections[2].error =
            U("Cannot open file \"%1Брус 150.txt\". No such file or directory").arg(folder);
        const QString pdf = m_dir.filePath(QStringLiteral("error.pdf"));
        SaveEstimatePdf(pdf, fixture.input());
        const QStringList pages = PageTexts(pdf);
        QCOMPARE(pages.size(), 1);
        const QStringList lines = NonEmptyLines(pages[0]);
        qsizetype first = 0;
        while (first < lines.size() && !lines[first].contains(QRegularExpression(U("^ *Баня +Cannot open file "))))
            ++first;
        QVERIFY2(first < lines.size(), qPrintable(pages[0]));
        const qsizetype column = lines[first].indexOf(U("Cannot"));
        QString error = lines[first].mid(column);
        qsizetype next = first + 1;
        for (; next < lines.size() && !lines[next].contains(BillTable(fixture.estimate, true).nameTitle); ++next) {
            QCOMPARE(lines[next].indexOf(QRegularExpression(U("[^ ]"))), column);
            error += lines[next].mid(column);
        }
        QVERIFY2(next - first >= 3, qPrintable(pages[0]));
        QCOMPARE(error, fixture.estimate.sections[2].error);
    }

    // A name too long for its column is cut with "…"; the rest of its row stays.
    void longName_cutWithAnEllipsis()
    {
        SKIP_WITHOUT_POPPLER();
        QCOMPARE(m_pages.size(), 3);
        const QString text = m_pages.join(QLatin1Char('\f'));
        QVERIFY(!text.contains(LongName()));
        const QRegularExpressionMatch match =
            QRegularExpression(U("^ *(Плита минераловатная [^\n]*)… +600 .* 3220\\.45 *$"),
                               QRegularExpression::MultilineOption)
                .match(text);
        QVERIFY2(match.hasMatch(), qPrintable(text));
        QVERIFY(LongName().startsWith(match.captured(1)));
    }

    // The totals close the document, after the bill, on the last page only.
    void totals_onTheLastPageAfterTheBill()
    {
        SKIP_WITHOUT_POPPLER();
        QCOMPARE(m_pages.size(), 3);
        const QStringList totals = EstimateTotalsLines(m_fixture.estimate);
        QVERIFY(!totals.isEmpty());
        const QStringList lines = NonEmptyLines(m_pages[2]);
        QVERIFY(lines.size() > totals.size());
        for (qsizetype i = 0; i < totals.size(); ++i)
            QCOMPARE(lines[lines.size() - 1 - totals.size() + i].trimmed(), totals[i]);
        for (int i = 0; i < 2; ++i) {
            for (const QString &line : totals)
                QVERIFY2(!m_pages[i].contains(line), qPrintable(line));
        }
    }

    // In Ukrainian the footer and the document's creator are Ukrainian too.
    void ukrainian_footerAndCreatorTranslated()
    {
        SKIP_WITHOUT_POPPLER();
        const QString pdf = m_dir.filePath(QStringLiteral("uk.pdf"));
        InstallLanguage(Language::Ukrainian);
        const auto russian = qScopeGuard([] { InstallLanguage(Language::Russian); });
        SaveEstimatePdf(pdf, m_fixture.input());
        const QStringList pages = PageTexts(pdf);
        QCOMPARE(pages.size(), 3);
        for (int i = 0; i < pages.size(); ++i)
            QCOMPARE(NonEmptyLines(pages[i]).last().trimmed(), U("стор. %1 з 3").arg(i + 1));
        const QString info = PopplerOutput(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("^Creator: +Стіновий калькулятор$"),
                                                  QRegularExpression::MultilineOption)),
                 qPrintable(info));
    }

    // Laid out in the device's own pixels: at any resolution, with or without the device's own
    // margins, the same pages come out, the text 15 mm from the paper's edges (or the device's
    // margin where that is wider).
    void anyDevice_samePagesWithinTheMargins_data()
    {
        QTest::addColumn<int>("resolution");
        QTest::addColumn<qreal>("deviceMargin"); // mm
        QTest::addColumn<qreal>("margin");       // mm, from the paper's edge
        QTest::addColumn<int>("pageCount");
        QTest::newRow("72 dpi, whole paper") << 72 << 0.0 << 15.0 << 3;
        QTest::newRow("600 dpi, whole paper") << 600 << 0.0 << 15.0 << 3;
        QTest::newRow("1200 dpi, printer's 5 mm") << 1200 << 5.0 << 15.0 << 3;
        QTest::newRow("300 dpi, 25 mm of the device") << 300 << 25.0 << 25.0 << 4;
    }
    void anyDevice_samePagesWithinTheMargins()
    {
        SKIP_WITHOUT_POPPLER();
        QFETCH(int, resolution);
        QFETCH(qreal, deviceMargin);
        QFETCH(qreal, margin);
        QFETCH(int, pageCount);
        const QString pdf = m_dir.filePath(QStringLiteral("device.pdf"));
        {
            QPdfWriter writer(pdf);
            writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                             QMarginsF(deviceMargin, deviceMargin, deviceMargin, deviceMargin),
                                             QPageLayout::Millimeter));
            writer.setResolution(resolution);
            QVERIFY(DrawEstimateDocument(writer, m_fixture.input()));
        }
        // The same words on the same pages, wherever pdftotext puts the spaces between them.
        const QStringList pages = PageTexts(pdf);
        QCOMPARE(pages.size(), pageCount);
        if (pageCount == m_pages.size()) {
            for (int i = 0; i < pages.size(); ++i)
                QCOMPARE(Words(pages[i]), Words(m_pages[i]));
        }
        for (int i = 0; i < pages.size(); ++i)
            QCOMPARE(NonEmptyLines(pages[i]).last().trimmed(), U("стр. %1 из %2").arg(i + 1).arg(pageCount));

        // The rules span the text's width: the first and last dark columns of page 1 are
        // where the margins end (100 dpi: 3.937 pixels a millimetre).
        const QString prefix = m_dir.filePath(QStringLiteral("page"));
        PopplerOutput(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"),
                       QStringLiteral("-singlefile"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                       QStringLiteral("1"), pdf, prefix});
        const QImage page(prefix + QStringLiteral(".png"));
        // A4 at 100 dpi, give or take the rounding of the page's size to the device's pixels.
        QCOMPARE(page.width(), 827);
        QVERIFY2(std::abs(page.height() - 1169) <= 1, qPrintable(QString::number(page.height())));
        int first = page.width();
        int last = -1;
        for (int y = 0; y < page.height(); ++y) {
            for (int x = 0; x < page.width(); ++x) {
                if (qGray(page.pixel(x, y)) < 128) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
            }
        }
        // The rules' ends fall on pixel edges: the last column is the one before the edge.
        const int left = qRound(margin * 100 / 25.4);
        const int right = qRound((210 - margin) * 100 / 25.4) - 1;
        QVERIFY2(std::abs(first - left) <= 1, qPrintable(QStringLiteral("%1, not %2").arg(first).arg(left)));
        QVERIFY2(std::abs(last - right) <= 1, qPrintable(QStringLiteral("%1, not %2").arg(last).arg(right)));
    }

    // A device that cannot start (its file cannot be opened) draws nothing and says so.
    void deviceThatWillNotStart_returnsFalse()
    {
        const QString folder = m_dir.filePath(QStringLiteral("folder.pdf"));
        QVERIFY(QDir().mkpath(folder));
        QPdfWriter writer(folder);
        QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
        QVERIFY(!DrawEstimateDocument(writer, m_fixture.input()));
        QCOMPARE(Entries(folder), QStringList());
    }

    // A save that cannot create its file names the file and the system's reason, and leaves
    // what stood in the way as it was.
    void saveWhereItCannotBe_namesTheReasonAndLeavesTheOldFile_data()
    {
        QTest::addColumn<QString>("inTheWay"); // a folder holding "old.pdf", or a file
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("failure");
        QTest::newRow("a folder where the file must be")
            << U("Смета.pdf") << U("Смета.pdf") << int(FileFailure::FolderInTheWay);
        QTest::newRow("a file where a folder must be")
            << U("old.pdf") << U("old.pdf/Смета.pdf") << int(FileFailure::FileAsFolder);
    }
    void saveWhereItCannotBe_namesTheReasonAndLeavesTheOldFile()
    {
        QFETCH(QString, inTheWay);
        QFETCH(QString, path);
        QFETCH(int, failure);
        QTemporaryDir dir;
        const QByteArray old("%PDF-1.4 old");
        const bool folder = FileFailure(failure) == FileFailure::FolderInTheWay;
        const QString oldFile = folder ? dir.filePath(inTheWay + U("/old.pdf")) : dir.filePath(inTheWay);
        QVERIFY(QDir().mkpath(folder ? dir.filePath(inTheWay) : dir.path()));
        QVERIFY(WriteBytes(oldFile, old));
        const QString target = dir.filePath(path);
        try {
            SaveEstimatePdf(target, m_fixture.input());
            QFAIL("no error raised");
        } catch (const FileCreateError &error) {
            QCOMPARE(error.message(),
                     QStringLiteral("Cannot create file \"%1\". %2").arg(target, SystemReason(FileFailure(failure))));
        }
        QCOMPARE(ReadBytes(oldFile), old);
        QCOMPARE(Entries(dir.path()), QStringList{inTheWay});
    }
};

QTEST_MAIN(EstimateDocumentTest)
#include "tst_estimatedocument.moc"
