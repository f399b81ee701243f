#pragma once

#include <QDomDocument>
#include <QString>
#include <stdexcept>

namespace qz::runtime {
class PropertyElements;
}

namespace qz::controls {

class TgwxGridColumn;
class TgwxGridView;

// The saved layout of a grid view in the grid settings file: one XML file holds the layouts of
// all views, each under the element its key names (GridLayoutKey). A layout is the view's
// OptionsView parts, the bands of a banded view (visibility and place) and, for each column, its
// place (in a banded view its band and line too), visibility, grouping, sort order, width,
// summaries and editor alignment, every value in the attribute "Value" of an element named after
// the property, so that reading it back assigns the properties by name.
//
// The file is read and written whole on each call; two forms saving at once write one after the
// other.
class GridLayoutFile {
public:
    explicit GridLayoutFile(TgwxGridView& view);

    // The settings file of the view (see TgwxGridView::LayoutStore); empty for a view that keeps
    // no layout.
    QString path() const;

    // Writes the view's layout over the one saved before; a file that is missing or does not
    // load is started afresh, in a folder made when missing. Throws std::runtime_error when the
    // file cannot be written.
    void save() const;
    // Applies the saved layout; false when there is none (no file, a file that does not load, no
    // element for the view). A column entry that does not apply ends there; the others still do.
    bool read() const;
    // Removes the view's layout, then tells the user that it takes effect when the window is
    // opened again. Throws as save() does.
    void remove() const;

private:
    QDomDocument loadedOrNew(const QString& path) const;
    void writeOptions(QDomElement& viewElement) const;
    void writeBands(QDomElement& viewElement) const;
    void writeColumns(QDomElement& viewElement) const;
    void writeColumn(QDomElement& columns, const TgwxGridColumn& column, int position) const;
    void applyBands(const QDomElement& saved, const runtime::PropertyElements& properties) const;
    void applyColumn(const QDomElement& entry, const runtime::PropertyElements& properties) const;

    TgwxGridView& m_view;
};

// Tells the user why saving or removing a layout, asked for from a menu, failed.
void showLayoutFailure(const std::exception& error);

} // namespace qz::controls
