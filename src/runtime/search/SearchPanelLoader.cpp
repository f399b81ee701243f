/*
 * Fills search panels from a form's XML. Each element under SearchPanelList that has a non-blank
 * name and at least one field element becomes a panel; a panel of the same name is reused after
 * its fields are cleared. readField turns each field element into a TgwxSearchFieldItem, and the
 * small helpers read the Value attributes and map the edit-type letters and multi-line texts.
 */
#include "runtime/search/SearchPanelLoader.h"

#include "runtime/TgwxFuntionClass.h"
#include "runtime/search/TgwxSearchPanelItem.h"

namespace qz::runtime {

namespace {

using Kind = TgwxSearchFieldItem::TSearchPanelEditType;

QString valueOf(const QDomElement& element) {
    return element.attribute(QStringLiteral("Value"));
}

QString childValue(const QDomElement& field, const QString& name) {
    return valueOf(TgwxFuntionClass::FindOrAddNode(field, name, false)).trimmed();
}

// The match ignores case, so "cs" gives seStringList; an unknown or empty code gives seString.
Kind editTypeOf(const QString& letters) {
    const QString upper = letters.toUpper();
    if (upper == u"N")
        return TgwxSearchFieldItem::seNumeric;
    if (upper == u"D")
        return TgwxSearchFieldItem::seDate;
    if (upper == u"T")
        return TgwxSearchFieldItem::seDateTime;
    if (upper == u"CS")
        return TgwxSearchFieldItem::seStringList;
    if (upper == u"CN")
        return TgwxSearchFieldItem::seNumericList;
    return TgwxSearchFieldItem::seString;
}

// A text as the lines of a string list.
QStringList linesOf(const QString& text) {
    // An empty text gives no lines rather than one empty line; otherwise "a\r\nb\r\n" gives "a"
    // and "b", with one trailing newline dropped.
    if (text.isEmpty())
        return {};
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (lines.endsWith(u'\n'))
        lines.chop(1);
    return lines.split(u'\n');
}

void readField(const QDomElement& element, TgwxSearchPanelItem& panel) {
    const QString fieldName = valueOf(element);
    // A field with no name is skipped, and when a name repeats in any case, the first field is
    // kept.
    if (fieldName.isEmpty() || panel.SearchFieldItems().FindItem(fieldName))
        return;
    TgwxSearchFieldItem* field = panel.SearchFieldItems().Add();
    field->FieldName = fieldName;
    field->setDescription(childValue(element, QStringLiteral("Description")));
    field->EditType = editTypeOf(childValue(element, QStringLiteral("EditType")));
    field->ListItems = linesOf(childValue(element, QStringLiteral("Items")));
    field->ListKeyValues = linesOf(childValue(element, QStringLiteral("KeyValues")));
    // Items and KeyValues fill each other: when only one of them is given, both lists end up
    // holding the same lines.
    if (!field->ListKeyValues.isEmpty() && field->ListItems.isEmpty())
        field->ListItems = field->ListKeyValues;
    if (field->ListKeyValues.isEmpty())
        field->ListKeyValues = field->ListItems;
    field->ListSQL = linesOf(childValue(element, QStringLiteral("SQL")));
    field->Visible = true;
}

} // namespace

void LoadSearchPanels(const QDomElement& formRoot, TgwxSearchPanelItems& panels) {
    const QDomElement list =
        TgwxFuntionClass::FindOrAddNode(formRoot, QStringLiteral("SearchPanelList"), false);
    for (QDomElement element = list.firstChildElement(); !element.isNull();
         element = element.nextSiblingElement()) {
        const QString name = valueOf(element).trimmed();
        const QDomElement fields =
            TgwxFuntionClass::FindOrAddNode(element, QStringLiteral("FieldList"), false);
        // A blank-named or field-less panel is skipped entirely, so a panel of that name already
        // present keeps its fields.
        if (name.isEmpty() || fields.firstChildElement().isNull())
            continue;
        TgwxSearchPanelItem* panel = panels.FindItem(name);
        if (panel) {
            // Clear deletes the old field items, not just their list entries.
            panel->SearchFieldItems().Clear();
        } else {
            panel = panels.Add();
            panel->setSearchPanelName(name);
        }
        for (QDomElement field = fields.firstChildElement(); !field.isNull();
             field = field.nextSiblingElement())
            readField(field, *panel);
    }
}

} // namespace qz::runtime
