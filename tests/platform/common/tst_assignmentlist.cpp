#include "platform/common/AssignmentList.h"

#include <QTest>

using namespace qz::common;

class TestAssignmentList : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void parse_data();
    void parse();
    void commaTextRoundTrip_data();
    void commaTextRoundTrip();
    void commaTextKeepsItems_data();
    void commaTextKeepsItems();
};

void TestAssignmentList::parse_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("values");
    QTest::newRow("blank splits") << "Caption=Hello World" << QStringList{"Caption", ""}
                                  << QStringList{"Hello", ""};
    QTest::newRow("quoted keeps blanks")
        << "\"Caption=Hello World\"" << QStringList{"Caption"} << QStringList{"Hello World"};
    QTest::newRow("doubled quote") << "\"Hint=say \"\"hi\"\", twice\"" << QStringList{"Hint"}
                                   << QStringList{"say \"hi\", twice"};
    QTest::newRow("line breaks") << "Caption=one#13#10two" << QStringList{"Caption"}
                                 << QStringList{"one\r\ntwo"};
    QTest::newRow("first value wins")
        << "Tag=1,tag=2" << QStringList{"Tag", "tag"} << QStringList{"1", "1"};
    QTest::newRow("empty value") << "IsSystem=,Tag=3" << QStringList{"IsSystem", "Tag"}
                                 << QStringList{"", "3"};
    QTest::newRow("value with equals")
        << "Filter=a=b" << QStringList{"Filter"} << QStringList{"a=b"};
    QTest::newRow("commas and blanks")
        << "  A=1 ,\tB=2,,C=3" << QStringList{"A", "B", "", "C"} << QStringList{"1", "2", "", "3"};
    QTest::newRow("trailing comma") << "A=1," << QStringList{"A", ""} << QStringList{"1", ""};
    QTest::newRow("empty") << "" << QStringList{} << QStringList{};
    QTest::newRow("unterminated quote") << "\"A=1, 2" << QStringList{"A"} << QStringList{"1, 2"};
}

void TestAssignmentList::parse() {
    QFETCH(QString, text);
    QFETCH(QStringList, names);
    QFETCH(QStringList, values);
    const QList<Assignment> assignments = parseAssignmentList(text);
    QStringList parsedNames;
    QStringList parsedValues;
    for (const Assignment& assignment : assignments) {
        parsedNames.append(assignment.name);
        parsedValues.append(assignment.value);
    }
    QCOMPARE(parsedNames, names);
    QCOMPARE(parsedValues, values);
}

void TestAssignmentList::commaTextRoundTrip_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << QStringList{"UserID"} << "UserID";
    QTest::newRow("comma quoted") << QStringList{"IsSystem=True,False"}
                                  << "\"IsSystem=True,False\"";
    QTest::newRow("two lines") << QStringList{"UserID", "P=a,b"} << "UserID,\"P=a,b\"";
    QTest::newRow("quote doubled") << QStringList{"a \"b\""} << "\"a \"\"b\"\"\"";
    QTest::newRow("none") << QStringList{} << "";
    QTest::newRow("empty alone") << QStringList{""} << "\"\"";
    QTest::newRow("empty among others") << QStringList{"a", "", "b", ""} << "a,\"\",b,\"\"";
    QTest::newRow("control character quoted") << QStringList{"a\x14"} << "\"a\x14\"";
}

void TestAssignmentList::commaTextRoundTrip() {
    QFETCH(QStringList, lines);
    QFETCH(QString, text);
    QCOMPARE(joinCommaText(lines), text);
    QCOMPARE(splitCommaText(text), lines);
}

// Texts as hosts and callers write them: their items come back unchanged from a round trip
// through joinCommaText().
void TestAssignmentList::commaTextKeepsItems_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("quoted empty, control characters after")
        << QString::fromUtf8("\"\"\x14\x04") << QStringList{""};
    QTest::newRow("quoted empty") << "\"\"" << QStringList{""};
    QTest::newRow("two quoted empties") << "\"\" ,\"\"" << QStringList{"", ""};
    QTest::newRow("comma alone") << "," << QStringList{"", ""};
    QTest::newRow("control characters separate")
        << QString::fromUtf8("\001a\037\177\036\"b\002\"") << QStringList{"a", "\177", "b\002"};
    QTest::newRow("nul separates") << QString::fromUtf8("a\0b", 3) << QStringList{"a", "b"};
    QTest::newRow("quote inside an item") << "a\"b,\"c\"\"\"" << QStringList{"a\"b", "c\""};
    QTest::newRow("unterminated quote") << "\"a, b" << QStringList{"a, b"};
}

void TestAssignmentList::commaTextKeepsItems() {
    QFETCH(QString, text);
    QFETCH(QStringList, items);
    QCOMPARE(splitCommaText(text), items);
    QCOMPARE(splitCommaText(joinCommaText(items)), items);
}

QTEST_GUILESS_MAIN(TestAssignmentList)
#include "tst_assignmentlist.moc"
