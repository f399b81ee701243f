#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

namespace qz::vcl {

// Reads a form file into an existing root object (a form, or any QObject).
//
//   <form class="TFrmExample" name="FrmExample">          the root; class: its class or a base
//     <property name="Caption">示例</property>             text, converted by the property's kind
//     <object class="TExamplePanel" name="pnlTop">         a component, created by class name
//       <property name="Font">                             a font: Name, Size, Height, Style, Color
//         <property name="Size">9</property>               (see FontProperties.h); for an object
//       </property>                                        property: that object's properties
//       <property name="Items"><item>a</item></property>   a string list
//       <property name="DataSource" ref="dtsMain"/>        another component of the form, by name
//       <event name="OnClick">btnSaveClick</event>         a published event -> a method of the
//       root <object .../>                                      a component inside this one
//     </object>
//   </form>
//
// An object property whose object holds components (IComponentContainer) may also contain
// <object> elements: the form control of a base form takes its search panels this way.
//
// Components are created through the class registry with the root as owner. A visual one (a
// QWidget) is put on the nearest enclosing visual object (the root itself when the root is a
// widget); a non-visual one stays owned by the root. Component names compare without case and
// must differ from each other and from the root's existing components. References are resolved
// after the whole file has been read, so they may name components defined later, and events are
// bound only then. Finally the created components that are Loadable get Loaded() in creation
// order, and the root last when it is Loadable.
//
// A file that cannot be applied completely is refused with FormFileError (naming the file, the
// line and what is wrong); everything created is deleted again, bound events are disconnected
// and the properties already assigned to objects that existed before are restored, so the root
// is left as it was. An exception thrown by Loaded() reaches the caller unchanged; by then the
// file has been applied.
class FormReader {
public:
    explicit FormReader(QObject* root);

    // Reads the form file at `path`, a file name or a Qt resource path (":/forms/...").
    void readFile(const QString& path);
    // Reads the contents of a form file; `fileName` names it in error messages.
    void read(const QByteArray& contents, const QString& fileName);

    // The components that the last successful read created, in creation order.
    QList<QObject*> createdComponents() const;

private:
    QPointer<QObject> m_root;
    QList<QPointer<QObject>> m_created;
};

} // namespace qz::vcl
