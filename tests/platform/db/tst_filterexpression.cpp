/*
 * Table-driven Qt tests of FilterExpression: each case builds a filter from text, binds it to the
 * six columns from testColumns, and checks matches against one of the labelled rows from testRow.
 * The matches cases cover text comparison, LIKE patterns, numbers, date-times, GUIDs, flags and
 * AND/OR/NOT precedence. invalidExpressions expects a FilterError whose 1-based position and
 * message both point at the fault and whose message quotes the whole expression. A last test feeds
 * very long flat chains and nesting just inside the depth limit. Every test constructs first, then
 * binds, then matches.
 */
#include "platform/db/CacheColumn.h"
#include "platform/db/FilterError.h"
#include "platform/db/FilterExpression.h"

#include <QDateTime>
#include <QTest>

using namespace qz::db;

namespace {

// Column order must line up with the six values testRow returns. named() gets only the name, yet
// the cases below treat iCount as numeric, tWhen as a date-time and bUsable as a 0/1 flag.
std::vector<CacheColumn> testColumns() {
    return {CacheColumn::named(QStringLiteral("sName")),
            CacheColumn::named(QStringLiteral("iCount")),
            CacheColumn::named(QStringLiteral("fPrice")),
            CacheColumn::named(QStringLiteral("tWhen")),
            CacheColumn::named(QStringLiteral("uGUID")),
            CacheColumn::named(QStringLiteral("bUsable"))};
}

// Pads n to 12 digits inside braces, e.g. guid(1) gives "{00000000-0000-0000-0000-000000000001}".
QString guid(int n) {
    return QStringLiteral("{00000000-0000-0000-0000-%1}").arg(n, 12, 10, QLatin1Char('0'));
}

// Rows by label. "plain" and "quote" are ordinary rows. "marks" puts %, _ and [ into its text and
// has a null date-time. Any other label, such as "nulls", gets the fallback of six null values.
std::vector<QVariant> testRow(const QString& name) {
    if (name == u"plain")
        return {QStringLiteral("Alpha"),
                5,
                2.5,
                QDateTime(QDate(2008, 1, 5), QTime(10, 0)),
                guid(1),
                1};
    if (name == u"marks")
        return {QStringLiteral("50%_[x]"), 1, 1.0, QDateTime(), guid(3), 1};
    if (name == u"quote")
        return {QStringLiteral("O'Brien"),
                0,
                10.0,
                QDateTime(QDate(2008, 1, 6), QTime(0, 0)),
                guid(2),
                0};
    // Six default-constructed QVariants, all null: this is the row behind every "nulls" case.
    return std::vector<QVariant>(6);
}

} // namespace

class TestFilterExpression : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void matches_data();
    void matches();
    void invalidExpressions_data();
    void invalidExpressions();
    void longChainsAndDeepNesting();
};

void TestFilterExpression::matches_data() {
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("row");
    QTest::addColumn<bool>("expected");
    // Each case is named "expression | row", so the same expression tried on several rows still
    // gets distinct row names.
    const auto add = [](const char* expression, const char* row, bool expected) {
        QTest::addRow("%s | %s", expression, row)
            << QString::fromUtf8(expression) << QString::fromUtf8(row) << expected;
    };
    // Text: case-insensitive, apostrophes doubled, nulls match nothing but = NULL.
    add("sName = 'alpha'", "plain", true);
    add("SNAME = 'ALPHA'", "plain", true);
    add("[sName] = 'Alpha'", "plain", true);
    add("sName = 'O''Brien'", "quote", true);
    add("sName <> 'alpha'", "plain", false);
    add("sName <> 'alpha'", "quote", true);
    // <> against a null value is false, so a null fails both = 'alpha' and <> 'alpha'.
    add("sName <> 'alpha'", "nulls", false);
    add("sName > 'b'", "quote", true);
    add("sName > 'b'", "plain", false);
    add("sName = NULL", "nulls", true);
    add("sName = NULL", "plain", false);
    // <> NULL works as the not-null test: any non-null value passes it.
    add("sName <> NULL", "plain", true);
    add("sName <> NULL", "nulls", false);
    add("sName IS NULL", "nulls", true);
    add("sName is not null", "nulls", false);
    // Like.
    add("sName LIKE 'al%'", "plain", true);
    add("sName LIKE '%BRIEN'", "quote", true);
    add("sName LIKE 'o''%'", "quote", true);
    add("sName LIKE 'A_pha'", "plain", true);
    add("sName LIKE 'A_ph'", "plain", false);
    // * is accepted as a wildcard in the same way as %.
    add("sName LIKE '*lph*'", "plain", true);
    add("sName NOT LIKE 'al%'", "plain", false);
    // % matches any text, but a null never matches a pattern.
    add("sName LIKE '%'", "nulls", false);
    // Bracketed sets: one character of the set, so that [%], [_] and [[] are literal.
    add("sName LIKE '[a-c]lpha'", "plain", true);
    add("sName LIKE '[^a]lpha'", "plain", false);
    add("sName LIKE '%[%]%'", "marks", true);
    add("sName LIKE '%[%]%'", "plain", false);
    add("sName LIKE '%[_]%'", "marks", true);
    add("sName LIKE '%[_]%'", "plain", false);
    // [[] matches a literal [, and the trailing x] is plain text, so this matches the "[x]" at the
    // end of the marks row.
    add("sName LIKE '%[[]x]'", "marks", true);
    add("sName LIKE '50[%][_][[]x]'", "marks", true);
    add("sName LIKE '%[%'", "plain", false); // an unclosed [ is itself
    // Numbers, dates, GUIDs, flags.
    add("iCount > 3", "plain", true);
    add("iCount > 3", "quote", false);
    add("iCount > 3", "nulls", false);
    add("iCount >= 5 AND iCount <= 5", "plain", true);
    // Quoted text compared with a numeric column is converted to a number first.
    add("iCount = '5'", "plain", true);
    add("fPrice < 2.6", "plain", true);
    add("fPrice = -1", "plain", false);
    // A date-only bound means midnight, so the range is half-open. The plain row's morning time
    // falls inside it. The quote row's midnight time equals the upper bound and is excluded.
    add("tWhen >= '2008-01-05' AND tWhen < '2008-01-06'", "plain", true);
    add("tWhen >= '2008-01-05' AND tWhen < '2008-01-06'", "quote", false);
    // #...# is an alternative way to write a date-time literal.
    add("tWhen = #2008-01-06#", "quote", true);
    add("tWhen > #2008-01-05 10:00:00#", "plain", false);
    add("tWhen > #2008-01-05 10:00:00#", "quote", true);
    // The literal has no braces, yet it equals the braced value stored in the row.
    add("uGUID = '00000000-0000-0000-0000-000000000001'", "plain", true);
    // TRUE compares equal to the stored 1, and 0 compares equal to a false flag.
    add("bUsable = TRUE", "plain", true);
    add("bUsable = TRUE", "quote", false);
    add("bUsable = 0", "quote", true);
    // Logic: AND binds before OR; NOT; parentheses; keywords in any case.
    add("sName = 'x' OR iCount = 0", "quote", true);
    // Read as sName = 'alpha' OR (sName = 'o''brien' AND iCount = 5). The quote row has iCount 0,
    // so the AND side fails, and the OR fails with it.
    add("sName = 'alpha' OR sName = 'o''brien' AND iCount = 5", "quote", false);
    add("sName = 'alpha' OR sName = 'o''brien' AND iCount = 5", "plain", true);
    add("(sName = 'alpha' OR sName = 'x') AND NOT iCount = 0", "plain", true);
    add("NOT (sName = 'alpha')", "plain", false);
    // NOT over a comparison with null gives true. The comparison yields plain false, not an
    // unknown that NOT would keep.
    add("NOT (sName = 'alpha')", "nulls", true);
    add("sName = 'alpha' and (iCount = 5 or iCount = NULL)", "plain", true);
}

// Parsing happens in the constructor and name lookup in bind. matches then reads values in the
// column order bind was given.
void TestFilterExpression::matches() {
    QFETCH(QString, expression);
    QFETCH(QString, row);
    QFETCH(bool, expected);
    FilterExpression filter(expression);
    filter.bind(testColumns());
    const std::vector<QVariant> values = testRow(row);
    QCOMPARE(filter.matches(values), expected);
}

// Positions are 1-based character offsets. "sName = " has 8 characters, so 9 means just past the
// end.
void TestFilterExpression::invalidExpressions_data() {
    QTest::addColumn<QString>("expression");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("problem");
    QTest::newRow("empty") << "" << 1 << "expected a field name";
    QTest::newRow("field alone") << "sName" << 6 << "expected a comparison operator";
    QTest::newRow("no value") << "sName = " << 9 << "expected a value";
    QTest::newRow("open text") << "sName = 'abc" << 9 << "not closed";
    QTest::newRow("double equals") << "sName == 'a'" << 8 << "expected a value";
    // 13 is one past the 12-character expression, where the ')' was expected.
    QTest::newRow("open parenthesis") << "(sName = 'a'" << 13 << "expected ')'";
    QTest::newRow("extra parenthesis") << "sName = 'a')" << 12 << "expected AND, OR";
    QTest::newRow("dangling AND") << "sName = 'a' AND" << 16 << "expected a field name";
    QTest::newRow("unknown keyword") << "sName = 'a' XOR sName = 'b'" << 13 << "'XOR'";
    QTest::newRow("like a number") << "sName LIKE 5" << 12 << "text pattern";
    QTest::newRow("ordered null") << "sName < NULL" << 7 << "NULL";
    QTest::newRow("bad date") << "tWhen = #2008-13-45#" << 9 << "not a date";
    QTest::newRow("bad character") << "sName ! 'a'" << 7 << "unexpected character";
    QTest::newRow("bad number") << "iCount = 1x" << 10 << "not a number";
    // 15 is where "nosuch" starts, after the valid first comparison.
    QTest::newRow("unknown field") << "iCount = 1 OR nosuch = 1" << 15 << "no field named nosuch";
    QTest::newRow("text for a number") << "iCount = 'abc'" << 10 << "not a number";
    QTest::newRow("text for a date") << "tWhen = 'yesterday'" << 9 << "not a date";
    // The message must contain the expression unchanged, so %2 and %3 in the pattern must not be
    // substituted when the message is built. Position 32 is the opening quote of 'x'.
    QTest::newRow("place holders in the text")
        << "sName LIKE '%2%3' AND iCount = 'x'" << 32 << "not a number";
    // 257 opening parentheses are one over the 256 limit. The error falls on the 257th '('.
    QTest::newRow("nested too deep") << QString(257, u'(') + "sName = 'a'" + QString(257, u')')
                                     << 257 << "nested more than 256 deep";
    // 256 "NOT " prefixes take 1024 characters, so 1025 is the '(' after them. Each NOT counts as
    // a level, and the parenthesis makes 257.
    QTest::newRow("NOT nested too deep")
        << QStringLiteral("NOT ").repeated(256) + "(sName = 'a')" << 1025 << "nested more than";
    QTest::newRow("place holder in a bad value") << "iCount = '%1'" << 10 << "'%1' is not a number";
}

// Either the constructor or bind may throw; the test only requires that one of them does.
void TestFilterExpression::invalidExpressions() {
    QFETCH(QString, expression);
    QFETCH(int, position);
    QFETCH(QString, problem);
    try {
        FilterExpression filter(expression);
        filter.bind(testColumns());
        // Reached only when both construction and binding succeeded.
        QFAIL("the expression was accepted");
    } catch (const FilterError& error) {
        QCOMPARE(error.position(), position);
        const QString message = error.message();
        QVERIFY2(message.contains(problem), qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("position %1").arg(position)),
                 qPrintable(message));
        QVERIFY2(message.contains(expression), qPrintable(message));
    }
}

// A chain of any length costs no depth; nesting up to the limit is read, bound and tested.
void TestFilterExpression::longChainsAndDeepNesting() {
    const std::vector<QVariant> row = testRow(QStringLiteral("plain"));
    // Only the last of 200001 terms is true, so the OR has to get past 200000 false ones.
    FilterExpression anyOf(QStringLiteral("iCount = 0 OR ").repeated(200000) +
                           QStringLiteral("iCount = 5"));
    anyOf.bind(testColumns());
    QVERIFY(anyOf.matches(row));
    // Every term but the last is true, so the AND is false only because of the final term.
    FilterExpression allOf(QStringLiteral("iCount = 5 AND ").repeated(200000) +
                           QStringLiteral("iCount = 0"));
    allOf.bind(testColumns());
    QVERIFY(!allOf.matches(row));
    // 128 NOTs, each opening a parenthesis, make 256 levels, one short of the failing cases above.
    // An even number of NOTs cancel out, leaving iCount = 5, which is true for the plain row.
    FilterExpression nested(QStringLiteral("NOT (").repeated(128) + QStringLiteral("iCount = 5") +
                            QString(128, u')'));
    nested.bind(testColumns());
    QVERIFY(nested.matches(row));
}

QTEST_GUILESS_MAIN(TestFilterExpression)
#include "tst_filterexpression.moc"
