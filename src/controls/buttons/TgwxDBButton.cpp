#include "controls/buttons/TgwxDBButton.h"

#include "controls/buttons/DataButtonStates.h"
#include "controls/buttons/TgwxButtonPanel.h"
#include "controls/common/IDataSourceProvider.h"
#include "controls/grid/TgwxGrid.h"
#include "controls/grid/TgwxGridDBTableView.h"
#include "data/dataset/TgwxDataSet.h"
#include "runtime/ApplicationMessageBox.h"

#include <QScopeGuard>

namespace qz::controls {

using messages::TgwxMessage;
using namespace messages;

namespace {

const QString unsavedCloseQuestion = QStringLiteral("数据未保存，确认要关闭窗口吗？");

bool isEditing(const data::TgwxDataSet& dataSet) {
    return dataSet.state() == data::TgwxDataSet::dsEdit ||
           dataSet.state() == data::TgwxDataSet::dsInsert;
}

} // namespace

TgwxDBButton::TgwxDBButton(QObject* owner)
    : TgwxCustomButton(owner) {}

TgwxDBButton::~TgwxDBButton() = default;

data::TgwxDataSet* TgwxDBButton::dataSet() const {
    return m_dataSource ? m_dataSource->gwxDataSet() : nullptr;
}

void TgwxDBButton::Loaded() {
    TgwxCustomButton::Loaded();
    InitControl();
}

// A button placed directly on a data panel or tab sheet serves that container's data source.
void TgwxDBButton::takeContainerDataSource() {
    if (m_dataSource)
        return;
    if (const auto* provider = dynamic_cast<const IDataSourceProvider*>(parent()))
        m_dataSource = qobject_cast<data::TDataSource*>(provider->providedDataSource());
    if (auto* panel = qobject_cast<TgwxButtonPanel*>(parent()))
        panel->addButton(this);
}

void TgwxDBButton::followDataSource(data::TDataSource* source) {
    m_dataSource = source;
    const data::TgwxDataSet* serving = dataSet();
    if (!m_automaticState || !serving)
        return;
    if (const std::optional<bool> enabled =
            reboundButtonEnabled(ButtonType, isEditing(*serving), serving->isEmpty()))
        setEnabled(*enabled);
}

void TgwxDBButton::InitControl() {
    takeContainerDataSource();
    m_binding.takeFormControl();
    if (!m_binding.formControl())
        return;
    m_binding.registerStyles(*this, StyleType, EnableStyleController);
    // The host's glyphs are there once the form control has taken its host.
    m_binding.formControl()->whenLoaded(this, [this] {
        if (m_binding.hostHasGlyphs()) {
            if (ImageType == bitDefault)
                ImageType = TgwxButtonImageType(int(ButtonType) + 1);
            if (const std::optional<QPixmap> glyph = m_binding.hostGlyph(ImageType))
                setGlyph(*glyph);
        }
        if (ImageType != bitDefault && ImageType != bitCustom)
            NumGlyphs = 2;
    });
}

QDomElement TgwxDBButton::GetConfigNode() const {
    runtime::TgwxFormControl* control = m_binding.formControl();
    return control ? control->configManage().formXmlRoot() : QDomElement();
}

// The command first (when the dataset is open, or for find and close), then the ordinary
// click; ModalResult as designed afterwards.
void TgwxDBButton::Click() {
    const int designed = ModalResult;
    const auto restore = qScopeGuard([this, designed] { ModalResult = designed; });
    Q_EMIT OnBeforeClick(this);
    if (focusPolicy() != Qt::NoFocus && isEnabled() && isVisible())
        setFocus(Qt::OtherFocusReason);
    const data::TgwxDataSet* serving = dataSet();
    const bool commandRuns = (AutoSendMessage && serving && serving->active()) ||
                             ButtonType == btFind || ButtonType == btClose;
    if (commandRuns)
        runCommand();
    TgwxCustomButton::Click();
}

void TgwxDBButton::runCommand() {
    switch (ButtonType) {
    case btAppend:
        return sendCommand(DSM_APPEND);
    case btEdit:
        return sendCommand(DSM_EDIT);
    case btDelete:
        return sendCommand(DSM_DELETE);
    case btSave:
        return sendCommand(DSM_SAVE);
    case btCancel:
        return sendCommand(DSM_CANCEL);
    case btCopy:
        return sendCommand(DSM_COPY);
    case btFind:
        return find();
    case btClose:
        return closeForm();
    case btUpdateBatch:
        return sendCommand(DSM_UPDATEBATCH);
    case btCancelBatch:
        return sendCommand(DSM_CANCELBATCH);
    case btGridEdit:
        return sendCommand(DSM_GRIDEDIT);
    case btGridBrowse:
        return sendCommand(DSM_GRIDBROWSE);
    case btExport:
        return exportGrid();
    case btPrint:
    case btCustom:
        return;
    }
}

void TgwxDBButton::sendCommand(quint32 number) {
    runtime::TgwxFormControl* control = m_binding.formControl();
    data::TgwxDataCenter* dataCenter = control ? control->dataCenter() : nullptr;
    if (dataCenter)
        dataCenter->SendMessage(number, 0, TgwxMessage::objectParam(m_dataSource));
}

// A search that fails (its template, the server) is reported here: a click is no place for an
// error to leave through.
void TgwxDBButton::find() {
    runtime::TgwxFormControl* control = m_binding.formControl();
    if (!control)
        return;
    try {
        control->SearchPanels().searchFromButton(this, m_binding.link().owningForm(), m_dataSource);
    } catch (const std::exception& error) {
        control->functions().ShowWarning(QString::fromUtf8(error.what()));
    }
}

// Asks before an edited record is given up; a modal form closes through ModalResult 1 once its
// data center lets it, any other form is closed unless its data center holds it open.
void TgwxDBButton::closeForm() {
    auto* form = qobject_cast<QWidget*>(m_binding.link().owningForm());
    if (!form)
        return;
    const data::TgwxDataSet* serving = dataSet();
    if (serving && serving->active() && isEditing(*serving) &&
        runtime::applicationMessageBox(unsavedCloseQuestion, QStringLiteral("提示"),
                                       runtime::mbYesNo | runtime::mbIconQuestion) !=
            runtime::idYes) {
        ModalResult = 0;
        return;
    }
    runtime::TgwxFormControl* control = m_binding.formControl();
    data::TgwxDataCenter* dataCenter = control ? control->dataCenter() : nullptr;
    const bool mayClose = !dataCenter || dataCenter->CanCloseForm(form);
    if (form->isModal()) {
        ModalResult = mayClose ? 1 : 0;
        return;
    }
    if (mayClose)
        form->close();
}

// Without an OnClick handler: the first grid of the form showing this button's dataset, else
// the first grid with a view, exports to Excel.
void TgwxDBButton::exportGrid() {
    if (isSignalConnected(QMetaMethod::fromSignal(&TgwxCustomButton::OnClick)))
        return;
    QObject* baseForm = m_binding.link().owningBaseForm();
    if (!baseForm)
        return;
    TgwxGrid* chosen = nullptr;
    for (TgwxGrid* grid : baseForm->findChildren<TgwxGrid*>()) {
        TgwxGridView* view = grid->activeView();
        if (!view)
            continue;
        const auto* dataView = qobject_cast<TgwxGridDBTableView*>(view);
        if (dataView && dataSet() && dataView->dataSet() == dataSet()) {
            chosen = grid;
            break;
        }
        if (!chosen)
            chosen = grid;
    }
    if (chosen)
        chosen->exportFromMenu(3);
}

bool TgwxDBButton::concerns(const TgwxMessage& message) const {
    return m_dataSource && message.lParam == TgwxMessage::objectParam(m_dataSource);
}

void TgwxDBButton::windowProc(TgwxMessage& message) {
    if (!m_automaticState || !concerns(message))
        return;
    switch (message.number) {
    case DSM_ENABLEBUTTONS:
    case DSM_DISABLEBUTTONS:
        setEnabled(message.number == DSM_ENABLEBUTTONS);
        m_automaticState = false;
        return;
    case DSM_CUSTOM:
        Q_EMIT OnCustom(dataSet(), message);
        return;
    case DSM_ENTERONLAST:
        focusOnLastEnter();
        return;
    default:
        followState(message);
    }
}

void TgwxDBButton::followState(TgwxMessage& message) {
    const data::TgwxDataSet* serving = dataSet();
    DataButtonFacts facts;
    if (serving) {
        facts.frameworkDataSet = true;
        facts.inBatch = serving->InBatch();
        // A dataset that saves each row at once announces the save before it lets go of the
        // row's keys: those are not work waiting for a batch.
        facts.pendingChanges =
            serving->LockTypeEx != data::TgwxDataSet::ltOptimisticEx && serving->hasPendingWork();
        facts.editing = isEditing(*serving);
    }
    if (const std::optional<bool> enabled =
            dataButtonEnabled(ButtonType, message.number, facts, AutoChangeState))
        setEnabled(*enabled);
    if (isBatchButton(ButtonType) || message.number == DSM_RELATEDEDIT)
        return;
    switch (message.number) {
    case DSM_APPEND:
    case DSM_COPY:
    case DSM_EDIT:
        Q_EMIT OnAppend(dataSet(), message);
        break;
    case DSM_SAVE:
    case DSM_CANCEL:
        if (ButtonType == btAppend && AutoFocus && serving &&
            serving->DataSetEditType == data::TgwxDataSet::detEdit && isEnabled() && isVisible())
            setFocus(Qt::OtherFocusReason);
        Q_EMIT OnBrowse(dataSet(), message);
        break;
    case DSM_DELETE:
    case DSM_BROWSE:
        Q_EMIT OnBrowse(dataSet(), message);
        break;
    case DSM_NORECORD:
        Q_EMIT OnNoRecord(dataSet(), message);
        break;
    default:
        break;
    }
}

// Enter on the last editor moves on to Save while a record is edited, to Append while browsing.
void TgwxDBButton::focusOnLastEnter() {
    const data::TgwxDataSet* serving = dataSet();
    const auto* form = qobject_cast<QWidget*>(m_binding.link().owningForm());
    if (!serving || !form || !form->isVisible() || !isEnabled() || !isVisible())
        return;
    const bool editing = isEditing(*serving);
    if ((ButtonType == btSave && editing) || (ButtonType == btAppend && !editing))
        setFocus(Qt::OtherFocusReason);
}

} // namespace qz::controls
