#pragma once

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

} // namespace qz::controls
