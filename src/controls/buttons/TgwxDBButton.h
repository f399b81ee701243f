#pragma once

#include "controls/buttons/ButtonBinding.h"
#include "controls/buttons/TgwxCustomButton.h"
#include "controls/common/IgwxControl.h"
#include "data/datacenter/IMessageWindow.h"
#include "data/datasource/TDataSource.h"
#include "runtime/search/ISearchPanelDialog.h"

namespace qz::data {
class TgwxDataSet;
}

namespace qz::controls {

// The command button of data entry. A click sends its ButtonType's command for its data source
// to the form's data center (or closes the form, runs its search panel, exports the form's grid);
// the data-state messages of its data source enable and disable it (DataButtonStates) until
// DSM_ENABLEBUTTONS or DSM_DISABLEBUTTONS freezes it.
class TgwxDBButton : public TgwxCustomButton,
                     public IgwxControl,
                     public data::IMessageWindow,
                     public runtime::IFindButton {
    Q_OBJECT
    Q_INTERFACES(qz::runtime::IFindButton)
    Q_PROPERTY(bool AutoChangeState MEMBER AutoChangeState)
    Q_PROPERTY(bool AutoFocus MEMBER AutoFocus STORED false)
    Q_PROPERTY(bool AutoSendMessage MEMBER AutoSendMessage)
    Q_PROPERTY(qz::controls::TgwxButtonType ButtonType MEMBER ButtonType)
    Q_PROPERTY(qz::data::TDataSource* DataSource READ dataSource WRITE setDataSource)
    Q_PROPERTY(bool EnableStyleController MEMBER EnableStyleController)
    Q_PROPERTY(qz::host::TgwxButtonImageType ImageType MEMBER ImageType)
    Q_PROPERTY(qz::styles::TgwxButtonStyleType StyleType MEMBER StyleType)
    Q_PROPERTY(qz::controls::TcxButtonKind Kind READ kind WRITE setKind)

public:
    Q_INVOKABLE explicit TgwxDBButton(QObject* owner = nullptr);
    ~TgwxDBButton() override;

    bool AutoChangeState = true;
    bool AutoFocus = true;
    bool AutoSendMessage = true;
    TgwxButtonType ButtonType = btCustom;
    bool EnableStyleController = true;
    TgwxButtonImageType ImageType = bitDefault;
    styles::TgwxButtonStyleType StyleType = styles::bstDefault;

    data::TDataSource* dataSource() const { return m_dataSource; }
    void setDataSource(data::TDataSource* source) { m_dataSource = source; }
    data::TgwxDataSet* dataSet() const;
    // Moves to `source` as its button panel does, taking at once the state its dataset gives.
    void followDataSource(data::TDataSource* source);
    // Off for good once DSM_ENABLEBUTTONS or DSM_DISABLEBUTTONS came.
    bool automaticState() const { return m_automaticState; }

    void Click() override;

    // IMessageWindow
    void windowProc(messages::TgwxMessage& message) override;
    // IFindButton
    bool isFindButton() const override { return ButtonType == btFind; }
    // IgwxControl
    void InitControl() override;
    void ApplyRights(int flag) override { Q_UNUSED(flag) }
    QString GetBaseFormName() const override { return m_binding.link().baseFormName(); }
    QObject* GetOwnerForm() const override { return m_binding.link().owningForm(); }
    QDomElement GetConfigNode() const override;

Q_SIGNALS:
    void OnAppend(QObject* DataSet, qz::messages::TgwxMessage& Message);
    void OnBrowse(QObject* DataSet, qz::messages::TgwxMessage& Message);
    void OnCustom(QObject* DataSet, qz::messages::TgwxMessage& Message);
    void OnEdit(QObject* DataSet, qz::messages::TgwxMessage& Message);
    void OnNoRecord(QObject* DataSet, qz::messages::TgwxMessage& Message);
    void OnBeforeClick(QObject* Sender);

protected:
    void Loaded() override;

private:
    void runCommand();
    void sendCommand(quint32 number);
    void closeForm();
    void find();
    void exportGrid();
    bool concerns(const messages::TgwxMessage& message) const;
    void followState(messages::TgwxMessage& message);
    void focusOnLastEnter();
    void takeContainerDataSource();

    ButtonBinding m_binding{this};
    QPointer<data::TDataSource> m_dataSource;
    bool m_automaticState = true;
};

} // namespace qz::controls
