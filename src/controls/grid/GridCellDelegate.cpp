/*
 * Paints grid cells through their column kind and runs in-place editing through an
 * IInPlaceEditing. watch filters a view so Enter, Esc, Insert and Down act there. createEditor
 * asks the editing object for a widget and filters it and its parts, so Enter and Esc are handled
 * first. m_editor tracks the open editor and decides whether a key takes the editor path or the
 * view path. Loss of focus commits and closes the editor only after the focus has settled.
 */
#include "controls/grid/GridCellDelegate.h"

#include "controls/grid/GridDataModel.h"
#include "controls/grid/IInPlaceEditing.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QMetaProperty>
#include <QPainter>
#include <QTimer>

namespace qz::controls {

namespace {

// A data-aware editor reads and writes its field itself; the others hand over their value.
bool writesItsField(const QWidget& editor) {
    // Data-aware is told only by a property named DataBinding in the editor's meta-object.
    return editor.metaObject()->indexOfProperty("DataBinding") >= 0;
}

bool isPlainEnter(const QKeyEvent& key) {
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    // Only the keypad modifier is masked out, so keypad Enter counts as plain while Shift+Enter or
    // Ctrl+Enter do not.
    return enter && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Whether the focus is still with `editor`: in it, or in a pop-up it opened.
bool focusStaysWith(const QWidget& editor) {
    const QWidget* focus = QApplication::focusWidget();
    // With no focus widget, an open pop-up, such as a combo box list, still counts as staying.
    if (!focus)
        return QApplication::activePopupWidget() != nullptr;
    if (focus == &editor || editor.isAncestorOf(focus))
        return true;
    const QWidget* window = focus->window();
    // Focus in any Qt::Popup window counts as staying with the editor.
    return window && window->windowType() == Qt::Popup;
}

} // namespace

GridCellDelegate::GridCellDelegate(const GridDataModel& model, IInPlaceEditing* editing,
                                   QObject* parent)
    : QStyledItemDelegate(parent)
    , m_model(model)
    , m_editing(editing) {}

void GridCellDelegate::watch(QAbstractItemView& view) {
    // Enter is not a trigger here; viewKey opens editors on Enter itself.
    view.setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                         QAbstractItemView::SelectedClicked);
    // The filter sits on the view, so its key presses reach eventFilter's view branch.
    view.installEventFilter(this);
}

void GridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const QList<GridModelColumn>& columns = m_model.columns();
    const IColumnKind* kind =
        index.column() < columns.size() ? columns[index.column()].liveKind() : nullptr;
    // Only data rows carry ItemNeverHasChildren in GridDataModel::flags, so group rows never use a
    // kind's painting.
    const bool dataCell = index.flags().testFlag(Qt::ItemNeverHasChildren);
    if (kind && kind->paintsCells() && dataCell) {
        // The style draws background, selection and focus without text, icon or check box, and the
        // kind paints its content over that.
        QStyleOptionViewItem background = option;
        initStyleOption(&background, index);
        background.text.clear();
        background.icon = QIcon();
        background.features &=
            ~(QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration);
        QStyle* style = option.widget ? option.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &background, painter, option.widget);
        // If the kind declines, the standard paint runs and draws the whole cell again.
        if (kind->paintCell(*painter, option, index.data(Qt::EditRole)))
            return;
    }
    QStyledItemDelegate::paint(painter, option, index);
}

QWidget* GridCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
    Q_UNUSED(option)
    QWidget* editor = m_editing ? m_editing->createEditor(index.column(), parent) : nullptr;
    // With no editing object, or no editor for the column, the view opens nothing.
    if (!editor)
        return nullptr;
    // Enter and Esc reach the delegate before the editor's own parts handle them.
    auto* self = const_cast<GridCellDelegate*>(this);
    // Keys go to the focused widget, so every part the editor holds at creation gets the filter
    // too.
    editor->installEventFilter(self);
    for (QWidget* part : editor->findChildren<QWidget*>())
        part->installEventFilter(self);
    // m_editor is mutable because createEditor is const; a newer editor replaces the one tracked.
    m_editor = editor;
    return editor;
}

void GridCellDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    // Clears the tracker only for the editor it tracks, so closing an older one leaves a newer one
    // tracked.
    if (editor == m_editor)
        m_editor = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
}

void GridCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    // Data-aware editors load their own field; the others get the editing object's value through
    // their user property, if they declare one.
    if (writesItsField(*editor) || !m_editing)
        return;
    const QMetaProperty value = editor->metaObject()->userProperty();
    if (value.isValid())
        value.write(editor, m_editing->value(index.column()));
}

void GridCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                    const QModelIndex& index) const {
    Q_UNUSED(model)
    if (writesItsField(*editor) || !m_editing)
        return;
    const QMetaProperty value = editor->metaObject()->userProperty();
    // The value goes to the editing object by column, not into the model passed in.
    if (value.isValid())
        m_editing->write(index.column(), value.read(editor));
}

void GridCellDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const {
    Q_UNUSED(index)
    editor->setGeometry(option.rect);
}

// For a view, only key presses that viewKey handles are consumed. No view event reaches the base
// filter, which would treat the view as an editor.
bool GridCellDelegate::eventFilter(QObject* watched, QEvent* event) {
    // The views' own keys; the base class would take a view for an editor.
    if (auto* view = qobject_cast<QAbstractItemView*>(watched))
        return event->type() == QEvent::KeyPress &&
               viewKey(*view, static_cast<QKeyEvent*>(event)->key());
    // A guarded copy, so the deferred check below sees null if the editor is gone before it runs.
    QPointer<QWidget> editor = m_editor;
    if (!editor)
        return QStyledItemDelegate::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        // The form's shortcuts for Enter and Esc wait while a cell is edited.
        const auto* key = static_cast<QKeyEvent*>(event);
        // Accepting the override makes the key arrive as a KeyPress instead of firing a shortcut.
        if (key->key() == Qt::Key_Escape || isPlainEnter(*key)) {
            event->accept();
            return true;
        }
        break;
    }
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // editorKey handles both keys it is given, so Enter and Esc never reach the editor's own
        // parts.
        if ((key->key() == Qt::Key_Escape || isPlainEnter(*key)) && editorKey(*editor, key->key()))
            return true;
        break;
    }
    case QEvent::FocusOut:
        // Decided once the focus has settled: a pop-up of the editor keeps it open.
        QTimer::singleShot(0, this, [this, editor] {
            // Checked after the event loop turns, once focusWidget shows where focus went.
            // Matching m_editor skips an editor that was already closed or replaced.
            if (editor && editor == m_editor && !focusStaysWith(*editor)) {
                Q_EMIT commitData(editor);
                Q_EMIT closeEditor(editor, NoHint);
            }
        });
        // The FocusOut is not consumed, so the editor still receives it.
        return false;
    default:
        break;
    }
    // The editor's other events go to the base filter; events of its parts pass through untouched.
    return watched == editor ? QStyledItemDelegate::eventFilter(watched, event) : false;
}

bool GridCellDelegate::editorKey(QWidget& editor, int key) {
    if (key == Qt::Key_Escape) {
        // The editing object drops the cell's pending value before the editor closes.
        if (m_editing)
            m_editing->revert();
        Q_EMIT closeEditor(&editor, RevertModelCache);
        return true;
    }
    // Commit comes before close, so setModelData reads the editor while it still exists.
    Q_EMIT commitData(&editor);
    Q_EMIT closeEditor(&editor, NoHint);
    return true;
}

bool GridCellDelegate::viewKey(QAbstractItemView& view, int key) {
    // View keys act only when no editor is open and the view edits in place.
    if (m_editor || !m_editing)
        return false;
    const QModelIndex current = view.currentIndex();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!current.isValid() || !current.flags().testFlag(Qt::ItemIsEditable))
            return false;
        view.edit(current);
        // Consumed only if edit really opened an editor, which createEditor records in m_editor.
        return m_editor != nullptr;
    case Qt::Key_Escape:
        // Whether Esc is consumed is what the editing object reports, so an unhandled Esc reaches
        // the view.
        return m_editing->cancelRecord();
    case Qt::Key_Insert:
        return m_editing->appendRow();
    case Qt::Key_Down: {
        // Appends only from the last top-level row of an ungrouped model; elsewhere, or if
        // appendRow refuses, Down moves as usual.
        const bool onLastRow = current.isValid() && !current.parent().isValid() &&
                               current.row() == view.model()->rowCount() - 1 &&
                               !m_model.isGrouped();
        return onLastRow && m_editing->appendRow();
    }
    default:
        return false;
    }
}

} // namespace qz::controls
