/*
 * A grid column and its field binding. Each setter stores its value and signals changed, and the
 * binding, summary and position objects relay their own changes through the column. The column's
 * index and moves go through the view it belongs to. Its editor properties object is made by class
 * name from the class registry.
 */
#include "controls/grid/TgwxGridColumn.h"

#include "controls/grid/TgwxGridView.h"
#include "platform/rtti/ClassRegistry.h"

namespace qz::controls {

void TgwxGridColumnBinding::setFieldName(const QString& name) {
    // The name is trimmed, so " sName " binds as "sName".
    m_fieldName = name.trimmed();
    Q_EMIT changed();
}

TgwxGridColumn::TgwxGridColumn(QObject* owner)
    : vcl::TComponent(owner)
    , m_binding(new TgwxGridColumnBinding(this))
    , m_summary(new TgwxGridColumnSummary(this))
    , m_position(new TgwxGridColumnPosition(this)) {
    connect(m_binding, &TgwxGridColumnBinding::changed, this, &TgwxGridColumn::changed);
    connect(m_summary, &TgwxGridColumnSummary::changed, this, &TgwxGridColumn::changed);
    connect(m_position, &TgwxGridColumnPosition::changed, this, &TgwxGridColumn::changed);
}

void TgwxGridColumn::setCaption(const QString& caption) {
    m_caption = caption;
    Q_EMIT changed();
}

void TgwxGridColumn::setWidth(int width) {
    m_width = std::max(width, 0);
    Q_EMIT changed();
}

void TgwxGridColumn::setVisible(bool visible) {
    m_visible = visible;
    Q_EMIT changed();
}

int TgwxGridColumn::index() const {
    // -1 when the column has no view or the view does not list it.
    return m_view ? m_view->columns().indexOf(const_cast<TgwxGridColumn*>(this)) : -1;
}

void TgwxGridColumn::setIndex(int index) {
    // Without a view, setting the index does nothing.
    if (m_view)
        m_view->moveColumn(this, index);
}

void TgwxGridColumn::setGroupIndex(int index) {
    // Any value below -1 is stored as -1, so -5 becomes -1.
    m_groupIndex = std::max(index, -1);
    Q_EMIT changed();
}

void TgwxGridColumn::setSortOrder(TcxDataSortOrder order) {
    m_sortOrder = order;
    Q_EMIT changed();
}

QString TgwxGridColumn::propertiesClassName() const {
    return m_properties ? rtti::className(m_properties->metaObject()) : QString();
}

void TgwxGridColumn::setPropertiesClassName(const QString& name) {
    // The same name keeps the existing object and its settings.
    if (name == propertiesClassName())
        return;
    // The old object is deleted before the lookup, so an empty or unknown class name leaves the
    // column with no properties object.
    delete m_properties;
    const rtti::ClassRegistry::Entry* entry =
        name.isEmpty() ? nullptr : rtti::ClassRegistry::instance().find(name);
    m_properties = entry ? entry->create(this) : nullptr;
    Q_EMIT changed();
}

QString TgwxGridColumn::key() const {
    // Key order: the field name, else the object name, else the caption.
    if (!fieldName().isEmpty())
        return fieldName();
    return objectName().isEmpty() ? m_caption : objectName();
}

TgwxGridView* TgwxGridColumn::view() const {
    return m_view;
}

void TgwxGridColumn::setView(TgwxGridView* view) {
    m_view = view;
}

bool TgwxGridColumn::showsField(const QString& fieldName) const {
    // An empty field name matches nothing, not even an empty argument; case is ignored.
    return !this->fieldName().isEmpty() &&
           this->fieldName().compare(fieldName, Qt::CaseInsensitive) == 0;
}

QString TgwxGridColumn::fieldCaption(const QString& fieldName) const {
    // Every field gets the column's caption.
    Q_UNUSED(fieldName)
    return m_caption;
}

} // namespace qz::controls
