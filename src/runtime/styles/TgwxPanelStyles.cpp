/*
 * Sets up the panel collection with two keys and two style types, Default and Button. All four
 * form and style combinations are filled from one table, each with its own Color and a black
 * FlatColor.
 */
#include "runtime/styles/TgwxPanelStyles.h"

#include "platform/rtti/ColorText.h"

namespace qz::styles {

namespace {

constexpr StyleKey keys[] = {
    {"Color", StyleKey::Colour, "Color"},
    {"FlatColor", StyleKey::Colour, "FlatColor"},
};

constexpr TgwxRegisteringStyles::StyleTypeElement styleTypes[] = {{"Default", pstDefault},
                                                                  {"Button", pstButton}};

} // namespace

TgwxPanelStyles::TgwxPanelStyles(QObject* owner)
    : TgwxRegisteringStyles(owner, keys, styleTypes) {
    const QColor blueGrey(153, 193, 238);
    // Listing the four combinations in a table keeps addItem and the values in one loop. Only the
    // report button's colour comes from a colour name.
    const struct {
        TgwxFormType formType;
        TgwxPanelStyleType styleType;
        QColor color;
    } defaults[] = {
        {ftNormal, pstDefault, blueGrey},
        {ftNormal, pstButton, blueGrey},
        {ftReport, pstDefault, QColor(Qt::white)},
        {ftReport, pstButton, rtti::colorFromText(QStringLiteral("clInfoBk"))},
    };
    for (const auto& entry : defaults) {
        TgwxRegisteringStyleItem* item = addItem(entry.formType, entry.styleType);
        item->setValue(QStringLiteral("Color"), entry.color);
        item->setValue(QStringLiteral("FlatColor"), QColor(Qt::black));
    }
}

} // namespace qz::styles
