/*
 * Helpers the screens share: finding a grid's row view, reopening a dataset with new SQL and bound
 * values, and running event work so that errors become warnings.
 */
#include "screens/common/ScreenSupport.h"

#include "data/dataset/DataSetSupport.h"
#include "data/dataset/TgwxDataSet.h"
#include "forms/TMainBaseForm.h"
#include "platform/db/ValueConversion.h"
#include "runtime/TgwxFormControl.h"
#include "runtime/TgwxFuntionClass.h"

#include <QDateTime>
#include <QHeaderView>

namespace qz::screens {

QAbstractItemView* gridRowView(const QObject* form, const char* gridName) {
    const auto* grid = form->findChild<QObject*>(QString::fromLatin1(gridName));
    if (!grid)
        return nullptr;
    // Header views are item views too, so the first descendant that is not a header is taken.
    for (auto* view : grid->findChildren<QAbstractItemView*>())
        if (!qobject_cast<QHeaderView*>(view))
            return view;
    return nullptr;
}

void reopenWith(data::TgwxDataSet& set, const QString& sql, const QVariantMap& params) {
    set.Close();
    set.oSQLOptions.setSql({sql});
    set.Parameters.clear();
    // Each parameter becomes one "name=value" line, in the map's sorted key order. A QDateTime is
    // written with db::canonicalDateTimeText instead of toString.
    for (auto value = params.cbegin(); value != params.cend(); ++value)
        set.Parameters << value.key() + u'=' +
                              (value->typeId() == QMetaType::QDateTime
                                   ? db::canonicalDateTimeText(value->toDateTime())
                                   : value->toString());
    set.Open();
}

void reportingErrors(forms::TMainBaseForm& form, const std::function<void()>& work) {
    try {
        work();
    } catch (const data::DataSetAbort&) {
    } catch (const std::exception& error) {
        // DataSetAbort is caught first, so it never reaches this warning. Exceptions not derived
        // from std::exception are not caught here and leave the event.
        form.formControl()->functions().ShowWarning(QString::fromUtf8(error.what()));
    }
}

} // namespace qz::screens
