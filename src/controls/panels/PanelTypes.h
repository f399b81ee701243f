#pragma once

#include <QObject>

// The enumerations and sets that the framework's panels publish, by the names form files use.
namespace qz::panels {
Q_NAMESPACE

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
Q_ENUM_NS(TAlignment)
enum TAlignmentVertical { avTop, avCenter, avBottom };
Q_ENUM_NS(TAlignmentVertical)
enum TFrameStyleEx {
    fsNone,
    fsFlat,
    fsGroove,
    fsBump,
    fsLowered,
    fsButtonDown,
    fsRaised,
    fsButtonUp,
    fsStatus,
    fsPopup,
    fsFlatBold,
    fsFlatRounded
};
Q_ENUM_NS(TFrameStyleEx)
enum TSide { sdLeft = 0x1, sdTop = 0x2, sdRight = 0x4, sdBottom = 0x8 };
Q_DECLARE_FLAGS(TSides, TSide)
Q_FLAG_NS(TSides)
enum TgwxGridStyle { gsDots, gsDottedLines, gsSolidLines };
Q_ENUM_NS(TgwxGridStyle)
enum TFramingPreference { fpCustomFraming, fpXPThemes };
Q_ENUM_NS(TFramingPreference)

inline constexpr TSides AllSides = TSides(sdLeft | sdTop | sdRight | sdBottom);

} // namespace qz::panels

Q_DECLARE_OPERATORS_FOR_FLAGS(qz::panels::TSides)
