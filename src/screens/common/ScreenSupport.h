#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>

class QAbstractItemView;

namespace qz::data {
class TgwxDataSet;
}
namespace qz::forms {
class TMainBaseForm;
}

namespace qz::screens {

// The component of `form` named `name` with the type Child; null when there is none.
template <typename Child> Child* child(const QObject* form, const char* name) {
    return form->findChild<Child*>(QString::fromLatin1(name));
}

// The view that shows the rows of the grid `gridName` on `form` (not one of its headers); null
// when there is none.
QAbstractItemView* gridRowView(const QObject* form, const char* gridName);

// Reopens `set` with the statement `sql`, its values bound from `params` (date-times in the
// canonical text the database layer binds).
void reopenWith(data::TgwxDataSet& set, const QString& sql, const QVariantMap& params = {});

// Runs what a click or drop asks for: an error is shown as a warning of `form` instead of
// leaving the event, and a refusal the framework has already told (an aborted edit) is silent.
void reportingErrors(forms::TMainBaseForm& form, const std::function<void()>& work);

} // namespace qz::screens
