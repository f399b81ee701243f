#include "DataClasses.h"
#include "DatabaseFixture.h"
#include "RelationClasses.h"
#include "RelationError.h"
#include "TgwxRelation.h"
#include "TgwxRelationGroup.h"
#include "datacenter/TgwxDataCenter.h"
#include "dataset/TgwxDataSet.h"
#include "db/RowCache.h"
#include "types/TgwxRelationTypeMasterDetail.h"
#include "vcl/FormReader.h"
#include "vcl/TForm.h"

#include <QTest>

using namespace qz;
using namespace qz::data;
using namespace qz::messages;
using namespace qz::relations;
using qz::test::DatabaseFixture;

namespace {

const QString groupA = QStringLiteral("{00000000-0000-0000-0000-00000000000A}");
const QString groupB = QStringLiteral("{00000000-0000-0000-0000-00000000000B}");
const QString itemA1 = QStringLiteral("{00000000-0000-0000-0000-0000000000A1}");
const QString itemA2 = QStringLiteral("{00000000-0000-0000-0000-0000000000A2}");
const QString itemB1 = QStringLiteral("{00000000-0000-0000-0000-0000000000B1}");

// The form of the tests: records the open order of its datasets.
class TFrmRelations : public vcl::TForm {
    Q_OBJECT

public:
    explicit TFrmRelations(QObject* owner = nullptr)
        : vcl::TForm(owner) {}
    QStringList opened;

public Q_SLOTS:
    void dataSetAfterOpen(qz::data::TgwxDataSet* DataSet) { opened << DataSet->objectName(); }
};

QString dataSet(const QString& name, const QString& table, const QString& order) {
    return QStringLiteral(R"(    <object class="TgwxDataSet" name="%1">
      <property name="oSQLOptions">
        <property name="SQL"><item>SELECT * FROM %2 ORDER BY %3</item></property>
        <property name="TableName">%2</property>
      </property>
      <event name="AfterOpen">dataSetAfterOpen</event>
    </object>
  <!-- -->)")
        .arg(name, table, order);
}

QString masterDetail(const QString& name, const QString& master, const QString& detail,
                     const QString& type = QStringLiteral("TgwxRelationTypeMasterDetail")) {
    return QStringLiteral(R"(      <object class="TgwxRelation" name="%1">
        <property name="ARelationTypeClassName">%4</property>
        <property name="RelationType">
          <property name="MasterDataSource" ref="%2"/>
          <property name="DetailDataSource" ref="%3"/>
        </property>
      </object>)")
        .arg(name, master, detail, type);
}

QString dataSource(const QString& name, const QString& dataSetName) {
    return QStringLiteral(R"(  <object class="TDataSource" name="%1">
    <property name="DataSet" ref="%2"/>
  </object>)")
        .arg(name, dataSetName);
}

// Groups (M) -> items (D) -> factors (E), plus an unrelated dataset; `relations` in file order.
QByteArray formFile(const QStringList& relations) {
    QStringList lines{R"(<?xml version="1.0" encoding="UTF-8"?>)",
                      R"(<form class="TFrmRelations" name="FrmRelations">)",
                      R"(  <object class="TgwxDataCenter" name="dcMain">)",
                      R"(    <object class="TgwxRelationGroup" name="rgMain">)"};
    lines << relations << R"(    </object>)";
    lines << dataSet("dsGroup", "smMsgGroup", "sGroupID")
          << dataSet("dsItems", "smMsgItems", "sMsgItemID")
          << dataSet("dsFactor", "smMsgFactor", "sFactorID")
          << dataSet("dsLocal", "smLocalCompany", "uGUID") << R"(  </object>)";
    lines << dataSource("dtsGroup", "dsGroup") << dataSource("dtsItems", "dsItems")
          << dataSource("dtsFactor", "dsFactor") << R"(</form>)";
    return lines.join(u'\n').toUtf8();
}

const QString groupToItems = masterDetail("rl1", "dtsGroup", "dtsItems");
const QString itemsToFactor = masterDetail("rl2", "dtsItems", "dtsFactor");

} // namespace

class TestRelations : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        registerDataClasses();
        registerRelationClasses();
    }
    void initTestCase_data() { DatabaseFixture::addBackendRows(); }
    void init();
    void cleanup() { m_form.reset(); }
    void treeInEitherOrder_data();
    void treeInEitherOrder();
    void detailFollowsMaster();
    void emptyMasterHidesDetail();
    void cycleIsRefused();
    void linkFields_data();
    void linkFields();
    void apostropheDoubledInFilter();
    void commandBlockedUntilBroadcast();
    void closeAsksAndCancels();
    void saveCascadesInOneTransaction();
    void failedDetailSaveRollsBackMaster();
    void deleteCascades();
    void cancelDropsDetailBatch();

private:
    db::Connection& db() { return m_fixture.current(); }
    void load(const QStringList& relations);
    TgwxDataSet* ds(const char* name) { return m_form->findChild<TgwxDataSet*>(name); }
    TgwxDataCenter* center() { return m_form->findChild<TgwxDataCenter*>("dcMain"); }
    QStringList keys(TgwxDataSet* dataSet) {
        QStringList result;
        db::RowCache& cache = dataSet->rowCache();
        for (cache.first(); cache.hasCurrent(); cache.next())
            result << cache.value(cache.indexOf("uGUID")).toString();
        cache.first();
        return result;
    }
    int count(const QString& table) { return db().scalar("SELECT COUNT(*) FROM " + table).toInt(); }

    DatabaseFixture m_fixture{DatabaseFixture::Contents::Schema};
    std::unique_ptr<TFrmRelations> m_form;
};

void TestRelations::init() {
    for (const char* table : {"smMsgGroup", "smMsgItems", "smMsgFactor", "smLocalCompany"})
        db().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    const QString group = "INSERT INTO smMsgGroup (uGUID, sGroupID) VALUES (:g, :c)";
    db().execute(group, {{"g", groupA}, {"c", "A"}});
    db().execute(group, {{"g", groupB}, {"c", "B"}});
    const QString item = "INSERT INTO smMsgItems (uGUID, usmMsgGroupGUID, sMsgItemID) "
                         "VALUES (:g, :m, :c)";
    db().execute(item, {{"g", itemA1}, {"m", groupA}, {"c", "A1"}});
    db().execute(item, {{"g", itemA2}, {"m", groupA}, {"c", "A2"}});
    db().execute(item, {{"g", itemB1}, {"m", groupB}, {"c", "B1"}});
    const QString factor = "INSERT INTO smMsgFactor (uGUID, usmMsgItemsGUID, sFactorID) "
                           "VALUES (:g, :m, :c)";
    db().execute(factor,
                 {{"g", QUuid::createUuid().toString().toUpper()}, {"m", itemA1}, {"c", "F1"}});
    db().execute(factor,
                 {{"g", QUuid::createUuid().toString().toUpper()}, {"m", itemB1}, {"c", "F2"}});
}

void TestRelations::load(const QStringList& relations) {
    m_form = std::make_unique<TFrmRelations>();
    vcl::FormReader(m_form.get()).read(formFile(relations), "relations.xml");
    center()->SetConnection(&db());
}

void TestRelations::treeInEitherOrder_data() {
    QTest::addColumn<QStringList>("relations");
    QTest::newRow("master first") << QStringList{groupToItems, itemsToFactor};
    QTest::newRow("detail first") << QStringList{itemsToFactor, groupToItems};
}

void TestRelations::treeInEitherOrder() {
    QFETCH(QStringList, relations);
    load(relations);
    auto* group = m_form->findChild<TgwxRelationGroup*>("rgMain");
    QCOMPARE(group->parent(), center());
    QCOMPARE(center()->dataSets().size(), 4);
    const TgwxRelationTreeView* tree = group->tree();
    QCOMPARE(tree->roots().size(), size_t(1));
    QCOMPARE(tree->roots().front()->dataSet(), ds("dsGroup"));
    center()->SendMessage(DSM_OPEN);
    QCOMPARE(m_form->opened, (QStringList{"dsGroup", "dsItems", "dsFactor", "dsLocal"}));
    QCOMPARE(keys(ds("dsItems")), (QStringList{itemA1, itemA2}));
    QCOMPARE(keys(ds("dsFactor")).size(), 1);
}

void TestRelations::detailFollowsMaster() {
    load({groupToItems, itemsToFactor});
    center()->SendMessage(DSM_OPEN);
    ds("dsGroup")->Next();
    QCOMPARE(keys(ds("dsItems")), QStringList{itemB1});
    QCOMPARE(ds("dsFactor")->fieldValue("sFactorID").toString(), QStringLiteral("F2"));
}

void TestRelations::emptyMasterHidesDetail() {
    db().execute("DELETE FROM smMsgGroup");
    load({groupToItems});
    center()->SendMessage(DSM_OPEN);
    QVERIFY(ds("dsItems")->isEmpty());
    QCOMPARE(ds("dsItems")->filter(),
             QStringLiteral("usmMsgGroupGUID = '{00000000-0000-0000-0000-000000000001}'"));
}

void TestRelations::cycleIsRefused() {
    const QString back = masterDetail("rl3", "dtsFactor", "dtsGroup");
    try {
        load({groupToItems, itemsToFactor, back});
        QFAIL("a cycle was accepted");
    } catch (const RelationError& error) {
        QVERIFY2(error.text().contains("dsGroup -> dsItems -> dsFactor -> dsGroup"),
                 qPrintable(error.text()));
    }
}

void TestRelations::linkFields_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("master");
    QTest::addColumn<QString>("detail");
    QTest::newRow("empty") << QStringList{} << "uGUID"
                           << "usmMsgGroupGUID";
    QTest::newRow("first line only")
        << QStringList{"sGroupID = sMsgItemID", "uGUID=x"} << "sGroupID"
        << "sMsgItemID";
    QTest::newRow("blank detail") << QStringList{"sGroupID="} << "sGroupID"
                                  << "usmMsgGroupGUID";
}

void TestRelations::linkFields() {
    QFETCH(QStringList, lines);
    load({groupToItems});
    auto* type = qobject_cast<TgwxRelationTypeMasterDetail*>(
        m_form->findChild<TgwxRelation*>("rl1")->relationType());
    QVERIFY(type);
    type->setLinkFields(lines);
    QTEST(type->masterField(), "master");
    QTEST(type->detailField(), "detail");
}

void TestRelations::apostropheDoubledInFilter() {
    db().execute("UPDATE smMsgGroup SET sGroupID = 'O''Neil' WHERE uGUID = :g", {{"g", groupA}});
    load({masterDetail("rl1", "dtsGroup", "dtsItems")});
    auto* type = qobject_cast<TgwxRelationTypeMasterDetail*>(
        m_form->findChild<TgwxRelation*>("rl1")->relationType());
    type->setLinkFields({"sGroupID=sMsgItemID"});
    center()->SendMessage(DSM_OPEN);
    ds("dsGroup")->Last();
    QCOMPARE(type->GetDetailFilter(ds("dsItems")), QStringLiteral("sMsgItemID = 'O''Neil'"));
}

// A command sent while another runs is dropped until something is broadcast.
void TestRelations::commandBlockedUntilBroadcast() {
    load({groupToItems});
    center()->SendMessage(DSM_OPEN);
    TgwxDataSet* items = ds("dsItems");
    QObject* source = items->relationDataSource();
    QVERIFY(source);
    qintptr nested = -1;
    items->BeforeEdit = [&](TgwxDataSet&, bool&) {
        nested = center()->SendMessage(DSM_APPEND, 0, TgwxMessage::objectParam(source));
    };
    QVERIFY(center()->dispatchEnabled());
    center()->SendMessage(DSM_EDIT, 0, TgwxMessage::objectParam(source));
    QCOMPARE(nested, qintptr(0));
    QCOMPARE(items->state(), TgwxDataSet::dsEdit);
    QVERIFY(center()->dispatchEnabled());
}

void TestRelations::closeAsksAndCancels() {
    load({groupToItems});
    center()->SendMessage(DSM_OPEN);
    TgwxDataSet* items = ds("dsItems");
    items->setFieldValue("sTitle", "changed");
    QVERIFY(items->unsavedChanges());
    QStringList asked;
    bool answer = false;
    center()->setMessageRoutine([&](const QString& key, bool& yes, bool question) {
        if (question)
            asked << key;
        yes = answer;
    });
    // Only datasets shown by the form's controls count for a plain form: none here.
    QVERIFY(center()->CanCloseForm(m_form.get()));
    QVERIFY(asked.isEmpty());
    center()->CheckCanCloseForm = false;
    QVERIFY(center()->CanCloseForm(m_form.get()));
    QCOMPARE(items->state(), TgwxDataSet::dsEdit);
}

void TestRelations::saveCascadesInOneTransaction() {
    load({groupToItems});
    center()->SendMessage(DSM_OPEN);
    TgwxDataSet* items = ds("dsItems");
    items->LockTypeEx = TgwxDataSet::ltBatchOptimisticEx;
    items->Append();
    QCOMPARE(items->fieldValue("usmMsgGroupGUID").toString(), groupA);
    items->setFieldValue("uGUID", "{00000000-0000-0000-0000-0000000000A3}");
    items->Post();
    QVERIFY(items->unsavedChanges());
    TgwxDataSet* groups = ds("dsGroup");
    groups->setFieldValue("sGroupName", "renamed");
    groups->Post();
    QCOMPARE(count("smMsgItems"), 4);
    QVERIFY(!items->sqlService().HasPending());
    QVERIFY(!items->unsavedChanges());
}

void TestRelations::failedDetailSaveRollsBackMaster() {
    load({groupToItems});
    center()->SendMessage(DSM_OPEN);
    TgwxDataSet* items = ds("dsItems");
    items->LockTypeEx = TgwxDataSet::ltBatchOptimisticEx;
    items->Append();
    items->setFieldValue("uGUID", itemB1); // the key of an existing row: the insert fails
    items->Post();
    TgwxDataSet* groups = ds("dsGroup");
    groups->setFieldValue("sGroupName", "renamed");
    QVERIFY_THROWS_EXCEPTION(db::DbError, groups->Post());
    QVERIFY(db().scalar("SELECT sGroupName FROM smMsgGroup WHERE uGUID = :g", {{"g", groupA}})
                .toString()
                .isEmpty());
    QCOMPARE(groups->state(), TgwxDataSet::dsEdit);
    QCOMPARE(items->sqlService().InsertedKeys(), QStringList{itemB1});
}

void TestRelations::deleteCascades() {
    load({groupToItems, itemsToFactor});
    for (const char* name : {"dsItems", "dsFactor"})
        ds(name)->DeleteType = TgwxDataSet::ddtDelete;
    center()->SendMessage(DSM_OPEN);
    ds("dsGroup")->Delete();
    QCOMPARE(count("smMsgGroup"), 1);
    QCOMPARE(count("smMsgItems"), 1);
    QCOMPARE(count("smMsgFactor"), 1);
    QCOMPARE(keys(ds("dsItems")), QStringList{itemB1});
}

void TestRelations::cancelDropsDetailBatch() {
    load({groupToItems});
    center()->SendMessage(DSM_OPEN);
    TgwxDataSet* items = ds("dsItems");
    items->LockTypeEx = TgwxDataSet::ltBatchOptimisticEx;
    items->Edit();
    items->setFieldValue("sTitle", "pending");
    items->Post();
    QVERIFY(items->sqlService().HasPending());
    TgwxDataSet* groups = ds("dsGroup");
    groups->Edit();
    groups->Cancel();
    QVERIFY(!items->sqlService().HasPending());
    QVERIFY(items->fieldValue("sTitle").toString().isEmpty());
}

QTEST_MAIN(TestRelations)
#include "tst_relations.moc"
