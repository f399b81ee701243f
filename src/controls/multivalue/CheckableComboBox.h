#pragma once

#include <QComboBox>

class QStandardItemModel;

namespace qz::controls {

// A combo box whose drop-down list holds check boxes. The list stays open while the user checks:
// a click, Space or Enter on an item toggles it; Escape or a click outside closes the list. The
// box shows the text its owner gives it, not an item.
class CheckableComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit CheckableComboBox(QWidget* parent = nullptr);

    // New items, all unchecked.
    void setCaptions(const QStringList& captions);
    QList<bool> states() const;
    void setStates(const QList<bool>& states);
    const QString& shownText() const { return m_shown; }
    void setShownText(const QString& text);
    bool droppedDown() const;
    // Toggles the item at `row` as the user does.
    void toggle(int row);
    void showPopup() override;
    void hidePopup() override;

Q_SIGNALS:
    // The user checked or unchecked an item.
    void statesEdited();
    // The list is about to open: the last moment to change its items.
    void aboutToPopUp();
    // The list has closed.
    void poppedDown();

protected:
    void initStyleOption(QStyleOptionComboBox* option) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStandardItemModel* m_model;
    QString m_shown;
    bool m_pressedInList = false;
};

} // namespace qz::controls
