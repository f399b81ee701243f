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
// Where a settings store keeps its values, and the registry roots and rights it names.
enum TgwxPathType { ptIniFile, ptRegistry };
Q_ENUM_NS(TgwxPathType)
enum TgwxRegKey {
    hkeyClassesRoot,
    hkeyCurrentUser,
    hkeyLocalMachine,
    hkeyUsers,
    hkeyPerformanceData,
    hkeyCurrentConfig,
    hkeyDynData
};
Q_ENUM_NS(TgwxRegKey)
enum TgwxRegAccessKey {
    keyQueryValue = 0x1,
    keySetValue = 0x2,
    keyCreateSubKey = 0x4,
    keyEnumerateSubKeys = 0x8,
    keyNotify = 0x10,
    keyCreateLink = 0x20,
    keyRead = 0x40,
    keyWrite = 0x80,
    keyExecute = 0x100,
    keyAllAccess = 0x200
};
Q_DECLARE_FLAGS(TgwxRegAccess, TgwxRegAccessKey)
Q_FLAG_NS(TgwxRegAccess)

inline constexpr TSides AllSides = TSides(sdLeft | sdTop | sdRight | sdBottom);

} // namespace qz::panels

Q_DECLARE_OPERATORS_FOR_FLAGS(qz::panels::TSides)
Q_DECLARE_OPERATORS_FOR_FLAGS(qz::panels::TgwxRegAccess)
