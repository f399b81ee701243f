#pragma once

#include <QObject>
#include <QStringList>
#include <QVariant>

namespace qz::controls {

// The settings of a bit combo box and its two conversions, shared by the editor and a grid
// column. The editor governs the bits CheckBits of an integer field and offers named
// combinations of them: entry i of Items is shown for the bits spelled by entry i of KeyValues,
// one character per governed bit in ascending bit order ("1" set, "0" clear).
//
// Form files write CheckBits in set notation with bit positions 0 to 31, e.g. "[0,3]" ("[]" or
// an empty text for none; the brackets may be left out):
//   <property name="Properties">
//     <property name="CheckBits">[1,2]</property>
//     <property name="KeyValues"><item>00</item><item>10</item></property>
//     <property name="Items"><item>无</item><item>审核</item></property>
//   </property>
class TgwxEditBitComboBoxProperties : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString CheckBits READ checkBitsText WRITE setCheckBitsText)
    Q_PROPERTY(QStringList KeyValues READ keyValues WRITE setKeyValues)
    Q_PROPERTY(QStringList Items READ items WRITE setItems)
    Q_PROPERTY(bool ImmediatePost READ immediatePost WRITE setImmediatePost)

public:
    Q_INVOKABLE explicit TgwxEditBitComboBoxProperties(QObject* owner = nullptr);

    // Bit i of the mask stands for bit position i.
    quint32 checkBits() const { return m_checkBits; }
    void setCheckBits(quint32 bits);
    QString checkBitsText() const;
    // Throws rtti::PropertyError for a text that is no set of bit positions 0 to 31.
    void setCheckBitsText(const QString& text);
    const QStringList& keyValues() const { return m_keyValues; }
    void setKeyValues(const QStringList& keys);
    const QStringList& items() const { return m_items; }
    void setItems(const QStringList& items);
    bool immediatePost() const { return m_immediatePost; }
    void setImmediatePost(bool immediate) { m_immediatePost = immediate; }

    // A field value as the editor counts it: its integer, 0 for null, empty or no number.
    static qint64 integerOf(const QVariant& value);
    // The governed bits of `value` spelled as a key.
    QString keyOf(qint64 value) const;
    // The entry of Items that `value` selects; -1 when no key matches or no item stands there.
    int itemIndexOf(qint64 value) const;
    QString displayText(const QVariant& value) const;
    // `current` with the governed bits that the key of the item `chosenText` spells; bits the key
    // does not cover, and every bit outside CheckBits, keep their value. A text that is no item,
    // or an item without a key, leaves `current` as it is.
    qint64 applyChoice(qint64 current, const QString& chosenText) const;

Q_SIGNALS:
    // A setting changed: editors show their value again.
    void changed();

private:
    quint32 m_checkBits = 0;
    QStringList m_keyValues;
    QStringList m_items;
    bool m_immediatePost = true;
};

} // namespace qz::controls
