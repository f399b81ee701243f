#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace qz::controls {

// An edit mask in the traditional notation ("!99/99/0000;1;_": mask characters, then whether
// literals are stored and the blank character) as a Qt input mask.
struct EditMask {
    QString inputMask; // for QLineEdit::setInputMask; empty for no mask
    bool keepsLiterals = true;
    QChar blank = u'_';

    // None when the text is no edit mask: more than three sections, a second section other
    // than 0 or 1, a blank of more than one character, or a trailing escape.
    static std::optional<EditMask> translate(const QString& editMask);
    // What the field stores of a masked text: the text without the literals unless they are
    // kept, and without blanks at either end.
    QString storedText(const QString& maskedText) const;

    // Positions in the shown text that are literals.
    QList<bool> literalPositions;
};

} // namespace qz::controls
