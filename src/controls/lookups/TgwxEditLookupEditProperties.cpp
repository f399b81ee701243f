/*
 * Binds a named lookup definition from the host's lookup XML to a client editor. resolve finds and
 * reads the definition, fills empty settings from it, and keeps one TgwxLookupEditConfig per
 * lower-cased name, reused when that name is resolved again. activate runs the query once, after
 * any placeholder in it can be completed from the client's active dataset. popUp runs the query
 * again when its completed text changes, then shows the grid. A chosen row flows back through
 * choose and writeBack into the client's field and its DisplayFields, and displayTextOf turns keys
 * into shown texts and caches them.
 */
#include "controls/lookups/TgwxEditLookupEditProperties.h"

#include "controls/common/ColumnPlaceholders.h"
#include "controls/lookups/LookupProblem.h"
#include "controls/lookups/TgwxLookupEditConfig.h"
#include "data/dataset/TgwxDataSet.h"
#include "hostapi/IMainFormControl.h"
#include "platform/db/ValueConversion.h"
#include "runtime/TgwxFormControl.h"

#include <QLoggingCategory>

namespace qz::controls {

namespace {

Q_LOGGING_CATEGORY(lookupLog, "qz.controls.lookup")

// Stands for a GUID of an empty dataset, so that the lookup query finds nothing.
const QString noRowGuid = QStringLiteral("{00000000-0000-0000-0000-000000000001}");

QDomElement definitionsOf(const QDomNode& node) {
    // Accepts either a whole document or one element holding the definitions.
    return node.isDocument() ? node.toDocument().documentElement() : node.toElement();
}

bool hasPlaceholder(const QString& sql) {
    // Any "</" followed later by "/>" counts as a placeholder. "a </x/> b" has one, and "a /> </"
    // does not.
    const qsizetype open = sql.indexOf(QStringLiteral("</"));
    return open >= 0 && sql.indexOf(QStringLiteral("/>"), open + 2) > open;
}

bool isEmptyKey(const QVariant& value) {
    // A null value and a value whose text is empty both count as no key.
    return value.isNull() || columnValueText(value).isEmpty();
}

} // namespace

TgwxEditLookupEditProperties::TgwxEditLookupEditProperties(QObject* owner)
    : QObject(owner) {}

TgwxEditLookupEditProperties::~TgwxEditLookupEditProperties() = default;

void TgwxEditLookupEditProperties::setLookupName(const QString& name) {
    m_lookupName = name.trimmed();
    // The name can only be resolved once a form control is known.
    if (m_formControl)
        resolve();
}

void TgwxEditLookupEditProperties::setFormControl(runtime::TgwxFormControl* formControl,
                                                  ILookupClient* client) {
    m_formControl = formControl;
    // A null client keeps the client served before.
    if (client)
        m_serving = client;
    if (!formControl)
        return;
    resolve();
    activate(m_serving);
}

void TgwxEditLookupEditProperties::resolve() {
    // Clearing first means a blank or unknown name leaves no config, and a new name gets a fresh
    // query attempt.
    m_config = nullptr;
    m_triedQuery = false;
    if (m_lookupName.isEmpty())
        return;
    host::IMainFormControl* host = m_formControl->mainFormControl();
    const QDomElement element =
        host ? host::lookupDefinition(definitionsOf(host->LookupXML()), m_lookupName)
             : QDomElement();
    if (element.isNull()) {
        report(QStringLiteral("没有这个查找定义"));
        return;
    }
    const LookupDefinition definition = LookupDefinition::read(element);
    takeDefaultsFrom(definition);
    // operator[] makes an empty slot on first use. The signals are connected only when the config
    // is created, so a config reached again is not connected twice.
    std::unique_ptr<TgwxLookupEditConfig>& slot = m_configs[m_lookupName.toLower()];
    if (!slot) {
        slot = std::make_unique<TgwxLookupEditConfig>(definition, EditReturnField);
        connect(slot.get(), &TgwxLookupEditConfig::rowChosen, this, [this](int row) {
            const int key = m_config->rows().keyColumn();
            if (key >= 0)
                choose(m_config->rows().value(row, key));
        });
        connect(slot.get(), &TgwxLookupEditConfig::nullChosen, this, [this] { choose({}); });
    }
    m_config = slot.get();
    // The popup size is reset from the definition on each resolve.
    PopupWidth = definition.popWidth;
    PopupHeight = definition.popHeight;
}

// Settings left empty come from the definition and are kept.
void TgwxEditLookupEditProperties::takeDefaultsFrom(const LookupDefinition& definition) {
    // Settings the user gave win, and only blank ones are filled.
    if (EditReturnField.trimmed().isEmpty())
        EditReturnField = definition.editReturnField;
    // Joining the list tests whether every entry is blank.
    if (DisplayReturnFields.join(QString()).trimmed().isEmpty())
        DisplayReturnFields = definition.displayReturnFields;
    if (DisplayFields.join(QString()).trimmed().isEmpty())
        DisplayFields = definition.displayFields;
    if (DisplayFormat.trimmed().isEmpty())
        DisplayFormat = definition.displayFormat;
}

void TgwxEditLookupEditProperties::activate(ILookupClient* client) {
    if (!m_config)
        return;
    if (!m_config->isActive())
        m_config->activate(m_formControl);
    // A config that is already open, or a query already tried since the last resolve, skips the
    // run.
    if (m_config->isOpen() || m_triedQuery)
        return;
    const LookupQuery query = completedQuery(client);
    // A query that needs the edited record waits until there is one.
    const data::TgwxDataSet* set = client ? client->lookupDataSet() : nullptr;
    // m_triedQuery stays false here, so a later activate tries again once the record exists.
    if (hasPlaceholder(query.sql) && !(set && set->active()))
        return;
    m_triedQuery = true;
    runQuery(query);
}

bool TgwxEditLookupEditProperties::runQuery(const LookupQuery& query) {
    db::Connection* connection = m_formControl ? m_formControl->connection() : nullptr;
    if (!m_config || !connection || query.sql.trimmed().isEmpty())
        return false;
    try {
        m_config->open(*connection, query);
    } catch (const std::exception& error) {
        report(QStringLiteral("查询失败：%1").arg(QString::fromUtf8(error.what())));
        return false;
    }
    // Without the key column, rows cannot be mapped back to keys, so the rows are dropped.
    if (m_config->rows().keyColumn() < 0) {
        m_config->discardRows();
        report(QStringLiteral("查询结果中没有关键字段 %1").arg(EditReturnField));
        return false;
    }
    return true;
}

QString TgwxEditLookupEditProperties::queryTemplate() const {
    const QString own = SQL.join(u'\n');
    // The control's own SQL wins; otherwise the definition's query named by SQLName is used.
    if (!own.trimmed().isEmpty() || !m_config)
        return own;
    return m_config->definition().queryText(SQLName);
}

LookupQuery TgwxEditLookupEditProperties::completedQuery(const ILookupClient* client) const {
    const QString text = queryTemplate();
    data::TgwxDataSet* set = client ? client->lookupDataSet() : nullptr;
    // Without an active dataset, the template is returned uncompleted.
    if (!set || !set->active())
        return {text, {}};
    const bool empty = set->isEmpty();
    return completeLookupQuery(text, [set, empty](const QString& name) -> std::optional<QVariant> {
        // Unknown names give nullopt, and completeLookupQuery decides what to do with them.
        if (!set->hasField(name))
            return std::nullopt;
        // On an empty dataset, fields with type letter 'u' take noRowGuid, so the query finds no
        // rows.
        if (empty && db::typeLetterOf(name) == 'u')
            return QVariant(noRowGuid);
        return set->fieldValue(name);
    });
}

QString TgwxEditLookupEditProperties::displayTextOf(const QVariant& value) {
    const QString key = columnValueText(value);
    // With UseDisplayValue off, the key text itself is shown. With it on, an empty key shows
    // nothing.
    if (!UseDisplayValue || key.isEmpty())
        return UseDisplayValue ? QString() : key;
    if (const auto cached = m_shownTexts.constFind(key); cached != m_shownTexts.cend())
        return *cached;
    if (!m_config)
        return {};
    // This may run the query on first use.
    activate(m_serving);
    const LookupRows& rows = m_config->rows();
    if (!m_config->isOpen() || rows.rowCount() == 0 || rows.keyColumn() < 0)
        return {};
    QString text;
    // A key with no row is cached with an empty text.
    if (const int row = rows.rowOfKey(key); row >= 0) {
        const auto textOf = [&rows, row](int column) {
            return column < 0 ? QString() : rows.text(row, column);
        };
        if (!DisplayFormat.trimmed().isEmpty()) {
            // Only fields listed in DisplayReturnFields fill placeholders; any other name maps to
            // -1 and gives an empty text.
            const PlaceholderTemplate format(DisplayFormat.trimmed(), [&](const QString& name) {
                const bool returned = DisplayReturnFields.contains(name, Qt::CaseInsensitive);
                return returned ? rows.columnOf(name) : -1;
            });
            text = format.fill(textOf);
        } else {
            QStringList parts;
            for (const QString& field : std::as_const(DisplayReturnFields))
                parts << textOf(rows.columnOf(field.trimmed()));
            // With DisplayReturnFields Code and Name, this gives "A01,Widget".
            text = parts.join(u',');
        }
    }
    m_shownTexts.insert(key, text);
    return text;
}

bool TgwxEditLookupEditProperties::popUp(ILookupClient& client) {
    if (!m_config)
        return false;
    m_serving = &client;
    activate(&client);
    const LookupQuery query = completedQuery(&client);
    // The query runs again when the config is closed or the completed query differs from the last
    // one, for example when a placeholder now takes a different field value.
    if ((!m_config->isOpen() || !(query == m_config->lastQuery())) &&
        !query.sql.trimmed().isEmpty())
        runQuery(query);
    m_config->popUp(client.lookupAnchor(), QSize(PopupWidth, PopupHeight),
                    columnValueText(client.lookupValue()));
    return true;
}

bool TgwxEditLookupEditProperties::isPoppedUp() const {
    return m_config && m_config->isVisible();
}

void TgwxEditLookupEditProperties::choose(const QVariant& value) {
    if (!m_serving || !m_config)
        return;
    // The size the user left the grid at is kept for the next pop-up.
    PopupWidth = m_config->width();
    PopupHeight = m_config->height();
    bool written = true;
    try {
        writeBack(*m_serving, value);
    } catch (const std::exception& error) {
        written = false; // the dataset refused the edit and has said why
        qCWarning(lookupLog).noquote() << error.what();
    }
    m_config->hide();
    // OnButtonClick fires only after the dataset accepted the write.
    if (written)
        Q_EMIT OnButtonClick(m_serving->lookupSender());
}

void TgwxEditLookupEditProperties::writeBack(ILookupClient& client, const QVariant& value) {
    // The editor shows the new value before the dataset is touched, even when the write is skipped
    // below.
    client.setLookupValue(value);
    data::TgwxDataSet* set = client.lookupDataSet();
    if (!set || !m_config || !m_config->isOpen())
        return;
    const LookupRows& rows = m_config->rows();
    const QString field = client.lookupField();
    // The lists pair up by position, and the surplus of the longer one is ignored: 3 DisplayFields
    // and 2 DisplayReturnFields copy 2.
    const qsizetype copied = std::min(DisplayFields.size(), DisplayReturnFields.size());
    if (!set->isEditingRow())
        set->Edit();
    if (isEmptyKey(value)) {
        // Clearing nulls the key field and every paired display field that exists on both sides.
        set->setFieldValue(field, {});
        for (qsizetype i = 0; i < copied; ++i)
            if (set->hasField(DisplayFields[i].trimmed()) &&
                rows.columnOf(DisplayReturnFields[i].trimmed()) >= 0)
                set->setFieldValue(DisplayFields[i].trimmed(), {});
        return;
    }
    const int row = rows.rowOfKey(columnValueText(value));
    // A key not found among the rows leaves the dataset unchanged.
    if (row < 0)
        return;
    set->setFieldValue(field, value);
    for (qsizetype i = 0; i < copied; ++i) {
        const int column = rows.columnOf(DisplayReturnFields[i].trimmed());
        if (set->hasField(DisplayFields[i].trimmed()) && column >= 0)
            set->setFieldValue(DisplayFields[i].trimmed(), rows.value(row, column));
    }
}

void TgwxEditLookupEditProperties::report(const QString& reason) {
    // Each distinct reason is reported once per properties object.
    if (m_reported.contains(reason))
        return;
    m_reported << reason;
    const QString control = parent() ? parent()->objectName() : QString();
    reportLookupProblem(m_formControl, control, m_lookupName, reason);
}

} // namespace qz::controls
