#pragma once

#include "runtime/PropertyElements.h"

#include <QDomElement>
#include <QString>
#include <functional>

class QObject;

namespace qz::runtime {

// Applies the FormList section of a form file to a form:
//
//   <Root><FormList><CONTROLCODE><FrmName Class="TFrmClass">   the form element
//     <Caption Value="..."/>                                    a property of the form
//     <pnlTop Class="TPanel"><Color Value="clRed"/>             a component and its properties
//       <edtNew Class="TgwxDBTextEdit">...</edtNew>             a component on pnlTop
//     </pnlTop>
//
// Components missing from the form are created from registered classes; elements of classes
// that cannot be created are skipped with their children. Elements of the class "TgwxGrid" get
// the grid treatment (setGridTreatment()).
class FormListApplier {
public:
    // Applies a grid element to the grid component of its name.
    using GridTreatment = std::function<void(QObject* grid, const QDomElement& element,
                                             const PropertyElements& properties)>;

    // `fileName` names the file in conversion errors.
    FormListApplier(QObject* form, const QString& fileName);

    // Throws vcl::FormFileError for a value that cannot be converted; what was applied before
    // stays applied.
    void apply(const QDomElement& root);

    // The grid classes install the treatment of their views, bands and columns here. Until one
    // does, a grid element's own property elements are applied to the grid and nothing else.
    static void setGridTreatment(GridTreatment treatment);

private:
    void walkChildren(const QDomElement& element);
    QObject* createComponent(const QDomElement& element) const;

    QObject* m_form;
    PropertyElements m_properties;
};

} // namespace qz::runtime
