/*
 * Drives the form-class screen. The constructor loads its layout, and the Params button opens the
 * parameter editor for the current class without a menu entry. The before-delete handler removes
 * the class's parameter rows first. The control-state handler disables that button while a row is
 * being edited.
 */
#include "screens/formclass/TFrmsmFormClass.h"

#include "data/dataset/TgwxDataSet.h"
#include "platform/db/Connection.h"
#include "platform/vcl/FormReader.h"
#include "runtime/ApplicationMessageBox.h"
#include "runtime/TgwxFormControl.h"
#include "screens/common/ScreenSupport.h"
#include "screens/formclass/TFrmsmParamEdit.h"

namespace qz::screens::formclass {

using namespace Qt::StringLiterals;

TFrmsmFormClass::TFrmsmFormClass(QObject* owner)
    : forms::TMainBaseForm(owner) {
    vcl::FormReader(this).readFile(u":/screens/TFrmsmFormClass.xml"_s);
}

data::TgwxDataSet* TFrmsmFormClass::formClasses() const {
    return child<data::TgwxDataSet>(this, "cdsFormClass");
}

void TFrmsmFormClass::btnParamsClick(QObject*) {
    reportingErrors(*this, [this] {
        data::TgwxDataSet* set = formClasses();
        // A closed or empty list opens nothing, and neither does a blank key.
        if (!set->active() || set->isEmpty())
            return;
        const QString key = set->fieldValue(u"uGUID"_s).toString().trimmed();
        if (!key.isEmpty())
            TFrmsmParamEdit::open(this, key, {});
    });
}

// The class's parameters go first; when they cannot, the class stays.
void TFrmsmFormClass::cdsFormClassBeforeDelete(data::TgwxDataSet* DataSet, bool& Accept) {
    try {
        formControl()->connection()->execute(
            u"delete from smFormClassParameter where usmFormClassGUID= :key"_s,
            {{u"key"_s, DataSet->fieldValue(u"uGUID"_s).toString()}});
    } catch (const std::exception&) {
        // Only a fixed message reaches the user; the exception's own text is dropped.
        Accept = false;
        runtime::applicationMessageBox(u"删除失败！"_s, u"提示"_s, runtime::mbOK);
    }
}

void TFrmsmFormClass::cdsFormClassAfterSetControlState(data::TgwxDataSet* DataSet) {
    if (auto* parameters = child<QWidget>(this, "btnParams"))
        parameters->setEnabled(!DataSet->isEditingRow());
}

} // namespace qz::screens::formclass
