/*
 * Sets up the splitter collection: a colour key and two hot-zone keys, with one Default item per
 * form type. A write rule holds the hot-zone keys back from splitters that have no hot zone.
 */
#include "runtime/styles/TgwxSplitterStyles.h"

#include "platform/rtti/ColorText.h"

namespace qz::styles {

namespace {

constexpr StyleKey keys[] = {
    {"Color", StyleKey::Colour, "Color"},
    {"HotZoneClassName", StyleKey::Text, "HotZoneClassName"},
    {"SizePercent", StyleKey::Integer, "HotZoneSizePercent"},
};

constexpr TgwxRegisteringStyles::StyleTypeElement styleTypes[] = {{"Default", sstDefalut}};

} // namespace

TgwxSplitterStyles::TgwxSplitterStyles(QObject* owner)
    : TgwxRegisteringStyles(owner, keys, styleTypes) {
    for (const TgwxFormType formType : {ftNormal, ftReport}) {
        TgwxRegisteringStyleItem* item = addItem(formType, sstDefalut);
        item->setValue(QStringLiteral("Color"),
                       rtti::colorFromText(formType == ftNormal ? QStringLiteral("clBtnFace")
                                                                : QStringLiteral("clInfoBk")));
        item->setValue(QStringLiteral("HotZoneClassName"), DefaultHotZone);
        item->setValue(QStringLiteral("SizePercent"), 30);
    }
}

void TgwxSplitterStyles::applyValue(QObject* control, const StyleKey& key, const QVariant& value) {
    // Every key except Color counts as a hot-zone key. The control's current HotZoneClassName is
    // read; a missing property gives an invalid variant and empty text, so that splitter gets only
    // Color. Example: SizePercent 30 lands in HotZoneSizePercent only when the name is already
    // set.
    const bool hotZoneKey = QLatin1String(key.key) != QLatin1String("Color");
    if (hotZoneKey && control->property("HotZoneClassName").toString().isEmpty())
        return;
    TgwxRegisteringStyles::applyValue(control, key, value);
}

} // namespace qz::styles
