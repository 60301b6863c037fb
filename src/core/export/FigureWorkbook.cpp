#include "core/export/FigureWorkbook.h"

#include "core/export/XlsxWriterLibrary.h"
#include "core/io/TextFile.h"
#include "core/model/Errors.h"
#include "core/model/Numbers.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>

namespace wallcalc
{

namespace
{

// A sheet shows a number with at most 15 significant digits; a longer figure would come back
// with other digits.
constexpr qsizetype kShownDigits = 15;

// A sheet's widest column, in characters.
constexpr double kWidestColumn = 255;

// A figure as a number cell: its value and the format that shows its text again.
struct ShownNumber final {
    double value = 0;
    QString format; // "0.00"
};

std::optional<ShownNumber> NumberShownAs(const QString &text)
{
    // No leading zero, no exponent, no other point: only texts a number format writes.
    static const QRegularExpression plain(QStringLiteral("^([+-]?)(0|[1-9][0-9]*)(?:\\.([0-9]+))?$"));
    const QRegularExpressionMatch match = plain.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QString sign = match.captured(1);
    const QString decimals = match.captured(3);
    QString digits = match.captured(2) + decimals;
    while (digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    // A sheet shows zero without a sign, so "-0.00" and "+0.00" stay text.
    if (digits.size() > kShownDigits || (digits.isEmpty() && !sign.isEmpty()))
        return std::nullopt;
    QString format = QStringLiteral("0");
    if (!decimals.isEmpty())
        format += QLatin1Char('.') + QString(decimals.size(), QLatin1Char('0'));
    // A signed difference ("+56.00") keeps its plus; the sections are positive;negative;zero.
    if (sign == QLatin1String("+"))
        format = QLatin1Char('+') + format + QStringLiteral(";-") + format + QLatin1Char(';') + format;
    return ShownNumber{ParseNumber(text), format};
}

// The library's functions; throws FileCreateError naming `path` when it cannot be loaded.
const XlsxWriter &Xlsx(const QString &path)
{
    const XlsxWriter &api = XlsxWriterFunctions();
    if (!api.problem.isEmpty())
        throw FileCreateError(path, api.problem);
    return api;
}

struct FreeWorkbook final {
    void operator()(lxw_workbook *workbook) const { Xlsx(QString()).lxw_workbook_free(workbook); }
};

// Fills the workbook file `fileName`; `path` is the name the errors give.
class WorkbookWriter final
{
public:
    WorkbookWriter(const QString &path, const QByteArray &fileName)
        : m_path(path)
        , m_xlsx(Xlsx(path))
        , m_numbers(path)
        , m_workbook(m_xlsx.workbook_new(fileName.constData()))
    {
        if (m_workbook == nullptr)
            fail(LXW_ERROR_MEMORY_MALLOC_FAILED);
        m_bold = m_xlsx.workbook_add_format(m_workbook.get());
        if (m_bold == nullptr)
            fail(LXW_ERROR_MEMORY_MALLOC_FAILED);
        m_xlsx.format_set_bold(m_bold);
    }

    // Starts the next sheet; the library names it "Sheet1", "Sheet2", … when `name` is empty.
    void addSheet(const QString &name)
    {
        finishSheet();
        const QByteArray utf8 = name.toUtf8();
        m_sheet = m_xlsx.workbook_add_worksheet(m_workbook.get(), name.isEmpty() ? nullptr : utf8.constData());
        if (m_sheet == nullptr)
            fail(LXW_ERROR_MEMORY_MALLOC_FAILED);
        m_widths.clear();
    }

    void heading(lxw_col_t column, const QString &text) { writeText(0, column, text, m_bold); }

    // A name or an error; an empty text leaves the cell empty.
    void text(lxw_row_t row, lxw_col_t column, const QString &text) { writeText(row, column, text, nullptr); }

    void figure(lxw_row_t row, lxw_col_t column, const QString &text)
    {
        const std::optional<ShownNumber> number = NumberShownAs(text);
        if (!number) {
            writeText(row, column, text, nullptr);
            return;
        }
        check(m_xlsx.worksheet_write_number(m_sheet, row, column, number->value, numberFormat(number->format)));
        widen(column, text);
    }

    // Sets the last sheet's widths and header and writes the file.
    void close()
    {
        finishSheet();
        // The file is written here; a failed write leaves the system's reason in errno.
        errno = 0;
        const lxw_error error = m_xlsx.workbook_close(m_workbook.release());
        if (error != LXW_NO_ERROR)
            throw FileCreateError(m_path,
                                  errno != 0 ? SystemErrorText(errno) : QString::fromUtf8(m_xlsx.lxw_strerror(error)));
    }

private:
    // Sets the current sheet's widths and keeps its header row in view.
    void finishSheet()
    {
        if (m_sheet == nullptr)
            return;
        for (qsizetype column = 0; column < m_widths.size(); ++column) {
            const auto index = static_cast<lxw_col_t>(column);
            check(m_xlsx.worksheet_set_column(m_sheet, index, index, m_widths[column], nullptr));
        }
        m_xlsx.worksheet_freeze_panes(m_sheet, 1, 0);
    }

    [[noreturn]] void fail(lxw_error error) const
    {
        throw FileCreateError(m_path, QString::fromUtf8(m_xlsx.lxw_strerror(error)));
    }

    void check(lxw_error error) const
    {
        if (error != LXW_NO_ERROR)
            fail(error);
    }

    void writeText(lxw_row_t row, lxw_col_t column, const QString &text, lxw_format *format)
    {
        if (text.isEmpty())
            return;
        check(m_xlsx.worksheet_write_string(m_sheet, row, column, text.toUtf8().constData(), format));
        widen(column, text);
    }

    // Column widths count characters; two more leave room for the margins and a bold heading.
    void widen(lxw_col_t column, const QString &text)
    {
        if (m_widths.size() <= column)
            m_widths.resize(column + 1, 0.0);
        const double width = std::min(kWidestColumn, static_cast<double>(text.toUcs4().size()) + 2);
        m_widths[column] = std::max(m_widths[column], width);
    }

    lxw_format *numberFormat(const QString &code)
    {
        lxw_format *&format = m_numberFormats[code];
        if (format == nullptr) {
            format = m_xlsx.workbook_add_format(m_workbook.get());
            if (format == nullptr)
                fail(LXW_ERROR_MEMORY_MALLOC_FAILED);
            m_xlsx.format_set_num_format(format, code.toUtf8().constData());
        }
        return format;
    }

    QString m_path;
    const XlsxWriter &m_xlsx;
    CLocaleNumbers m_numbers; // before the workbook, so that it is in force until the workbook is gone
    std::unique_ptr<lxw_workbook, FreeWorkbook> m_workbook;
    lxw_worksheet *m_sheet = nullptr;
    lxw_format *m_bold = nullptr;
    QHash<QString, lxw_format *> m_numberFormats;
    QList<double> m_widths;
};

void WriteSheet(WorkbookWriter &sheet, const FigureSheet &table)
{
    sheet.addSheet(table.name);
    const QList<FigureColumn> &columns = table.columns;
    const auto errorColumn = static_cast<lxw_col_t>(columns.size() + 1);
    sheet.heading(0, table.nameTitle);
    for (qsizetype i = 0; i < columns.size(); ++i)
        sheet.heading(static_cast<lxw_col_t>(i + 1), FigureHeading(columns[i]));
    if (!table.errorTitle.isEmpty())
        sheet.heading(errorColumn, table.errorTitle);

    lxw_row_t row = 1;
    for (const FigureRow &figureRow : table.rows) {
        sheet.text(row, 0, figureRow.name);
        if (figureRow.error.isEmpty()) {
            for (qsizetype i = 0; i < columns.size(); ++i)
                sheet.figure(row, static_cast<lxw_col_t>(i + 1), figureRow.figures.value(i));
        } else if (!table.errorTitle.isEmpty()) {
            sheet.text(row, errorColumn, figureRow.error);
        }
        ++row;
    }
}

} // namespace

void SaveFigureWorkbook(const QString &path, const QString &nameTitle, const QList<FigureColumn> &columns,
                        const QList<FigureRow> &rows, const QString &errorTitle)
{
    SaveFigureWorkbook(path, {FigureSheet{QString(), nameTitle, columns, rows, errorTitle}});
}

void SaveFigureWorkbook(const QString &path, const QList<FigureSheet> &sheets)
{
    WriteFileAtomicallyByName(path, [&](const QByteArray &fileName) {
        WorkbookWriter writer(path, fileName);
        for (const FigureSheet &sheet : sheets)
            WriteSheet(writer, sheet);
        writer.close();
    });
}

} // namespace wallcalc
