#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace qz::test {

// Answers the next modal message box: a timer waits for it to open, records what it shows and
// clicks `button` (or, for NoButton, closes it with Escape).
class BoxAnswerer {
public:
    struct Seen {
        bool opened = false;
        QString text;
        QString caption;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
        bool onTop = false;
    };

    explicit BoxAnswerer(QMessageBox::StandardButton button) {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this, button] { answer(button); });
        m_timer.start();
    }

    const Seen& seen() const { return m_seen; }

private:
    void answer(QMessageBox::StandardButton button) {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        m_timer.stop();
        m_seen = {true,
                  box->text(),
                  box->windowTitle(),
                  box->icon(),
                  box->standardButtons(),
                  box->standardButton(static_cast<QAbstractButton*>(box->defaultButton())),
                  box->windowFlags().testFlag(Qt::WindowStaysOnTopHint)};
        if (button == QMessageBox::NoButton)
            box->reject();
        else
            box->button(button)->click();
    }

    QTimer m_timer;
    Seen m_seen;
};

} // namespace qz::test
