#pragma once

#include "controls/editors/TgwxSpinEdit.h"

class QFrame;
class QLineEdit;

namespace qz::controls {

// A number with a calculator: Down (or Alt+Down) opens a pop-up line where an expression such as
// 12*3+4 is typed; Enter there writes its result, Escape closes it. Enter belongs to the pop-up
// while it is open.
class TgwxDBCalcEdit : public TgwxDBSpinEdit {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TgwxDBCalcEdit(QObject* owner = nullptr);

    void openCalculator();
    QLineEdit* calculatorLine() const { return m_line; }

protected:
    bool droppedDown() const override;
    bool keyAfterEnter(QKeyEvent& event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void calculate();

    QFrame* m_popup;
    QLineEdit* m_line;
};

} // namespace qz::controls
