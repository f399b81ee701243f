/*
 * Converts cursor identifiers or their numbers to Qt cursor shapes and back, using one constant
 * table. cursorFromText first matches an identifier and then tries a number parsed by
 * int32FromText. It throws PropertyError when neither finds a row. cursorToText and cursorNames
 * scan the same table from front to back, so the table's order decides which identifier a shared
 * shape reads back as and the order of the name list.
 */
#include "platform/rtti/CursorText.h"

#include "platform/rtti/IntegerText.h"
#include "platform/rtti/PropertyError.h"

#include <QStringList>
#include <array>

namespace qz::rtti {

namespace {

// One row of the table: the identifier, its number and the Qt shape it maps to.
struct CursorIdent {
    const char* name;
    int number;
    Qt::CursorShape shape;
};

// Row order is significant. cursorToText returns the first row with a matching shape, so crDefault
// wins over crArrow for the arrow and crNoDrop wins over crNo. crNone sits last and is the only
// row mapped to BlankCursor.
constexpr std::array cursors{
    CursorIdent{"crDefault", 0, Qt::ArrowCursor},
    CursorIdent{"crArrow", -2, Qt::ArrowCursor},
    CursorIdent{"crCross", -3, Qt::CrossCursor},
    CursorIdent{"crIBeam", -4, Qt::IBeamCursor},
    CursorIdent{"crSizeNESW", -6, Qt::SizeBDiagCursor},
    CursorIdent{"crSizeNS", -7, Qt::SizeVerCursor},
    CursorIdent{"crSizeNWSE", -8, Qt::SizeFDiagCursor},
    CursorIdent{"crSizeWE", -9, Qt::SizeHorCursor},
    CursorIdent{"crUpArrow", -10, Qt::UpArrowCursor},
    CursorIdent{"crHourGlass", -11, Qt::WaitCursor},
    CursorIdent{"crDrag", -12, Qt::DragMoveCursor},
    CursorIdent{"crNoDrop", -13, Qt::ForbiddenCursor},
    CursorIdent{"crHSplit", -14, Qt::SplitHCursor},
    CursorIdent{"crVSplit", -15, Qt::SplitVCursor},
    CursorIdent{"crMultiDrag", -16, Qt::DragCopyCursor},
    CursorIdent{"crSQLWait", -17, Qt::WaitCursor},
    CursorIdent{"crNo", -18, Qt::ForbiddenCursor},
    CursorIdent{"crAppStart", -19, Qt::BusyCursor},
    CursorIdent{"crHelp", -20, Qt::WhatsThisCursor},
    CursorIdent{"crHandPoint", -21, Qt::PointingHandCursor},
    CursorIdent{"crSizeAll", -22, Qt::SizeAllCursor},
    CursorIdent{"crNone", -1, Qt::BlankCursor},
};

// A linear, case-insensitive scan. It returns a pointer into the static table, which stays valid
// for the program's lifetime, or null when no identifier matches.
const CursorIdent* cursorOfName(const QString& text) {
    for (const auto& cursor : cursors) {
        if (text.compare(QLatin1String(cursor.name), Qt::CaseInsensitive) == 0)
            return &cursor;
    }
    return nullptr;
}

const CursorIdent* cursorOfNumber(int number) {
    for (const auto& cursor : cursors) {
        if (cursor.number == number)
            return &cursor;
    }
    return nullptr;
}

} // namespace

Qt::CursorShape cursorFromText(const QString& text) {
    // Identifiers are tried first, on the trimmed text, so " crhelp " finds crHelp. For a number,
    // "-21" gives crHandPoint, but "5" parses and still throws because no row has that number.
    const CursorIdent* cursor = cursorOfName(text.trimmed());
    if (!cursor) {
        const auto number = int32FromText(text);
        cursor = number ? cursorOfNumber(*number) : nullptr;
    }
    if (!cursor)
        throw PropertyError(QStringLiteral("not a cursor identifier or number"), text);
    return cursor->shape;
}

QString cursorToText(Qt::CursorShape shape) {
    for (const auto& cursor : cursors) {
        if (cursor.shape == shape)
            return QLatin1String(cursor.name);
    }
    // Reached for a shape that no row maps to.
    return QStringLiteral("crDefault");
}

QStringList cursorNames() {
    QStringList names;
    for (const auto& cursor : cursors)
        names << QLatin1String(cursor.name);
    return names;
}

} // namespace qz::rtti
