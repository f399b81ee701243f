#pragma once

#include "platform/vcl/TComponent.h"
#include "runtime/styles/StyleTypes.h"

#include <QColor>
#include <QDomElement>
#include <QList>
#include <QPointer>
#include <QVariant>
#include <span>

namespace qz::styles {

// How a key of a registering collection is written in the XML and which property of a
// registered control receives it ("Colors.BorderColor" is the BorderColor of the control's
// Colors object, "Font.Size" the point size of its Font).
struct StyleKey {
    enum Kind { Colour, Boolean, Integer, Text };
    const char* key;
    Kind kind;
    const char* property;
};

// One item of a registering collection: its keys, its values in key order and the controls
// registered with it (references only: a control that goes drops out by itself).
class TgwxRegisteringStyleItem : public QObject {
    Q_OBJECT

public:
    TgwxRegisteringStyleItem(TgwxFormType formType, int styleType, QObject* parent);

    TgwxFormType formType() const { return m_formType; }
    int styleType() const { return m_styleType; }
    QVariant value(const QString& key) const { return m_values.value(key); }
    void setValue(const QString& key, const QVariant& value) { m_values.insert(key, value); }
    QList<QObject*> members() const;
    bool hasMember(const QObject* control) const;
    void addMember(QObject* control);
    void removeMember(const QObject* control);

private:
    TgwxFormType m_formType;
    int m_styleType;
    QVariantHash m_values;
    QList<QPointer<QObject>> m_members;
};

// The collections whose controls register (buttons, panels, page controls, splitters): the
// matching item copies its values into a control when it registers and pushes every value that
// the style XML changes later to each control registered with it.
class TgwxRegisteringStyles : public vcl::TComponent {
    Q_OBJECT

public:
    // For every item of this form type and style type: adds the control to its members (once)
    // and copies all the item's values into it.
    void RegisterControl(QObject* control, TgwxFormType formType, int styleType);
    void UnregisterControl(const QObject* control);

    // The section of this collection: its "Normal" and "Report" parts, each with one child per
    // style type. Throws rtti::PropertyError for a value that does not convert; the values
    // applied before it stay (and reached the registered controls).
    void LoadStyleXML(const QDomElement& node);
    const QDomElement& styleXml() const { return m_node; }

    // The child element of each part that holds a style type's values.
    struct StyleTypeElement {
        const char* element;
        int styleType;
    };

    TgwxRegisteringStyleItem* item(TgwxFormType formType, int styleType) const;
    const QList<TgwxRegisteringStyleItem*>& items() const { return m_items; }

protected:
    TgwxRegisteringStyles(QObject* owner, std::span<const StyleKey> keys,
                          std::span<const StyleTypeElement> styleTypes);

    TgwxRegisteringStyleItem* addItem(TgwxFormType formType, int styleType);
    // Writes one value into a registered control; by default into the key's property when the
    // control has it.
    virtual void applyValue(QObject* control, const StyleKey& key, const QVariant& value);
    // Done once when a control registers, before its values are copied.
    virtual void prepareControl(QObject* control) { Q_UNUSED(control) }

private:
    void applyAll(QObject* control, const TgwxRegisteringStyleItem& item);
    void loadItem(const QDomElement& element, TgwxRegisteringStyleItem& item);

    std::span<const StyleKey> m_keys;
    std::span<const StyleTypeElement> m_styleTypes;
    QList<TgwxRegisteringStyleItem*> m_items;
    QDomElement m_node;
};

// Assigns `value` to the property at `path` of `target` ("Color", "Colors.HotTrack",
// "Font.Name"); a path that the control lacks is passed over.
void setStylePropertyPath(QObject* target, const QString& path, const QVariant& value);

} // namespace qz::styles
