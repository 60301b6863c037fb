#include "core/export/EstimateDocument.h"

#include "core/io/TextFile.h"
#include "core/render/Canvas.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <numeric>

namespace wallcalc
{

namespace
{

// Sizes in millimetres and points. The pages are laid out at a fixed resolution, whatever the
// device's, and drawn scaled to it: a printer and a PDF writer at any resolution break the pages
// at the same rows and cut the same names.
constexpr qreal kLayoutDpi = 1200;
constexpr qreal kMarginMm = 15;
constexpr qreal kBlockGapMm = 6;
constexpr qreal kFooterGapMm = 4;
constexpr qreal kCellPaddingMm = 1;
constexpr qreal kTextColumnMinimumMm = 20; // a column of names is cut no narrower than this
constexpr qreal kHeadingPoints = 14;
constexpr qreal kDatePoints = 10;
constexpr qreal kTablePoints = 9;
// A table too wide at 9 pt is set smaller, down to 7.5 pt, rather than cut its names; if that is
// not enough, its names are cut, and only a table that cannot fit even so is set smaller still.
constexpr qreal kSmallerTablePoints = 7.5;
constexpr qreal kSmallestTablePoints = 6;
constexpr qreal kTotalsPoints = 10;
constexpr qreal kFooterPoints = 8;
constexpr qreal kStrongRuleMm = 0.3;
constexpr qreal kRowRuleMm = 0.1;
const QColor kRowRuleColor(0xC0, 0xC0, 0xC0);

QFont DocumentFont(qreal points, bool bold)
{
    QFont font(SheetFontFamily());
    font.setPointSizeF(points);
    font.setBold(bold);
    // The face's own advances, not ones fitted to the device's pixels: the page breaks where it
    // breaks at any resolution.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// What the layout measures texts on: a device of kLayoutDpi.
const QPaintDevice &LayoutDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(kLayoutDpi / 0.0254));
        image.setDotsPerMeterY(qRound(kLayoutDpi / 0.0254));
        return image;
    }();
    return device;
}

struct PlacedText final {
    QRectF box;
    QString text;
    QFont font;
    Qt::Alignment alignment;
};

struct PlacedRule final {
    QLineF line;
    qreal width = 0;
    QColor color;
};

struct Page final {
    QList<PlacedText> texts;
    QList<PlacedRule> rules;
};

// Pages laid out top to bottom, in pixels of kLayoutDpi from the device's (0, 0), before anything
// is drawn, so that every footer knows how many pages there are.
class DocumentLayout final
{
public:
    explicit DocumentLayout(const QPagedPaintDevice &device)
        : m_metrics(&LayoutDevice())
    {
        m_content = contentArea(device);
        const QFontMetricsF footer(DocumentFont(kFooterPoints, false), m_metrics);
        m_footerHeight = footer.height();
        m_bodyBottom = m_content.bottom() - m_footerHeight - mm(kFooterGapMm);
        m_pages.append(Page());
        m_y = m_content.top();
    }

    void addHeading(const QString &name, const QString &date)
    {
        const QFont heading = DocumentFont(kHeadingPoints, true);
        for (const QString &line : wrapped(name, heading, m_content.width()))
            addLine(line, heading);
        m_y += mm(1);
        addLine(date, DocumentFont(kDatePoints, false));
        m_blockStarted = true;
    }

    void addTable(const EstimateTable &table);

    void addLines(const QStringList &texts)
    {
        const QFont font = DocumentFont(kTotalsPoints, false);
        QStringList lines;
        for (const QString &text : texts)
            lines += wrapped(text, font, m_content.width());
        const qreal height = lines.size() * QFontMetricsF(font, m_metrics).lineSpacing();
        // The totals stay together unless they alone fill more than a page.
        startBlock(height);
        for (const QString &line : lines)
            addLine(line, font);
    }

    // The pages with "стр. N из M" at the foot of each.
    QList<Page> finish()
    {
        const QFont font = DocumentFont(kFooterPoints, false);
        const QRectF box(m_content.left(), m_content.bottom() - m_footerHeight, m_content.width(), m_footerHeight);
        for (qsizetype i = 0; i < m_pages.size(); ++i) {
            const QString footer =
                QCoreApplication::translate("EstimateDocument", "стр. %1 из %2").arg(i + 1).arg(m_pages.size());
            m_pages[i].texts.append({box, footer, font, Qt::AlignRight | Qt::AlignVCenter});
        }
        return m_pages;
    }

private:
    struct Column final {
        qreal width = 0;
        bool text = false; // names: to the left, cut with "…" when too long; figures to the right
    };

    const QPaintDevice *m_metrics;
    QRectF m_content;
    qreal m_footerHeight = 0;
    qreal m_bodyBottom = 0;
    QList<Page> m_pages;
    qreal m_y = 0;
    bool m_blockStarted = false; // something stands on the current page above m_y

    static qreal mm(qreal millimetres) { return millimetres * kLayoutDpi / 25.4; }

    // The paper less the margins, from the device's (0, 0): a printer's device starts at its
    // printable area, so its own margins count towards ours.
    static QRectF contentArea(const QPagedPaintDevice &device)
    {
        const qreal perPoint = kLayoutDpi / 72;
        const QPageLayout layout = device.pageLayout();
        const QRectF paint = layout.paintRect(QPageLayout::Point);
        const QRectF full = layout.fullRect(QPageLayout::Point);
        const QRectF paper(-paint.left() * perPoint, -paint.top() * perPoint, full.width() * perPoint,
                           full.height() * perPoint);
        const QRectF printable(0, 0, device.width() * kLayoutDpi / device.logicalDpiX(),
                               device.height() * kLayoutDpi / device.logicalDpiY());
        const QRectF content =
            paper.adjusted(mm(kMarginMm), mm(kMarginMm), -mm(kMarginMm), -mm(kMarginMm)).intersected(printable);
        return content.isEmpty() ? printable : content;
    }

    Page &page() { return m_pages.last(); }

    void newPage()
    {
        m_pages.append(Page());
        m_y = m_content.top();
        m_blockStarted = false;
    }

    // Leaves the gap below what stands on the page; a block of `height` that does not fit below
    // starts a new page (where it then stands, whatever its height).
    void startBlock(qreal height)
    {
        if (!m_blockStarted)
            return;
        if (m_y + mm(kBlockGapMm) + height > m_bodyBottom)
            newPage();
        else
            m_y += mm(kBlockGapMm);
    }

    void addLine(const QString &text, const QFont &font)
    {
        const qreal height = QFontMetricsF(font, m_metrics).lineSpacing();
        page().texts.append(
            {QRectF(m_content.left(), m_y, m_content.width(), height), text, font, Qt::AlignLeft | Qt::AlignVCenter});
        m_y += height;
    }

    void addRule(qreal y, qreal left, qreal right, qreal widthMm, const QColor &color)
    {
        page().rules.append({QLineF(left, y, right, y), mm(widthMm), color});
    }

    QStringList wrapped(const QString &text, const QFont &font, qreal width) const
    {
        QString flowing = text;
        flowing.replace(QLatin1Char('\n'), QChar::LineSeparator);
        QTextLayout layout(flowing, font, m_metrics);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        QStringList lines;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            QString piece = flowing.mid(line.textStart(), line.textLength());
            while (!piece.isEmpty() && (piece.back().isSpace() || piece.back() == QChar::LineSeparator))
                piece.chop(1);
            lines.append(piece);
        }
        layout.endLayout();
        if (lines.isEmpty())
            lines.append(QString());
        return lines;
    }

    QList<Column> tableColumns(const EstimateTable &table, qreal points) const;
};

// Widths from the longest text of each column. A column is one of names when a text in it is
// more than a figure (a letter in it); the name column always is.
QList<DocumentLayout::Column> DocumentLayout::tableColumns(const EstimateTable &table, qreal points) const
{
    const QFontMetricsF metrics(DocumentFont(points, false), m_metrics);
    const QFontMetricsF headMetrics(DocumentFont(points, true), m_metrics);
    const qreal padding = 2 * mm(kCellPaddingMm);
    QList<Column> columns(table.columns.size() + 1);
    columns[0].text = true;
    columns[0].width = headMetrics.horizontalAdvance(table.nameTitle);
    for (qsizetype i = 0; i < table.columns.size(); ++i)
        columns[i + 1].width = std::max(headMetrics.horizontalAdvance(table.columns[i].title),
                                        headMetrics.horizontalAdvance(table.columns[i].unit));
    for (const FigureRow &row : table.rows) {
        columns[0].width = std::max(columns[0].width, metrics.horizontalAdvance(row.name));
        if (!row.error.isEmpty())
            continue;
        for (qsizetype i = 0; i < table.columns.size() && i < row.figures.size(); ++i) {
            const QString &figure = row.figures[i];
            columns[i + 1].width = std::max(columns[i + 1].width, metrics.horizontalAdvance(figure));
            if (std::any_of(figure.begin(), figure.end(), [](QChar c) { return c.isLetter(); }))
                columns[i + 1].text = true;
        }
    }
    for (Column &column : columns)
        column.width += padding;
    return columns;
}

void DocumentLayout::addTable(const EstimateTable &table)
{
    const qreal available = m_content.width();
    const qreal padding = mm(kCellPaddingMm);

    // The largest size, in half points, at which the whole table fits; else the largest at which
    // it fits with the names cut no narrower than the minimum; else the smallest size.
    const qreal minimum = mm(kTextColumnMinimumMm);
    // The table's width with its names cut to `cap` (no narrower than the minimum).
    const auto widthAt = [minimum](const QList<Column> &set, qreal cap) {
        qreal total = 0;
        for (const Column &column : set)
            total += column.text ? std::min(column.width, std::max(cap, minimum)) : column.width;
        return total;
    };
    const auto natural = [](const QList<Column> &set) {
        return std::accumulate(set.begin(), set.end(), 0.0,
                               [](qreal total, const Column &c) { return total + c.width; });
    };
    qreal points = kTablePoints;
    QList<Column> columns = tableColumns(table, points);
    for (qreal smaller = kTablePoints - 0.5; natural(columns) > available && smaller >= kSmallerTablePoints;
         smaller -= 0.5) {
        if (QList<Column> set = tableColumns(table, smaller); natural(set) <= available) {
            points = smaller;
            columns = set;
        }
    }
    if (natural(columns) > available) {
        for (qreal smaller = kTablePoints; smaller >= kSmallestTablePoints; smaller -= 0.5) {
            points = smaller;
            columns = tableColumns(table, points);
            if (widthAt(columns, 0) <= available)
                break;
        }
    }
    const QFont font = DocumentFont(points, false);
    const QFont headFont = DocumentFont(points, true);
    if (natural(columns) <= available) {
        // The names take what the figures leave: both tables span the page.
        columns[0].width += available - natural(columns);
    } else {
        // The longest names are cut to one width, the widest that lets the table fit.
        qreal low = 0;
        qreal high = available;
        for (int step = 0; step < 50; ++step) {
            const qreal middle = (low + high) / 2;
            (widthAt(columns, middle) <= available ? low : high) = middle;
        }
        for (Column &column : columns) {
            if (column.text)
                column.width = std::min(column.width, std::max(low, minimum));
        }
    }

    const QFontMetricsF metrics(font, m_metrics);
    const QFontMetricsF headMetrics(headFont, m_metrics);
    const qreal lineHeight = metrics.height();
    const qreal verticalPadding = lineHeight * 0.22;
    const bool units = std::any_of(table.columns.begin(), table.columns.end(),
                                   [](const FigureColumn &column) { return !column.unit.isEmpty(); });
    const qreal headHeight = (units ? 2 : 1) * headMetrics.height() + 2 * verticalPadding;
    const qreal left = m_content.left();
    const qreal right = left + natural(columns);
    const qreal errorLeft = left + columns[0].width;
    const qreal errorWidth = right - errorLeft - 2 * padding;

    const auto alignment = [](const Column &column) {
        return (column.text ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
    };
    const auto cell = [&](qreal x, qreal y, qreal width, qreal height, const QString &text, const QFont &cellFont,
                          const QFontMetricsF &cellMetrics, Qt::Alignment align) {
        if (text.isEmpty())
            return;
        const qreal inner = std::max<qreal>(0, width - 2 * padding);
        // The longest text of a column is exactly as wide as its room: no cut for rounding.
        const QString shown = cellMetrics.horizontalAdvance(text) <= inner + padding / 4
                                  ? text
                                  : cellMetrics.elidedText(text, Qt::ElideRight, inner);
        page().texts.append({QRectF(x + padding, y, inner, height), shown, cellFont, align});
    };
    const auto placeHead = [&]() {
        addRule(m_y, left, right, kStrongRuleMm, Qt::black);
        const qreal lineTop = m_y + verticalPadding;
        const qreal line = headMetrics.height();
        qreal x = left;
        for (qsizetype i = 0; i < columns.size(); ++i) {
            const QString title = i == 0 ? table.nameTitle : table.columns[i - 1].title;
            const QString unit = i == 0 ? QString() : table.columns[i - 1].unit;
            cell(x, lineTop, columns[i].width, line, title, headFont, headMetrics, alignment(columns[i]));
            if (units)
                cell(x, lineTop + line, columns[i].width, line, unit, headFont, headMetrics, alignment(columns[i]));
            x += columns[i].width;
        }
        m_y += headHeight;
        addRule(m_y, left, right, kStrongRuleMm, Qt::black);
    };
    const auto rowLines = [&](const FigureRow &row) {
        return row.error.isEmpty() ? QStringList() : wrapped(row.error, font, errorWidth);
    };
    const auto rowHeight = [&](const FigureRow &row) {
        return std::max<qsizetype>(1, rowLines(row).size()) * lineHeight + 2 * verticalPadding;
    };

    startBlock(headHeight + (table.rows.isEmpty() ? 0 : rowHeight(table.rows.first())));
    placeHead();
    m_blockStarted = true;
    for (qsizetype r = 0; r < table.rows.size(); ++r) {
        const FigureRow &row = table.rows[r];
        const QStringList errorLines = rowLines(row);
        const qreal height = rowHeight(row);
        if (m_y + height > m_bodyBottom) {
            addRule(m_y, left, right, kStrongRuleMm, Qt::black);
            newPage();
            placeHead();
            m_blockStarted = true;
        }
        const qreal top = m_y + verticalPadding;
        cell(left, top, columns[0].width, lineHeight, row.name, font, metrics, alignment(columns[0]));
        if (!errorLines.isEmpty()) {
            for (qsizetype i = 0; i < errorLines.size(); ++i)
                cell(errorLeft, top + i * lineHeight, right - errorLeft, lineHeight, errorLines[i], font, metrics,
                     Qt::AlignLeft | Qt::AlignVCenter);
        } else {
            qreal x = left + columns[0].width;
            for (qsizetype i = 1; i < columns.size(); ++i) {
                cell(x, top, columns[i].width, lineHeight, row.figures.value(i - 1), font, metrics,
                     alignment(columns[i]));
                x += columns[i].width;
            }
        }
        m_y += height;
        if (r + 1 < table.rows.size())
            addRule(m_y, left, right, kRowRuleMm, kRowRuleColor);
    }
    addRule(m_y, left, right, kStrongRuleMm, Qt::black);
}

} // namespace

bool DrawEstimateDocument(QPagedPaintDevice &device, const EstimateDocumentInput &input)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    DocumentLayout layout(device);
    layout.addHeading(input.houseName, input.date);
    layout.addTable(SectionsTable(input.estimate, input.house, true));
    layout.addTable(BillTable(input.estimate, true));
    layout.addLines(EstimateTotalsLines(input.estimate));
    const QList<Page> pages = layout.finish();

    // The layout's pixels onto the device's; a font's points are the device's, so each is set
    // larger by as much as the painter scales it down.
    const qreal deviceDpi = device.logicalDpiY();
    painter.scale(device.logicalDpiX() / kLayoutDpi, deviceDpi / kLayoutDpi);
    bool started = true;
    for (qsizetype i = 0; i < pages.size() && started; ++i) {
        if (i > 0)
            started = device.newPage();
        for (const PlacedRule &rule : pages[i].rules) {
            painter.setPen(QPen(rule.color, rule.width, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(rule.line);
        }
        painter.setPen(Qt::black);
        for (const PlacedText &text : pages[i].texts) {
            QFont font = text.font;
            font.setPointSizeF(font.pointSizeF() * kLayoutDpi / deviceDpi);
            painter.setFont(font);
            painter.drawText(text.box, int(text.alignment) | Qt::TextSingleLine | Qt::TextDontClip, text.text);
        }
    }
    return painter.end() && started;
}

QByteArray EncodeEstimatePdf(const EstimateDocumentInput &input)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        writer.setResolution(300);
        writer.setTitle(input.houseName);
        writer.setCreator(QCoreApplication::translate("EstimateDocument", "Стеновой калькулятор"));
        // Writing into memory cannot fail to start.
        if (!DrawEstimateDocument(writer, input))
            return {};
    }
    return pdf;
}

void SaveEstimatePdf(const QString &path, const EstimateDocumentInput &input)
{
    WriteFileAtomically(path, EncodeEstimatePdf(input));
}

} // namespace wallcalc
