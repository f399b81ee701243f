/*
 * Each registering collection owns items keyed by form type and style type. Every item keeps its
 * values by key and weak references to the controls registered with it. Values flow two ways:
 * RegisterControl copies an item's values into a newly registered control, and LoadStyleXML stores
 * values read from the XML and pushes them at once to every live member. Subclasses supply the key
 * and style-type tables, create items with addItem, and may change preparation and writing through
 * prepareControl and applyValue. setStylePropertyPath does the writing by walking a dotted
 * property path.
 */
#include "runtime/styles/TgwxRegisteringStyles.h"

#include "runtime/styles/StyleXmlValues.h"

#include <QFont>

namespace qz::styles {

TgwxRegisteringStyleItem::TgwxRegisteringStyleItem(TgwxFormType formType, int styleType,
                                                   QObject* parent)
    : QObject(parent)
    , m_formType(formType)
    , m_styleType(styleType) {}

// Only members whose QPointer is still set are copied. Dead entries stay in the list until
// removeMember prunes them.
QList<QObject*> TgwxRegisteringStyleItem::members() const {
    QList<QObject*> alive;
    for (const QPointer<QObject>& member : m_members) {
        if (member)
            alive.append(member);
    }
    return alive;
}

bool TgwxRegisteringStyleItem::hasMember(const QObject* control) const {
    return std::ranges::any_of(m_members,
                               [control](const QPointer<QObject>& m) { return m == control; });
}

void TgwxRegisteringStyleItem::addMember(QObject* control) {
    if (!hasMember(control))
        m_members.append(control);
}

void TgwxRegisteringStyleItem::removeMember(const QObject* control) {
    // This also drops every entry whose control is gone.
    m_members.removeIf([control](const QPointer<QObject>& m) { return !m || m == control; });
}

TgwxRegisteringStyles::TgwxRegisteringStyles(QObject* owner, std::span<const StyleKey> keys,
                                             std::span<const StyleTypeElement> styleTypes)
    : vcl::TComponent(owner)
    , m_keys(keys)
    , m_styleTypes(styleTypes) {}

TgwxRegisteringStyleItem* TgwxRegisteringStyles::addItem(TgwxFormType formType, int styleType) {
    // The item is parented to the collection, which deletes it. m_items only keeps the creation
    // order for lookups.
    auto* item = new TgwxRegisteringStyleItem(formType, styleType, this);
    m_items.append(item);
    return item;
}

// Returns the first item created for this pair. If a subclass adds two items for one pair,
// LoadStyleXML loads only the first, while RegisterControl applies both.
TgwxRegisteringStyleItem* TgwxRegisteringStyles::item(TgwxFormType formType, int styleType) const {
    for (TgwxRegisteringStyleItem* candidate : m_items) {
        if (candidate->formType() == formType && candidate->styleType() == styleType)
            return candidate;
    }
    return nullptr;
}

void TgwxRegisteringStyles::RegisterControl(QObject* control, TgwxFormType formType,
                                            int styleType) {
    if (!control)
        return;
    // std::exchange returns the old flag and sets it, so prepareControl runs for the first
    // matching item only. With no matching item, the control is neither prepared nor added.
    bool prepared = false;
    for (TgwxRegisteringStyleItem* candidate : m_items) {
        if (candidate->formType() != formType || candidate->styleType() != styleType)
            continue;
        candidate->addMember(control);
        if (!std::exchange(prepared, true))
            prepareControl(control);
        applyAll(control, *candidate);
    }
}

void TgwxRegisteringStyles::UnregisterControl(const QObject* control) {
    for (TgwxRegisteringStyleItem* candidate : m_items)
        candidate->removeMember(control);
}

void TgwxRegisteringStyles::applyAll(QObject* control, const TgwxRegisteringStyleItem& item) {
    // Keys are applied in key-table order. A key the item never received is skipped, leaving that
    // property of the control as it was.
    for (const StyleKey& key : m_keys) {
        const QVariant value = item.value(QLatin1String(key.key));
        if (value.isValid())
            applyValue(control, key, value);
    }
}

void TgwxRegisteringStyles::applyValue(QObject* control, const StyleKey& key,
                                       const QVariant& value) {
    setStylePropertyPath(control, QLatin1String(key.property), value);
}

// The node is kept even when it is null. A missing Normal or Report part gives a null element
// whose children are null too, so those style types keep their values.
void TgwxRegisteringStyles::LoadStyleXML(const QDomElement& node) {
    m_node = node;
    if (node.isNull())
        return;
    for (const TgwxFormType formType : {ftNormal, ftReport}) {
        const QDomElement part = node.firstChildElement(
            formType == ftNormal ? QStringLiteral("Normal") : QStringLiteral("Report"));
        for (const StyleTypeElement& styleType : m_styleTypes) {
            const QDomElement element = part.firstChildElement(QLatin1String(styleType.element));
            TgwxRegisteringStyleItem* target = item(formType, styleType.styleType);
            if (!element.isNull() && target)
                loadItem(element, *target);
        }
    }
}

void TgwxRegisteringStyles::loadItem(const QDomElement& element, TgwxRegisteringStyleItem& item) {
    const StyleKeyReader reader(element);
    for (const StyleKey& key : m_keys) {
        const QString name = QLatin1String(key.key);
        QVariant value;
        // A key the element lacks leaves value invalid, so the item keeps its current value and
        // nothing is pushed.
        switch (key.kind) {
        case StyleKey::Colour:
            if (const auto colour = reader.color(name))
                value = *colour;
            break;
        case StyleKey::Boolean:
            if (const auto flag = reader.boolean(name, true))
                value = *flag;
            break;
        case StyleKey::Integer:
            if (const auto number = reader.integer(name))
                value = *number;
            break;
        case StyleKey::Text:
            if (const auto text = reader.text(name))
                value = *text;
            break;
        }
        if (!value.isValid())
            continue;
        item.setValue(name, value);
        // Only live controls are reached here. A control that registers later gets the new value
        // through applyAll.
        for (QObject* member : item.members())
            applyValue(member, key, value);
    }
}

void setStylePropertyPath(QObject* target, const QString& path, const QVariant& value) {
    if (!target)
        return;
    // Example: "TabColors.HighlightBar" gives the head TabColors and the rest HighlightBar.
    // "Color" has no dot, so the head is the whole path.
    const qsizetype dot = path.indexOf(u'.');
    const QString head = dot < 0 ? path : path.left(dot);
    // Only properties the meta-object declares are found, so a dynamic property, or a control
    // lacking the head, is passed over silently.
    if (target->metaObject()->indexOfProperty(head.toLatin1().constData()) < 0)
        return;
    if (dot < 0) {
        target->setProperty(head.toLatin1().constData(), value);
        return;
    }
    const QString rest = path.mid(dot + 1);
    const QVariant inner = target->property(head.toLatin1().constData());
    // A font is a value, not an object, so it is changed in a copy and written back. Any rest
    // other than Name or Size writes the font back unchanged.
    if (inner.metaType() == QMetaType::fromType<QFont>()) {
        QFont font = inner.value<QFont>();
        if (rest == QStringLiteral("Name"))
            font.setFamily(value.toString());
        else if (rest == QStringLiteral("Size"))
            font.setPointSize(value.toInt());
        target->setProperty(head.toLatin1().constData(), font);
        return;
    }
    // If the property holds no QObject pointer, value<QObject*>() yields null and the recursion
    // stops at its null check.
    setStylePropertyPath(inner.value<QObject*>(), rest, value);
}

} // namespace qz::styles
