/*
 * Stores the eight standard column names and fills a blank one with its fixed default on its first
 * read outside a designer.
 */
#include "data/options/TgwxFieldNames.h"

namespace qz::data {

TgwxFieldNames::TgwxFieldNames(IOptionsOwner& owner, QObject* parent)
    : TgwxOptions(owner, parent) {}

QString TgwxFieldNames::name(Column column) {
    // A reference into the array, so a default written here stays: later reads, even in a
    // designer, return it rather than blank.
    QString& stored = m_names[std::size_t(column)];
    if (stored.trimmed().isEmpty() && !owner().isDesigning())
        stored = defaultName(column);
    return stored;
}

void TgwxFieldNames::setName(Column column, const QString& name) {
    // Stores the name as given, blank included; a blank name gets its default again at the next
    // read outside a designer.
    m_names[std::size_t(column)] = name;
}

QString TgwxFieldNames::defaultName(Column column) {
    switch (column) {
    case Column::Guid:
        return QStringLiteral("uGUID");
    case Column::CreateDate:
        return QStringLiteral("tCreateTime");
    case Column::UserId:
        return QStringLiteral("sCreator");
    case Column::UpdateTime:
        return QStringLiteral("tUpdateTime");
    case Column::UpdateUserId:
        return QStringLiteral("sUpdateMan");
    case Column::FactoryId:
        return QStringLiteral("sFactoryId");
    case Column::Status:
        return QStringLiteral("iStatus");
    case Column::Usable:
        return QStringLiteral("bUsable");
    }
    // Reached only by a value outside the enumerators, which gets an empty name.
    return {};
}

} // namespace qz::data
