/*
 * Implements the function object of a form control. Message boxes look up their caption through
 * the owner's user messages and always add the topmost flag. Server values go through the owner's
 * connection and fall back to local values when there is none. SetDefaultFieldValues combines the
 * server values and the current user to stamp system fields into a dataset row. The query object
 * is created once in the constructor and gets its connection later, either lazily from GetQuery or
 * explicitly from setQueryConnection.
 */
#include "runtime/TgwxFuntionClass.h"

#include "data/dataset/TgwxDataSet.h"
#include "hostapi/IMainFormControl.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/SequentialGuid.h"
#include "platform/db/ValueConversion.h"
#include "platform/rtti/ClassRegistry.h"
#include "runtime/ApplicationMessageBox.h"
#include "runtime/FormatText.h"
#include "runtime/IFunctionOwner.h"
#include "runtime/PinyinInitials.h"

namespace qz::runtime {

// Joins 10 bytes of a random NEWID with 6 bytes of the server clock and casts the result back to a
// uniqueidentifier, giving the time-ordered key that NewCombGUID answers.
const QString TgwxFuntionClass::combGuidSql = QStringLiteral(
    "SELECT CAST(CAST(NEWID() AS BINARY(10))+CAST(GETDATE() AS BINARY(6)) AS UNIQUEIDENTIFIER) "
    "AS uCombGUID ");
const QString TgwxFuntionClass::serverDateTimeSql = QStringLiteral(" SELECT GetDate() ");

namespace {

// Accepts either a QDateTime from the driver or its text form, which db::parseDateTimeText reads.
QDateTime toDateTime(const QVariant& value) {
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    return db::parseDateTimeText(value.toString());
}

// Every code unit up to U+0020 counts, so tab, CR, LF and the blank. Unlike QString::trimmed, no
// other Unicode space counts.
bool isControlOrBlank(QChar c) {
    return c.unicode() <= u' ';
}

} // namespace

TgwxFuntionClass::TgwxFuntionClass(IFunctionOwner* owner, QObject* queryOwner)
    : m_owner(owner) {
    auto query = std::make_unique<data::TgwxDataSet>(queryOwner);
    query->LockTypeEx = data::TgwxDataSet::ltBatchOptimisticEx;
    m_query = query.get();
    // With an owner, the dataset lives as the owner's component, and m_query, a QPointer, turns
    // null once the owner deletes it. Without an owner, m_ownQuery deletes it together with this
    // object.
    if (queryOwner)
        query.release(); // the owner frees it with its other components
    else
        m_ownQuery = std::move(query);
}

TgwxFuntionClass::~TgwxFuntionClass() = default;

data::TgwxDataSet* TgwxFuntionClass::GetQuery() {
    // The connection is set only when the query has none, so one given by setQueryConnection is
    // kept. Without an owner, the query is handed null.
    if (m_query && !m_query->hasConnection())
        m_query->setConnection(connection());
    return m_query;
}

void TgwxFuntionClass::setQueryConnection(db::Connection* connection) {
    if (m_query)
        m_query->setConnection(connection);
}

db::Connection* TgwxFuntionClass::connection() const {
    return m_owner ? m_owner->connection() : nullptr;
}

int TgwxFuntionClass::showBox(const QString& text, const QString& captionKey,
                              const QString& defaultCaption, int buttons, int icon) const {
    // A caption key that is blank after trimming falls back to the default; for example, "  "
    // becomes "SystemWarning" in ShowWarning. The caption is looked up here, while callers have
    // already looked up the text.
    const QString key = captionKey.trimmed().isEmpty() ? defaultCaption : captionKey;
    // Buttons, icon and mbTopMost are summed into the one style value that applicationMessageBox
    // receives.
    return applicationMessageBox(text, m_owner->GetUserMessage(key), buttons + icon + mbTopMost);
}

int TgwxFuntionClass::ShowInformation(const QString& textKey, const QString& captionKey,
                                      int buttons) const {
    // The owner is checked here because showBox reads m_owner without a check of its own.
    if (!m_owner)
        return -1;
    return showBox(m_owner->GetUserMessage(textKey), captionKey,
                   QStringLiteral("SystemInformation"), buttons, mbIconInformation);
}

int TgwxFuntionClass::ShowInformationFmt(const QString& textKey, const QVariantList& arguments,
                                         const QString& captionKey, int buttons) const {
    if (!m_owner)
        return -1;
    return showBox(formatText(m_owner->GetUserMessage(textKey), arguments), captionKey,
                   QStringLiteral("SystemInformation"), buttons, mbIconInformation);
}

int TgwxFuntionClass::ShowQuestion(const QString& textKey, const QString& captionKey,
                                   int buttons) const {
    if (!m_owner)
        return -1;
    return showBox(m_owner->GetUserMessage(textKey), captionKey, QStringLiteral("SystemQuestion"),
                   buttons, mbIconQuestion);
}

int TgwxFuntionClass::ShowWarning(const QString& textKey, const QString& captionKey,
                                  int buttons) const {
    if (!m_owner)
        return -1;
    return showBox(m_owner->GetUserMessage(textKey), captionKey, QStringLiteral("SystemWarning"),
                   buttons, mbIconWarning);
}

void TgwxFuntionClass::ShowMessage(const QString& textKey) const {
    host::IMainFormControl* host = m_owner ? m_owner->mainFormControl() : nullptr;
    if (host)
        host->OnShowMessage(m_owner->GetUserMessage(textKey));
}

QString TgwxFuntionClass::NewCombGUID() const {
    if (db::Connection* db = connection()) {
        try {
            // An empty answer counts as a failure, just like an exception. Only std::exception is
            // caught, so anything else thrown reaches the caller.
            const QString guid = db->scalar(combGuidSql).toString();
            if (!guid.isEmpty())
                return guid;
        } catch (const std::exception&) {
            // A key made here is as good as the server's: the caller never sees the failure.
        }
    }
    // This is also the result whenever there is no connection.
    return db::newSequentialGuid();
}

QDateTime TgwxFuntionClass::GetServerDateTime() const {
    db::Connection* db = connection();
    return db ? toDateTime(db->scalar(serverDateTimeSql)) : QDateTime::currentDateTime();
}

QDate TgwxFuntionClass::GetServerDate() const {
    return GetServerDateTime().date();
}

QString TgwxFuntionClass::GetUserID() const {
    host::IMainFormControl* host = m_owner ? m_owner->mainFormControl() : nullptr;
    // Owner, host and current user may each be null, and any null link gives an empty id.
    const host::CurrentUser* user = host ? host->CurrentUser() : nullptr;
    return user ? user->userId : QString();
}

QString TgwxFuntionClass::GetFactoryID() const {
    host::IMainFormControl* host = m_owner ? m_owner->mainFormControl() : nullptr;
    const host::CurrentUser* user = host ? host->CurrentUser() : nullptr;
    return user ? user->factoryId : QString();
}

void TgwxFuntionClass::SetDefaultFieldValues(QObject* dataSet) const {
    auto* target = qobject_cast<data::TgwxDataSet*>(dataSet);
    if (!target)
        return;
    // Browse and other states return before any field is looked up, so no server query runs.
    const data::TgwxDataSet::State state = target->state();
    if (state != data::TgwxDataSet::dsEdit && state != data::TgwxDataSet::dsInsert)
        return;
    // Fields are found by name through the dataset's own field-name settings, so each dataset may
    // name these columns differently.
    data::TgwxFieldNames& names = *target->oFieldsOptions.fieldNames();
    using Column = data::TgwxFieldNames::Column;
    // Each value is produced only for a field the dataset has: server values cost a round trip.
    const auto fill = [&](Column column, const auto& value) {
        const QString name = names.name(column);
        if (target->hasField(name))
            target->setFieldValue(name, value());
    };
    // Each call of serverTime asks the server again. On an insert, CreateDate and UpdateTime
    // therefore take two round trips and need not be equal.
    const auto serverTime = [this] { return QVariant(GetServerDateTime()); };
    const auto userId = [this] { return QVariant(GetUserID()); };
    // Only an insert sets identity and creation fields, and Status starts at 0.
    if (state == data::TgwxDataSet::dsInsert) {
        fill(Column::Guid, [this] { return QVariant(NewCombGUID()); });
        fill(Column::CreateDate, serverTime);
        fill(Column::FactoryId, [this] { return QVariant(GetFactoryID()); });
        fill(Column::Status, [] { return QVariant(0); });
    }
    // These two are refreshed in both states, so an edit touches only them.
    fill(Column::UpdateTime, serverTime);
    fill(Column::UpdateUserId, userId);
    // UserId gets the same user as UpdateUserId, through a separate call.
    if (state == data::TgwxDataSet::dsInsert) {
        fill(Column::UserId, userId);
        fill(Column::Usable, [] { return QVariant(true); });
    }
}

QString TgwxFuntionClass::CleanText(const QString& text) {
    // Blanks and control characters are trimmed; an ideographic space is text.
    qsizetype first = 0;
    qsizetype last = text.size();
    // Trace: "\t ab\r\ncd \n" skips the tab and blank at the front and the LF and blank at the
    // back. That leaves "ab\r\ncd", which the replacements below turn into "ab  cd".
    while (first < last && isControlOrBlank(text[first]))
        ++first;
    while (last > first && isControlOrBlank(text[last - 1]))
        --last;
    QString result = text.mid(first, last - first);
    result.replace(u'\r', u' ').replace(u'\n', u' ');
    return result;
}

QString TgwxFuntionClass::GetShortClassName(const QObject* component) {
    // Goes by the registered class name from rtti::className, not by objectName. A null component
    // gives an empty string.
    return component ? rtti::className(component->metaObject()).mid(1) : QString();
}

QDomElement TgwxFuntionClass::FindOrAddNode(const QDomNode& node, const QString& name,
                                            bool create) {
    // A null node or an empty name gives a null element even when create is set, so a chain of
    // lookups stays null from its first missing link on.
    if (node.isNull() || name.isEmpty())
        return {};
    QDomElement child = node.firstChildElement(name);
    if (child.isNull() && create) {
        // A document node has no owner document of its own, so it is used directly.
        QDomDocument document = node.isDocument() ? node.toDocument() : node.ownerDocument();
        child = document.createElement(name);
        // QDom nodes are shared handles, so appending through this copy of the const reference
        // changes the caller's tree.
        QDomNode parent = node;
        parent.appendChild(child);
    }
    // Only the first child with that name is found, and any duplicates are left alone.
    return child;
}

QString TgwxFuntionClass::GetPinyinInitials(const QString& text, int modeFlags, int maxLength) {
    return pinyinInitials(text, modeFlags, maxLength);
}

} // namespace qz::runtime
