#include "controls/editors/EditMask.h"

#include <QList>

namespace qz::controls {

namespace {

// Traditional mask characters and the Qt ones that mean the same.
QChar qtMaskCharacter(QChar traditional) {
    switch (traditional.unicode()) {
    case '0':
        return u'9'; // digit required
    case '9':
        return u'0'; // digit optional
    case '#':
        return u'#'; // digit or sign, optional
    case 'L':
        return u'A'; // letter required
    case 'l':
        return u'a'; // letter optional
    case 'A':
        return u'N'; // letter or digit required
    case 'a':
        return u'n'; // letter or digit optional
    case 'C':
        return u'X'; // any character required
    case 'c':
        return u'x'; // any character optional
    default:
        return QChar();
    }
}

// Characters that Qt reads as mask characters, so a literal of that character is escaped.
bool isQtMaskCharacter(QChar c) {
    return QStringLiteral("AaNnXx9D0d#HhBb><!\\[]{}").contains(c);
}

} // namespace

std::optional<EditMask> EditMask::translate(const QString& editMask) {
    EditMask mask;
    if (editMask.isEmpty())
        return mask;
    // The sections are split at the last two semicolons, as a literal ';' can only be escaped.
    QStringList sections;
    QString current;
    for (qsizetype i = 0; i < editMask.size(); ++i) {
        if (editMask[i] == u'\\' && i + 1 < editMask.size()) {
            current += editMask[i];
            current += editMask[++i];
            continue;
        }
        if (editMask[i] == u';') {
            sections.append(current);
            current.clear();
            continue;
        }
        current += editMask[i];
    }
    sections.append(current);
    if (sections.size() > 3)
        return std::nullopt;
    if (sections.size() >= 2 && sections[1] != QStringLiteral("0") &&
        sections[1] != QStringLiteral("1"))
        return std::nullopt;
    if (sections.size() == 3 && sections[2].size() != 1)
        return std::nullopt;
    mask.keepsLiterals = sections.size() < 2 || sections[1] == QStringLiteral("1");
    if (sections.size() == 3)
        mask.blank = sections[2][0];

    const QString& body = sections[0];
    QString qt;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body[i];
        if (c == u'!' && i == 0)
            continue; // leading blanks trimmed: the stored text is trimmed anyway
        if (c == u'<' && i + 1 < body.size() && body[i + 1] == u'>') {
            qt += u'!';
            ++i;
            continue;
        }
        if (c == u'>' || c == u'<') {
            qt += c;
            continue;
        }
        if (c == u'\\') {
            if (i + 1 >= body.size())
                return std::nullopt;
            const QChar literal = body[++i];
            qt += isQtMaskCharacter(literal) ? QString(u'\\') + literal : QString(literal);
            mask.literalPositions.append(true);
            continue;
        }
        if (const QChar mapped = qtMaskCharacter(c); !mapped.isNull()) {
            qt += mapped;
            mask.literalPositions.append(false);
            continue;
        }
        if (c == u'_')
            qt += u' '; // a blank shown in the text
        else
            qt += isQtMaskCharacter(c) ? QString(u'\\') + c : QString(c);
        mask.literalPositions.append(true);
    }
    mask.inputMask = qt + u';' + mask.blank;
    return mask;
}

QString EditMask::storedText(const QString& maskedText) const {
    if (inputMask.isEmpty() || keepsLiterals)
        return maskedText.trimmed();
    QString stored;
    for (qsizetype i = 0; i < maskedText.size(); ++i) {
        if (i < literalPositions.size() && literalPositions[i])
            continue;
        stored += maskedText[i];
    }
    return stored.trimmed();
}

} // namespace qz::controls
