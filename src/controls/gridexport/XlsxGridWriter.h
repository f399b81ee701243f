#pragma once

#include "controls/gridexport/IGridRowWriter.h"

#include <QStringEncoder>
#include <array>
#include <memory>
#include <vector>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace qz::controls {

// The grid as an Excel workbook (.xlsx) of one sheet: the captions in a bold first row that stays
// in place while scrolling, group rows in bold on a shaded row spanning the columns (indented by
// level), numbers as numbers with the decimals they show, texts as shared strings, and a bold
// footer row. The file is written by finish() only; a writer dropped before leaves no file.
class XlsxGridWriter : public IGridRowWriter {
public:
    // Throws when the workbook cannot be made. An empty `sheetName` leaves Excel's "Sheet1".
    XlsxGridWriter(const QString& path, const QString& sheetName);
    ~XlsxGridWriter() override;

    void begin(const std::vector<ShownColumn>& columns) override;
    void groupRow(int level, const QString& text) override;
    void dataRow(const std::vector<ShownCell>& cells) override;
    void footerRow(const QStringList& texts) override;
    void finish() override;

private:
    struct WorkbookFree {
        void operator()(lxw_workbook* workbook) const;
    };
    lxw_format* newFormat(bool bold, unsigned background);
    lxw_format* groupFormat(int level);
    lxw_format* numberFormat(int decimals);
    // `text` as the NUL-terminated UTF-8 the library takes, in a buffer reused for every cell.
    const char* utf8(const QString& text);
    void writeText(int column, const QString& text, lxw_format* format);

    std::unique_ptr<lxw_workbook, WorkbookFree> m_workbook;
    lxw_worksheet* m_sheet = nullptr;
    lxw_format* m_header = nullptr;
    lxw_format* m_footer = nullptr;
    std::vector<lxw_format*> m_groups;
    std::array<lxw_format*, 16> m_numbers{};
    QStringEncoder m_encoder{QStringEncoder::Utf8};
    std::vector<char> m_text;
    unsigned m_row = 0;
    int m_columnCount = 0;
};

} // namespace qz::controls
