#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QObject>
#include <QStringList>

namespace qz::test {

// Records every message box shown while it lives and closes each at once, so that a test can
// prove that none appeared without waiting for one: a modal box runs its own event loop, and it
// is shown (and recorded) before the call that opened it returns. A box is closed with `answer`
// when it has that button, otherwise as by Escape.
class BoxRecorder : public QObject {
public:
    explicit BoxRecorder(QMessageBox::StandardButton answer = QMessageBox::NoButton)
        : m_answer(answer) {
        qApp->installEventFilter(this);
    }
    ~BoxRecorder() override { qApp->removeEventFilter(this); }
    BoxRecorder(const BoxRecorder&) = delete;
    BoxRecorder& operator=(const BoxRecorder&) = delete;

    // The texts of the boxes shown so far, in order.
    const QStringList& shown() const { return m_shown; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            if (auto* box = qobject_cast<QMessageBox*>(watched)) {
                m_shown << box->text();
                if (QAbstractButton* button = box->button(m_answer))
                    QMetaObject::invokeMethod(button, &QAbstractButton::click,
                                              Qt::QueuedConnection);
                else
                    QMetaObject::invokeMethod(box, &QMessageBox::reject, Qt::QueuedConnection);
            }
        }
        return false;
    }

private:
    QMessageBox::StandardButton m_answer;
    QStringList m_shown;
};

} // namespace qz::test
