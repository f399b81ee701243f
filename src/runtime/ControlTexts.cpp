/*
 * Puts dictionary texts onto forms and their components through Qt meta-properties looked up by
 * name with rtti::findProperty, so any class exposing Caption, Hint, EditLabel or Properties can
 * take texts. ApplyLanguage refreshes the owner's user message lines, then applyFormTexts sets the
 * form's title and walks its directly owned components, recursing into owned forms. For each
 * component, componentText picks a key, and applyComponentText splits the text into caption and
 * hint and writes them. Extra text item classes are process-wide state filled by
 * registerTextItemClass. GetParameterValue reads one system parameter through a named query
 * parameter.
 */
#include "runtime/ControlTexts.h"

#include "hostapi/IMainFormControl.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/rtti/ClassRegistry.h"
#include "platform/rtti/Rtti.h"
#include "runtime/DictionaryLookup.h"
#include "runtime/FormComponents.h"
#include "runtime/IFormConfigurationHost.h"

#include <QFontMetrics>
#include <QWidget>

namespace qz::runtime {

namespace {

// Bound by name through :sParameterNo; only the first column of the first row is read.
const QString parameterSql = QStringLiteral("SELECT TOP 1 sParameterValue FROM smParameter "
                                            "with(nolock) Where sParameterNo = :sParameterNo");

QList<const QMetaObject*>& textItemClasses() {
    static QList<const QMetaObject*> classes;
    return classes;
}

std::optional<rtti::PropertyInfo> propertyOf(const QObject* object, const char* name) {
    return rtti::findProperty(object->metaObject(), QLatin1String(name));
}

bool isObjectProperty(const rtti::PropertyInfo& property) {
    // True for properties whose type is a pointer to a QObject subclass, the only kind heldObject
    // reads.
    return property.meta.metaType().flags().testFlag(QMetaType::PointerToQObject);
}

// The object an object property holds; null when there is no such property or it holds none.
QObject* heldObject(const QObject* object, const char* name) {
    const auto property = propertyOf(object, name);
    return property && isObjectProperty(*property) ? property->meta.read(object).value<QObject*>()
                                                   : nullptr;
}

QString stringProperty(const QObject* object, const char* name) {
    const auto property = propertyOf(object, name);
    // Only string-kind properties count; other kinds give an empty text, which replaceText treats
    // as no text.
    return property && property->kind == rtti::PropertyKind::String
               ? property->meta.read(object).toString()
               : QString();
}

void write(QObject* object, const char* name, const QVariant& value) {
    // Absent or read-only properties are skipped without notice.
    if (const auto property = propertyOf(object, name); property && property->writable)
        property->meta.write(object, value);
}

// Sets the text property unless it is empty now: texts never appear where the form has none.
void replaceText(QObject* object, const char* name, const QString& text) {
    if (!stringProperty(object, name).isEmpty())
        write(object, name, text);
}

bool isTextItem(const QObject* component) {
    if (component->isWidgetType())
        return true;
    for (const QMetaObject* base : textItemClasses()) {
        if (component->metaObject()->inherits(base))
            return true;
    }
    return false;
}

bool takesTexts(const QObject* component) {
    // A component takes texts only when it has a name, its class name does not contain
    // "BoundLabel", it is a widget or a registered text item, and it has at least one of the four
    // text-bearing properties.
    if (component->objectName().isEmpty() ||
        rtti::className(component->metaObject()).contains(QLatin1String("BoundLabel")) ||
        !isTextItem(component))
        return false;
    for (const char* name : {"Caption", "Hint", "EditLabel", "Properties"}) {
        if (propertyOf(component, name))
            return true;
    }
    return false;
}

QString ownDataField(const QObject* component) {
    // A string DataField property wins even when empty; DataBinding is consulted only for
    // components without one, its DataField before its FieldName.
    if (const auto field = propertyOf(component, "DataField");
        field && field->kind == rtti::PropertyKind::String)
        return field->meta.read(component).toString();
    const QObject* binding = heldObject(component, "DataBinding");
    if (!binding)
        return {};
    const QString field = stringProperty(binding, "DataField");
    return field.isEmpty() ? stringProperty(binding, "FieldName") : field;
}

QString lookup(host::IMainFormControl& host, const QString& key) {
    return lookupDictionaryText(host, key);
}

QString componentText(host::IMainFormControl& host, const QString& formClass,
                      const QObject* component) {
    // Keys go from most to least specific. For form class C and field sName:
    // "PrivateControl.C.sName", then "PublicDBField.sName", then "PrivateControl.C." and
    // "PublicControl." plus the object name. The first non-empty text wins.
    const QString private_ = QStringLiteral("PrivateControl.") + formClass + u'.';
    QString text;
    if (const QString field = dataFieldOf(component); !field.isEmpty()) {
        text = lookup(host, private_ + field);
        if (text.isEmpty())
            text = lookup(host, QStringLiteral("PublicDBField.") + field);
    }
    if (text.isEmpty())
        text = lookup(host, private_ + component->objectName());
    if (text.isEmpty())
        text = lookup(host, QStringLiteral("PublicControl.") + component->objectName());
    return text;
}

void applyFormTitle(host::IMainFormControl& host, QObject* form) {
    QString title;
    // Framework forms first try their menu entry under the control code, then every form tries
    // "Form." plus its class name; with no text the title stays unchanged.
    if (isFrameworkForm(form))
        title = lookup(host, QStringLiteral("SysMainMenu.") + controlCodeOf(form));
    if (title.isEmpty())
        title = lookup(host, QStringLiteral("Form.") + rtti::className(form->metaObject()));
    if (title.isEmpty())
        return;
    // A Caption property is preferred; plain widgets without one get the window title.
    if (propertyOf(form, "Caption"))
        write(form, "Caption", title);
    else if (form->isWidgetType())
        static_cast<QWidget*>(form)->setWindowTitle(title);
}

int labelWidth(const QObject* label) {
    if (label->isWidgetType())
        return static_cast<const QWidget*>(label)->width();
    const auto width = propertyOf(label, "Width");
    // A label without a Width property counts as width 0, so any caption with a visible width
    // becomes its hint.
    return width ? width->meta.read(label).toInt() : 0;
}

QFont labelFont(const QObject* label) {
    if (label->isWidgetType())
        return static_cast<const QWidget*>(label)->font();
    const auto font = propertyOf(label, "Font");
    return font ? font->meta.read(label).value<QFont>() : QFont();
}

// An editor's bound label: a caption too wide for the label is offered as its hint.
void applyLabelText(QObject* label, const CaptionAndHint& text) {
    replaceText(label, "Caption", text.caption);
    if (!propertyOf(label, "Hint"))
        return;
    QString hint = text.hint;
    // Example: a label 60 px wide and a caption measuring 85 px in the label's font, with no
    // dictionary hint, shows the caption as its hint.
    if (hint.isEmpty() &&
        QFontMetrics(labelFont(label)).horizontalAdvance(text.caption) > labelWidth(label))
        hint = text.caption;
    // Written directly rather than through replaceText, so an existing hint is cleared when the
    // new one is empty, and ShowHint follows it.
    write(label, "Hint", hint);
    write(label, "ShowHint", !hint.isEmpty());
}

} // namespace

CaptionAndHint splitDictionaryText(const QString& text) {
    const qsizetype separator = text.indexOf(QLatin1String("||"));
    // Example: "Name||Full user name" gives caption "Name" and hint "Full user name"; only the
    // first "||" splits.
    if (separator < 0)
        return {text, {}};
    return {text.left(separator), text.mid(separator + 2)};
}

void registerTextItemClass(const QMetaObject* metaObject) {
    if (!textItemClasses().contains(metaObject))
        textItemClasses() << metaObject;
}

void ApplyLanguage(IFormConfigurationHost& owner, QObject* control) {
    if (!control)
        control = owner.form();
    if (host::IMainFormControl* host = owner.mainFormControl()) {
        // Each "name=text" line gets the dictionary's text for "UserMessage.name"; lines without
        // "=" or without a dictionary text stay as they are.
        for (QString& line : owner.userMessageLines()) {
            const qsizetype equals = line.indexOf(u'=');
            if (equals < 0)
                continue;
            const QString name = line.left(equals);
            const QString text = lookup(*host, QStringLiteral("UserMessage.") + name);
            if (!text.isEmpty())
                line = name + u'=' + text;
        }
        if (control)
            applyFormTexts(*host, control);
    }
    // Raised whether or not a host and a control were found.
    owner.raiseLanguageChanged();
}

void applyFormTexts(host::IMainFormControl& host, QObject* form) {
    applyFormTitle(host, form);
    const QString formClass = rtti::className(form->metaObject());
    for (QObject* component : ownedComponents(form)) {
        // Owned forms get their own title and use their own class as the key prefix instead of
        // this form's.
        if (isForm(component)) {
            applyFormTexts(host, component);
            continue;
        }
        if (!takesTexts(component))
            continue;
        const QString text = componentText(host, formClass, component);
        if (!text.isEmpty())
            applyComponentText(component, text);
    }
}

QString dataFieldOf(const QObject* component) {
    // The mere presence of a FocusControl property decides: the component then answers only for
    // that control, and for nothing when it holds none.
    if (propertyOf(component, "FocusControl")) {
        const QObject* focus = heldObject(component, "FocusControl");
        return focus ? ownDataField(focus) : QString();
    }
    return ownDataField(component);
}

void applyComponentText(QObject* component, const QString& text) {
    const CaptionAndHint parts = splitDictionaryText(text);
    if (const auto caption = propertyOf(component, "Caption")) {
        // A Caption that holds an object gets the caption in its Text property; the hint is
        // dropped in that case.
        if (isObjectProperty(*caption)) {
            if (QObject* captionObject = heldObject(component, "Caption"))
                replaceText(captionObject, "Text", parts.caption);
            return;
        }
        replaceText(component, "Caption", parts.caption);
        replaceText(component, "Hint", parts.hint);
        return;
    }
    // EditLabel is checked only for components without Caption, and Properties only for components
    // with neither.
    if (propertyOf(component, "EditLabel")) {
        if (QObject* label = heldObject(component, "EditLabel"))
            applyLabelText(label, parts);
        return;
    }
    if (QObject* properties = heldObject(component, "Properties")) {
        replaceText(properties, "Caption", parts.caption);
        replaceText(properties, "Hint", parts.hint);
    }
}

QString GetParameterValue(IFunctionOwner& owner, const QString& parameterNo) {
    db::Connection* connection = owner.connection();
    // The error carries the query text even though the query never ran.
    if (!connection)
        throw db::DbError(QStringLiteral("No database connection"), parameterSql);
    db::Result result =
        connection->query(parameterSql, {{QStringLiteral("sParameterNo"), parameterNo}});
    // No row gives an empty text, the same as a parameter stored empty.
    return result.next() ? result.value(0).toString() : QString();
}

} // namespace qz::runtime
