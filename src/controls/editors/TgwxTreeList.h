#pragma once

#include "controls/common/FormControlLink.h"
#include "controls/common/IgwxControl.h"
#include "data/datacenter/IMessageWindow.h"
#include "platform/vcl/TControl.h"

class QTreeWidget;

namespace qz::controls {

// A tree list (a tree with columns) of the framework: the EnableStyleController flag and the
// form control taken when it has loaded.
class TgwxTreeList : public vcl::TControl, public IgwxControl, public data::IMessageWindow {
    Q_OBJECT
    Q_PROPERTY(bool EnableStyleController MEMBER EnableStyleController)

public:
    bool EnableStyleController = true;

    Q_INVOKABLE explicit TgwxTreeList(QObject* owner = nullptr);

    QTreeWidget* treeWidget() const { return m_tree; }
    runtime::TgwxFormControl* formControl() const { return m_link.formControl(); }

    // IgwxControl
    void InitControl() override;
    void ApplyRights(int flag) override { Q_UNUSED(flag) }
    QString GetBaseFormName() const override { return m_link.baseFormName(); }
    QObject* GetOwnerForm() const override { return m_link.owningForm(); }
    QDomElement GetConfigNode() const override;
    // Saved user settings change nothing of a tree list yet.
    void windowProc(messages::TgwxMessage& message) override { Q_UNUSED(message) }

protected:
    void Loaded() override;

private:
    FormControlLink m_link;
    QTreeWidget* m_tree;
};

} // namespace qz::controls
