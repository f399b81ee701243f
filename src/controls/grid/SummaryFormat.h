#pragma once

#include <QString>

namespace qz::controls {

// A number written by a summary format text such as "合计=#,##0.00" or "0.0%": the placeholder
// run of "0" (a digit always written) and "#" (a digit written when needed), with "," for
// thousands and "." before the decimals; text around it, quoted or not, is written as it stands.
// Up to three sections separated by ";" serve positive, negative and zero values. An empty
// format writes the number in its shortest form.
QString formatSummaryNumber(const QString& format, double value);

} // namespace qz::controls
