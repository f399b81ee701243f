#pragma once

namespace qz::styles {
class TgwxGridStyleItem;
class TgwxGridStyleSheetItem;
} // namespace qz::styles

class QTabBar;

namespace qz::controls {

class GridDataModel;
class GridTableSite;

// How a grid takes its looks from the form's grid styles: a view's style sheet colours and sets
// the fonts of its rows (Content, the odd and even rows, Selection), its header, footer, group
// rows and group-by box; the level tabs take the styles "Tab" and "TabsBackground". A slot the
// sheet leaves empty keeps the look it had.
void applyGridStyleSheet(const styles::TgwxGridStyleSheetItem& sheet, GridTableSite& site,
                         GridDataModel& model);
void applyLevelTabStyles(QTabBar& tabs, const styles::TgwxGridStyleItem* tab,
                         const styles::TgwxGridStyleItem* background);

} // namespace qz::controls
