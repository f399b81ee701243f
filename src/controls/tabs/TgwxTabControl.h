#pragma once

#include "controls/tabs/TgwxCustomTabControl.h"
#include "platform/vcl/IComponentContainer.h"

namespace qz::controls {

// One tab of a collection tab control, written inside the control in a form file.
class TgwxTabCollectionItem : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Name READ objectName WRITE setObjectName)
    Q_PROPERTY(QString Caption MEMBER Caption NOTIFY changed)
    Q_PROPERTY(QColor Color MEMBER Color NOTIFY changed)
    Q_PROPERTY(int DisabledIndex MEMBER DisabledIndex NOTIFY changed)
    Q_PROPERTY(bool Enabled MEMBER Enabled NOTIFY changed)
    Q_PROPERTY(QString Hint MEMBER Hint NOTIFY changed)
    Q_PROPERTY(int ImageIndex MEMBER ImageIndex NOTIFY changed)
    Q_PROPERTY(int Tag MEMBER Tag)
    Q_PROPERTY(bool Visible MEMBER Visible NOTIFY changed)

public:
    Q_INVOKABLE explicit TgwxTabCollectionItem(QObject* owner = nullptr);

    QString Caption;
    QColor Color;
    int DisabledIndex = -1;
    bool Enabled = true;
    QString Hint;
    int ImageIndex = -1;
    int Tag = 0;
    bool Visible = true;

Q_SIGNALS:
    void changed();
};

// A tab control whose tabs are plain items (Tabs); closing removes the current item and makes
// the tab before it current (none when it was the first).
class TgwxCollectionTabControl : public TgwxCustomTabControl, public vcl::IComponentContainer {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TgwxCollectionTabControl(QObject* owner = nullptr);
    ~TgwxCollectionTabControl() override;

    const QList<TgwxTabCollectionItem*>& items() const { return m_items; }
    TgwxTabCollectionItem* addTab(const QString& caption);
    bool adoptComponent(QObject* component) override;

protected:
    TgwxTabDataList tabData() const override;
    void closeTab() override;

private:
    void addItem(TgwxTabCollectionItem* item);

    QList<TgwxTabCollectionItem*> m_items;
};

// The collection tab control as form files name it.
class TgwxTabControl : public TgwxCollectionTabControl {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TgwxTabControl(QObject* owner = nullptr)
        : TgwxCollectionTabControl(owner) {}
};

} // namespace qz::controls
