// Opening TgwxDataSet and moving its cursor: the SQL log of the open, the scroll steps that keep
// related datasets and the form's controls in step, and the dataset's own filter.
#include "data/dataset/TgwxDataSet.h"
#include "data/sqllog/SqlLog.h"
#include "platform/db/Connection.h"
#include "platform/db/RowCache.h"

#include <QScopeGuard>

namespace qz::data {

using namespace qz::messages;

void TgwxDataSet::Open() {
    if (m_cache)
        return;
    db::Connection& db = connection();
    logOpen();
    setDetailSync(false);
    Q_EMIT TgwxDataSetEvents::BeforeOpen(this);
    // A failed open leaves its log line without the completion mark, and the details following
    // this dataset again.
    auto failed = qScopeGuard([this] {
        m_loggedOpen = false;
        setDetailSync(true);
    });
    m_cache = std::make_unique<db::RowCache>(
        db::RowCache::fromResult(db.query(openStatement(), openParameters()), &db.schema()));
    failed.dismiss();
    afterOpen();
    // The move onto the first row; an empty result has none, and afterOpen() covered it.
    if (!m_cache->isEmpty())
        afterScroll();
}

void TgwxDataSet::logOpen() {
    m_loggedOpen = !m_commandText.trimmed().isEmpty();
    if (m_loggedOpen)
        sqlLog().AddLog(FormatSQLForLog(openStatement(), openParameters()));
}

void TgwxDataSet::afterOpen() {
    if (m_loggedOpen)
        sqlLog().CompleteLog();
    m_loggedOpen = false;
    m_service.discardGenerated();
    m_service.ClearPending();
    oFieldsOptions.resetNotNullMerge();
    oFieldsOptions.notNullFields();
    m_state = dsBrowse;
    applyFilter();
    sendDataSetMessage(DSM_OPEN);
    if (m_relationSync && m_cache->isEmpty())
        afterScroll();
    Q_EMIT TgwxDataSetEvents::AfterOpen(this);
    raiseControlState();
}

void TgwxDataSet::Close() {
    m_cache.reset();
    m_unsavedChanges = false;
    m_service.currentSnapshot().Clear();
    setState(dsInactive);
}

void TgwxDataSet::Refresh() {
    Close();
    Open();
}

// While relation synchronisation is off (rows being written, a command running) the details
// keep their rows and no before-scroll event is raised.
void TgwxDataSet::beforeScroll() {
    if (!m_relationSync)
        return;
    setDetailSync(false);
    Q_EMIT TgwxDataSetEvents::BeforeScroll(this);
}

// The details follow the new row and the form's controls learn whether there is one; grids that
// do not follow their master (the data center says so) and running commands skip that.
void TgwxDataSet::afterScroll() {
    IDataSetMessageTarget* target = messageTarget();
    const bool follow = !target || target->refiltersOnScroll();
    if (m_relationSync && follow && m_pendingMessage == 0) {
        if (target)
            target->refilterDetails(*this);
        if (m_state == dsBrowse)
            sendDataSetMessage(m_cache->isEmpty() ? DSM_NORECORD : DSM_BROWSE);
        if (!isEditingRow())
            relayDataSetMessage(DSM_BROWSE);
        Q_EMIT TgwxDataSetEvents::AfterScroll(this);
    }
    raiseControlState();
}

template <class Move> void TgwxDataSet::scroll(Move move) {
    if (isEditingRow())
        Post();
    if (isEditingRow())
        return; // the post was abandoned: the row stays current
    beforeScroll();
    move();
    afterScroll();
}

void TgwxDataSet::First() {
    requireOpen("First");
    scroll([this] { m_cache->first(); });
}

void TgwxDataSet::Last() {
    requireOpen("Last");
    scroll([this] { m_cache->last(); });
}

bool TgwxDataSet::GotoBookmark(db::RowId row) {
    requireOpen("GotoBookmark");
    if (m_cache->bookmark() == row)
        return true;
    bool found = false;
    scroll([this, row, &found] { found = m_cache->gotoBookmark(row); });
    return found;
}

bool TgwxDataSet::Locate(const QString& fieldNames, const QVariantList& values) {
    requireOpen("Locate");
    // The cache finds the row without moving; the dataset then scrolls there.
    const db::RowId before = m_cache->bookmark();
    if (!m_cache->locate(fieldNames, values))
        return false;
    const db::RowId found = m_cache->bookmark();
    m_cache->gotoBookmark(before);
    return GotoBookmark(found);
}

void TgwxDataSet::Next() {
    requireOpen("Next");
    if (!m_cache->eof())
        scroll([this] { m_cache->next(); });
}

void TgwxDataSet::Prior() {
    requireOpen("Prior");
    if (!m_cache->bof())
        scroll([this] { m_cache->prior(); });
}

void TgwxDataSet::setDetailSync(bool enabled) {
    if (IDataSetMessageTarget* target = messageTarget())
        target->setDetailSync(*this, enabled);
}

void TgwxDataSet::applyFilter() {
    if (m_filtered && !m_filter.trimmed().isEmpty())
        m_cache->setFilter(m_filter);
}

// A filter in force moves the cursor to the first row it lets through.
void TgwxDataSet::setFilter(const QString& expression) {
    if (m_cache && m_filtered)
        scroll([&] { m_cache->setFilter(expression); });
    m_filter = expression;
}

void TgwxDataSet::setMasterFilter(const QString& condition, bool on) {
    m_filter = condition;
    if (m_cache && (on || m_filtered))
        scroll([&] { m_cache->setFilter(on ? condition : QString()); });
    m_filtered = on;
}

void TgwxDataSet::setFiltered(bool filtered) {
    if (m_cache && filtered != m_filtered)
        scroll([&] { m_cache->setFilter(filtered ? m_filter : QString()); });
    m_filtered = filtered;
}

void TgwxDataSet::setAutoFilter(bool autoFilter) {
    m_autoFilter = autoFilter;
    if (!autoFilter || !AutoOpen || isLoading())
        return;
    if (FilterType == ftFilter) {
        setFiltered(true);
        return;
    }
    detachControls();
    const auto attach = qScopeGuard([this] { attachControls(); });
    Open();
}

} // namespace qz::data
