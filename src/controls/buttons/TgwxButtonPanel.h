#pragma once

#include "controls/panels/TgwxDBPanel.h"

#include <QList>
#include <QPointer>

namespace qz::controls {

class TgwxDBButton;

// The data panel that holds a form's command buttons: the data buttons placed on it without a
// data source of their own join its list, and when the panel moves to another data source at
// run time the buttons that followed the old one follow the new one, their states set at once
// from its dataset.
class TgwxButtonPanel : public TgwxDBPanel {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TgwxButtonPanel(QObject* owner = nullptr);

    void setDataSource(QObject* source) override;
    QList<TgwxDBButton*> buttons() const;
    void addButton(TgwxDBButton* button);

private:
    QList<QPointer<TgwxDBButton>> m_buttons;
};

} // namespace qz::controls
