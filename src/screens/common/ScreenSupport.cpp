#include "screens/common/ScreenSupport.h"

#include "data/dataset/DataSetSupport.h"
#include "forms/TMainBaseForm.h"
#include "runtime/TgwxFormControl.h"
#include "runtime/TgwxFuntionClass.h"

#include <QHeaderView>

namespace qz::screens {

QAbstractItemView* gridRowView(const QObject* form, const char* gridName) {
    const auto* grid = form->findChild<QObject*>(QString::fromLatin1(gridName));
    if (!grid)
        return nullptr;
    for (auto* view : grid->findChildren<QAbstractItemView*>())
        if (!qobject_cast<QHeaderView*>(view))
            return view;
    return nullptr;
}

void reportingErrors(forms::TMainBaseForm& form, const std::function<void()>& work) {
    try {
        work();
    } catch (const data::DataSetAbort&) {
    } catch (const std::exception& error) {
        form.formControl()->functions().ShowWarning(QString::fromUtf8(error.what()));
    }
}

} // namespace qz::screens
