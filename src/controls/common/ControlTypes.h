#pragma once

#include "hostapi/ButtonImageType.h"

#include <QObject>

// The enumerations that the framework's controls publish, by the names form files use.
namespace qz::controls {
Q_NAMESPACE

enum TgwxLabelStyle { lsUnder, lsNone, lsUnderLeft, lsCircle };
Q_ENUM_NS(TgwxLabelStyle)
enum TLabelPosition { lpAbove, lpBelow, lpLeft, lpRight };
Q_ENUM_NS(TLabelPosition)
enum TcxEditEchoMode { eemNormal, eemPassword };
Q_ENUM_NS(TcxEditEchoMode)
enum TcxEditDropDownListStyle { lsEditFixedList, lsEditList, lsFixedList };
Q_ENUM_NS(TcxEditDropDownListStyle)
enum TcxSpinEditValueType { vtInt, vtFloat };
Q_ENUM_NS(TcxSpinEditValueType)
// Where an editor puts its value down its box (across: panels::TAlignment).
enum TcxEditVertAlignment { taTopJustify, taBottomJustify, taVCenter };
Q_ENUM_NS(TcxEditVertAlignment)

// Grids: how a view edits (a list beside separate editors, or the grid itself), and the
// summaries and sort orders of its columns. Style sheet sizes and styles are the style set's.
enum TgwxViewEditType { vetEdit, vetGrid };
Q_ENUM_NS(TgwxViewEditType)
enum TcxSummaryKind { skNone, skSum, skMin, skMax, skCount, skAverage, skCountDistinct };
Q_ENUM_NS(TcxSummaryKind)
enum TcxDataSortOrder { soNone, soAscending, soDescending };
Q_ENUM_NS(TcxDataSortOrder)

// Buttons: the command of a data button, the host glyph it shows, the speed of its hover and
// press animation, its drop-down part and where its glyph sits.
enum TgwxButtonType {
    btAppend,
    btEdit,
    btDelete,
    btSave,
    btCancel,
    btCopy,
    btFind,
    btPrint,
    btClose,
    btUpdateBatch,
    btCancelBatch,
    btGridEdit,
    btGridBrowse,
    btExport,
    btCustom
};
Q_ENUM_NS(TgwxButtonType)
// The glyph a button shows is the host's: its enumeration is shared with hosts.
using host::TgwxButtonImageType;
using enum host::TgwxButtonImageType;
enum TFadeSpeed { fsSlow, fsMedium, fsFast, fsVeryFast };
Q_ENUM_NS(TFadeSpeed)
enum TcxButtonKind { cxbkStandard, cxbkDropDown, cxbkDropDownButton };
Q_ENUM_NS(TcxButtonKind)
enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
Q_ENUM_NS(TButtonLayout)

} // namespace qz::controls
