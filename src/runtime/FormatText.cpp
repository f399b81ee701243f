/*
 * Expands the "%s", "%d" and "%%" placeholders of a message text from a list of variants in one
 * pass over the format, and throws FormatError quoting the whole format on the first mismatch.
 */
#include "runtime/FormatText.h"

namespace qz::runtime {

FormatError::FormatError(const QString& format)
    : std::runtime_error(QStringLiteral("Format '%1' invalid or incompatible with argument list")
                             .arg(format)
                             .toStdString()) {}

namespace {

// Accepts only variants that convert to a 64-bit integer and are not a double, float or string, so
// QVariant(3.0) and QVariant("3") both throw even though each converts.
QString integerText(const QVariant& argument, const QString& format) {
    bool ok = false;
    const qlonglong value = argument.toLongLong(&ok);
    const bool integral = argument.typeId() != QMetaType::Double &&
                          argument.typeId() != QMetaType::Float &&
                          argument.typeId() != QMetaType::QString;
    if (!ok || !integral)
        throw FormatError(format);
    return QString::number(value);
}

} // namespace

QString formatText(const QString& format, const QVariantList& arguments) {
    QString result;
    qsizetype next = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format[i] != u'%') {
            result += format[i];
            continue;
        }
        // A "%" as the very last character gives a null kind, which falls through to the throw
        // below.
        const QChar kind = i + 1 < format.size() ? format[i + 1].toLower() : QChar();
        ++i;
        if (kind == u'%') {
            result += u'%';
            continue;
        }
        if ((kind != u's' && kind != u'd') || next >= arguments.size())
            throw FormatError(format);
        const QVariant& argument = arguments[next++];
        result += kind == u's' ? argument.toString() : integerText(argument, format);
    }
    return result;
}

} // namespace qz::runtime
