#include "core/report/ReportSheet.h"

#include "core/model/Numbers.h"
#include "core/render/ImageCanvas.h"
#include "core/render/MappedPicture.h"
#include "core/report/SectionDiagram.h"

#include <QCoreApplication>

#include <array>

namespace wallcalc
{

namespace
{

const QString kFace = SheetFontFamily();

// Table columns: left edges; each column runs to the next edge, the last one to 1900.
constexpr std::array<int, 7> kColumnEdges = {200, 900, 1100, 1300, 1500, 1700, 1900};
constexpr int kTableLeft = 200;
constexpr int kTableRight = 1900;
constexpr int kHeadTop = 400;
constexpr int kHeadHeight = 150;
constexpr int kRowHeight = 50;
constexpr int kNameLeft = 220;
constexpr int kNameWidth = 660;
constexpr int kTotalsHeight = 100;
constexpr int kTableBorder = 4;
constexpr int kDiagramGap = 250;    // from the table's bottom to the diagram's top
constexpr int kResistanceGap = 850; // from the table's bottom to the general formula
constexpr int kFormulaLeft = 300;
constexpr int kFormulaWidth = 1700;

// The banner shows through the frame from x 150 to 1949, y 150 to 364.
constexpr int kBannerHeight = 400;

// The sheet's texts are looked up in the language installed at every drawing.
QStringList HeadTexts()
{
    return {QCoreApplication::translate("ReportSheet", "Тип"),
            QCoreApplication::translate("ReportSheet", "Ед.изм."),
            QCoreApplication::translate("ReportSheet", "Кол-во/м²"),
            QCoreApplication::translate("ReportSheet", "Ед.стоим."),
            QCoreApplication::translate("ReportSheet", "Стоимость"),
            QCoreApplication::translate("ReportSheet", "Масса")};
}

// A text centred in a cell; the halves truncate toward zero, so a text wider than its cell
// starts left of it by half the excess.
void TextCentred(Canvas &page, int left, int width, int top, int height, const QString &text)
{
    page.textOut(left + (width - page.textWidth(text)) / 2, top + (height - page.textHeight()) / 2, text);
}

// The rectangles of one table row: the widest first, each narrower one over it, which leaves
// a row of cells with borders at every column edge.
void TableRow(Canvas &page, int top, int bottom)
{
    for (auto edge = kColumnEdges.rbegin(); edge + 1 != kColumnEdges.rend(); ++edge)
        page.rectangle(kTableLeft, top, *edge, bottom);
}

// The general formula R = α + δ/λ + ... + α with its subscripts в (inner), i, i and н (outer;
// "з" in Ukrainian).
void GeneralFormula(Canvas &page, int top)
{
    const QString alpha = QStringLiteral("α");
    const QString upToAlpha = QStringLiteral("R = ") + alpha;
    const QString upToDelta = upToAlpha + QStringLiteral(" + ") + QStringLiteral("δ");
    const QString upToLambda = upToDelta + QStringLiteral(" /") + QStringLiteral("λ");
    const QString formula = upToLambda + QStringLiteral(" + ... +") + alpha;
    page.textOut(kFormulaLeft, top, formula);

    const int afterAlpha = page.textWidth(upToAlpha);
    const int afterDelta = page.textWidth(upToDelta);
    const int afterLambda = page.textWidth(upToLambda);
    const int afterAll = page.textWidth(formula);
    const int subscriptTop = top + page.textHeight() / 2 + 4;
    page.setFontSize(20);
    page.textOut(kFormulaLeft + afterAlpha, subscriptTop,
                 QCoreApplication::translate("ReportSheet", "в", "subscript of the inner surface's α"));
    page.textOut(kFormulaLeft + afterDelta, subscriptTop, QStringLiteral("i"));
    page.textOut(kFormulaLeft + afterLambda, subscriptTop, QStringLiteral("i"));
    page.textOut(kFormulaLeft + afterAll, subscriptTop,
                 QCoreApplication::translate("ReportSheet", "н", "subscript of the outer surface's α"));
    page.setFontSize(36);
}

void ResistanceBlock(Canvas &page, int top, const WallCalculation &wall)
{
    page.setFont(kFace, 36, true);
    GeneralFormula(page, top);

    int y = top + page.textHeight() + 20;
    const WrappedText formula = RepeatBreakPlus(WrapToWidth(wall.formula, kFormulaWidth, page));
    page.textOut(kFormulaLeft, y, formula.first);
    if (!formula.overflow.isEmpty()) {
        // The second line starts under the first term after "R = ".
        y += page.textHeight() + 10;
        page.textOut(kFormulaLeft + page.textWidth(QStringLiteral("R = ")), y, formula.overflow);
    }
    page.textOut(kFormulaLeft, y + page.textHeight() + 20, wall.result);
}

} // namespace

// Everything below the banner, in WorkingPage coordinates.
void DrawWorkingPage(Canvas &page, const ReportSheetInput &input, const WallCalculation &wall,
                     const PlaceDiagram &placeDiagram)
{
    page.setBrushColor(input.background);
    page.setPenColor(input.background);
    page.rectangle(0, 0, kSheetWidth, kSheetHeight);

    page.setFont(kFace, 42, true);
    const QString heading =
        QCoreApplication::translate("ReportSheet", "Расчет стоимости, теплопроводности и массы 1 м² стены");
    page.textOut((kSheetWidth - page.textWidth(heading)) / 2, 150, heading);
    page.setFontSize(60);
    page.textOut((kSheetWidth - page.textWidth(input.title)) / 2, 250, input.title);

    page.setPenColor(kBlack);
    page.setPenWidth(kTableBorder);
    page.setFontSize(24);
    TableRow(page, kHeadTop, kHeadTop + kHeadHeight);
    const QStringList head = HeadTexts();
    for (qsizetype column = 0; column < head.size(); ++column) {
        const int left = kColumnEdges[static_cast<size_t>(column)];
        const int width = kColumnEdges[static_cast<size_t>(column) + 1] - left;
        TextCentred(page, left, width, kHeadTop, kHeadHeight, head.at(column));
    }
    if (wall.rows.isEmpty())
        return;

    page.setFontBold(false);
    int top = kHeadTop + kHeadHeight;
    for (const ReportRow &row : wall.rows) {
        const WrappedText name = WrapToWidth(row.name, kNameWidth, page);
        const int height = name.overflow.isEmpty() ? kRowHeight : 2 * kRowHeight;
        TableRow(page, top, top + height);
        const int nameTop = (kRowHeight - page.textHeight()) / 2;
        page.textOut(kNameLeft, top + nameTop, name.first);
        if (!name.overflow.isEmpty())
            page.textOut(kNameLeft, top + kRowHeight + nameTop, name.overflow);
        const std::array<const QString *, 5> cells = {&row.unit, &row.quantity, &row.unitPrice, &row.cost, &row.mass};
        for (size_t cell = 0; cell < cells.size(); ++cell) {
            const int left = kColumnEdges[cell + 1];
            TextCentred(page, left, kColumnEdges[cell + 2] - left, top, height, *cells[cell]);
        }
        top += height;
    }

    const int bottom = top; // of the table
    page.rectangle(1500, bottom, kTableRight, bottom + kTotalsHeight);
    page.rectangle(1500, bottom, 1700, bottom + kTotalsHeight);
    TextCentred(page, 1500, 200, bottom, kTotalsHeight, wall.totalCost);
    TextCentred(page, 1700, 200, bottom, kTotalsHeight, wall.totalMass);

    placeDiagram(page, kTableLeft, bottom + kDiagramGap);

    if (input.thermal)
        ResistanceBlock(page, bottom + kResistanceGap, wall);
}

// The banner over the sheet's top, framed in the background colour.
void DrawLetterhead(Canvas &sheet, const ReportSheetInput &input)
{
    // Only the part that stays visible is copied: the frame covers the rest. Where a banner
    // leaves some of that part bare, the background shows.
    const std::unique_ptr<Canvas> visible = sheet.window(QRect(QPoint(150, 150), QPoint(1949, 364)));
    if (input.banner.width() < 1950 || input.banner.height() < 365) {
        visible->setBrushColor(input.background);
        visible->setPenColor(input.background);
        visible->rectangle(0, 0, visible->width(), visible->height());
    }
    visible->draw(-150, -150, input.banner);
    sheet.setBrushColor(input.background);
    sheet.setPenColor(input.background);
    sheet.setPenWidth(1);
    sheet.rectangle(0, 0, kSheetWidth, 150);
    sheet.rectangle(0, 0, 150, kBannerHeight);
    sheet.rectangle(1950, 0, kSheetWidth, kBannerHeight);
    sheet.rectangle(0, 365, kSheetWidth, kBannerHeight);
}

// The rows above the working page belong to the banner; where a banner leaves them uncovered
// they show the background rather than whatever the memory held.
void DrawAboveWorkingPage(Canvas &sheet, const ReportSheetInput &input)
{
    sheet.setBrushColor(input.background);
    sheet.setPenColor(input.background);
    sheet.rectangle(0, 0, kSheetWidth, kWorkingPageShift);
}

namespace
{

// The letterhead, then the working page and the diagram straight onto the sheet through
// clipped windows. The letterhead covers every row above its bottom edge by itself, so the
// working page is drawn only below it: the same pixels as the layers drawn bottom to top. A
// vector page that way compresses the letterhead's picture, its slowest part, while the fonts
// that its text needs may still be read in on another thread.
void DrawDirect(Canvas &sheet, const ReportSheetInput &input, const WallCalculation &wall)
{
    DrawLetterhead(sheet, input);
    const std::unique_ptr<Canvas> below =
        sheet.window(QRect(0, kBannerHeight, kSheetWidth, kSheetHeight - kBannerHeight));
    const std::unique_ptr<Canvas> page =
        below->window(QRect(0, kWorkingPageShift - kBannerHeight, kSheetWidth, kSheetHeight));
    DrawWorkingPage(*page, input, wall, [&](Canvas &target, int x, int y) {
        DrawSectionDiagram(target, x, y, wall.section, input.background, wall.scaleBasis);
    });
}

} // namespace

void DrawReportSheet(Canvas &sheet, const ReportSheetInput &input)
{
    DrawDirect(sheet, input, input.wall);
}

void DrawReportSheet(ReportSheet &sheet, const ReportSheetInput &input)
{
    if (sheet.size() != QSize(kSheetWidth, kSheetHeight) || sheet.format() != QImage::Format_RGB32)
        sheet = NewMappedPicture(QSize(kSheetWidth, kSheetHeight), QImage::Format_RGB32);
    ImageCanvas canvas(sheet);
    DrawDirect(canvas, input, input.wall);
}

void DrawReportSheetBand(QImage &band, int top, const ReportSheetInput &input)
{
    ImageCanvas canvas(band, QSize(kSheetWidth, kSheetHeight), QPoint(0, top));
    DrawDirect(canvas, input, input.wall);
}

ReportSheet RenderReportSheet(const ReportSheetInput &input)
{
    ReportSheet sheet;
    DrawReportSheet(sheet, input);
    return sheet;
}

WrappedText WrapToWidth(const QString &text, int width, const TextWidthOf &widthOf)
{
    if (widthOf(text) <= width)
        return {text, QString()};
    // Taking the last word off again and again gives ever shorter first parts, each the one
    // before without its last word, trimmed. After the first step all of them are beginnings
    // of one text, so they are kept as lengths, and the longest that fits is found by halving
    // (a shorter beginning is never wider): a wall of many layers has a formula of thousands of
    // terms, which word by word would be measured thousands of times over its whole length.
    const qsizetype lastSpace = text.lastIndexOf(QLatin1Char(' '));
    const QString base = TrimLow(text.left(lastSpace + 1));
    if (lastSpace < 0 || base.isEmpty())
        return {TrimLow(text), QString()}; // one word wider than the width: it stays whole
    QList<qsizetype> ends{base.size()};    // the first parts, longest first
    QList<qsizetype> wordStarts;           // where the word taken off at each step starts
    for (;;) {
        const qsizetype space = base.lastIndexOf(QLatin1Char(' '), ends.last() - 1);
        qsizetype end = space + 1;
        while (end > 0 && base.at(end - 1).unicode() <= 32)
            --end;
        if (end == 0)
            break; // only the first word is left; it is the last candidate
        wordStarts.append(space + 1);
        ends.append(end);
    }
    // The first candidate that fits lies in low .. high; the last one, the first word alone,
    // is taken even when it does not fit, since a word is not broken.
    qsizetype low = 0;
    qsizetype high = ends.size() - 1;
    while (low < high) {
        const qsizetype middle = (low + high) / 2;
        if (widthOf(base.left(ends.at(middle))) <= width)
            high = middle;
        else
            low = middle + 1;
    }

    // The words taken off, one space apart, in their order in the text.
    QStringList overflow;
    for (qsizetype step = low; step > 0; --step)
        overflow.append(base.mid(wordStarts.at(step - 1), ends.at(step - 1) - wordStarts.at(step - 1)));
    overflow.append(text.mid(lastSpace + 1));
    return {base.left(ends.at(low)), TrimLow(overflow.join(QLatin1Char(' ')))};
}

WrappedText WrapToWidth(const QString &text, int width, const Canvas &canvas)
{
    return WrapToWidth(text, width, [&canvas](const QString &part) { return canvas.textWidth(part); });
}

WrappedText RepeatBreakPlus(WrappedText formula)
{
    const QChar plus = QLatin1Char('+');
    if (formula.overflow.startsWith(plus))
        formula.first += QStringLiteral(" +");
    else if (!formula.overflow.isEmpty() && formula.first.endsWith(plus))
        formula.overflow.prepend(QStringLiteral("+ "));
    return formula;
}

} // namespace wallcalc
