#include "screens/common/ScreenSupport.h"

#include "data/dataset/DataSetSupport.h"
#include "forms/TMainBaseForm.h"
#include "runtime/TgwxFormControl.h"
#include "runtime/TgwxFuntionClass.h"

namespace qz::screens {

void reportingErrors(forms::TMainBaseForm& form, const std::function<void()>& work) {
    try {
        work();
    } catch (const data::DataSetAbort&) {
    } catch (const std::exception& error) {
        form.formControl()->functions().ShowWarning(QString::fromUtf8(error.what()));
    }
}

} // namespace qz::screens
