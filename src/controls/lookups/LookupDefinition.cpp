/*
 * Reads one lookup definition from a DOM element into plain values: scalar settings, line lists,
 * the grid's columns and the filter and button panels. The helpers take the first child of a tag
 * and read its "Value" attribute. A missing child or attribute reads as empty, which integer
 * settings turn into their fallback and boolean ones into false. queryText later picks the
 * statement by name among the alternatives read from SQLList.
 */
#include "controls/lookups/LookupDefinition.h"

#include <optional>

namespace qz::controls {

namespace {

// firstChildElement gives a null element when the tag is absent, and its attribute is empty.
QString setting(const QDomElement& parent, const QString& name) {
    return parent.firstChildElement(name).attribute(QStringLiteral("Value"));
}

// Tells an absent Value from an empty one, which `setting` cannot.
bool hasSetting(const QDomElement& parent, const QString& name) {
    return parent.firstChildElement(name).hasAttribute(QStringLiteral("Value"));
}

// "a\r\nb\r\n" gives ["a", "b"] and an empty text gives no lines. Only one trailing empty line is
// dropped, so "a\n\nb" keeps its empty middle line.
QStringList settingLines(const QDomElement& parent, const QString& name) {
    QString text = setting(parent, name);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

int intSetting(const QDomElement& parent, const QString& name, int fallback) {
    bool ok = false;
    // Trimmed, then parsed in base 10; "12px" or an empty value gives the fallback.
    const int value = setting(parent, name).trimmed().toInt(&ok);
    return ok ? value : fallback;
}

// "True"/"False" in any case, or a number (non-zero is true); anything else counts as false.
bool boolSetting(const QDomElement& parent, const QString& name) {
    const QString text = setting(parent, name).trimmed();
    if (text.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
        return true;
    bool ok = false;
    // Any parseable number counts: "1" and "-1" are true, "0" and "0.0" false. "False", "yes" and
    // empty fail both tests and give false.
    const double number = text.toDouble(&ok);
    return ok && number != 0;
}

std::optional<LookupDefinition::PanelItem::Kind> itemKind(const QString& tag) {
    using Item = LookupDefinition::PanelItem;
    // Tags match ignoring case; any other tag yields nothing.
    if (tag.compare(QStringLiteral("TgwxFilterEdit"), Qt::CaseInsensitive) == 0)
        return Item::FilterEdit;
    if (tag.compare(QStringLiteral("TgwxFilterComboBox"), Qt::CaseInsensitive) == 0)
        return Item::FilterComboBox;
    if (tag.compare(QStringLiteral("TgwxFilterButton"), Qt::CaseInsensitive) == 0)
        return Item::FilterButton;
    return std::nullopt;
}

// The panel's height and items; `buttonsOnly` for the button panel, which holds buttons only.
LookupDefinition::Panel readPanel(const QDomElement& element, bool buttonsOnly) {
    LookupDefinition::Panel panel;
    panel.height = intSetting(element, QStringLiteral("Height"), 0);
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const auto kind = itemKind(child.tagName());
        // Unknown tags are skipped; the button panel also skips edits and combo boxes.
        if (!kind || (buttonsOnly && *kind != LookupDefinition::PanelItem::FilterButton))
            continue;
        // Every setting is read whatever the kind, and those absent stay empty or zero.
        LookupDefinition::PanelItem item;
        item.kind = *kind;
        item.filterField = setting(child, QStringLiteral("FilterField")).trimmed();
        item.buttonType = setting(child, QStringLiteral("ButtonType")).trimmed();
        item.caption = setting(child, QStringLiteral("Caption"));
        item.left = intSetting(child, QStringLiteral("Left"), 0);
        item.top = intSetting(child, QStringLiteral("Top"), 0);
        item.width = intSetting(child, QStringLiteral("Width"), 0);
        item.height = intSetting(child, QStringLiteral("Height"), 0);
        item.items = settingLines(child, QStringLiteral("Items"));
        item.keyValues = settingLines(child, QStringLiteral("KeyValues"));
        item.sql = setting(child, QStringLiteral("SQL"));
        panel.items << item;
    }
    return panel;
}

QList<LookupDefinition::Column> readColumns(const QDomElement& grid) {
    QList<LookupDefinition::Column> columns;
    for (QDomElement child = grid.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        // A child counts as a column only if FieldName has a Value attribute; an empty one still
        // counts.
        if (!hasSetting(child, QStringLiteral("FieldName")))
            continue;
        LookupDefinition::Column column;
        column.fieldName = setting(child, QStringLiteral("FieldName")).trimmed();
        column.caption = setting(child, QStringLiteral("Caption"));
        // Absent or non-numeric width keeps the default of 64.
        column.width = intSetting(child, QStringLiteral("Width"), column.width);
        column.groupIndex = intSetting(child, QStringLiteral("GroupIndex"), -1);
        columns << column;
    }
    return columns;
}

} // namespace

LookupDefinition LookupDefinition::read(const QDomElement& element) {
    LookupDefinition definition;
    // The name is the element's own Value attribute, not a child setting.
    definition.name = element.attribute(QStringLiteral("Value"));
    definition.sql = setting(element, QStringLiteral("SQL"));
    const QDomElement list = element.firstChildElement(QStringLiteral("SQLList"));
    // Each child of SQLList, whatever its tag, adds a (Name, Value) pair in document order,
    // duplicates included. With no SQLList the list stays empty.
    for (QDomElement child = list.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement())
        definition.sqlList.append(
            {child.attribute(QStringLiteral("Name")), child.attribute(QStringLiteral("Value"))});
    definition.editReturnField = setting(element, QStringLiteral("EditReturnField")).trimmed();
    definition.displayReturnFields = settingLines(element, QStringLiteral("DisplayReturnFields"));
    definition.displayFields = settingLines(element, QStringLiteral("DisplayFields"));
    definition.displayFormat = setting(element, QStringLiteral("DisplayFormat"));
    // Passing the member as fallback keeps 200 and 300 when absent or invalid.
    definition.popWidth = intSetting(element, QStringLiteral("PopWidth"), definition.popWidth);
    definition.popHeight = intSetting(element, QStringLiteral("PopHeight"), definition.popHeight);
    definition.panelStyle = boolSetting(element, QStringLiteral("PanelStyle"));
    definition.showFilterPanel = boolSetting(element, QStringLiteral("ShowFilterPanel"));
    definition.showEditPanel = boolSetting(element, QStringLiteral("ShowEditPanel"));
    definition.showGroupBox = boolSetting(element, QStringLiteral("ShowGroupBox"));
    // A missing Grid, pnlFilter or pnlEdit is a null element: no columns, or a panel of height 0
    // with no items.
    definition.columns = readColumns(element.firstChildElement(QStringLiteral("Grid")));
    definition.filterPanel =
        readPanel(element.firstChildElement(QStringLiteral("pnlFilter")), false);
    definition.editPanel = readPanel(element.firstChildElement(QStringLiteral("pnlEdit")), true);
    return definition;
}

QString LookupDefinition::queryText(const QString& sqlName) const {
    if (!sqlName.isEmpty()) {
        // The first matching name wins, so a later duplicate is never chosen.
        for (const auto& [entryName, query] : sqlList)
            if (entryName.compare(sqlName, Qt::CaseInsensitive) == 0)
                return query;
    }
    return sql;
}

} // namespace qz::controls
