/*
 * Sets up the page-control collection: one key table, one style type ("Default") and one item for
 * each form type, normal and report, filled with default colours. The two items differ only in
 * Color, and HotTrack starts off in both. A control that registers is first cut off from its
 * parent's colour and then receives the item's values through the base class.
 */
#include "runtime/styles/TgwxPageControlStyles.h"

#include "platform/rtti/ColorText.h"

namespace qz::styles {

namespace {

// Each row pairs the XML key with the control's property path. The dotted paths reach into a
// sub-object such as TabColors, so a control without that object is passed over.
constexpr StyleKey keys[] = {
    {"BackgroundColor", StyleKey::Colour, "BackgroundColor"},
    {"Color", StyleKey::Colour, "Color"},
    {"FlatColor", StyleKey::Colour, "FlatColor"},
    {"TabHighlightBar", StyleKey::Colour, "TabColors.HighlightBar"},
    {"TabShadow", StyleKey::Colour, "TabColors.Shadow"},
    {"TabUnselected", StyleKey::Colour, "TabColors.Unselected"},
    {"TextDisabledHighlight", StyleKey::Colour, "TextColors.DisabledHighlight"},
    {"TextDisabledShadow", StyleKey::Colour, "TextColors.DisabledShadow"},
    {"TextSelected", StyleKey::Colour, "TextColors.Selected"},
    {"TextUnselected", StyleKey::Colour, "TextColors.Unselected"},
    {"HotTrack", StyleKey::Boolean, "HotTrack"},
    {"HotTrackColor", StyleKey::Colour, "HotTrackColor"},
};

constexpr TgwxRegisteringStyles::StyleTypeElement styleTypes[] = {{"Default", cstDefault}};

// Turns a colour name into a QColor with the rtti colour text conversion.
QColor named(const char* name) {
    return rtti::colorFromText(QLatin1String(name));
}

} // namespace

TgwxPageControlStyles::TgwxPageControlStyles(QObject* owner)
    : TgwxRegisteringStyles(owner, keys, styleTypes) {
    const QColor amber(255, 199, 60);
    // Each form type gets its own item, so the XML's Normal and Report parts can change them
    // separately.
    for (const TgwxFormType formType : {ftNormal, ftReport}) {
        TgwxRegisteringStyleItem* item = addItem(formType, cstDefault);
        item->setValue(QStringLiteral("BackgroundColor"), named("clBtnFace"));
        item->setValue(QStringLiteral("Color"),
                       formType == ftNormal ? QColor(153, 193, 238) : QColor(Qt::white));
        item->setValue(QStringLiteral("FlatColor"), QColor(Qt::black));
        item->setValue(QStringLiteral("TabHighlightBar"), amber);
        item->setValue(QStringLiteral("TabShadow"), named("clBtnFace"));
        item->setValue(QStringLiteral("TabUnselected"), named("clWindow"));
        item->setValue(QStringLiteral("TextDisabledHighlight"), named("clHighlight"));
        item->setValue(QStringLiteral("TextDisabledShadow"), named("clBtnShadow"));
        item->setValue(QStringLiteral("TextSelected"), named("clBtnText"));
        item->setValue(QStringLiteral("TextUnselected"), named("clBtnText"));
        item->setValue(QStringLiteral("HotTrack"), false);
        item->setValue(QStringLiteral("HotTrackColor"), amber);
    }
}

void TgwxPageControlStyles::prepareControl(QObject* control) {
    // This goes through setStylePropertyPath, so a control without a ParentColor property is left
    // as it is. RegisterControl calls this once, before any value is applied.
    setStylePropertyPath(control, QStringLiteral("ParentColor"), false);
}

} // namespace qz::styles
