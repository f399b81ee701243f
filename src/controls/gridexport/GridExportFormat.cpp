/*
 * Maps the four export formats to their file extensions, to the message keys of their save-dialog
 * filters and to fixed header-menu filters. It also turns filters written as alternating
 * description|pattern pieces into the form Qt's file dialogs take. The functions share no state.
 * Each switch falls through to an empty string only for a value outside the four enumerators.
 */
#include "controls/gridexport/GridExportFormat.h"

#include <QStringList>

namespace qz::controls {

std::optional<GridExportFormat> gridExportFormat(int number) {
    // Relies on the enumerators being numbered without gaps from Html to Excel, so any number in
    // between converts directly; e.g. 2 gives Text, while 4 or -1 gives nothing.
    if (number < int(GridExportFormat::Html) || number > int(GridExportFormat::Excel))
        return std::nullopt;
    return GridExportFormat(number);
}

QString gridExportExtension(GridExportFormat format) {
    switch (format) {
    case GridExportFormat::Html:
        return QStringLiteral(".html");
    case GridExportFormat::Xml:
        return QStringLiteral(".xml");
    case GridExportFormat::Text:
        return QStringLiteral(".txt");
    case GridExportFormat::Excel:
        return QStringLiteral(".xlsx");
    }
    return {};
}

QString gridExportFilterKey(GridExportFormat format) {
    switch (format) {
    case GridExportFormat::Html:
        return QStringLiteral("ExportGridToHTMLFilter");
    case GridExportFormat::Xml:
        return QStringLiteral("ExportGridToXMLFilter");
    case GridExportFormat::Text:
        return QStringLiteral("ExportGridToTextFilter");
    case GridExportFormat::Excel:
        return QStringLiteral("ExportGridToExcelFilter");
    }
    return {};
}

QString gridExportHeaderFilter(GridExportFormat format) {
    switch (format) {
    case GridExportFormat::Html:
        return QStringLiteral("HTML File(*.html)|*.html");
    case GridExportFormat::Xml:
        return QStringLiteral("XML File(*.xml)|*.xml");
    case GridExportFormat::Text:
        return QStringLiteral("Text File(*.txt)|*.txt");
    case GridExportFormat::Excel:
        return QStringLiteral("Excel File(*.xlsx)|*.xlsx");
    }
    return {};
}

QString qtFileDialogFilter(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    // Walks the pieces two at a time, description then pattern; e.g. "Text File(*.txt)|*.txt"
    // splits into two pieces and yields one filter. A trailing piece without a partner is handled
    // after the loop.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        // The pipe form separates patterns with semicolons but Qt separates them with spaces, so
        // "*.htm;*.html" becomes "*.htm *.html".
        const QString pattern = QString(parts[i + 1]).replace(u';', u' ').trimmed();
        // Qt reads the patterns from the parentheses that end a filter.
        filters << (description.endsWith(u'(' + pattern + u')')
                        ? description
                        : QStringLiteral("%1 (%2)").arg(description, pattern));
    }
    // An odd piece left over becomes a filter of its own unless it is blank.
    if (parts.size() % 2 == 1 && !parts.last().trimmed().isEmpty())
        filters << parts.last().trimmed();
    return filters.join(QStringLiteral(";;"));
}

QString withExtension(const QString& fileName, const QString& extension) {
    // E.g. "Report.XLSX" with ".xlsx" is kept as it is, and "report" becomes "report.xlsx".
    return fileName.endsWith(extension, Qt::CaseInsensitive) ? fileName : fileName + extension;
}

} // namespace qz::controls
