#pragma once

#include <QObject>

namespace qz::controls {

// The settings of a fixed-text edit, shared by the editor and a grid column: FixText is shown
// behind the value while the editor is not being edited (a unit such as 公斤) and is never part
// of the value. FixField names the field whose column a grid view must hold for the column.
//   <property name="Properties"><property name="FixText">公斤</property></property>
class TgwxEditFixTextEditProperties : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString FixText READ fixText WRITE setFixText)
    Q_PROPERTY(QString FixField READ fixField WRITE setFixField)

public:
    Q_INVOKABLE explicit TgwxEditFixTextEditProperties(QObject* owner = nullptr);

    const QString& fixText() const { return m_fixText; }
    // Kept trimmed.
    void setFixText(const QString& text);
    const QString& fixField() const { return m_fixField; }
    void setFixField(const QString& field) { m_fixField = field; }

    // What the editor shows for `valueText`: the value, a blank and FixText when it is not being
    // edited and FixText is not empty; the value alone otherwise.
    QString displayText(const QString& valueText, bool editing) const;

Q_SIGNALS:
    // FixText changed: editors show their value again.
    void changed();

private:
    QString m_fixText;
    QString m_fixField;
};

} // namespace qz::controls
