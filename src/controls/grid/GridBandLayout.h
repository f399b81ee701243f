#pragma once

#include <QList>
#include <QString>

class QHeaderView;

namespace qz::controls {

class TgwxGridBand;
class TgwxGridColumn;

// How a banded view places its columns: bands side by side (child bands under their parent's
// caption), the columns of a band on one or more lines, each line's columns side by side. The
// columns of a band's first line have header sections of their own, in band order; the columns
// of the lines below share their band's width in proportion to their widths. Without bands the
// columns make one band without caption.
class GridBandLayout {
public:
    // A band's caption placed over its columns, in header coordinates.
    struct PlacedBand {
        QString caption;
        int left = 0;
        int right = 0;  // exclusive
        int level = 0;  // caption row, 0 at the top
        int levels = 1; // caption rows it covers (a band without child bands reaches down)
    };
    // A shown column placed in its band, in header coordinates.
    struct PlacedColumn {
        int column = -1; // of the model
        int band = -1;   // owner band (place among the shown bands)
        int left = 0;
        int right = 0; // exclusive
        int line = 0;
        int lineCount = 1;
    };

    // The shown bands (visible, with visible parents) and columns (visible, not grouping, in a
    // shown band).
    static GridBandLayout arrange(const QList<TgwxGridBand*>& bands,
                                  const QList<TgwxGridColumn*>& columns);

    // Rows of band captions above the column captions; 0 without bands.
    int captionRows() const { return m_captionRows; }
    // Lines of a record.
    int lines() const { return m_lines; }
    // The model columns with a header section of their own, in the order shown.
    const QList<int>& sections() const { return m_sections; }
    // The band of a model column's section; -1 for a column without a section.
    int bandOfSection(int column) const;

    // Where the columns are, from the header's sections.
    QList<PlacedColumn> placeColumns(const QHeaderView& header) const;
    QList<PlacedBand> placeBands(const QHeaderView& header) const;

private:
    struct Band {
        QString caption;
        int parent = -1; // among m_bands
        int level = 0;
        bool hasChildren = false;
    };
    struct Cell {
        int column;
        int band;
        int line;
        int lineCount;
        int place; // ColIndex: the order on its line
        int weight;
    };
    void addCells(int band, const QList<const TgwxGridColumn*>& columns,
                  const QList<int>& modelColumns);
    void fillDown();
    void placeLowerLines(QList<PlacedColumn>& placed, int band, int left, int right) const;

    QList<Band> m_bands; // the shown bands, parents before children
    QList<Cell> m_cells; // band by band, line by line
    QList<int> m_sections;
    int m_captionRows = 0;
    int m_lines = 1;
};

} // namespace qz::controls
