#include "controls/multivalue/CheckableComboBox.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <utility>

namespace qz::controls {

namespace {

bool isToggleKey(const QEvent& event) {
    if (event.type() != QEvent::KeyPress && event.type() != QEvent::ShortcutOverride)
        return false;
    switch (static_cast<const QKeyEvent&>(event).key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Select:
        return true;
    default:
        return false;
    }
}

} // namespace

CheckableComboBox::CheckableComboBox(QWidget* parent)
    : QComboBox(parent)
    , m_model(new QStandardItemModel(this)) {
    setEditable(false);
    setModel(m_model);
    // Some styles draw the list as a menu, without check boxes.
    setItemDelegate(new QStyledItemDelegate(this));
    // The list's own filters close it on a click or Enter; these run first (the last filter
    // installed is asked first) and keep it open.
    view()->installEventFilter(this);
    view()->viewport()->installEventFilter(this);
}

void CheckableComboBox::setCaptions(const QStringList& captions) {
    m_model->clear();
    for (const QString& caption : captions) {
        auto* item = new QStandardItem(caption);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        m_model->appendRow(item);
    }
}

QList<bool> CheckableComboBox::states() const {
    QList<bool> states;
    for (int row = 0; row < m_model->rowCount(); ++row)
        states << (m_model->item(row)->checkState() == Qt::Checked);
    return states;
}

void CheckableComboBox::setStates(const QList<bool>& states) {
    for (int row = 0; row < m_model->rowCount(); ++row)
        m_model->item(row)->setCheckState(states.value(row) ? Qt::Checked : Qt::Unchecked);
}

void CheckableComboBox::setShownText(const QString& text) {
    m_shown = text;
    update();
}

bool CheckableComboBox::droppedDown() const {
    return view()->isVisible();
}

void CheckableComboBox::toggle(int row) {
    QStandardItem* item = m_model->item(row);
    if (!item)
        return;
    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    Q_EMIT statesEdited();
}

void CheckableComboBox::showPopup() {
    m_pressedInList = false;
    Q_EMIT aboutToPopUp();
    QComboBox::showPopup();
}

// Also called when the box itself is hidden; only a list that was open reports closing.
void CheckableComboBox::hidePopup() {
    const bool wasOpen = droppedDown();
    QComboBox::hidePopup();
    if (wasOpen)
        Q_EMIT poppedDown();
}

void CheckableComboBox::initStyleOption(QStyleOptionComboBox* option) const {
    QComboBox::initStyleOption(option);
    option->currentText = m_shown;
    option->currentIcon = QIcon();
}

bool CheckableComboBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view()->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            m_pressedInList = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
            break;
        case QEvent::MouseButtonRelease: {
            // The release of the click that opened the list toggles nothing.
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const QModelIndex index = view()->indexAt(mouse->position().toPoint());
            if (std::exchange(m_pressedInList, false) && mouse->button() == Qt::LeftButton &&
                index.isValid())
                toggle(index.row());
            return true;
        }
        case QEvent::MouseButtonDblClick:
            return true;
        default:
            break;
        }
    } else if (watched == view() && isToggleKey(*event)) {
        // The list closes on Enter before the key is pressed, when it is offered as a shortcut:
        // taking that offer makes the key come as a key press, which toggles.
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        if (event->type() == QEvent::KeyPress && view()->currentIndex().isValid())
            toggle(view()->currentIndex().row());
        return event->type() == QEvent::KeyPress;
    }
    return QComboBox::eventFilter(watched, event);
}

} // namespace qz::controls
