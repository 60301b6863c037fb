// The tables as a workbook, read back as a spreadsheet reads it: cell types, values, number
// formats, the bold frozen header row, column widths; and saves that fail.
#include "core/export/FigureWorkbook.h"
#include "core/model/Errors.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "support/SystemFacts.h"
#include "support/TestSupport.h"
#include "support/WorkbookCells.h"

using namespace wallcalc;

namespace
{

// The workbook joins name and unit into one heading, such as "Толщина, мм". In the last column the
// second part is a requirement instead of a unit, and its figures are the words "да" and "нет".
QList<FigureColumn> Columns()
{
    return {
        {QStringLiteral("Толщина"), QStringLiteral("мм")},     {QStringLiteral("Стоимость"), QStringLiteral("грн/м²")},
        {QStringLiteral("R"), QStringLiteral("м²·К/Вт")},      {QStringLiteral("U"), QStringLiteral("Вт/(м²·К)")},
        {QStringLiteral("Разница"), QStringLiteral("грн/м²")}, {QStringLiteral("Норма"), QStringLiteral("R ≥ 4.0")}};
}

// The literals are UTF-8 and may hold Cyrillic. An empty error, the default, marks a row that was
// calculated; any other text makes it a failed row, whose figures must not reach the sheet.
FigureRow Row(const char *name, std::initializer_list<const char *> figures, const char *error = "")
{
    return {QString::fromUtf8(name), Texts(figures), QString::fromUtf8(error)};
}

// Hidden and system entries are listed too, so a temporary file left beside the target shows up.
// Sorting by name gives an order that can be compared with a fixed list.
QStringList Entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

// Each test works in its own temporary folder, so the tests share no files and can run in any
// order. A slot ending in _data fills the table for the slot of the same name without that ending.
class FigureWorkbookTest : public QObject
{
    Q_OBJECT

private slots:
    // What the CSV holds, with the figures as numbers: an empty figure no cell, a failed row
    // its error in the last column and no figures.
    void save_tableAsTheCsvHoldsIt()
    {
        if (!kLinuxTools)
            QSKIP("reads the file back with a Linux program; scripts/windows-installed-check.sh compares it with "
                  "Linux's");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Стены.xlsx"));
        // The three rows cover the three cases: all figures present, one empty figure (the U of
        // the second row), and an error with fewer figures than there are columns.
        SaveFigureWorkbook(path, QStringLiteral("Стена"), Columns(),
                           {Row("Пример", {"320", "640.50", "2.6815", "0.373", "+56.00", "да"}),
                            Row("Дом, \"новый\"", {"0", "150.00", "0.1585", "", "-30.00", "нет"}),
                            Row("bad", {"1", "2"}, "List index out of bounds (-1)")},
                           QStringLiteral("Ошибка"));
        QCOMPARE(Entries(dir.path()), QStringList{QStringLiteral("Стены.xlsx")});
        // Each text gives the cell, s: for a string or n: for a number, then the number format in
        // brackets or "bold". The gaps matter as much as the cells: there is no E3 because that
        // figure is empty, and no B4 or C4 because the row failed, although it was given "1" and
        // "2". H is the error column, after the name in A and six figures in B to G.
        QCOMPARE(SheetCells(path), Texts({"A1 s:Стена bold",
                                          "B1 s:Толщина, мм bold",
                                          "C1 s:Стоимость, грн/м² bold",
                                          "D1 s:R, м²·К/Вт bold",
                                          "E1 s:U, Вт/(м²·К) bold",
                                          "F1 s:Разница, грн/м² bold",
                                          "G1 s:Норма, R ≥ 4.0 bold",
                                          "H1 s:Ошибка bold",
                                          "A2 s:Пример",
                                          "B2 n:320 [0]",
                                          "C2 n:640.5 [0.00]",
                                          "D2 n:2.6815 [0.0000]",
                                          "E2 n:0.373 [0.000]",
                                          "F2 n:56 [+0.00;-0.00;0.00]",
                                          "G2 s:да",
                                          "A3 s:Дом, \"новый\"",
                                          "B3 n:0 [0]",
                                          "C3 n:150 [0.00]",
                                          "D3 n:0.1585 [0.0000]",
                                          "F3 n:-30 [0.00]",
                                          "G3 s:нет",
                                          "A4 s:bad",
                                          "H4 s:List index out of bounds (-1)"}));

        const QByteArray sheet = WorkbookPart(path, QStringLiteral("xl/worksheets/sheet1.xml"));
        // The header row stays in view.
        QVERIFY2(sheet.contains("<pane ySplit=\"1\" topLeftCell=\"A2\" activePane=\"bottomLeft\" state=\"frozen\"/>"),
                 sheet.constData());
        // The longest text of each column and two characters more ("Дом, "новый"" is 12, the
        // error 29); the library adds its 0.71 of padding.
        QByteArray columns("<cols>");
        // The sheet's XML counts columns from 1, so column A is min="1" max="1".
        int column = 1;
        // The headings decide columns B to G: "Толщина, мм" is 11 characters and gives 13,
        // "Стоимость, грн/м²" is 17 and gives 19. Only A and H get their width from a row below.
        for (const int width : {14, 13, 19, 12, 14, 17, 16, 31}) {
            columns += QByteArray("<col min=\"") + QByteArray::number(column) + "\" max=\"" +
                       QByteArray::number(column) + "\" width=\"" + QByteArray::number(width) +
                       ".7109375\" customWidth=\"1\"/>";
            ++column;
        }
        // The closing tag is part of the text searched for, so a ninth column would fail the test
        // as well.
        QVERIFY2(sheet.contains(columns + "</cols>"), sheet.constData());
        QVERIFY(WorkbookPart(path, QStringLiteral("xl/sharedStrings.xml"))
                    .contains(QStringLiteral("<si><t>Дом, \"новый\"</t></si>").toUtf8()));
    }

    // A figure is a number where a sheet shows its text again, exactly; otherwise it stays text.
    void figure_numberWhereTheSheetShowsItsText_data()
    {
        // The figure goes in as text and the cell is what the sheet must hold.
        QTest::addColumn<QString>("figure");
        QTest::addColumn<QString>("cell"); // empty: no cell
        const auto row = [](const char *name, const char *figure, const char *cell) {
            QTest::newRow(name) << QString::fromUtf8(figure) << QString::fromUtf8(cell);
        };
        // The decimals of the text choose the format: "640.50" becomes the value 640.5 with the
        // format 0.00, which shows 640.50 again.
        row("cost, two decimals", "640.50", "B2 n:640.5 [0.00]");
        row("thickness, whole", "320", "B2 n:320 [0]");
        row("U, three decimals", "0.373", "B2 n:0.373 [0.000]");
        row("one decimal of a board pair's half", "12.5", "B2 n:12.5 [0.0]");
        row("zero with decimals", "0.00", "B2 n:0 [0.00]");
        row("negative difference", "-292.00", "B2 n:-292 [0.00]");
        // A plain 0.00 would show 56.00, so a plus needs a format with sections for positive,
        // negative and zero.
        row("positive difference keeps its plus", "+56.00", "B2 n:56 [+0.00;-0.00;0.00]");
        row("15 significant digits", "1234567890123.45", "B2 n:1234567890123.45 [0.00]");
        row("leading zeros of a fraction are not significant", "0.000000000000001234",
            "B2 n:0.000000000000001234 [0.000000000000000000]");
        // A double keeps any 15 significant decimal digits but not any 16, so this figure, with 14
        // digits before the point and 2 after, could come back changed.
        row("16 significant digits stay text", "12345678901234.56", "B2 s:12345678901234.56");
        row("yes", "да", "B2 s:да");
        row("a pair of boards", "100+50", "B2 s:100+50");
        // As a number this would show as 50, and the next row's 1e3 as 1000; text keeps what was
        // written.
        row("leading zero", "050", "B2 s:050");
        row("exponent", "1e3", "B2 s:1e3");
        row("decimal comma", "1,5", "B2 s:1,5");
        row("no whole digit", ".5", "B2 s:.5");
        // A sheet shows a negative zero without its minus.
        row("minus zero", "-0.00", "B2 s:-0.00");
        // The zero section of the signed format has no plus, so "+0" would show as 0.
        row("plus zero", "+0", "B2 s:+0");
        row("a formula's look stays text", "=1+1", "B2 s:=1+1");
        row("empty", "", "");
    }
    void figure_numberWhereTheSheetShowsItsText()
    {
        if (!kLinuxTools)
            QSKIP("reads the file back with a Linux program; scripts/windows-installed-check.sh compares it with "
                  "Linux's");
        QFETCH(QString, figure);
        QFETCH(QString, cell);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("t.xlsx"));
        // With a single column the figure always lands in B2. The call passes no error heading, so
        // the sheet has no C1 either.
        SaveFigureWorkbook(path, QStringLiteral("Стена"), {{QStringLiteral("X"), QStringLiteral("ед")}},
                           {{QStringLiteral("a"), {figure}, {}}});
        // These cells are there for every figure. An empty expected cell adds nothing, so the
        // whole sheet must then be just these three.
        QStringList expected{QStringLiteral("A1 s:Стена bold"), QStringLiteral("B1 s:X, ед bold"),
                             QStringLiteral("A2 s:a")};
        if (!cell.isEmpty())
            expected.append(cell);
        QCOMPARE(SheetCells(path), expected);
    }

    // A refused save names the file and the reason, keeps the old file and leaves nothing else.
    void save_refused_oldFileKeptNothingLeft_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        // The folder "missing" is never made, so the path has no place to go.
        QTest::newRow("missing folder") << QStringLiteral("missing/t.xlsx") << QStringLiteral("a")
                                        << SystemReason(FileFailure::MissingFolder);
        QTest::newRow("folder in the way")
            << QStringLiteral("taken.xlsx") << QStringLiteral("a") << SystemReason(FileFailure::FolderInTheWay);
        // One character more than the 32,767 a cell can hold. The path itself can be written here,
        // so the refusal comes from the contents, and the reason is the workbook library's own
        // message.
        QTest::newRow("a text past the sheet's limit, over an old file")
            << QStringLiteral("old.xlsx") << QString(32768, QLatin1Char('x'))
            << QStringLiteral("String exceeds Excel's limit of 32,767 characters.");
    }
    void save_refused_oldFileKeptNothingLeft()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, name);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        // Both the old file and the folder are made for every row, so the same final listing holds
        // for all of them.
        QVERIFY(WriteBytes(dir.filePath(QStringLiteral("old.xlsx")), "old"));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("taken.xlsx")));
        const QString path = dir.filePath(fileName);
        try {
            SaveFigureWorkbook(path, QStringLiteral("Стена"), Columns(), {{name, {QStringLiteral("1")}, {}}});
            // Reached only if the save returns without throwing. An exception that is not a
            // FileCreateError is not caught here and fails the test too.
            QFAIL("no error raised");
        } catch (const FileCreateError &error) {
            // The arg call with two texts fills both places in one pass, so a percent sign in the
            // path cannot be taken for a placeholder.
            QCOMPARE(error.message(), QStringLiteral("Cannot create file \"%1\". %2").arg(path, reason));
        }
        QCOMPARE(ReadBytes(dir.filePath(QStringLiteral("old.xlsx"))), QByteArray("old"));
        // Shows that no partial file stayed behind and that the missing folder was not created.
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(Entries(dir.path()), (QStringList{QStringLiteral("old.xlsx"), QStringLiteral("taken.xlsx")}));
    }
};

QTEST_GUILESS_MAIN(FigureWorkbookTest)
#include "tst_figureworkbook.moc"
