/*
 * Builds a one-sheet .xlsx through libxlsxwriter, moving a row counter down once per begin, group,
 * data or footer call. The constructor makes the workbook, the sheet and the header and footer
 * formats. Group formats are made per level and number formats per count of decimals, both on
 * first use and cached, so each is added to the workbook once. Every library error goes through
 * check, which throws with the library's message.
 */
#include "controls/gridexport/XlsxGridWriter.h"

#include <QRegularExpression>
#include <stdexcept>
#include <xlsxwriter.h>

namespace qz::controls {

namespace {

// Colours are 0xRRGGBB values, the form format_set_bg_color takes.
constexpr unsigned HeaderBackground = 0xE4E4E4;
constexpr unsigned GroupBackground = 0xF0F0F0;
// Excel's widths count characters of about seven pixels.
constexpr double PixelsPerCharacter = 7.0;

void check(lxw_error error) {
    if (error != LXW_NO_ERROR)
        throw std::runtime_error(lxw_strerror(error));
}

// Sheet names have at most 31 characters and none of []:*?/\.
QString sheetNameOf(const QString& name) {
    // Compiled once; each forbidden character becomes "_" before the cut to 31, so "a/b" gives
    // "a_b". A name of only blanks trims to empty and selects the default sheet.
    static const QRegularExpression forbidden(QStringLiteral("[\\[\\]:*?/\\\\]"));
    return QString(name).replace(forbidden, QStringLiteral("_")).left(31).trimmed();
}

} // namespace

void XlsxGridWriter::WorkbookFree::operator()(lxw_workbook* workbook) const {
    lxw_workbook_free(workbook);
}

XlsxGridWriter::XlsxGridWriter(const QString& path, const QString& sheetName)
    : m_workbook(workbook_new(path.toLocal8Bit().constData())) {
    if (!m_workbook)
        throw std::runtime_error("cannot create the workbook");
    const QString name = sheetNameOf(sheetName);
    // The temporary UTF-8 array lives to the end of the full expression, so its pointer stays
    // valid for the call.
    m_sheet = workbook_add_worksheet(m_workbook.get(),
                                     name.isEmpty() ? nullptr : name.toUtf8().constData());
    if (!m_sheet)
        throw std::runtime_error("cannot create the worksheet");
    m_header = newFormat(true, HeaderBackground);
    format_set_align(m_header, LXW_ALIGN_CENTER);
    m_footer = newFormat(true, HeaderBackground);
    format_set_align(m_footer, LXW_ALIGN_RIGHT);
}

XlsxGridWriter::~XlsxGridWriter() = default;

// Each call adds a new format to the workbook; header, footer and group formats share this thin
// grey border.
lxw_format* XlsxGridWriter::newFormat(bool bold, unsigned background) {
    lxw_format* format = workbook_add_format(m_workbook.get());
    if (bold)
        format_set_bold(format);
    format_set_bg_color(format, background);
    format_set_border(format, LXW_BORDER_THIN);
    format_set_border_color(format, 0xA0A0A0);
    return format;
}

lxw_format* XlsxGridWriter::groupFormat(int level) {
    // Fills the cache up to `level`, making skipped lower levels on the way; each format is
    // indented by its index capped at 15, so level 3 gets 3 and level 20 gets 15.
    while (int(m_groups.size()) <= level) {
        lxw_format* format = newFormat(true, GroupBackground);
        format_set_indent(format, uint8_t(std::min<size_t>(m_groups.size(), 15)));
        m_groups.push_back(format);
    }
    return m_groups[size_t(level)];
}

// "0.00" for two decimals; whole numbers keep Excel's general format.
lxw_format* XlsxGridWriter::numberFormat(int decimals) {
    if (decimals <= 0)
        return nullptr;
    // Slot equals decimals, clamped to 15: 2 gives "0.00", 20 gives "0." and fifteen zeros. Slot 0
    // is never used.
    const size_t slot = size_t(std::min(decimals, int(m_numbers.size()) - 1));
    if (!m_numbers[slot]) {
        m_numbers[slot] = workbook_add_format(m_workbook.get());
        format_set_num_format(m_numbers[slot], ("0." + std::string(slot, '0')).c_str());
    }
    return m_numbers[slot];
}

const char* XlsxGridWriter::utf8(const QString& text) {
    // requiredSpace is an upper bound for the encoded bytes, plus one for the terminator. The
    // buffer only grows, and the pointer is valid until the next call.
    const qsizetype needed = m_encoder.requiredSpace(text.size()) + 1;
    if (qsizetype(m_text.size()) < needed)
        m_text.resize(size_t(needed));
    char* end = m_encoder.appendToBuffer(m_text.data(), text);
    *end = '\0';
    return m_text.data();
}

void XlsxGridWriter::writeText(int column, const QString& text, lxw_format* format) {
    // An empty text with a format writes a blank cell so shading and border still show; without a
    // format the cell is left alone.
    if (text.isEmpty()) {
        if (format)
            check(worksheet_write_blank(m_sheet, m_row, lxw_col_t(column), format));
        return;
    }
    check(worksheet_write_string(m_sheet, m_row, lxw_col_t(column), utf8(text), format));
}

void XlsxGridWriter::begin(const std::vector<ShownColumn>& columns) {
    m_columnCount = int(columns.size());
    for (int column = 0; column < m_columnCount; ++column) {
        // Pixels to characters, at least 8: 64 px gives 9.14, 42 px gives 6 and so 8.
        const double width = std::max(8.0, columns[size_t(column)].width / PixelsPerCharacter);
        check(worksheet_set_column(m_sheet, lxw_col_t(column), lxw_col_t(column), width, nullptr));
        writeText(column, columns[size_t(column)].caption, m_header);
    }
    // Keeps the first row in view; m_row moves to 1 so data starts below the captions.
    worksheet_freeze_panes(m_sheet, 1, 0);
    ++m_row;
}

void XlsxGridWriter::groupRow(int level, const QString& text) {
    lxw_format* format = groupFormat(level);
    // With two or more columns the merge writes the text with the format across all columns; with
    // one or none it is a plain cell in column 0.
    if (m_columnCount > 1)
        check(worksheet_merge_range(m_sheet, m_row, 0, m_row, lxw_col_t(m_columnCount - 1),
                                    utf8(text), format));
    else
        writeText(0, text, format);
    ++m_row;
}

void XlsxGridWriter::dataRow(const std::vector<ShownCell>& cells) {
    for (size_t column = 0; column < cells.size(); ++column) {
        const ShownCell& cell = cells[column];
        // The value stays numeric; the format only sets the decimals shown, and null leaves the
        // general format.
        if (cell.numeric)
            check(worksheet_write_number(m_sheet, m_row, lxw_col_t(column), cell.number,
                                         numberFormat(cell.decimals)));
        else
            writeText(int(column), cell.text, nullptr);
    }
    ++m_row;
}

void XlsxGridWriter::footerRow(const QStringList& texts) {
    for (qsizetype column = 0; column < texts.size(); ++column)
        writeText(int(column), texts[column], m_footer);
    ++m_row;
}

// Closing writes the file and frees the workbook, whether it succeeds or not.
void XlsxGridWriter::finish() {
    // release() hands the workbook to workbook_close, so the unique_ptr never frees it a second
    // time, even when check then throws.
    check(workbook_close(m_workbook.release()));
}

} // namespace qz::controls
