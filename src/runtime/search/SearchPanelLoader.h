#pragma once

#include <QDomElement>

namespace qz::runtime {

class TgwxSearchPanelItems;

// Reads the panels of the "SearchPanelList" element of a form's XML file into `panels`: each
// child is a panel named by its "Value" attribute, its "FieldList" child holding one element per
// field (Value the FieldName; Description, EditType N/D/T/CS/CN/S, Items, KeyValues and SQL
// children with Value attributes). A panel read this way replaces the fields of the panel of the
// same name (any case) or is added.
void LoadSearchPanels(const QDomElement& formRoot, TgwxSearchPanelItems& panels);

} // namespace qz::runtime
