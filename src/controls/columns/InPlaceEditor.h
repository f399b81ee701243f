#pragma once

#include "controls/editors/TgwxCustomEditor.h"

#include <QPointer>

namespace qz::controls {

class TgwxGridView;

// What an in-place editor of a grid cell adds to its kind's data-aware editor (`Base`): the view
// it edits for (a final class publishes it as GridView), no caption label, Enter left to the grid
// (it closes the editor there), and, for the kinds that take typed text (`CleansInput`), the
// input clean-up whether or not the grid sits on a form with a form control.
template <class Base, bool CleansInput = false> class InPlaceEditor : public Base {
public:
    explicit InPlaceEditor(QObject* owner)
        : Base(owner) {
        this->EnableKeyPress = false;
        delete this->editLabel(); // the column's caption names the cell
    }

    QObject* gridView() const { return m_view; }
    void setGridView(QObject* view) { m_view = view; }

protected:
    QVariant editorValue() const override {
        QVariant value = Base::editorValue();
        if constexpr (CleansInput) {
            if (value.typeId() == QMetaType::QString)
                return TgwxCustomEditor::cleanInput(value.toString());
        }
        return value;
    }

private:
    QPointer<QObject> m_view;
};

} // namespace qz::controls
