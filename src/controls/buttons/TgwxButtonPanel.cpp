/*
 * Implements the button panel. It keeps a list of weak pointers to its data buttons. When the data
 * source changes at run time, buttons still on the old source are moved to the new one before the
 * base class stores it.
 */
#include "controls/buttons/TgwxButtonPanel.h"

#include "controls/buttons/TgwxDBButton.h"
#include "data/dataset/TgwxDataSet.h"

namespace qz::controls {

TgwxButtonPanel::TgwxButtonPanel(QObject* owner)
    : TgwxDBPanel(owner) {
    // Starts with the button panel style.
    StyleType = styles::pstButton;
}

QList<TgwxDBButton*> TgwxButtonPanel::buttons() const {
    QList<TgwxDBButton*> live;
    // Skips buttons that have been destroyed.
    for (const QPointer<TgwxDBButton>& button : m_buttons)
        if (button)
            live << button;
    return live;
}

void TgwxButtonPanel::addButton(TgwxDBButton* button) {
    // Ignores null pointers and buttons already in the list.
    if (button && !m_buttons.contains(button))
        m_buttons << button;
}

void TgwxButtonPanel::setDataSource(QObject* source) {
    // The old source is read here because dataSource() returns the new one after the base call.
    QObject* previous = dataSource();
    auto* next = qobject_cast<data::TDataSource*>(source);
    const data::TgwxDataSet* dataSet = next ? next->gwxDataSet() : nullptr;
    // Buttons move only when not loading, the source actually changes and the new one has a
    // TgwxDataSet; otherwise they keep their sources.
    if (!isLoading() && source != previous && dataSet) {
        for (TgwxDBButton* button : buttons())
            if (button->dataSource() == previous)
                button->followDataSource(next);
    }
    TgwxDBPanel::setDataSource(source);
}

} // namespace qz::controls
