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

} // namespace qz::controls
