#pragma once

#include "controls/gridexport/IGridRowWriter.h"

#include <QXmlStreamWriter>

class QIODevice;

namespace qz::controls {

// The grid as an HTML page in UTF-8: one table, the captions in its head, group rows as rows of
// class "group" (their level in "data-level") whose one cell spans the table, indented by level,
// numbers in cells of class "number", the footer in the table's foot. Texts are escaped; the page
// is also well-formed XML.
class HtmlGridWriter : public IGridRowWriter {
public:
    HtmlGridWriter(QIODevice& device, const QString& title);

    void begin(const std::vector<ShownColumn>& columns) override;
    void groupRow(int level, const QString& text) override;
    void dataRow(const std::vector<ShownCell>& cells) override;
    void footerRow(const QStringList& texts) override;
    void finish() override;

private:
    void cell(const char* element, const QString& text, const char* className = nullptr);
    void leaveBody();

    QXmlStreamWriter m_xml;
    QString m_title;
    int m_columnCount = 0;
    bool m_inBody = false;
};

// The grid as XML in UTF-8:
//   <grid>
//     <columns><column index="0" width="64">caption</column>...</columns>
//     <rows>
//       <group level="0">group text</group>
//       <row><cell>text</cell><cell type="number" value="12.5">12.50</cell>...</row>
//     </rows>
//     <footer><cell>summary text</cell>...</footer>   (only with a footer)
//   </grid>
// Rows follow the group row they belong to; `level` counts from 0, outermost first.
class XmlGridWriter : public IGridRowWriter {
public:
    explicit XmlGridWriter(QIODevice& device);

    void begin(const std::vector<ShownColumn>& columns) override;
    void groupRow(int level, const QString& text) override;
    void dataRow(const std::vector<ShownCell>& cells) override;
    void footerRow(const QStringList& texts) override;
    void finish() override;

private:
    QXmlStreamWriter m_xml;
    bool m_inRows = false;
};

} // namespace qz::controls
