#pragma once

#include <QString>
#include <QVariant>
#include <QtPlugin>

class QObject;
class QPainter;
class QStyleOptionViewItem;

namespace qz::controls {

// What the editor properties of a grid column tell the grid about their kind: how a value of the
// column shows in a cell, and which editor edits it in place.
class IColumnKind {
public:
    virtual ~IColumnKind() = default;

    // The registered class of the in-place editor.
    virtual QString inPlaceEditorClassName() const = 0;
    // What a cell shows of `value` for `role` (text, check state, picture, alignment); an invalid
    // variant leaves the cell to show the value as it is.
    virtual QVariant cellData(const QVariant& value, int role) const = 0;
    // Whether the kind paints its cells itself (paintCell).
    virtual bool paintsCells() const { return false; }
    // Paints the cell's content over its background (a bar, a box, a picture); false leaves the
    // usual painting.
    virtual bool paintCell(QPainter& painter, const QStyleOptionViewItem& option,
                           const QVariant& value) const {
        Q_UNUSED(painter)
        Q_UNUSED(option)
        Q_UNUSED(value)
        return false;
    }
    // Hands the kind's settings to a new in-place editor.
    virtual void prepareInPlaceEditor(QObject& editor) const = 0;

protected:
    IColumnKind() = default;
    IColumnKind(const IColumnKind&) = default;
    IColumnKind& operator=(const IColumnKind&) = default;
};

} // namespace qz::controls

Q_DECLARE_INTERFACE(qz::controls::IColumnKind, "qz.controls.IColumnKind")
