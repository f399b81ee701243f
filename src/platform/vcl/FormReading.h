/*
 * Declares the state of one reading: the pending reference and event records filled while apply()
 * reads the tree, the created-component list and saved values that rollBack() consumes, and the
 * connections made once the file has been read.
 */
#pragma once

#include "platform/rtti/Rtti.h"
#include "platform/vcl/FormElement.h"

#include <QHash>
#include <QList>
#include <QMetaProperty>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVariant>
#include <vector>

class QColor;
class QWidget;

namespace qz::vcl {

// One reading of one form file into one root, as FormReader describes it: apply() reads the
// parsed file (throwing FormFileError), rollBack() undoes a refused one, finishLoading() tells the
// components that loading has ended. Used by FormReader only.
class FormReading {
public:
    // The root is not owned or deleted by the reading; only components it creates are deleted, by
    // rollBack().
    FormReading(QObject* root, const QString& fileName)
        : m_root(root)
        , m_fileName(fileName) {}

    void apply(const FormElement& form);
    void rollBack() noexcept;
    void finishLoading();
    // Returns a copy of the QPointers; an entry whose component has been deleted reads as null.
    QList<QPointer<QObject>> created() const { return m_created; }

private:
    // An object whose properties an element assigns: a component (the root or a created one), or
    // an object held by a component's object property (path "pnlTop.Options").
    struct Target {
        QObject* object;
        QString path;
        // False for an object held by a component's property; such a target may take a Name
        // property.
        bool isComponent;

        // "pnlTop (TExamplePanel)"
        QString label() const;
    };

    // A ref recorded during reading and written in resolveReferences; the QPointer lets a target
    // deleted in the meantime be skipped, and label and line are kept for the message.
    struct PendingReference {
        QPointer<QObject> object;
        QMetaProperty property;
        QString label;
        QString componentName;
        qint64 line;
    };

    // An event binding checked during reading and made in bindEvents; a sender deleted in the
    // meantime is skipped.
    struct PendingEvent {
        QPointer<QObject> sender;
        QString event;
        QString handler;
    };

    // A property value of a pre-existing object as it was before the reading changed it, written
    // back by rollBack.
    struct SavedValue {
        QPointer<QObject> object;
        QMetaProperty property;
        QVariant value;
    };

    void startRoot(const FormElement& form);
    void checkRootClass(const FormElement& form);
    void collectExistingNames();
    void readBody(const Target& target, const FormElement& element, QWidget* container);
    void readObject(const FormElement& element, QWidget* container, QObject* enclosing);
    QObject* createComponent(const FormElement& element, const QString& className);
    void placeComponent(QObject* component, const FormElement& element, QWidget* container,
                        QObject* enclosing);
    void readProperty(const Target& target, const FormElement& element);
    void assignText(const Target& target, const rtti::PropertyInfo& property,
                    const FormElement& element);
    void assignItems(const Target& target, const rtti::PropertyInfo& property,
                     const FormElement& element);
    void readNested(const Target& target, const rtti::PropertyInfo& property,
                    const FormElement& element);
    void assignFont(const Target& target, const rtti::PropertyInfo& property,
                    const FormElement& element);
    void applyFontColor(const Target& target, const rtti::PropertyInfo& property,
                        const QColor& color);
    void addReference(const Target& target, const rtti::PropertyInfo& property,
                      const FormElement& element);
    void readEvent(const Target& target, const FormElement& element);
    void resolveReferences();
    void bindEvents();

    QObject* componentNamed(const QString& name) const;
    void adopt(QObject* component);
    void remember(QObject* object, const QMetaProperty& property);
    void write(const Target& target, const rtti::PropertyInfo& property, const QVariant& value,
               const FormElement& element);
    void requireWritable(const Target& target, const rtti::PropertyInfo& property,
                         const FormElement& element) const;
    void allowAttributes(const FormElement& element, const QStringList& names) const;
    QString requiredAttribute(const FormElement& element, const QString& name) const;
    // Never returns, so code after a failing check runs only when the check passed.
    [[noreturn]] void fail(qint64 line, const QString& reason) const;
    [[noreturn]] void fail(const FormElement& at, const QString& reason) const {
        fail(at.line, reason);
    }

    QObject* m_root;
    QString m_fileName;
    bool m_rootLoading = false;
    // Kept in creation order: finishLoading calls Loaded() in this order and rollBack deletes in
    // reverse.
    QList<QPointer<QObject>> m_created;
    // Raw pointers used only for membership tests in remember().
    QSet<const QObject*> m_createdSet;
    // Holds pre-existing and created components; the root is not stored and is matched by
    // componentNamed.
    QHash<QString, QObject*> m_names; // lower-case name -> component
    std::vector<PendingReference> m_references;
    std::vector<PendingEvent> m_events;
    std::vector<SavedValue> m_saved;
    std::vector<QMetaObject::Connection> m_connections;
};

} // namespace qz::vcl
