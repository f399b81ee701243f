/*
 * Runs a data center: it owns the datasets and relation groups among its children, caches lists of
 * them, and routes framework messages. MessageProc sends commands to every relation group, and
 * close requests to the form after checking for unsaved changes. Everything else is broadcast to
 * the owning form, then its controls in component order, then the forms nested in it. The
 * dataset-facing methods at the end give datasets access to broadcasting, user questions, warnings
 * and their relation nodes.
 */
#include "data/datacenter/TgwxDataCenter.h"

#include "data/datacenter/IMessageWindow.h"
#include "data/datacenter/IRelationGroup.h"
#include "data/dataset/TgwxDataSet.h"
#include "data/datasource/TDataSource.h"
#include "hostapi/ModuleHostState.h"
#include "platform/rtti/ClassRegistry.h"
#include "platform/vcl/ComponentOrder.h"
#include "platform/vcl/TForm.h"

#include <QChildEvent>
#include <QPointer>
#include <QScopeGuard>
#include <QWidget>
#include <algorithm>

namespace qz::data {

using namespace qz::messages;

namespace {

// Receivers that do not implement IMessageWindow are passed over.
void deliverTo(QObject* receiver, TgwxMessage& message) {
    if (auto* window = dynamic_cast<IMessageWindow*>(receiver))
        window->windowProc(message);
}

bool isForm(const QObject* object) {
    return qobject_cast<const vcl::TForm*>(object) != nullptr;
}

// The controls on `parent` in child order, depth first; a form among them is not entered but
// collected in `forms`.
void collectControls(const QObject* parent, QList<QObject*>& controls, QList<QObject*>* forms) {
    for (QObject* child : parent->children()) {
        // A nested form is not entered; collecting it lets Broadcast serve it later with its own
        // controls.
        if (isForm(child)) {
            if (forms)
                forms->append(child);
            continue;
        }
        if (child->isWidgetType())
            controls.append(child);
        // Non-widget children are still searched, so controls below them are found too.
        collectControls(child, controls, forms);
    }
}

// The form, then its controls in component order; the forms it owns come back in `forms`.
void deliverToForm(QObject* form, TgwxMessage& message, QList<QObject*>* forms) {
    deliverTo(form, message);
    QList<QObject*> controls;
    collectControls(form, controls, forms);
    // A stable sort keeps child order among controls with the same component index.
    std::ranges::stable_sort(controls, {},
                             [](const QObject* control) { return vcl::componentIndexOf(control); });
    // Guarded copies let a handler delete a later control, which is then skipped.
    for (const QPointer<QObject>& control :
         QList<QPointer<QObject>>(controls.begin(), controls.end())) {
        if (control)
            deliverTo(control, message);
    }
}

QObject* objectProperty(const QObject* object, const char* name) {
    return object ? object->property(name).value<QObject*>() : nullptr;
}

// The dataset that a control shows: DataBinding, else DataController, then its DataSource.
TgwxDataSet* dataSetShownBy(const QObject* component) {
    QObject* binding = objectProperty(component, "DataBinding");
    if (!binding)
        binding = objectProperty(component, "DataController");
    return dataSetOf(objectProperty(binding, "DataSource"));
}

void collectShownDataSets(const QObject* parent, QList<TgwxDataSet*>& found) {
    for (const QObject* component : parent->children()) {
        if (isForm(component))
            continue;
        TgwxDataSet* dataSet = dataSetShownBy(component);
        // Each dataset is listed once, in the order it is first found.
        if (dataSet && !found.contains(dataSet))
            found.append(dataSet);
        collectShownDataSets(component, found);
    }
}

bool derivesDirectlyFromMainBaseForm(const QObject* form) {
    const QMetaObject* base = form->metaObject()->superClass();
    // Only a direct subclass counts; a class derived from a subclass of TMainBaseForm does not.
    return base && rtti::className(base) == QLatin1String("TMainBaseForm");
}

} // namespace

TgwxDataCenter::TgwxDataCenter(QObject* owner)
    : TgwxMessageComponent(owner)
    , m_form(isForm(owner) ? owner : nullptr) {}

TgwxDataCenter::~TgwxDataCenter() {
    clearMessageProcedure();
    // The datasets and groups go while this object is still a data center.
    while (!children().isEmpty())
        delete children().constFirst();
}

QList<TgwxDataSet*> TgwxDataCenter::dataSets() const {
    // The list is cached until childEvent marks it stale, and only direct children count.
    if (!m_dataSets)
        m_dataSets = findChildren<TgwxDataSet*>(QString(), Qt::FindDirectChildrenOnly);
    return *m_dataSets;
}

QList<IRelationGroup*> TgwxDataCenter::relationGroups() const {
    if (!m_groups) {
        QList<IRelationGroup*> found;
        for (QObject* child : children()) {
            // dynamic_cast is needed because IRelationGroup is not a QObject.
            if (auto* group = dynamic_cast<IRelationGroup*>(child))
                found.append(group);
        }
        m_groups = found;
    }
    return *m_groups;
}

// A child may still be under construction here: the lists are only marked stale.
void TgwxDataCenter::childEvent(QChildEvent* event) {
    if (event->added() || event->removed()) {
        m_dataSets.reset();
        m_groups.reset();
        m_relationDataSources.clear();
    }
    TgwxMessageComponent::childEvent(event);
}

bool TgwxDataCenter::adoptComponent(QObject* component) {
    // Only datasets and relation groups are taken; any other component keeps its parent.
    if (!qobject_cast<TgwxDataSet*>(component) && !dynamic_cast<IRelationGroup*>(component))
        return false;
    component->setParent(this);
    return true;
}

void TgwxDataCenter::SetConnection(db::Connection* connection) {
    m_connection = connection;
    for (TgwxDataSet* dataSet : dataSets())
        dataSet->setConnection(connection);
}

void TgwxDataCenter::Loaded() {
    vcl::Loadable::Loaded();
    BuildRelations();
}

void TgwxDataCenter::BuildRelations() {
    for (IRelationGroup* group : relationGroups())
        group->BuildTree();
    // Cleared so that GetRelationDataSource rereads the groups' lists from the trees just built.
    m_relationDataSources.clear();
    for (TgwxDataSet* dataSet : dataSets())
        dataSet->setRelationDataSource(GetRelationDataSource(dataSet));
}

void TgwxDataCenter::MessageProc(TgwxMessage& message) {
    TgwxMessageComponent::MessageProc(message);
    if (!AllowSend())
        return;
    // Close and host-main-form messages pass even while dispatching is off.
    if (!m_dispatch && message.number != QZM_CLOSEFORM && message.number != QZM_HOSTMAINFORM)
        return;
    if (message.number == QZM_CLOSEFORM)
        closeRequest(message);
    else if (message.number == QZM_HOSTMAINFORM)
        return;
    else if (isCommandMessage(message.number))
        routeCommand(message);
    else
        Broadcast(message);
}

// Commands sent by handlers while this one runs are dropped until something is broadcast.
void TgwxDataCenter::routeCommand(TgwxMessage& message) {
    m_dispatch = false;
    const auto enable = qScopeGuard([this] { m_dispatch = true; });
    for (IRelationGroup* group : relationGroups())
        group->routeCommand(message);
}

void TgwxDataCenter::closeRequest(TgwxMessage& message) {
    QObject* form = TgwxMessage::objectFrom<QObject>(message.wParam);
    if (CanCloseForm(form))
        deliverTo(form, message);
}

void TgwxDataCenter::Broadcast(TgwxMessage& message) {
    // Broadcasting turns dispatching back on, even when the message then goes nowhere.
    m_dispatch = true;
    if (!m_form)
        return;
    if (message.number == QZM_HOSTMAINFORM) {
        // The host's reply is written into the message's result.
        host::ModuleHostState::instance().sendToMainForm(message.number, message.wParam,
                                                         message.lParam, &message.result);
        return;
    }
    QList<QObject*> ownedForms;
    deliverToForm(m_form, message, &ownedForms);
    // Owned forms get the message after the whole owning form; with no list passed, forms nested
    // inside them are not reached.
    for (const QPointer<QObject>& owned :
         QList<QPointer<QObject>>(ownedForms.begin(), ownedForms.end())) {
        if (owned)
            deliverToForm(owned, message, nullptr);
    }
}

bool TgwxDataCenter::CanCloseForm(QObject* form) {
    if (!CheckCanCloseForm || !form)
        return true;
    // A form derived directly from TMainBaseForm answers for every dataset of the center, and any
    // other form only for those its controls show.
    const bool all = derivesDirectlyFromMainBaseForm(form);
    const QList<TgwxDataSet*> concerned = all ? dataSets() : dataSetsShownBy(form);
    const bool unsaved = std::ranges::any_of(
        concerned, [](const TgwxDataSet* dataSet) { return dataSet->unsavedChanges(); });
    if (unsaved) {
        bool answer = false;
        // Without a message routine the answer stays false, so unsaved changes block the close.
        if (m_messageRoutine)
            m_messageRoutine(QStringLiteral("DataSetChangedSave"), answer, true);
        if (!answer)
            return false;
    }
    for (TgwxDataSet* dataSet : concerned) {
        if (!all) {
            dataSet->Cancel();
            continue;
        }
        // For the main form, an exception from Cancel stops the cancelling but the form still
        // closes; for other forms it propagates.
        try {
            dataSet->Cancel();
        } catch (const std::exception&) {
            break;
        }
    }
    return true;
}

// The form's own components: a form it owns has components of its own.
QList<TgwxDataSet*> TgwxDataCenter::dataSetsShownBy(const QObject* form) const {
    QList<TgwxDataSet*> found;
    collectShownDataSets(form, found);
    return found;
}

QObject* TgwxDataCenter::GetRelationDataSource(const TgwxDataSet* dataSet) {
    if (!dataSet)
        return nullptr;
    // On a miss the list is rebuilt once from the groups and searched again; the first source
    // whose dataset matches wins.
    if (QObject* found = findRelationDataSource(dataSet))
        return found;
    rebuildRelationDataSources();
    return findRelationDataSource(dataSet);
}

QObject* TgwxDataCenter::findRelationDataSource(const TgwxDataSet* dataSet) const {
    for (const QPointer<QObject>& source : m_relationDataSources) {
        if (source && dataSetOf(source) == dataSet)
            return source;
    }
    return nullptr;
}

void TgwxDataCenter::rebuildRelationDataSources() {
    m_relationDataSources.clear();
    for (IRelationGroup* group : relationGroups()) {
        for (QObject* source : group->relationDataSources()) {
            // Sources named by several relations are listed once, in first-seen order.
            if (source && !m_relationDataSources.contains(source))
                m_relationDataSources.append(source);
        }
    }
}

// IDataSetMessageTarget

void TgwxDataCenter::sendAbout(TgwxDataSet&, TgwxMessage& message) {
    Broadcast(message);
}

// Without a message routine nothing can be asked: the caller goes on as if told Yes.
bool TgwxDataCenter::ask(const QString& key) {
    if (!m_messageRoutine)
        return true;
    bool answer = false;
    m_messageRoutine(key, answer, true);
    return answer;
}

void TgwxDataCenter::showUserMessage(const QString& key) {
    bool answer = false;
    if (m_messageRoutine)
        m_messageRoutine(key, answer, false);
}

void TgwxDataCenter::showWarning(const QString& text) {
    if (m_warning)
        m_warning(text);
}

void TgwxDataCenter::relay(TgwxDataSet& dataSet, TgwxMessage& message) {
    if (IDataSetRelations* node = dataSet.relationNode())
        node->relay(message);
}

void TgwxDataCenter::setDetailSync(TgwxDataSet& master, bool enabled) {
    if (IDataSetRelations* node = master.relationNode())
        node->setDetailSync(enabled);
}

void TgwxDataCenter::refilterDetails(TgwxDataSet& master) {
    if (IDataSetRelations* node = master.relationNode())
        node->refilterDetails();
}

QObject* TgwxDataCenter::relationDataSource(TgwxDataSet& dataSet) {
    return GetRelationDataSource(&dataSet);
}

void TgwxDataCenter::setDefaultFieldValues(TgwxDataSet& dataSet) {
    if (m_defaultValues)
        m_defaultValues(dataSet);
}

} // namespace qz::data
