/*
 * Exposes a dataset's standard column names as eight string properties, each a getter and setter
 * that forward to name() and setName() with their Column. A Column value indexes the name array,
 * so the enumerators' order fixes each name's slot, and columnCount follows the last enumerator.
 * Every read goes through name(), which may write a default into the array, which is why the
 * getters are not const.
 */
#pragma once

#include "data/options/TgwxOptions.h"

#include <array>

namespace qz::data {

// The names of a dataset's standard columns. A name that is blank after trimming is replaced by
// its default when first read outside a designer, and kept from then on; in a designer a blank
// name reads blank.
class TgwxFieldNames : public TgwxOptions {
    Q_OBJECT
    Q_PROPERTY(QString GUIDFieldName READ guidFieldName WRITE setGuidFieldName)
    Q_PROPERTY(QString CreateDateFieldName READ createDateFieldName WRITE setCreateDateFieldName)
    Q_PROPERTY(QString UserIDFieldName READ userIdFieldName WRITE setUserIdFieldName)
    Q_PROPERTY(QString UpdateTimeFieldName READ updateTimeFieldName WRITE setUpdateTimeFieldName)
    Q_PROPERTY(
        QString UpdateUserIDFieldName READ updateUserIdFieldName WRITE setUpdateUserIdFieldName)
    Q_PROPERTY(QString FactoryIdFieldName READ factoryIdFieldName WRITE setFactoryIdFieldName)
    Q_PROPERTY(QString StatusFieldName READ statusFieldName WRITE setStatusFieldName)
    Q_PROPERTY(QString UsableFieldName READ usableFieldName WRITE setUsableFieldName)

public:
    // Numbered from 0 in declaration order, Guid 0 to Usable 7; each value is a slot in m_names.
    enum class Column {
        Guid,
        CreateDate,
        UserId,
        UpdateTime,
        UpdateUserId,
        FactoryId,
        Status,
        Usable,
    };

    // The owner tells whether a designer is editing, which decides whether blank names get
    // defaults.
    TgwxFieldNames(IOptionsOwner& owner, QObject* parent);

    // The column's name, its default when blank and not designing.
    QString name(Column column);
    void setName(Column column, const QString& name);
    // Static, so the default does not depend on the owner's state.
    static QString defaultName(Column column);

    QString guidFieldName() { return name(Column::Guid); }
    void setGuidFieldName(const QString& n) { setName(Column::Guid, n); }
    QString createDateFieldName() { return name(Column::CreateDate); }
    void setCreateDateFieldName(const QString& n) { setName(Column::CreateDate, n); }
    QString userIdFieldName() { return name(Column::UserId); }
    void setUserIdFieldName(const QString& n) { setName(Column::UserId, n); }
    QString updateTimeFieldName() { return name(Column::UpdateTime); }
    void setUpdateTimeFieldName(const QString& n) { setName(Column::UpdateTime, n); }
    QString updateUserIdFieldName() { return name(Column::UpdateUserId); }
    void setUpdateUserIdFieldName(const QString& n) { setName(Column::UpdateUserId, n); }
    QString factoryIdFieldName() { return name(Column::FactoryId); }
    void setFactoryIdFieldName(const QString& n) { setName(Column::FactoryId, n); }
    QString statusFieldName() { return name(Column::Status); }
    void setStatusFieldName(const QString& n) { setName(Column::Status, n); }
    QString usableFieldName() { return name(Column::Usable); }
    void setUsableFieldName(const QString& n) { setName(Column::Usable, n); }

private:
    // Usable plus one, so 8 with the current enumerators; a column declared after Usable would
    // index past the array.
    static constexpr std::size_t columnCount = std::size_t(Column::Usable) + 1;
    std::array<QString, columnCount> m_names;
};

} // namespace qz::data
