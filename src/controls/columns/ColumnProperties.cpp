/*
 * Maps a column's alignment settings to Qt flags and copies a column kind's settings onto its
 * in-place editor by meta-object reflection. copySettings walks the kind's properties beyond those
 * of QObject and skips the ones the column keeps. It then writes each remaining setting into the
 * editor or, when the editor has no such property, into the editor's nested "Properties" object.
 */
#include "controls/columns/ColumnProperties.h"

#include <QMetaProperty>
#include <exception>

namespace qz::controls {

Qt::Alignment TgwxEditAlignment::cellAlignment() const {
    Qt::Alignment across = Qt::AlignLeft;
    if (Horz == panels::taRightJustify)
        across = Qt::AlignRight;
    else if (Horz == panels::taCenter)
        across = Qt::AlignHCenter;
    Qt::Alignment down = Qt::AlignVCenter;
    if (Vert == taTopJustify)
        down = Qt::AlignTop;
    else if (Vert == taBottomJustify)
        down = Qt::AlignBottom;
    // For example, Horz taRightJustify with Vert taTopJustify gives AlignRight|AlignTop, and the
    // defaults give AlignLeft|AlignVCenter.
    return across | down;
}

namespace {

bool isColumnOwnSetting(const char* name) {
    const QByteArrayView setting(name);
    return setting == "DefaultValue" || setting == "StyleType" || setting == "Alignment" ||
           setting == "objectName";
}

// Writes `value` into the property `name` of `target`; false when it has no such setting.
bool writeSetting(QObject& target, const char* name, const QVariant& value) {
    const QMetaObject* meta = target.metaObject();
    const int index = meta->indexOfProperty(name);
    if (index < 0 || !meta->property(index).isWritable())
        return false;
    try {
        meta->property(index).write(&target, value);
    } catch (const std::exception&) {
        // a setting the editor refuses: it keeps its own
    }
    // This returns true once the property exists and is writable, even if the write threw, so
    // copySettings then does not try the nested object.
    return true;
}

} // namespace

void copySettings(const QObject& from, QObject& to) {
    // This is fetched once before the loop. It is null when the editor has no "Properties" object,
    // and then any setting the editor itself lacks is dropped.
    QObject* nested = to.property("Properties").value<QObject*>();
    const QMetaObject* meta = from.metaObject();
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty setting = meta->property(i);
        if (isColumnOwnSetting(setting.name()) || !setting.isWritable())
            continue;
        const QVariant value = setting.read(&from);
        if (!writeSetting(to, setting.name(), value) && nested)
            writeSetting(*nested, setting.name(), value);
    }
}

} // namespace qz::controls
