/*
 * Keeps this screen's control and property lists in step with the current form class. Until the
 * form control reports its data active, class scrolls are ignored. followClasses then turns
 * following on and loads once. loadControls reopens the controls for the current class's key, and
 * the before-post handler stamps each posted control as a FormControl of that class.
 */
#include "screens/formclass/TfrmsmComponentProperty.h"

#include "data/dataset/TgwxDataSet.h"
#include "platform/db/SequentialGuid.h"
#include "platform/vcl/FormReader.h"
#include "runtime/TgwxFormControl.h"
#include "screens/common/ScreenSupport.h"

namespace qz::screens::formclass {

using namespace Qt::StringLiterals;

TfrmsmComponentProperty::TfrmsmComponentProperty(QObject* owner)
    : forms::TMainBaseForm(owner) {
    vcl::FormReader(this).readFile(u":/screens/TfrmsmComponentProperty.xml"_s);
    connect(formControl(), &runtime::TgwxFormControl::OnAfterDataCenterActive, this,
            &TfrmsmComponentProperty::followClasses);
}

data::TgwxDataSet* TfrmsmComponentProperty::dataSet(const char* name) const {
    return child<data::TgwxDataSet>(this, name);
}

// The class list is followed once the screen is active; the current class's controls show at
// once rather than after the first move.
void TfrmsmComponentProperty::followClasses() {
    m_followsClasses = true;
    reportingErrors(*this, [this] { loadControls(); });
}

void TfrmsmComponentProperty::loadControls() {
    data::TgwxDataSet* classes = dataSet("cdsFormClass");
    data::TgwxDataSet* controls = dataSet("cdssmControl");
    data::TgwxDataSet* properties = dataSet("cdssmControlProperty");
    controls->Close();
    properties->Close();
    properties->Open();
    // Without a current class the empty key is used, so the controls query still opens, with the
    // empty key as its class.
    const QString classKey = classes->active() && !classes->isEmpty()
                                 ? classes->fieldValue(u"uGUID"_s).toString()
                                 : db::EmptyKey;
    controls->oSQLOptions.setSql({u"select * from smControl where sControlType='FormControl' and "
                                  "usmFormClassGUID= :formClass"_s});
    // The class key is passed as a "name=value" text for :formClass.
    controls->Parameters = {u"formClass="_s + classKey};
    controls->Open();
}

void TfrmsmComponentProperty::cdsFormClassAfterScroll(data::TgwxDataSet*) {
    if (m_followsClasses)
        reportingErrors(*this, [this] { loadControls(); });
}

void TfrmsmComponentProperty::cdssmControlBeforePost(data::TgwxDataSet* DataSet, bool&) {
    data::TgwxDataSet* classes = dataSet("cdsFormClass");
    DataSet->setFieldValue(u"sControlType"_s, u"FormControl"_s);
    // Every control saved here gets the empty key as its parent control and the current class's
    // key, whatever the row held before.
    DataSet->setFieldValue(u"usmControlGUID"_s, db::EmptyKey);
    DataSet->setFieldValue(u"usmFormClassGUID"_s, classes->fieldValue(u"uGUID"_s));
}

} // namespace qz::screens::formclass
