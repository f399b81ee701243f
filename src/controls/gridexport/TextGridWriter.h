#pragma once

#include "controls/gridexport/IGridRowWriter.h"

#include <QByteArray>

class QIODevice;

namespace qz::controls {

// Tab-separated lines in UTF-8: the captions, then the rows; a group row is one field of its
// text indented by two spaces per level; the footer's texts last. Tabs and line breaks inside a
// text become spaces, so that every line keeps its fields.
class TextGridWriter : public IGridRowWriter {
public:
    explicit TextGridWriter(QIODevice& device);

    void begin(const std::vector<ShownColumn>& columns) override;
    void groupRow(int level, const QString& text) override;
    void dataRow(const std::vector<ShownCell>& cells) override;
    void footerRow(const QStringList& texts) override;
    void finish() override;

private:
    void writeLine(const QStringList& fields);
    void flush();

    QIODevice& m_device;
    QByteArray m_buffer;
};

} // namespace qz::controls
