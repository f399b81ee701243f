#pragma once

#include "controls/editors/TgwxCustomEditor.h"

#include <QStringList>

class QListWidget;

namespace qz::controls {

// The plain list box: a list of Items with a caption label. It shows Edit or ReadOnly (never
// Editting), leaves Enter to the list, and refuses input while read only.
class TgwxListBox : public TgwxCustomEditor {
    Q_OBJECT
    Q_PROPERTY(QStringList Items READ items WRITE setItems)
    Q_PROPERTY(int ItemIndex READ itemIndex WRITE setItemIndex)

public:
    Q_INVOKABLE explicit TgwxListBox(QObject* owner = nullptr);

    QStringList items() const;
    void setItems(const QStringList& items);
    int itemIndex() const;
    void setItemIndex(int index);
    QListWidget* listWidget() const { return m_list; }

protected:
    bool switchesLookOnFocus() const override { return false; }
    bool blocksInputWhenLocked() const override { return true; }
    bool isEnterKey(const QKeyEvent& event) const override;
    QString displayText() const override;

private:
    QListWidget* m_list;
};

} // namespace qz::controls
