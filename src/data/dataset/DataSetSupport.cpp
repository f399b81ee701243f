#include "dataset/DataSetSupport.h"

#include "db/CacheColumn.h"

#include <QDate>
#include <QDateTime>

namespace qz::data {

namespace {

const QString emptyGuid = QStringLiteral("{00000000-0000-0000-0000-000000000000}");

QVariant typedZero(QMetaType type) {
    QVariant zero(0);
    zero.convert(type);
    return zero;
}

QVariant todayAs(QMetaType type) {
    if (type.id() == QMetaType::QDate)
        return QDate::currentDate();
    return QDateTime(QDate::currentDate(), QTime(0, 0));
}

} // namespace

QVariant nullDefaultFor(const db::CacheColumn& column) {
    if (column.typeLetter == 'u')
        return emptyGuid;
    const QMetaType type = column.type;
    if (type.id() == QMetaType::QString)
        return QString();
    if (type.id() == QMetaType::Bool)
        return false;
    if (db::isDateType(type))
        return todayAs(type);
    if (db::isNumericType(type))
        return typedZero(type);
    return {};
}

PendingKeys copyPending(const PendingKeys& source) {
    PendingKeys copy;
    copy.deleted() = source.deleted();
    copy.inserted() = source.inserted();
    for (const ModifiedKey& entry : source.modified()) {
        auto fields = entry.fields ? std::make_unique<TModifyFields>(*entry.fields) : nullptr;
        copy.modified().push_back({entry.key, std::move(fields)});
    }
    return copy;
}

void restorePending(PendingKeys& target, const PendingKeys& saved) {
    PendingKeys copy = copyPending(saved);
    target.deleted() = copy.deleted();
    target.inserted() = copy.inserted();
    target.modified() = std::move(copy.modified());
}

} // namespace qz::data
