/*
 * Finds, once the panel has loaded, the editors inside it that share its owning form. It marks the
 * last of them in tab order with LastEdit and remembers the first. As a message window it then
 * focuses that first editor when its own data source reports an append, copy or edit. Focusing
 * happens only if EditorAutoFocused is on and the source's dataset is not in a batch.
 */
#include "controls/panels/TgwxDBPanel.h"

#include "controls/editors/TgwxCustomEditor.h"
#include "data/dataset/TgwxDataSet.h"
#include "data/datasource/TDataSource.h"

namespace qz::controls {

using namespace messages;

TgwxDBPanel::TgwxDBPanel(QObject* owner)
    : TgwxPanel(owner) {}

void TgwxDBPanel::InitControl() {
    TgwxPanel::InitControl();
    markEditors();
}

// The editors inside the panel that belong to its owning form, in component order: the last one of
// the highest tab order becomes LastEdit, the last one of the lowest is the first editor.
void TgwxDBPanel::markEditors() {
    QList<TgwxCustomEditor*> editors;
    for (TgwxCustomEditor* editor : findChildren<TgwxCustomEditor*>()) {
        if (editor->formLink().owningForm() == formLink().owningForm())
            editors.append(editor);
    }
    // A stable sort, so editors with equal component indexes keep their findChildren order.
    std::ranges::stable_sort(editors, {}, &TgwxCustomEditor::componentIndex);
    TgwxCustomEditor* last = nullptr;
    TgwxCustomEditor* first = nullptr;
    for (TgwxCustomEditor* editor : editors) {
        if (!last || editor->tabOrder() >= last->tabOrder())
            last = editor;
        if (!first || editor->tabOrder() <= first->tabOrder())
            first = editor;
    }
    // Only an editor that publishes LastEdit receives it.
    if (last && last->metaObject()->indexOfProperty("LastEdit") >= 0)
        last->setProperty("LastEdit", true);
    m_firstEditor = first;
}

bool TgwxDBPanel::autoFocusInForce() const {
    if (!EditorAutoFocused)
        return false;
    const data::TgwxDataSet* dataSet = data::dataSetOf(m_dataSource);
    // With no dataset behind the source, auto focus is in force.
    return !(dataSet && dataSet->InBatch());
}

void TgwxDBPanel::focusFirstEditor() {
    const auto* form = qobject_cast<const QWidget*>(formLink().owningForm());
    if (!autoFocusInForce() || !m_firstEditor || !form)
        return;
    // The form, the panel and the editor must all be visible and enabled, or the focus stays where
    // it is.
    if (!form->isVisible() || !form->isEnabled() || !isVisible() || !isEnabled())
        return;
    if (!m_firstEditor->isVisible() || !m_firstEditor->isEnabled())
        return;
    m_firstEditor->setFocus(Qt::OtherFocusReason);
}

void TgwxDBPanel::windowProc(TgwxMessage& message) {
    // Messages about any other object are ignored. lParam must carry this panel's own source.
    if (!m_dataSource || message.lParam != TgwxMessage::objectParam(m_dataSource))
        return;
    switch (message.number) {
    case DSM_APPEND:
    case DSM_COPY:
    case DSM_EDIT:
        focusFirstEditor();
        break;
    default:
        break;
    }
}

} // namespace qz::controls
