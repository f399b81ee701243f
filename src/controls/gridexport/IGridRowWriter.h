#pragma once

#include "controls/gridexport/GridShownRows.h"

namespace qz::controls {

// A file format that the lines of a grid are written in, one call per line in the order shown.
// Writers throw std::exception when their output cannot be written.
class IGridRowWriter {
public:
    virtual ~IGridRowWriter() = default;

    // The header: the shown columns' captions.
    virtual void begin(const std::vector<ShownColumn>& columns) = 0;
    // A group row of nesting `level` (0 outermost).
    virtual void groupRow(int level, const QString& text) = 0;
    virtual void dataRow(const std::vector<ShownCell>& cells) = 0;
    // The footer's summary texts, one per column; only when the view shows a footer.
    virtual void footerRow(const QStringList& texts) = 0;
    // Completes the output.
    virtual void finish() = 0;

protected:
    IGridRowWriter() = default;
    IGridRowWriter(const IGridRowWriter&) = default;
    IGridRowWriter& operator=(const IGridRowWriter&) = default;
};

} // namespace qz::controls
