#pragma once

#include <QObject>

// The keys and value names of the form's style collections: which entry a control takes (its
// style type, the form's display type) and the edit style's border vocabulary, by the names that
// form files and the host's style XML use.
namespace qz::styles {
Q_NAMESPACE

// The form control's display type, stored in every style item as its form type.
enum TgwxFormType { ftNormal = 0, ftReport = 1 };

enum TgwxEditStyleType { stDefault, stWarning, stImport };
Q_ENUM_NS(TgwxEditStyleType)
enum TgwxGridStyleType { gstDefault };
Q_ENUM_NS(TgwxGridStyleType)
enum TgwxFontSizeType { fstDefault, fstMiddle, fstLarge };
Q_ENUM_NS(TgwxFontSizeType)
enum TgwxButtonStyleType { bstDefault };
Q_ENUM_NS(TgwxButtonStyleType)
enum TgwxPanelStyleType { pstDefault, pstButton };
Q_ENUM_NS(TgwxPanelStyleType)
enum TgwxPageControlStyleType { cstDefault };
Q_ENUM_NS(TgwxPageControlStyleType)
// Spelled as the configuration files spell it.
enum TgwxSplitterStyleType { sstDefalut };
Q_ENUM_NS(TgwxSplitterStyleType)

enum TEditBorderStyle { ebsNone, ebsSingle, ebsThick, ebsFlat, ebs3D, ebsUltraFlat, ebsOffice11 };
Q_ENUM_NS(TEditBorderStyle)
enum TEditButtonTransparency {
    ebtNone,
    ebtInactive,
    ebtAlways,
    ebtHideInactive,
    ebtHideUnselected
};
Q_ENUM_NS(TEditButtonTransparency)
enum TEdgeBorder { bLeft = 0x1, bTop = 0x2, bRight = 0x4, bBottom = 0x8 };
Q_DECLARE_FLAGS(TEdgeBorders, TEdgeBorder)
Q_FLAG_NS(TEdgeBorders)

inline constexpr TEdgeBorders AllEdges = TEdgeBorders(bLeft | bTop | bRight | bBottom);

} // namespace qz::styles

Q_DECLARE_OPERATORS_FOR_FLAGS(qz::styles::TEdgeBorders)
