/*
 * Binds an editor to one named field. The data source yields a dataset through dataSetOf, follow
 * keeps valueChanged connected to that dataset's notifier, field and value read the current row
 * through its row cache, and write puts the dataset into edit before setting the field, flagging
 * isWriting meanwhile.
 */
#include "controls/editors/TgwxDataBinding.h"

#include "data/datasource/TDataSource.h"
#include "platform/db/RowCache.h"

#include <QScopeGuard>

namespace qz::controls {

TgwxDataBinding::TgwxDataBinding(QObject* editor)
    : QObject(editor) {}

void TgwxDataBinding::setDataSource(QObject* source) {
    m_source = source;
    follow();
}

void TgwxDataBinding::setDataField(const QString& field) {
    m_field = field;
    // Emitted so the editor shows the newly named field at once.
    Q_EMIT valueChanged();
}

data::TgwxDataSet* TgwxDataBinding::dataSet() const {
    return data::dataSetOf(m_source);
}

// The dataset is looked up again whenever the editor asks, so a source whose dataset was set
// after the binding is followed from then on.
void TgwxDataBinding::follow() {
    data::TgwxDataSet* current = dataSet();
    // The same dataset stays connected once, so no signal is doubled.
    if (current == m_followed)
        return;
    if (m_followed)
        disconnect(&m_followed->notifier(), nullptr, this, nullptr);
    m_followed = current;
    if (current) {
        connect(&current->notifier(), &data::DataSetNotifier::rowChanged, this,
                &TgwxDataBinding::valueChanged);
        connect(&current->notifier(), &data::DataSetNotifier::fieldChanged, this,
                [this](const QString& name) {
                    // Field names match regardless of case.
                    if (name.compare(m_field, Qt::CaseInsensitive) == 0)
                        Q_EMIT valueChanged();
                });
    }
    Q_EMIT valueChanged();
}

std::optional<db::Field> TgwxDataBinding::field() const {
    data::TgwxDataSet* set = dataSet();
    if (!set || !set->active() || m_field.isEmpty())
        return std::nullopt;
    db::RowCache& cache = set->rowCache();
    const int index = cache.indexOf(m_field);
    if (index < 0)
        return std::nullopt;
    return db::Field(cache, index);
}

QVariant TgwxDataBinding::value() const {
    const auto current = field();
    return current ? current->value() : QVariant();
}

bool TgwxDataBinding::canModify() const {
    const auto current = field();
    data::TgwxDataSet* set = dataSet();
    return current && current->canModify() && set->LockTypeEx != data::TgwxDataSet::ltReadOnlyEx;
}

bool TgwxDataBinding::write(const QVariant& value) {
    // Picks up a dataset set on the source since the last call before writing.
    follow();
    data::TgwxDataSet* set = dataSet();
    if (!set || !canModify())
        return false;
    m_writing = true;
    // The guard clears the flag on every return, a refused edit included.
    const auto done = qScopeGuard([this] { m_writing = false; });
    if (!set->isEditingRow())
        set->Edit();
    // Edit may leave the dataset outside edit mode, and then nothing is written.
    if (!set->isEditingRow())
        return false;
    set->setFieldValue(m_field, value);
    return true;
}

} // namespace qz::controls
