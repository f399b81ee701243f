#pragma once

#include "controls/editors/TgwxDBEditor.h"

class QDateTimeEdit;

namespace qz::controls {

// The data-aware date-and-time editor: yyyy-MM-dd HH:mm:ss with the calendar pop-up, empty for
// no value. Editing the date keeps the time of day and the other way round; defaults follow the
// date editor's rule.
class TgwxDBDateTimeEdit : public TgwxDBEditor {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TgwxDBDateTimeEdit(QObject* owner = nullptr);

    QDateTime dateTime() const; // null when empty
    QDateTimeEdit* dateTimeEdit() const { return m_edit; }

protected:
    void applyReadOnly(bool readOnly) override;
    bool droppedDown() const override;
    QString displayText() const override;
    bool acceptsDefault(const QVariant& value) const override;
    QVariant defaultToWrite(const QVariant& value) const override;
    void showValue(const QVariant& value) override;
    QVariant editorValue() const override;

private:
    QDateTimeEdit* m_edit;
};

} // namespace qz::controls
