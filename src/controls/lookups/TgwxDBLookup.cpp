/*
 * Implements a combo-box lookup over another dataset. The properties object reads keys and shown
 * texts from a cloned row cache of the ListSource dataset, and it emits listChanged whenever that
 * dataset's rows change. On that signal the editor marks its list dirty, and refreshList reloads
 * it before the next value is shown. The field holds a key, and the combo index maps into
 * m_items.keys, whose order matches the combo items.
 */
#include "controls/lookups/TgwxDBLookup.h"

#include "controls/common/ColumnPlaceholders.h"
#include "data/datasource/TDataSource.h"
#include "platform/db/RowCache.h"

#include <QAbstractItemView>
#include <QComboBox>

namespace qz::controls {

TgwxEditLookupComboBoxProperties::TgwxEditLookupComboBoxProperties(QObject* owner)
    : QObject(owner) {}

void TgwxEditLookupComboBoxProperties::setListSource(QObject* source) {
    // The old watch is dropped first, so a previous dataset no longer marks the list dirty.
    disconnect(m_watch);
    m_listSource = source;
    if (data::TgwxDataSet* set = data::dataSetOf(source))
        m_watch = connect(&set->notifier(), &data::DataSetNotifier::rowChanged, this,
                          &TgwxEditLookupComboBoxProperties::listChanged);
    // The signal is emitted even without a dataset, so the editor reloads an empty list.
    Q_EMIT listChanged();
}

TgwxEditLookupComboBoxProperties::Items TgwxEditLookupComboBoxProperties::items() const {
    Items items;
    data::TgwxDataSet* set = data::dataSetOf(m_listSource);
    if (!set || !set->active())
        return items;
    // A cursor of its own: the list dataset's current row stays where the user left it.
    db::RowCache rows = set->rowCache().clone();
    const QStringList listFields = ListFieldNames.split(u';', Qt::SkipEmptyParts);
    const int key = rows.indexOf(KeyFieldNames.trimmed());
    // ListFieldIndex picks among the listed fields and falls back to the first. For "Name;Code",
    // index 1 shows Code and index 5 shows Name.
    const int shown = rows.indexOf(listFields.value(ListFieldIndex, listFields.value(0)).trimmed());
    if (key < 0 || shown < 0)
        return items;
    for (rows.first(); rows.hasCurrent(); rows.next()) {
        items.keys << columnValueText(rows.value(key));
        items.texts << columnValueText(rows.value(shown));
    }
    return items;
}

TgwxDBLookup::TgwxDBLookup(QObject* owner)
    : TgwxDBEditor(owner, true)
    , m_properties(new TgwxEditLookupComboBoxProperties(this))
    , m_combo(new QComboBox) {
    m_combo->setFrame(false);
    embedEditor(m_combo);
    resize(145, 21);
    connect(m_properties, &TgwxEditLookupComboBoxProperties::listChanged, this, [this] {
        m_listDirty = true;
        // While the drop-down is open, the list is only marked dirty, so the items are not rebuilt
        // under the user.
        if (!m_combo->view()->isVisible())
            showFieldValue();
    });
    connect(m_combo, &QComboBox::activated, this, &TgwxDBLookup::userChangedValue);
}

void TgwxDBLookup::refreshList() {
    if (!m_listDirty)
        return;
    m_listDirty = false;
    m_items = m_properties->items();
    // Blocking signals keeps the rebuild from emitting combo change signals.
    const QSignalBlocker quiet(m_combo);
    m_combo->clear();
    m_combo->addItems(m_items.texts);
}

bool TgwxDBLookup::droppedDown() const {
    return m_combo->view() && m_combo->view()->isVisible();
}

QString TgwxDBLookup::displayText() const {
    return m_combo->currentText();
}

void TgwxDBLookup::showValue(const QVariant& value) {
    refreshList();
    const QSignalBlocker quiet(m_combo);
    // A null value or a key missing from the list gives index -1, which leaves the combo blank.
    m_combo->setCurrentIndex(value.isNull() ? -1
                                            : int(m_items.keys.indexOf(columnValueText(value))));
}

QVariant TgwxDBLookup::editorValue() const {
    const int index = m_combo->currentIndex();
    // No current item gives a null value.
    return index < 0 ? QVariant() : QVariant(m_items.keys.value(index));
}

} // namespace qz::controls
