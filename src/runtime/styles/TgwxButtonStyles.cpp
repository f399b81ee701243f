/*
 * Sets up the button style collection. The key table tells the registering base which sixteen keys
 * exist and of what kind. The style type table offers only "Default". The constructor then adds
 * one Default item for each of the normal and report form types and gives every key its built-in
 * value there.
 */
#include "runtime/styles/TgwxButtonStyles.h"

namespace qz::styles {

namespace {

// Each entry pairs a key name with its value kind and a dotted name; "BHotTrack" is the Boolean
// switch, distinct from the "HotTrack" colour.
constexpr StyleKey keys[] = {
    {"BHotTrack", StyleKey::Boolean, "HotTrack"},
    {"BorderColor", StyleKey::Colour, "Colors.BorderColor"},
    {"ClickedFrom", StyleKey::Colour, "Colors.ClickedFrom"},
    {"ClickedTo", StyleKey::Colour, "Colors.ClickedTo"},
    {"DropDownMark", StyleKey::Colour, "Colors.DropDownMark"},
    {"DropDownMarkClicked", StyleKey::Colour, "Colors.DropDownMarkClicked"},
    {"HotTrack", StyleKey::Colour, "Colors.HotTrack"},
    {"TextColor", StyleKey::Colour, "Colors.TextColor"},
    {"TextColorClicked", StyleKey::Colour, "Colors.TextColorClicked"},
    {"TextShadow", StyleKey::Colour, "Colors.TextShadow"},
    {"DefaultFrom", StyleKey::Colour, "Colors.DefaultFrom"},
    {"DefaultTo", StyleKey::Colour, "Colors.DefaultTo"},
    {"OverFrom", StyleKey::Colour, "Colors.OverFrom"},
    {"OverTo", StyleKey::Colour, "Colors.OverTo"},
    {"FontName", StyleKey::Text, "Font.Name"},
    {"FontSize", StyleKey::Integer, "Font.Size"},
};

constexpr TgwxRegisteringStyles::StyleTypeElement styleTypes[] = {{"Default", bstDefault}};

} // namespace

TgwxButtonStyles::TgwxButtonStyles(QObject* owner)
    : TgwxRegisteringStyles(owner, keys, styleTypes) {
    // Both form types get identical values, so report buttons start out looking like normal ones
    // until the XML gives them something different.
    for (const TgwxFormType formType : {ftNormal, ftReport}) {
        TgwxRegisteringStyleItem* item = addItem(formType, bstDefault);
        item->setValue(QStringLiteral("BHotTrack"), true);
        item->setValue(QStringLiteral("BorderColor"), QColor(128, 128, 128));
        item->setValue(QStringLiteral("ClickedFrom"), QColor(214, 207, 198));
        item->setValue(QStringLiteral("ClickedTo"), QColor(247, 243, 235));
        item->setValue(QStringLiteral("DropDownMark"), QColor(128, 128, 128));
        item->setValue(QStringLiteral("DropDownMarkClicked"), QColor(128, 128, 128));
        item->setValue(QStringLiteral("HotTrack"), QColor(0, 0, 255));
        // A default-constructed QColor is invalid, so both text colours start unset.
        item->setValue(QStringLiteral("TextColor"), QColor());
        item->setValue(QStringLiteral("TextColorClicked"), QColor());
        item->setValue(QStringLiteral("TextShadow"), QColor(255, 255, 255));
        item->setValue(QStringLiteral("DefaultFrom"), QColor(255, 255, 255));
        item->setValue(QStringLiteral("DefaultTo"), QColor(175, 190, 209));
        item->setValue(QStringLiteral("OverFrom"), QColor(255, 255, 255));
        item->setValue(QStringLiteral("OverTo"), QColor(118, 148, 190));
        item->setValue(QStringLiteral("FontName"), QStringLiteral("宋体"));
        item->setValue(QStringLiteral("FontSize"), 9);
    }
}

} // namespace qz::styles
