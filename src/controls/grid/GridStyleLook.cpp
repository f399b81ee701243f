/*
 * Turns grid style items into palettes and fonts on the grid's Qt widgets and into colours on the
 * data model. A missing style, an invalid colour, an empty font name or a size of zero or less
 * leaves that setting as the widget had it. Row, selection and header looks go to both the table
 * and the tree, so switching between flat and grouped rows keeps them.
 */
#include "controls/grid/GridStyleLook.h"

#include "controls/grid/GridBandHeader.h"
#include "controls/grid/GridDataModel.h"
#include "controls/grid/GridTableSite.h"
#include "runtime/styles/TgwxGridStyles.h"

#include <QHeaderView>
#include <QLabel>
#include <QTabBar>

namespace qz::controls {

namespace {

using styles::TgwxGridStyleItem;

// The style's family goes first with the base family behind it as a fallback; with an empty
// fontName and a fontSize of 0 the base font comes back unchanged.
QFont fontOf(const TgwxGridStyleItem& style, const QFont& base) {
    QFont font = base;
    if (!style.fontName.isEmpty())
        font.setFamilies({style.fontName, base.family()});
    if (style.fontSize > 0)
        font.setPointSize(style.fontSize);
    return font;
}

// Colours `widget` with the style's background and text in the given roles.
void paint(QWidget& widget, const TgwxGridStyleItem* style, QPalette::ColorRole back,
           QPalette::ColorRole text) {
    if (!style)
        return;
    // Starts from the widget's current palette, so the roles whose colour the style leaves invalid
    // keep their colours.
    QPalette palette = widget.palette();
    if (style->color.isValid())
        palette.setColor(back, style->color);
    if (style->textColor.isValid())
        palette.setColor(text, style->textColor);
    widget.setPalette(palette);
    widget.setFont(fontOf(*style, widget.font()));
}

void styleRows(QAbstractItemView& rows, const styles::TgwxGridStyleSheetItem& sheet) {
    paint(rows, sheet.slot(QStringLiteral("Content")), QPalette::Base, QPalette::Text);
    // Selection is read after Content has set the palette, so the highlight roles are added to the
    // rows' Content colours rather than replacing them.
    if (const TgwxGridStyleItem* selection = sheet.slot(QStringLiteral("Selection"))) {
        QPalette palette = rows.palette();
        if (selection->color.isValid())
            palette.setColor(QPalette::Highlight, selection->color);
        if (selection->textColor.isValid())
            palette.setColor(QPalette::HighlightedText, selection->textColor);
        rows.setPalette(palette);
    }
}

} // namespace

void applyGridStyleSheet(const styles::TgwxGridStyleSheetItem& sheet, GridTableSite& site,
                         GridDataModel& model) {
    // Both views are styled whichever is in use, since rowsReloaded can switch the site to the
    // other one later.
    for (QAbstractItemView* rows : {static_cast<QAbstractItemView*>(site.tableView()),
                                    static_cast<QAbstractItemView*>(site.treeView())})
        styleRows(*rows, sheet);
    // A view that shows its rows otherwise (as cards) takes the same look.
    if (QAbstractItemView* shown = site.rowView();
        shown != site.tableView() && shown != site.treeView())
        styleRows(*shown, sheet);
    const TgwxGridStyleItem* header = sheet.slot(QStringLiteral("Header"));
    const TgwxGridStyleItem* bands = sheet.slot(QStringLiteral("BandHeader"));
    for (QHeaderView* headerView :
         {site.tableView()->horizontalHeader(), site.treeView()->header()}) {
        paint(*headerView, header, QPalette::Button, QPalette::ButtonText);
        // The band row of a banded header takes BandHeader only when the sheet has that slot; the
        // plain section look comes from Header for every header.
        if (auto* banded = qobject_cast<GridBandHeader*>(headerView); banded && bands)
            banded->setBandLook(bands->color, bands->textColor, fontOf(*bands, headerView->font()));
    }
    paint(*site.footer(), sheet.slot(QStringLiteral("Footer")), QPalette::Window,
          QPalette::WindowText);
    paint(*site.groupByBox(), sheet.slot(QStringLiteral("GroupByBox")), QPalette::Mid,
          QPalette::WindowText);
    if (const TgwxGridStyleItem* group = sheet.slot(QStringLiteral("Group")))
        model.setGroupLook(group->color, group->textColor);
    // Even rows (the first, the third, ...) and odd rows in their own colours, where they have
    // one; the rows' background shows through elsewhere, below the last row too.
    const auto colourOf = [&sheet](const QString& slot) {
        const TgwxGridStyleItem* style = sheet.slot(slot);
        return style ? style->color : QColor();
    };
    // A slot that is empty passes an invalid QColor for its parity.
    model.setRowColours(colourOf(QStringLiteral("ContentEven")),
                        colourOf(QStringLiteral("ContentOdd")));
}

void applyLevelTabStyles(QTabBar& tabs, const TgwxGridStyleItem* tab,
                         const TgwxGridStyleItem* background) {
    paint(tabs, tab, QPalette::Button, QPalette::ButtonText);
    // The tab bar's background fills only when TabsBackground has a valid colour; otherwise the
    // bar's autofill stays as it was.
    if (background && background->color.isValid()) {
        QPalette palette = tabs.palette();
        palette.setColor(QPalette::Window, background->color);
        tabs.setPalette(palette);
        tabs.setAutoFillBackground(true);
    }
}

} // namespace qz::controls
