#pragma once

#include "controls/editors/TgwxDBEditor.h"

class QTimeEdit;

namespace qz::controls {

// The data-aware time editor (HH:mm:ss). An empty field shows an empty box until the user sets a
// time; defaults follow the date editor's rule.
class TgwxDBTimeEdit : public TgwxDBEditor {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TgwxDBTimeEdit(QObject* owner = nullptr);

    QTime time() const; // null when empty
    QTimeEdit* timeEdit() const { return m_edit; }

protected:
    void applyReadOnly(bool readOnly) override;
    QString displayText() const override;
    bool acceptsDefault(const QVariant& value) const override;
    QVariant defaultToWrite(const QVariant& value) const override;
    void showValue(const QVariant& value) override;
    QVariant editorValue() const override;

private:
    void showEmpty(bool empty);

    QTimeEdit* m_edit;
    bool m_empty = true;
};

} // namespace qz::controls
