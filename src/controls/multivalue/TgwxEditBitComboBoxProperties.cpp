/*
 * Turns the CheckBits mask to and from set-notation text, and converts field values to and from
 * items. A value picks an item through a key string spelled from its governed bits in ascending
 * position. applyChoice writes a chosen item's key back into those bits. Every setter except
 * setImmediatePost emits changed, so editors show their value again.
 */
#include "controls/multivalue/TgwxEditBitComboBoxProperties.h"

#include "platform/rtti/PropertyError.h"

#include <limits>

namespace qz::controls {

namespace {

// The mask is a quint32, so positions 0 to 31 are all it can hold.
constexpr int BitCount = 32;

// The governed bit positions in ascending order.
QList<int> positionsOf(quint32 bits) {
    QList<int> positions;
    for (int position = 0; position < BitCount; ++position) {
        // Shifting an unsigned one keeps position 31 defined.
        if (bits & (quint32(1) << position))
            positions << position;
    }
    return positions;
}

// The error carries the offending text and names the property, for the form loader to report.
rtti::PropertyError notABitSet(const QString& text) {
    return rtti::PropertyError(QStringLiteral("not a set of bit positions 0 to 31"), text,
                               QStringLiteral("CheckBits"));
}

} // namespace

TgwxEditBitComboBoxProperties::TgwxEditBitComboBoxProperties(QObject* owner)
    : QObject(owner) {}

void TgwxEditBitComboBoxProperties::setCheckBits(quint32 bits) {
    m_checkBits = bits;
    Q_EMIT changed();
}

QString TgwxEditBitComboBoxProperties::checkBitsText() const {
    QStringList positions;
    for (int position : positionsOf(m_checkBits))
        positions << QString::number(position);
    return u'[' + positions.join(u',') + u']';
}

void TgwxEditBitComboBoxProperties::setCheckBitsText(const QString& text) {
    QString inner = text.trimmed();
    // Brackets come in pairs or not at all, so "[0,3" and "0,3]" throw while "0,3" is taken.
    if (inner.startsWith(u'[') != inner.endsWith(u']'))
        throw notABitSet(text);
    if (inner.startsWith(u'['))
        inner = inner.mid(1, inner.size() - 2).trimmed();
    quint32 bits = 0;
    if (!inner.isEmpty()) {
        // An empty piece, as in "0,,3", is no number and throws.
        for (const QString& piece : inner.split(u',')) {
            bool isNumber = false;
            const int position = piece.trimmed().toInt(&isNumber);
            if (!isNumber || position < 0 || position >= BitCount)
                throw notABitSet(text);
            bits |= quint32(1) << position;
        }
    }
    setCheckBits(bits);
}

void TgwxEditBitComboBoxProperties::setKeyValues(const QStringList& keys) {
    m_keyValues = keys;
    Q_EMIT changed();
}

void TgwxEditBitComboBoxProperties::setItems(const QStringList& items) {
    m_items = items;
    Q_EMIT changed();
}

// A number in text is read whole first, then as a real cut toward zero: "2.7" gives 2.
qint64 TgwxEditBitComboBoxProperties::integerOf(const QVariant& value) {
    if (value.isNull())
        return 0;
    bool isNumber = false;
    const qint64 number = value.toLongLong(&isNumber);
    if (isNumber)
        return number;
    const double real = value.toDouble(&isNumber);
    return isNumber ? qint64(real) : 0;
}

// With CheckBits [1,2], the value 6 (bits 1 and 2 set) spells "11", and 2 spells "10".
QString TgwxEditBitComboBoxProperties::keyOf(qint64 value) const {
    QString key;
    for (int position : positionsOf(m_checkBits))
        key += (value & (qint64(1) << position)) ? u'1' : u'0';
    return key;
}

int TgwxEditBitComboBoxProperties::itemIndexOf(qint64 value) const {
    // A key whose position has no entry in Items selects nothing.
    const qsizetype index = m_keyValues.indexOf(keyOf(value));
    return index >= 0 && index < m_items.size() ? int(index) : -1;
}

QString TgwxEditBitComboBoxProperties::displayText(const QVariant& value) const {
    const int index = itemIndexOf(integerOf(value));
    return index < 0 ? QString() : m_items[index];
}

// Only characters '1' and '0' change a bit; any other leaves it, as do positions past the key's
// end.
qint64 TgwxEditBitComboBoxProperties::applyChoice(qint64 current, const QString& chosenText) const {
    const qsizetype index = m_items.indexOf(chosenText);
    if (index < 0 || index >= m_keyValues.size())
        return current;
    const QString& key = m_keyValues[index];
    const QList<int> positions = positionsOf(m_checkBits);
    qint64 value = current;
    for (qsizetype k = 0; k < positions.size() && k < key.size(); ++k) {
        const qint64 bit = qint64(1) << positions[k];
        if (key[k] == u'1')
            value |= bit;
        else if (key[k] == u'0')
            value &= ~bit;
    }
    // A value of a 32-bit field stays one: bit 31 is its sign.
    const bool fits32 = current >= std::numeric_limits<qint32>::min() &&
                        current <= std::numeric_limits<qint32>::max();
    // With CheckBits [31], current 0 and key "1", value is 2147483648; current fits 32 bits, so
    // the result becomes -2147483648.
    return fits32 ? qint64(qint32(quint32(value))) : value;
}

} // namespace qz::controls
