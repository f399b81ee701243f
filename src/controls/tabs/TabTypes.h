#pragma once

#include <QObject>

// The enumerations that the framework's tab controls publish, by the names form files use.
namespace qz::tabs {
Q_NAMESPACE

enum TgwxTabStyle { tsSingleSlant, tsDoubleSlant, tsCutCorner, tsRoundCorners };
Q_ENUM_NS(TgwxTabStyle)
enum TgwxTabSequence { tsStandard, tsReverse };
Q_ENUM_NS(TgwxTabSequence)
enum TgwxTabOrientation { toTop, toLeft, toBottom, toRight };
Q_ENUM_NS(TgwxTabOrientation)
enum TgwxImagePosition { ipLeft, ipTop, ipRight, ipBottom, ipBack, ipStretch };
Q_ENUM_NS(TgwxImagePosition)
enum TgwxHorizontalAlignment { haLeft, haCenter, haRight };
Q_ENUM_NS(TgwxHorizontalAlignment)
enum TgwxVerticalAlignment { vaTop, vaCenter, vaBottom };
Q_ENUM_NS(TgwxVerticalAlignment)
enum TgwxHotTrackStyle { htsTab, htsText };
Q_ENUM_NS(TgwxHotTrackStyle)
enum TgwxHotTrackColorType { htctComplement, htctActual };
Q_ENUM_NS(TgwxHotTrackColorType)
enum TOrientation { orHorizontal, orVertical };
Q_ENUM_NS(TOrientation)
// The state a caption is drawn in, as a colour handler is asked for it.
enum TgwxTabTextState {
    ttsHotTracked,
    ttsSelected,
    ttsUnselected,
    ttsDisabledHighlight,
    ttsDisabledShadow
};
Q_ENUM_NS(TgwxTabTextState)

} // namespace qz::tabs
