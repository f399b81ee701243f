/*
 * Exercises the SQL, field-name and fields options objects against RecordingOwner, a fake
 * IOptionsOwner. Its plain members supply the loading and designing state, the dataset's field
 * list and the schema's not-null columns. Its counters record closes, command texts, change
 * notices, schema lookups and field tags. TgwxSQLOptions derives table name and alias from SQL
 * text, fills a default search statement and decides which setters notify the owner.
 * TgwxFieldsOptions uses that SQL options object's table to merge schema not-null columns once
 * until reset, and TgwxFieldNames supplies fallback column names. Several properties are also read
 * and written as text through rtti.
 */
#include "data/options/IOptionsOwner.h"
#include "data/options/TgwxFieldNames.h"
#include "data/options/TgwxFieldsOptions.h"
#include "data/options/TgwxSQLOptions.h"
#include "platform/rtti/Rtti.h"

#include <QMap>
#include <QTest>
#include <functional>

using namespace qz::data;

namespace {

// Records what the options ask of their dataset and answers from plain members.
class RecordingOwner : public IOptionsOwner {
public:
    // These two flags are the owner states the options consult before deriving values, filling
    // defaults or merging not-null columns.
    bool loading = false;
    bool designing = false;
    // hasField and fieldNames answer from this list, so a test controls which names count as
    // dataset fields.
    QStringList fields;
    // Returned by notNullColumns whatever table is asked for.
    QStringList schemaNotNull;

    // closes counts closeForNewSql calls; changes counts optionsChanged calls.
    int closes = 0;
    int changes = 0;
    // Every text passed to setCommandText, in call order.
    QStringList commandTexts;
    // This member is mutable because notNullColumns is const. It records each table asked for, so
    // tests can count schema lookups.
    mutable QStringList schemaTables;
    // Holds the last tag set for each field name; the size tells how many distinct fields were
    // tagged.
    QMap<QString, int> tags;

    bool isLoading() const override { return loading; }
    bool isDesigning() const override { return designing; }
    void closeForNewSql() override { ++closes; }
    void setCommandText(const QString& text) override { commandTexts << text; }
    bool hasField(const QString& name) const override { return fields.contains(name); }
    QStringList fieldNames() const override { return fields; }
    QStringList notNullColumns(const QString& table) const override {
        schemaTables << table;
        return schemaNotNull;
    }
    void setFieldTag(const QString& name, int tag) override { tags[name] = tag; }
    void optionsChanged() override { ++changes; }
};

using SqlChange = std::function<void(TgwxSQLOptions&)>;

} // namespace

// Registering the std::function type lets changeRules_data put a setter call into a QTest data
// column.
Q_DECLARE_METATYPE(SqlChange)

class TestOptions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void derivedTableAndAlias_data();
    void derivedTableAndAlias();
    void derivedValuesAreKept();
    void searchSqlDefault_data();
    void searchSqlDefault();
    void changeRules_data();
    void changeRules();
    void sqlChange();
    void sqlAssignedAsText();
    void fieldNameDefaults_data();
    void fieldNameDefaults();
    void notNullMerge_data();
    void notNullMerge();
    void notNullMergeOncePerOpen();
    void fieldsDefaultsAndKeyField();
};

// The schema prefix and the table hint are not part of the derived table name. When nothing
// follows the table on its line, the table name itself becomes the fix. While designing, both
// values stay blank.
void TestOptions::derivedTableAndAlias_data() {
    QTest::addColumn<QStringList>("sql");
    QTest::addColumn<bool>("designing");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("fix");
    QTest::newRow("schema and hint")
        << QStringList{"SELECT * FROM dbo.smLocalCompany WITH(NOLOCK)"} << false << "smLocalCompany"
        << "W";
    QTest::newRow("alias over lines")
        << QStringList{"SELECT a.*", "FROM smUserRoleRelation a", "WHERE a.bUsable = 1"} << false
        << "smUserRoleRelation"
        << "a";
    QTest::newRow("table alone on its line")
        << QStringList{"select *", "from  smFormClass"} << false << "smFormClass"
        << "smFormClass";
    QTest::newRow("designing keeps blanks") << QStringList{"SELECT * FROM smRole r"} << true << ""
                                            << "";
}

void TestOptions::derivedTableAndAlias() {
    QFETCH(QStringList, sql);
    QFETCH(bool, designing);
    QFETCH(QString, table);
    QFETCH(QString, fix);
    RecordingOwner owner;
    // Designing is set before setSql because the table name and fix are derived when the SQL is
    // assigned.
    owner.designing = designing;
    TgwxSQLOptions options(owner, nullptr);
    options.setSql(sql);
    QCOMPARE(options.tableName(), table);
    QCOMPARE(options.fix(), fix);
}

// Once derived, the table name and fix are not replaced by a later setSql, but explicit setters
// still overwrite them.
void TestOptions::derivedValuesAreKept() {
    RecordingOwner owner;
    TgwxSQLOptions options(owner, nullptr);
    options.setSql({"SELECT * FROM smUser u"});
    QCOMPARE(options.tableName(), QStringLiteral("smUser"));
    QCOMPARE(options.fix(), QStringLiteral("u"));
    options.setSql({"SELECT * FROM smRole r"});
    QCOMPARE(options.tableName(), QStringLiteral("smUser"));
    QCOMPARE(options.fix(), QStringLiteral("u"));

    options.setTableName(QStringLiteral("smGroup"));
    options.setFix(QStringLiteral("g"));
    QCOMPARE(options.tableName(), QStringLiteral("smGroup"));
    QCOMPARE(options.fix(), QStringLiteral("g"));
}

// An empty or whitespace-only search statement is replaced on applyLoadedDefaults by the SQL lines
// plus a " WHERE %s" line. For example, the lines "SELECT *" and "FROM smUser" give those two
// lines followed by " WHERE %s". Given text is kept, and while designing nothing is filled.
void TestOptions::searchSqlDefault_data() {
    QTest::addColumn<QStringList>("searchSql");
    QTest::addColumn<bool>("designing");
    QTest::addColumn<QStringList>("expected");
    const QStringList generated{"SELECT *", "FROM smUser", " WHERE %s"};
    QTest::newRow("empty") << QStringList{} << false << generated;
    QTest::newRow("blank lines") << QStringList{"  ", ""} << false << generated;
    QTest::newRow("given kept") << QStringList{"SELECT * FROM v WHERE %s"} << false
                                << QStringList{"SELECT * FROM v WHERE %s"};
    QTest::newRow("designing") << QStringList{} << true << QStringList{};
}

void TestOptions::searchSqlDefault() {
    QFETCH(QStringList, searchSql);
    QFETCH(bool, designing);
    QFETCH(QStringList, expected);
    RecordingOwner owner;
    owner.designing = designing;
    TgwxSQLOptions options(owner, nullptr);
    options.setSql({"SELECT *", "FROM smUser"});
    options.setSearchSql(searchSql);
    options.applyLoadedDefaults();
    QCOMPARE(options.searchSql(), expected);
}

// Six setters notify the owner exactly once, while Fix and pending search notify it zero times.
// None of them closes the dataset or sets command text.
void TestOptions::changeRules_data() {
    QTest::addColumn<SqlChange>("change");
    QTest::addColumn<int>("changes");
    const QStringList lines{"x"};
    QTest::newRow("SearchSQL") << SqlChange([=](auto& o) { o.setSearchSql(lines); }) << 1;
    QTest::newRow("TableName") << SqlChange([](auto& o) { o.setTableName("t"); }) << 1;
    QTest::newRow("InsertSQL") << SqlChange([=](auto& o) { o.setInsertSql(lines); }) << 1;
    QTest::newRow("ModifySQL") << SqlChange([=](auto& o) { o.setModifySql(lines); }) << 1;
    QTest::newRow("search condition")
        << SqlChange([](auto& o) { o.setSearchCondition("a=1"); }) << 1;
    QTest::newRow("delete text") << SqlChange([=](auto& o) { o.setDeleteSql(lines); }) << 1;
    QTest::newRow("Fix") << SqlChange([](auto& o) { o.setFix("a"); }) << 0;
    QTest::newRow("pending search") << SqlChange([](auto& o) { o.setPendingSearch("S"); }) << 0;
}

void TestOptions::changeRules() {
    QFETCH(SqlChange, change);
    QFETCH(int, changes);
    RecordingOwner owner;
    TgwxSQLOptions options(owner, nullptr);
    change(options);
    QCOMPARE(owner.changes, changes);
    QCOMPARE(owner.closes, 0);
    QVERIFY(owner.commandTexts.isEmpty());
}

// Each loop pass uses a new owner and options object, so the counts start from zero in both
// loading states.
void TestOptions::sqlChange() {
    for (const bool loading : {false, true}) {
        RecordingOwner owner;
        owner.loading = loading;
        TgwxSQLOptions options(owner, nullptr);
        options.setPendingSearch(QStringLiteral("SELECT * FROM smUser WHERE 1=0"));
        options.setSql({"SELECT *", "FROM smUser"});
        // The dataset is closed only when the owner is not loading. The command text, the cleared
        // pending search and the single notice are the same in both cases.
        QCOMPARE(owner.closes, loading ? 0 : 1);
        // The command text is every line followed by CR LF, trailing separator included.
        QCOMPARE(owner.commandTexts, QStringList{"SELECT *\r\nFROM smUser\r\n"});
        QVERIFY(options.pendingSearch().isEmpty());
        QCOMPARE(owner.changes, 1);
    }
}

// Assigning SQL as text splits it at CR LF and drops the empty piece after the final separator. It
// also derives the table name and fix as setSql does.
void TestOptions::sqlAssignedAsText() {
    RecordingOwner owner;
    TgwxSQLOptions options(owner, nullptr);
    qz::rtti::setPropertyText(&options, QStringLiteral("SQL"), "SELECT *\r\nFROM smRole r\r\n");
    QCOMPARE(options.sql(), (QStringList{"SELECT *", "FROM smRole r"}));
    QCOMPARE(qz::rtti::propertyText(&options, QStringLiteral("TableName")), "smRole");
    QCOMPARE(qz::rtti::propertyText(&options, QStringLiteral("Fix")), "r");
}

// Each row pairs a field-name property with the fallback that is expected when the property holds
// only blanks.
void TestOptions::fieldNameDefaults_data() {
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("fallback");
    QTest::newRow("key") << "GUIDFieldName"
                         << "uGUID";
    QTest::newRow("created") << "CreateDateFieldName"
                             << "tCreateTime";
    QTest::newRow("creator") << "UserIDFieldName"
                             << "sCreator";
    QTest::newRow("updated") << "UpdateTimeFieldName"
                             << "tUpdateTime";
    QTest::newRow("updater") << "UpdateUserIDFieldName"
                             << "sUpdateMan";
    QTest::newRow("factory") << "FactoryIdFieldName"
                             << "sFactoryId";
    QTest::newRow("status") << "StatusFieldName"
                            << "iStatus";
    QTest::newRow("usable") << "UsableFieldName"
                            << "bUsable";
}

// While designing with nothing assigned, the property reads empty. After blanks are assigned
// outside design, it reads the fallback, and it keeps reading the fallback once designing again. A
// real name is kept in both states.
void TestOptions::fieldNameDefaults() {
    QFETCH(QString, property);
    QFETCH(QString, fallback);
    RecordingOwner owner;
    owner.designing = true;
    TgwxFieldNames names(owner, nullptr);
    QCOMPARE(qz::rtti::propertyText(&names, property), QString());

    owner.designing = false;
    qz::rtti::setPropertyText(&names, property, QStringLiteral("  "));
    QCOMPARE(qz::rtti::propertyText(&names, property), fallback);
    owner.designing = true;
    QCOMPARE(qz::rtti::propertyText(&names, property), fallback);

    qz::rtti::setPropertyText(&names, property, QStringLiteral("sOwn"));
    owner.designing = false;
    QCOMPARE(qz::rtti::propertyText(&names, property), QStringLiteral("sOwn"));
}

// In the merged row, schema columns are added after the listed ones, and sName is skipped because
// SNAME is already listed, ignoring case. iOrder is merged although the dataset lacks it. Only
// names the dataset has get requiredTag, matched ignoring case, and sCode is tagged even though
// canNullFields lists it. Designing or loading prevents the merge, the tagging and the schema
// lookup.
void TestOptions::notNullMerge_data() {
    QTest::addColumn<bool>("designing");
    QTest::addColumn<bool>("loading");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("tagged");
    const QStringList listed{"sCode", "SNAME"};
    QTest::newRow("merged and tagged")
        << false << false << listed << QStringList{"sCode", "SNAME", "uGUID", "iOrder"}
        << QStringList{"uGUID", "sName", "sCode"};
    QTest::newRow("designing") << true << false << listed << listed << QStringList{};
    QTest::newRow("loading") << false << true << listed << listed << QStringList{};
}

void TestOptions::notNullMerge() {
    QFETCH(bool, designing);
    QFETCH(bool, loading);
    QFETCH(QStringList, listed);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, tagged);
    RecordingOwner owner;
    owner.fields = {"uGUID", "sName", "sCode", "sNote"};
    owner.schemaNotNull = {"uGUID", "sName", "iOrder"};
    TgwxSQLOptions sql(owner, nullptr);
    sql.setSql({"SELECT * FROM smUser u"});
    TgwxFieldsOptions fields(owner, sql, nullptr);
    fields.setNotNullFields(listed);
    fields.setCanNullFields({"sCode"});
    // The states are set only after the lists are assigned, so they govern the read below, where
    // the merge is expected to happen.
    owner.designing = designing;
    owner.loading = loading;

    // Read as text, the list has each name followed by CR LF.
    QCOMPARE(qz::rtti::propertyText(&fields, "NotNullFields"), expected.join("\r\n") + "\r\n");
    for (const QString& name : tagged)
        QCOMPARE(owner.tags.value(name), TgwxFieldsOptions::requiredTag);
    QCOMPARE(owner.tags.size(), tagged.size());
    // The schema is asked about the table derived from the SQL options' statement.
    QCOMPARE(owner.schemaTables, tagged.isEmpty() ? QStringList{} : QStringList{"smUser"});
    QCOMPARE(fields.canNullFields(), QStringList{"sCode"});
}

// The first read merges and caches the result. A changed schema has no effect until
// resetNotNullMerge, after which a second lookup adds and tags sName.
void TestOptions::notNullMergeOncePerOpen() {
    RecordingOwner owner;
    owner.fields = {"uGUID", "sName"};
    owner.schemaNotNull = {"uGUID"};
    TgwxSQLOptions sql(owner, nullptr);
    sql.setSql({"SELECT * FROM smUser"});
    TgwxFieldsOptions fields(owner, sql, nullptr);

    QCOMPARE(fields.notNullFields(), QStringList{"uGUID"});
    owner.schemaNotNull = {"uGUID", "sName"};
    QCOMPARE(fields.notNullFields(), QStringList{"uGUID"});
    QCOMPARE(owner.schemaTables.size(), 1);

    fields.resetNotNullMerge();
    QCOMPARE(fields.notNullFields(), (QStringList{"uGUID", "sName"}));
    QCOMPARE(owner.schemaTables.size(), 2);
    QCOMPARE(owner.tags.value("sName"), TgwxFieldsOptions::requiredTag);
}

// A fresh fields object lists uGUID as not copied, has no update fields and owns a FieldNames
// child that is also exposed as a property.
void TestOptions::fieldsDefaultsAndKeyField() {
    RecordingOwner owner;
    TgwxSQLOptions sql(owner, nullptr);
    TgwxFieldsOptions fields(owner, sql, nullptr);
    QCOMPARE(fields.notCopyFields(), QStringList{"uGUID"});
    QVERIFY(fields.updateFields().isEmpty());
    QCOMPARE(fields.fieldNames()->parent(), &fields);
    QCOMPARE(fields.property("FieldNames").value<QObject*>(), fields.fieldNames());

    // findKeyField gives nullopt while the key name is not a dataset field. It gives that name
    // once the dataset has it, and follows setGuidFieldName to sID.
    QCOMPARE(fields.findKeyField(), std::nullopt);
    owner.fields = {"uGUID", "sID"};
    QCOMPARE(fields.findKeyField(), std::optional<QString>("uGUID"));
    fields.fieldNames()->setGuidFieldName(QStringLiteral("sID"));
    QCOMPARE(fields.findKeyField(), std::optional<QString>("sID"));
}

QTEST_GUILESS_MAIN(TestOptions)
#include "tst_options.moc"
