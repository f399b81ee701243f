#pragma once

#include <QString>

class QMetaObject;
class QObject;

namespace qz::host {
class IMainFormControl;
}

namespace qz::runtime {

class IFormConfigurationHost;
class IFunctionOwner;

// A dictionary text for a control: the caption, then "||" and the hint. Without "||" the whole
// text is the caption.
struct CaptionAndHint {
    QString caption;
    QString hint;
};
CaptionAndHint splitDictionaryText(const QString& text);

// Besides controls, objects of these classes (and their subclasses) take dictionary texts: grid
// columns, pivot grid fields, tree list columns and menu items register their classes here.
void registerTextItemClass(const QMetaObject* metaObject);

// Refreshes the form control's message texts from the dictionary ("UserMessage." + key), applies
// the dictionary's texts to the control (the form control's form when null) and its components,
// and raises OnLanguageChanged. Without host nothing but the event happens.
void ApplyLanguage(IFormConfigurationHost& owner, QObject* control = nullptr);
// The dictionary's texts for the form's title and components; forms owned by the form are
// handled as forms of their own.
void applyFormTexts(host::IMainFormControl& host, QObject* form);
// The data field a component is bound to: its DataField, or its DataBinding's DataField or
// FieldName; a component with a FocusControl answers for that control. Empty when none.
QString dataFieldOf(const QObject* component);
// Applies a dictionary text to the component's caption and hint, its bound label or its
// properties object. A caption or hint that is empty now stays empty.
void applyComponentText(QObject* component, const QString& text);

// The value of a system parameter from smParameter; empty when it has no row. Throws
// db::DbError without connection or when the query fails.
QString GetParameterValue(IFunctionOwner& owner, const QString& parameterNo);

} // namespace qz::runtime
