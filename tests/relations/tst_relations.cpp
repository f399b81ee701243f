/*
 * Exercises the relation framework of a data center against a real database. `init` empties and
 * reseeds four tables before every test, and `load` builds a fresh form from XML made by
 * `formFile`, then hands the data center the fixture's connection. Each test usually sends
 * DSM_OPEN, drives datasets or the center, and checks row caches, pending lists, server row counts
 * or the message strings collected by the recording forms and controls. Those strings come from
 * `describe` and `messageName`, so expected lists are written in that "source NAME" form. `m_form`
 * is the one shared piece of state: `load` replaces it and `cleanup` destroys it.
 */
#include "DatabaseFixture.h"
#include "RawDatabase.h"
#include "data/DataClasses.h"
#include "data/datacenter/IMessageWindow.h"
#include "data/datacenter/TgwxDataCenter.h"
#include "data/dataset/TgwxDataSet.h"
#include "platform/db/DbError.h"
#include "platform/db/RowCache.h"
#include "platform/vcl/FormReader.h"
#include "platform/vcl/TControl.h"
#include "platform/vcl/TForm.h"
#include "relations/RelationClasses.h"
#include "relations/RelationError.h"
#include "relations/TgwxRelation.h"
#include "relations/TgwxRelationGroup.h"
#include "relations/types/TgwxRelationTypeMasterDetail.h"

#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace qz;
using namespace qz::data;
using namespace qz::messages;
using namespace qz::relations;
using qz::test::DatabaseFixture;

namespace {

// Fixed keys let tests compare against known values: `init` puts items A1 and A2 under group A and
// item B1 under group B.
const QString groupA = QStringLiteral("{00000000-0000-0000-0000-00000000000A}");
const QString groupB = QStringLiteral("{00000000-0000-0000-0000-00000000000B}");
const QString itemA1 = QStringLiteral("{00000000-0000-0000-0000-0000000000A1}");
const QString itemA2 = QStringLiteral("{00000000-0000-0000-0000-0000000000A2}");
const QString itemB1 = QStringLiteral("{00000000-0000-0000-0000-0000000000B1}");

// Turns a message number into the name used in recorded strings; any number not listed here prints
// as "OTHER", so expected lists only name these messages.
const char* messageName(quint32 number) {
    switch (number) {
    case DSM_APPEND:
        return "APPEND";
    case DSM_CANCEL:
        return "CANCEL";
    case DSM_DELETE:
        return "DELETE";
    case DSM_EDIT:
        return "EDIT";
    case DSM_SAVE:
        return "SAVE";
    case DSM_OPEN:
        return "OPEN";
    case DSM_NORECORD:
        return "NORECORD";
    case DSM_BROWSE:
        return "BROWSE";
    case DSM_RELATEDEDIT:
        return "RELATEDEDIT";
    case DSM_BEFOREDELETE:
        return "BEFOREDELETE";
    case DSM_GRIDEDIT:
        return "GRIDEDIT";
    case DSM_GRIDBROWSE:
        return "GRIDBROWSE";
    case DSM_BEFOREPOST:
        return "BEFOREPOST";
    case QZM_CLOSEFORM:
        return "CLOSEFORM";
    default:
        return "OTHER";
    }
}

// "data source MESSAGE", "- MESSAGE" for a message that names none.
QString describe(const TgwxMessage& message) {
    // When lParam yields no object, the source prints as "-", as in the "- BROWSE" and "-
    // CLOSEFORM" strings the broadcast and close tests expect.
    const QObject* source = TgwxMessage::objectFrom<QObject>(message.lParam);
    return QStringLiteral("%1 %2").arg(source ? source->objectName() : QStringLiteral("-"),
                                       QLatin1String(messageName(message.number)));
}

// A window that records the framework messages it receives.
class TRecordingControl : public QWidget, public IMessageWindow {
    Q_OBJECT

public:
    explicit TRecordingControl(QWidget* parent = nullptr)
        : QWidget(parent) {}
    // Every message this control receives, in arrival order, formatted by `describe`.
    QStringList received;
    void windowProc(TgwxMessage& message) override { received << describe(message); }
};

// The forms of the tests: record the open order of their datasets and the messages they receive.
class TRecordingForm : public vcl::TForm, public IMessageWindow {
    Q_OBJECT

public:
    explicit TRecordingForm(QObject* owner = nullptr)
        : vcl::TForm(owner) {}
    // Object names of datasets in the order their AfterOpen fired; `dataSet` wires each dataset's
    // AfterOpen event to the slot below.
    QStringList opened;
    QStringList received;
    void windowProc(TgwxMessage& message) override { received << describe(message); }

public Q_SLOTS:
    // Named by the <event name="AfterOpen"> element of each dataset in the form file, so the
    // reader connects it by name.
    void dataSetAfterOpen(qz::data::TgwxDataSet* DataSet) { opened << DataSet->objectName(); }
};

// A plain form class: per the close tests, only datasets shown by its controls count when it
// closes. It is also used for sub-forms owned by the test form.
class TFrmRelations : public TRecordingForm {
    Q_OBJECT

public:
    explicit TFrmRelations(QObject* owner = nullptr)
        : TRecordingForm(owner) {}
};

// Stands in for the host's base of full screens: a form whose class derives directly from it
// counts every dataset of its data center when it closes.
class TMainBaseForm : public TRecordingForm {
    Q_OBJECT

public:
    explicit TMainBaseForm(QObject* owner = nullptr)
        : TRecordingForm(owner) {}
};

// Derives directly from TMainBaseForm, which `load(..., true)` picks so that the close check
// covers every dataset of the data center.
class TFrmMainRelations : public TMainBaseForm {
    Q_OBJECT

public:
    explicit TFrmMainRelations(QObject* owner = nullptr)
        : TMainBaseForm(owner) {}
};

// Builds one dataset element: a SELECT of the whole table ordered by `order`, its TableName, and
// the AfterOpen hook. For example, ("dsGroup", "smMsgGroup", "sGroupID") gives "SELECT * FROM
// smMsgGroup ORDER BY sGroupID", so group A comes before group B.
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

// Builds a relation that ties a master data source to a detail data source by reference. It sets
// no link fields, so the default pair uGUID -> usmMsgGroupGUID applies (see the "empty" row of
// linkFields). The relay tests pass the grid class name through `type`.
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

// A relation of the single type: it names one data source and ties it to nothing else.
QString single(const QString& name, const QString& source) {
    return QStringLiteral(R"(      <object class="TgwxRelation" name="%1">
        <property name="ARelationTypeClassName">TgwxRelationTypeSingle</property>
        <property name="RelationType">
          <property name="DataSource" ref="%2"/>
        </property>
      </object>)")
        .arg(name, source);
}

// Items appended to dsItems copy the current group's code and name; the key is not copied.
QString move(const QString& source, const QString& dest, bool back) {
    // FieldsMap lines are "destination=source": items.sMsgItemID takes group.sGroupID and
    // items.sTitle takes group.sGroupName, with spaces around "=" tolerated. uGUID maps to a field
    // the groups lack, so the key stays null. The name is always rl1, so `isValid` finds it;
    // `back` becomes the "True" or "False" text of Back.
    return QStringLiteral(R"(      <object class="TgwxRelation" name="rl1">
        <property name="ARelationTypeClassName">TgwxRelationTypeMove</property>
        <property name="RelationType">
          <property name="SourceDataSource" ref="%1"/>
          <property name="DestDataSource" ref="%2"/>
          <property name="FieldsMap">
            <item>uGUID=sNoSuchField</item>
            <item>sMsgItemID=sGroupID</item>
            <item>sTitle = sGroupName</item>
          </property>
          <property name="Back">%3</property>
        </property>
      </object>)")
        .arg(source, dest, back ? QStringLiteral("True") : QStringLiteral("False"));
}

// A TDataSource element pointing at a dataset by reference.
QString dataSource(const QString& name, const QString& dataSetName) {
    return QStringLiteral(R"(  <object class="TDataSource" name="%1">
    <property name="DataSet" ref="%2"/>
  </object>)")
        .arg(name, dataSetName);
}

// Groups (M) -> items (D) -> factors (E), plus an unrelated dataset; `relations` in file order.
QByteArray formFile(const QStringList& relations) {
    // The form class attribute is only XML: `load` creates the form object itself and reads this
    // content into it. The relations sit inside rgMain, which sits inside dcMain, so the relation
    // group's parent is the data center.
    QStringList lines{R"(<?xml version="1.0" encoding="UTF-8"?>)",
                      R"(<form class="TRecordingForm" name="FrmRelations">)",
                      R"(  <object class="TgwxDataCenter" name="dcMain">)",
                      R"(    <object class="TgwxRelationGroup" name="rgMain">)"};
    // Relations are inserted in caller order, which lets treeInEitherOrder put a detail's relation
    // before its master's.
    lines << relations << R"(    </object>)";
    lines << dataSet("dsGroup", "smMsgGroup", "sGroupID")
          << dataSet("dsItems", "smMsgItems", "sMsgItemID")
          << dataSet("dsFactor", "smMsgFactor", "sFactorID")
          << dataSet("dsLocal", "smLocalCompany", "uGUID") << R"(  </object>)";
    // dtsGroup2 is a second data source on dsGroup, and dtsPlain has no dataset; `isValid` relies
    // on both to make invalid relations.
    lines << dataSource("dtsGroup", "dsGroup") << dataSource("dtsItems", "dsItems")
          << dataSource("dtsFactor", "dsFactor") << dataSource("dtsGroup2", "dsGroup")
          << R"(  <object class="TDataSource" name="dtsPlain"/>)"
          << R"(</form>)";
    // Joined with newlines and encoded as UTF-8 to match the XML declaration.
    return lines.join(u'\n').toUtf8();
}

// rl1 makes groups the master of items and rl2 makes items the master of factors, which forms a
// three-level chain.
const QString groupToItems = masterDetail("rl1", "dtsGroup", "dtsItems");
const QString itemsToFactor = masterDetail("rl2", "dtsItems", "dtsFactor");

} // namespace

class TestRelations : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Classes must be registered before any form is read so the reader can create objects from
    // their class names.
    void initTestCase() {
        registerDataClasses();
        registerRelationClasses();
    }
    // The fixture's backend rows become QTest global data, so every test runs once for each
    // backend row.
    void initTestCase_data() { DatabaseFixture::addBackendRows(); }
    void init();
    // Destroying the form also destroys its data center, datasets and any controls a test added,
    // so the next `load` starts clean.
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
    void refusedDetailBatchKeepsItsRows();
    void detailPostedInFailedMasterSaveKeepsItsEdit();
    void failedDetailSaveRollsBackMaster();
    void deleteCascades();
    void cascadedDeleteAnnouncesOnlyTheMaster();
    void failedOpenKeepsDetailsInStep();
    void detailsFollowAgainAfterMasterInsert();
    void cancelDropsDetailBatch();
    void relayOfMasterChange_data();
    void relayOfMasterChange();
    void moveAppendCopiesSource_data();
    void moveAppendCopiesSource();
    void moveDeletePutsBack_data();
    void moveDeletePutsBack();
    void closeCheck_data();
    void closeCheck();
    void closeRequestWithoutCheck();
    void broadcastFollowsComponentOrder();
    void broadcastReachesOwnedFormsOneLevel();
    void failedCascadeKeepsDetailRows_data();
    void failedCascadeKeepsDetailRows();
    void isValid_data();
    void isValid();

private:
    db::Connection& db() { return m_fixture.current(); }
    void load(const QStringList& relations, bool mainForm = false);
    // Looks up a dataset by object name among the form's children; it returns null for an unknown
    // name.
    TgwxDataSet* ds(const char* name) { return m_form->findChild<TgwxDataSet*>(name); }
    TgwxDataCenter* center() { return m_form->findChild<TgwxDataCenter*>("dcMain"); }
    // Walks the row cache from its first row to its end collecting uGUID, then moves back to the
    // first row. Calling `keys` therefore leaves the cache on its first row, which later Delete
    // calls act on.
    QStringList keys(TgwxDataSet* dataSet) {
        QStringList result;
        db::RowCache& cache = dataSet->rowCache();
        for (cache.first(); cache.hasCurrent(); cache.next())
            result << cache.value(cache.indexOf("uGUID")).toString();
        cache.first();
        return result;
    }
    // The table name is concatenated into the SQL, so only fixed table names are passed.
    int count(const QString& table) { return db().scalar("SELECT COUNT(*) FROM " + table).toInt(); }

    // Schema contents give empty tables; `init` supplies every row.
    DatabaseFixture m_fixture{DatabaseFixture::Contents::Schema};
    std::unique_ptr<TRecordingForm> m_form;
};

// Clears the four tables, then seeds groups A and B, items A1 and A2 under A and B1 under B, and
// factor F1 under A1 and F2 under B1.
void TestRelations::init() {
    for (const char* table : {"smMsgGroup", "smMsgItems", "smMsgFactor", "smLocalCompany"})
        db().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    // Groups get a key and a code only, so sGroupName starts empty; several tests compare against
    // that empty value.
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
    // Factor keys are random uppercase UUIDs, so tests compare factor counts or a captured key
    // list instead of literals.
    db().execute(factor,
                 {{"g", QUuid::createUuid().toString().toUpper()}, {"m", itemA1}, {"c", "F1"}});
    db().execute(factor,
                 {{"g", QUuid::createUuid().toString().toUpper()}, {"m", itemB1}, {"c", "F2"}});
}

void TestRelations::load(const QStringList& relations, bool mainForm) {
    // The main-form class makes CanCloseForm consider every dataset; the plain class limits it to
    // datasets its controls show.
    if (mainForm)
        m_form = std::make_unique<TFrmMainRelations>();
    else
        m_form = std::make_unique<TFrmRelations>();
    // Reads the generated XML into the form just created; "relations.xml" is only the name passed
    // with the content.
    vcl::FormReader(m_form.get()).read(formFile(relations), "relations.xml");
    // Until this call the datasets have no connection; every test calls `load` before opening.
    center()->SetConnection(&db());
}

// The same two relations in both file orders; the tree and open order must not depend on which
// comes first.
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
    // Three related datasets plus dsLocal, which no relation names.
    QCOMPARE(center()->dataSets().size(), 4);
    const TgwxRelationTreeView* tree = group->tree();
    // Only dsGroup has no master, so the tree has one root whichever relation was read first.
    QCOMPARE(tree->roots().size(), size_t(1));
    QCOMPARE(tree->roots().front()->dataSet(), ds("dsGroup"));
    center()->SendMessage(DSM_OPEN);
    // Datasets open master first, then down the chain, and the unrelated dataset comes last.
    QCOMPARE(m_form->opened, (QStringList{"dsGroup", "dsItems", "dsFactor", "dsLocal"}));
    QCOMPARE(keys(ds("dsItems")), (QStringList{itemA1, itemA2}));
    // dsFactor follows dsItems' first row, A1, which has the single factor F1.
    QCOMPARE(keys(ds("dsFactor")).size(), 1);
}

void TestRelations::detailFollowsMaster() {
    load({groupToItems, itemsToFactor});
    center()->SendMessage(DSM_OPEN);
    // Moving the master to group B refilters both levels: items shows only B1, and factors follow
    // B1 to F2.
    ds("dsGroup")->Next();
    QCOMPARE(keys(ds("dsItems")), QStringList{itemB1});
    QCOMPARE(ds("dsFactor")->fieldValue("sFactorID").toString(), QStringLiteral("F2"));
}

void TestRelations::emptyMasterHidesDetail() {
    // With no group rows the master has no current row, so the detail has nothing to follow.
    db().execute("DELETE FROM smMsgGroup");
    load({groupToItems});
    center()->SendMessage(DSM_OPEN);
    QVERIFY(ds("dsItems")->isEmpty());
    // The detail is still filtered, on a value that no seeded item's usmMsgGroupGUID holds, so it
    // shows no rows instead of all of them.
    QCOMPARE(ds("dsItems")->filter(),
             QStringLiteral("usmMsgGroupGUID = '{00000000-0000-0000-0000-000000000001}'"));
}

void TestRelations::cycleIsRefused() {
    // rl3 closes the loop from factors back to groups.
    const QString back = masterDetail("rl3", "dtsFactor", "dtsGroup");
    try {
        load({groupToItems, itemsToFactor, back});
        QFAIL("a cycle was accepted");
    } catch (const RelationError& error) {
        // The error names the loop by dataset names, starting and ending with the same dataset.
        QVERIFY2(error.text().contains("dsGroup -> dsItems -> dsFactor -> dsGroup"),
                 qPrintable(error.text()));
    }
}

// Rows are link-field lines and the master and detail fields they should give. An empty list keeps
// the default key pair. Only the first line counts, with spaces trimmed. A blank detail side takes
// the master field but falls back to the default detail field.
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
    // Link fields set after loading replace those the relation had.
    type->setLinkFields(lines);
    QTEST(type->masterField(), "master");
    QTEST(type->detailField(), "detail");
}

void TestRelations::apostropheDoubledInFilter() {
    // Group A's code becomes O'Neil. Ordering by sGroupID puts "B" before "O'Neil", so Last()
    // below lands on group A.
    db().execute("UPDATE smMsgGroup SET sGroupID = 'O''Neil' WHERE uGUID = :g", {{"g", groupA}});
    load({masterDetail("rl1", "dtsGroup", "dtsItems")});
    auto* type = qobject_cast<TgwxRelationTypeMasterDetail*>(
        m_form->findChild<TgwxRelation*>("rl1")->relationType());
    type->setLinkFields({"sGroupID=sMsgItemID"});
    center()->SendMessage(DSM_OPEN);
    ds("dsGroup")->Last();
    // The master's value is quoted, and its apostrophe is doubled inside the quotes.
    QCOMPARE(type->GetDetailFilter(ds("dsItems")), QStringLiteral("sMsgItemID = 'O''Neil'"));
}

// A command sent while another runs is dropped until something is broadcast.
void TestRelations::commandBlockedUntilBroadcast() {
    load({groupToItems});
    center()->SendMessage(DSM_OPEN);
    TgwxDataSet* items = ds("dsItems");
    // Commands to the center name this data source in lParam to say which dataset they are for.
    QObject* source = items->relationDataSource();
    QVERIFY(source);
    qintptr nested = -1;
    // The nested append is sent from inside BeforeEdit, while the DSM_EDIT command is still being
    // handled.
    items->BeforeEdit = [&](TgwxDataSet&, bool&) {
        nested = center()->SendMessage(DSM_APPEND, 0, TgwxMessage::objectParam(source));
    };
    QVERIFY(center()->dispatchEnabled());
    center()->SendMessage(DSM_EDIT, 0, TgwxMessage::objectParam(source));
    // The nested command returns 0: it was dropped. The outer edit still completed.
    QCOMPARE(nested, qintptr(0));
    QCOMPARE(items->state(), TgwxDataSet::dsEdit);
    // The edit's own broadcast lifted the block, so the center takes commands again.
    QVERIFY(center()->dispatchEnabled());
}

void TestRelations::closeAsksAndCancels() {
    load({groupToItems});
    center()->SendMessage(DSM_OPEN);
    TgwxDataSet* items = ds("dsItems");
    // Setting a field on a browsing dataset puts it into edit with an unsaved change.
    items->setFieldValue("sTitle", "changed");
    QVERIFY(items->unsavedChanges());
    QStringList asked;
    bool answer = false;
    // The routine records the key of every question and answers "no" through `answer`.
    center()->setMessageRoutine([&](const QString& key, bool& yes, bool question) {
        if (question)
            asked << key;
        yes = answer;
    });
    // Only datasets shown by the form's controls count for a plain form: none here.
    QVERIFY(center()->CanCloseForm(m_form.get()));
    QVERIFY(asked.isEmpty());
    // With the check off the form may close without asking, and the edited row is left as it is.
    center()->CheckCanCloseForm = false;
    QVERIFY(center()->CanCloseForm(m_form.get()));
    QCOMPARE(items->state(), TgwxDataSet::dsEdit);
}

void TestRelations::saveCascadesInOneTransaction() {
    load({groupToItems});
    center()->SendMessage(DSM_OPEN);
    TgwxDataSet* items = ds("dsItems");
    // In batch mode a Post goes to the dataset's pending list, not to the server.
    items->LockTypeEx = TgwxDataSet::ltBatchOptimisticEx;
    items->Append();
    // The appended detail row takes the current master's key in its link field.
    QCOMPARE(items->fieldValue("usmMsgGroupGUID").toString(), groupA);
    items->setFieldValue("uGUID", "{00000000-0000-0000-0000-0000000000A3}");
    items->Post();
    QVERIFY(items->unsavedChanges());
    TgwxDataSet* groups = ds("dsGroup");
    groups->setFieldValue("sGroupName", "renamed");
    groups->Post();
    // Three seeded items plus the pending one: the master's post also wrote the detail's batch.
    QCOMPARE(count("smMsgItems"), 4);
    QVERIFY(!items->sqlService().HasPending());
    QVERIFY(!items->unsavedChanges());
}

// A detail whose own handler refuses its batch save keeps its pending rows when the master's save
// goes through without it.
void TestRelations::refusedDetailBatchKeepsItsRows() {
    load({groupToItems});
    center()->SendMessage(DSM_OPEN);
    TgwxDataSet* items = ds("dsItems");
    items->LockTypeEx = TgwxDataSet::ltBatchOptimisticEx;
    // The handler refuses every batch save of items, so the master's save goes on without it.
    items->BeforeUpdateBatch = [](TgwxDataSet&, bool& accept) { accept = false; };
    items->Append();
    items->setFieldValue("uGUID", "{00000000-0000-0000-0000-0000000000A3}");
    items->Post();
    TgwxDataSet* groups = ds("dsGroup");
    groups->setFieldValue("sGroupName", "renamed");
    groups->Post();
    // The master's own change reached the server even though its detail refused.
    QCOMPARE(db().scalar("SELECT sGroupName FROM smMsgGroup WHERE uGUID = :g", {{"g", groupA}})
                 .toString(),
             QStringLiteral("renamed"));
    // The refused insert is not on the server: items keeps its three seeded rows and the insert
    // stays pending.
    QCOMPARE(count("smMsgItems"), 3);
    QVERIFY(items->sqlService().HasPending());
    QVERIFY(items->unsavedChanges());
}

// A detail that saves each post at once, posted within its master's batch save, keeps its
// change when that save fails later and writes it when the save is repeated.
void TestRelations::detailPostedInFailedMasterSaveKeepsItsEdit() {
    load({groupToItems});
    center()->SendMessage(DSM_OPEN);
    TgwxDataSet* groups = ds("dsGroup");
    TgwxDataSet* items = ds("dsItems");
    // Only the master batches its posts; items writes each post at once.
    groups->LockTypeEx = TgwxDataSet::ltBatchOptimisticEx;
    groups->Append();
    groups->setFieldValue("uGUID", groupB); // the key of an existing row: the insert fails
    groups->setFieldValue("sGroupID", "Z");
    groups->Post();
    // After Post the master is on its new duplicate row; First returns to group A for the edits
    // below.
    groups->First();
    QCOMPARE(groups->fieldValue("uGUID").toString(), groupA);
    groups->setFieldValue("sGroupName", "renamed");
    // Editing the detail while the master has pending work: this edit is posted inside the
    // master's batch save.
    items->setFieldValue("sTitle", "edited");
    // The duplicate insert makes the whole save fail, so the item's edit is not on the server yet
    // it stays pending.
    QVERIFY_THROWS_EXCEPTION(db::DbError, groups->UpdateBatch(true));
    const QString edited = "SELECT COUNT(*) FROM smMsgItems WHERE sTitle = 'edited'";
    QCOMPARE(db().scalar(edited).toInt(), 0);
    QVERIFY(items->sqlService().HasPending());
    groups->Last();
    groups->Delete(); // the duplicate goes; the batch is saved again
    groups->First();
    // Saving again succeeds and also writes the item edit that was waiting.
    QVERIFY(groups->UpdateBatch(true));
    QCOMPARE(db().scalar(edited).toInt(), 1);
    QVERIFY(!items->sqlService().HasPending());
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
    // The master's post saves the detail's batch in the same transaction; the duplicate detail
    // insert fails, so the post throws.
    QVERIFY_THROWS_EXCEPTION(db::DbError, groups->Post());
    // The rename was rolled back, so the seeded empty name is still there.
    QVERIFY(db().scalar("SELECT sGroupName FROM smMsgGroup WHERE uGUID = :g", {{"g", groupA}})
                .toString()
                .isEmpty());
    // The master stays in edit with its change, so the user can retry.
    QCOMPARE(groups->state(), TgwxDataSet::dsEdit);
    // The detail keeps its failed insert pending, so nothing of the batch is lost.
    QCOMPARE(items->sqlService().InsertedKeys(), QStringList{itemB1});
}

void TestRelations::deleteCascades() {
    load({groupToItems, itemsToFactor});
    // Details must delete on the server for the cascade to remove their rows.
    for (const char* name : {"dsItems", "dsFactor"})
        ds(name)->DeleteType = TgwxDataSet::ddtDelete;
    center()->SendMessage(DSM_OPEN);
    // Deleting group A removes A, its items A1 and A2, and A1's factor F1, leaving one row in each
    // table. Items then follows group B.
    ds("dsGroup")->Delete();
    QCOMPARE(count("smMsgGroup"), 1);
    QCOMPARE(count("smMsgItems"), 1);
    QCOMPARE(count("smMsgFactor"), 1);
    QCOMPARE(keys(ds("dsItems")), QStringList{itemB1});
}

// The details' rows go with their master's row without announcing each of them: only the
// master's delete tells the user how it went.
void TestRelations::cascadedDeleteAnnouncesOnlyTheMaster() {
    load({groupToItems});
    ds("dsItems")->DeleteType = TgwxDataSet::ddtDelete;
    // Both datasets would show hints, so the check below proves the detail's delete stays silent.
    for (const char* name : {"dsGroup", "dsItems"})
        ds(name)->ShowHint = true;
    center()->SendMessage(DSM_OPEN);
    QStringList shown;
    // The routine answers yes to every question and records every other message key.
    center()->setMessageRoutine([&](const QString& key, bool& yes, bool question) {
        if (question)
            yes = true;
        else
            shown << key;
    });
    ds("dsGroup")->Delete();
    QCOMPARE(shown, QStringList{"DeleteSucceed"});
    // Both of A's items went with their master: 3 - 2 = 1.
    QCOMPARE(count("smMsgItems"), 1);
}

// A master whose open fails leaves its details following it, so that their own deletes are
// written at once again.
void TestRelations::failedOpenKeepsDetailsInStep() {
    load({groupToItems});
    ds("dsItems")->DeleteType = TgwxDataSet::ddtDelete;
    center()->SendMessage(DSM_OPEN);
    TgwxDataSet* groups = ds("dsGroup");
    // The master must be closed before its command text can be swapped for one that fails.
    groups->Close();
    const QString select = groups->commandText();
    groups->setCommandText(QStringLiteral("SELECT * FROM noSuchTable"));
    QVERIFY_THROWS_EXCEPTION(db::DbError, groups->Open());
    // The working SELECT is put back so the form stays usable for the delete below.
    groups->setCommandText(select);
    TgwxDataSet* items = ds("dsItems");
    // The detail's first cached row is deleted. Because it still follows its master, the delete
    // reaches the server at once: 3 -> 2.
    items->rowCache().first();
    items->Delete();
    QCOMPARE(count("smMsgItems"), 2);
}

// After the master appends a row (the details follow it to no rows) and cancels it again, the
// details follow the master's row and write their own deletes at once.
void TestRelations::detailsFollowAgainAfterMasterInsert() {
    load({groupToItems});
    ds("dsItems")->DeleteType = TgwxDataSet::ddtDelete;
    center()->SendMessage(DSM_OPEN);
    TgwxDataSet* groups = ds("dsGroup");
    TgwxDataSet* items = ds("dsItems");
    // Appending on the master leaves the details with no rows to show.
    groups->Append();
    QVERIFY(items->isEmpty());
    groups->Cancel();
    // After Cancel the master may be on either group; the expected items follow whichever one it
    // is.
    const bool onA = groups->fieldValue("uGUID").toString() == groupA;
    QCOMPARE(keys(items), (onA ? QStringList{itemA1, itemA2} : QStringList{itemB1}));
    items->Delete();
    // The item deleted at once, not kept pending: 3 -> 2.
    QCOMPARE(count("smMsgItems"), 2);
}

void TestRelations::cancelDropsDetailBatch() {
    load({groupToItems});
    center()->SendMessage(DSM_OPEN);
    TgwxDataSet* items = ds("dsItems");
    items->LockTypeEx = TgwxDataSet::ltBatchOptimisticEx;
    // A batched edit of the detail's current row stays pending after Post.
    items->Edit();
    items->setFieldValue("sTitle", "pending");
    items->Post();
    QVERIFY(items->sqlService().HasPending());
    TgwxDataSet* groups = ds("dsGroup");
    groups->Edit();
    // Cancelling the master drops the detail's pending batch too, and the title goes back to its
    // seeded empty value.
    groups->Cancel();
    QVERIFY(!items->sqlService().HasPending());
    QVERIFY(items->fieldValue("sTitle").toString().isEmpty());
}

// What each dataset's controls learn when the master changes state, for each relation type: the
// master's own messages, then the relay to the datasets below it.
void TestRelations::relayOfMasterChange_data() {
    // Each row gives relations, an action on dsGroup, and the message strings the form should
    // receive in order.
    QTest::addColumn<QStringList>("relations");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("expected");
    // Single relations tie nothing together, so only the group's own messages appear.
    const QStringList singles{single("rl1", "dtsGroup"), single("rl2", "dtsItems")};
    const QStringList details{groupToItems, itemsToFactor};
    const QStringList grid{
        masterDetail("rl1", "dtsGroup", "dtsItems", "TTgwxRelationTypeMasterDetailGrid"),
        itemsToFactor};
    // Move relations relay nothing to the destination, with or without Back.
    const QStringList moveOnly{move("dtsGroup", "dtsItems", false)};
    const QStringList moveBack{move("dtsGroup", "dtsItems", true)};
    QTest::newRow("Single append") << singles << "append" << QStringList{"dtsGroup APPEND"};
    QTest::newRow("Single edit") << singles << "edit" << QStringList{"dtsGroup EDIT"};
    QTest::newRow("Single save") << singles << "save"
                                 << QStringList{"dtsGroup BEFOREPOST", "dtsGroup SAVE"};
    QTest::newRow("Single cancel") << singles << "cancel" << QStringList{"dtsGroup CANCEL"};
    QTest::newRow("MasterDetail append")
        << details << "append"
        << QStringList{"dtsGroup APPEND", "dtsItems RELATEDEDIT", "dtsFactor RELATEDEDIT"};
    QTest::newRow("MasterDetail edit")
        << details << "edit"
        << QStringList{"dtsGroup EDIT", "dtsItems RELATEDEDIT", "dtsFactor RELATEDEDIT"};
    QTest::newRow("MasterDetail save") << details << "save"
                                       << QStringList{"dtsGroup BEFOREPOST", "dtsGroup SAVE",
                                                      "dtsItems BROWSE", "dtsFactor BROWSE"};
    QTest::newRow("MasterDetail cancel")
        << details << "cancel"
        << QStringList{"dtsGroup CANCEL", "dtsItems BROWSE", "dtsFactor BROWSE"};
    // The grid detail follows its master's batch editing; the detail below it, tied by a plain
    // master-detail relation, hears of the change as of any other.
    QTest::newRow("MasterDetailGrid append")
        << grid << "append"
        << QStringList{"dtsGroup APPEND", "dtsItems GRIDEDIT", "dtsFactor RELATEDEDIT"};
    QTest::newRow("MasterDetailGrid edit")
        << grid << "edit"
        << QStringList{"dtsGroup EDIT", "dtsItems GRIDEDIT", "dtsFactor RELATEDEDIT"};
    QTest::newRow("MasterDetailGrid save")
        << grid << "save"
        << QStringList{"dtsGroup BEFOREPOST", "dtsGroup SAVE", "dtsItems GRIDBROWSE",
                       "dtsFactor BROWSE"};
    QTest::newRow("MasterDetailGrid cancel")
        << grid << "cancel"
        << QStringList{"dtsGroup CANCEL", "dtsItems GRIDBROWSE", "dtsFactor BROWSE"};
    // Adds the same four actions for Move and for Move Back, with identical expectations.
    for (const auto& [name, relations] :
         {std::pair{"Move", moveOnly}, std::pair{"Move Back", moveBack}}) {
        QTest::addRow("%s append", name) << relations << "append" << QStringList{"dtsGroup APPEND"};
        QTest::addRow("%s edit", name) << relations << "edit" << QStringList{"dtsGroup EDIT"};
        QTest::addRow("%s save", name)
            << relations << "save" << QStringList{"dtsGroup BEFOREPOST", "dtsGroup SAVE"};
        QTest::addRow("%s cancel", name) << relations << "cancel" << QStringList{"dtsGroup CANCEL"};
    }
}

void TestRelations::relayOfMasterChange() {
    QFETCH(QStringList, relations);
    QFETCH(QString, action);
    load(relations);
    center()->SendMessage(DSM_OPEN);
    TgwxDataSet* groups = ds("dsGroup");
    // Save and cancel need a changed row. Setting the field puts the group into edit before the
    // recording is cleared.
    if (action == "save" || action == "cancel")
        groups->setFieldValue("sGroupName", "changed");
    // Messages from opening and from the field change are dropped, so only the action's messages
    // are compared.
    m_form->received.clear();
    if (action == "append")
        groups->Append();
    else if (action == "edit")
        groups->Edit();
    else if (action == "save")
        groups->Post();
    else
        groups->Cancel();
    // The form is the only recording window here, so it collects every message and source name of
    // the relay.
    QTEST(m_form->received, "expected");
}

void TestRelations::moveAppendCopiesSource_data() {
    QTest::addColumn<bool>("emptySource");
    QTest::newRow("source row") << false;
    QTest::newRow("empty source") << true;
}

void TestRelations::moveAppendCopiesSource() {
    QFETCH(bool, emptySource);
    // Gives group A a name so the copy of sGroupName into sTitle can be seen.
    db().execute("UPDATE smMsgGroup SET sGroupName = 'Alpha' WHERE uGUID = :g", {{"g", groupA}});
    // With no group rows the source has no current row, so the append copies nothing.
    if (emptySource)
        db().execute("DELETE FROM smMsgGroup");
    load({move("dtsGroup", "dtsItems", false)});
    center()->SendMessage(DSM_OPEN);
    TgwxDataSet* items = ds("dsItems");
    QCOMPARE(keys(items).size(), 3); // a move relation filters nothing
    items->Append();
    // sMsgItemID takes group A's code "A"; with an empty source it stays empty.
    QCOMPARE(items->fieldValue("sMsgItemID").toString(), emptySource ? QString() : "A");
    QCOMPARE(items->fieldValue("sTitle").toString(), emptySource ? QString() : "Alpha");
    // The key is mapped to a missing field and the link field is not mapped, so both stay null.
    QVERIFY(items->fieldValue("uGUID").isNull());
    QVERIFY(items->fieldValue("usmMsgGroupGUID").isNull());
}

void TestRelations::moveDeletePutsBack_data() {
    QTest::addColumn<bool>("back");
    QTest::newRow("Back") << true;
    QTest::newRow("no Back") << false;
}

void TestRelations::moveDeletePutsBack() {
    QFETCH(bool, back);
    // A1 gets a title so the move back into the groups can be seen.
    db().execute("UPDATE smMsgItems SET sTitle = 'First' WHERE uGUID = :g", {{"g", itemA1}});
    load({move("dtsGroup", "dtsItems", back)});
    center()->SendMessage(DSM_OPEN);
    TgwxDataSet* groups = ds("dsGroup");
    TgwxDataSet* items = ds("dsItems");
    items->DeleteType = TgwxDataSet::ddtDelete;
    // The cache is on its first row, A1, since items is ordered by sMsgItemID.
    items->Delete();
    // A1 leaves the destination's cache whether or not Back is set.
    QCOMPARE(keys(items), (QStringList{itemA2, itemB1}));
    // With Back the source appends a row for the deleted item and stays in insert; without Back it
    // stays browsing.
    QCOMPARE(groups->state(), back ? TgwxDataSet::dsInsert : TgwxDataSet::dsBrowse);
    if (!back) {
        // Without Back the delete was written at once: 3 -> 2.
        QCOMPARE(count("smMsgItems"), 2);
        return;
    }
    // The source's new row switched the synchronisation of the rows below it off: the delete
    // waits in the destination's pending list for its next save.
    QCOMPARE(items->sqlService().DeletedKeys(), QStringList{itemA1});
    // The FieldsMap applied in reverse: sGroupID takes the item's code A1 and sGroupName takes its
    // title "First".
    QCOMPARE(groups->fieldValue("sGroupID").toString(), QStringLiteral("A1"));
    QCOMPARE(groups->fieldValue("sGroupName").toString(), QStringLiteral("First"));
    // A source already being edited takes the row into its current row.
    groups->Cancel();
    groups->Edit();
    items->Delete();
    QCOMPARE(groups->state(), TgwxDataSet::dsEdit);
    QCOMPARE(groups->fieldValue("sGroupID").toString(), QStringLiteral("A2"));
    // Still two group rows: the deleted item A2 went into the edited row instead of a new one.
    QCOMPARE(keys(groups).size(), 2);
}

namespace {

// A control of the form that shows a data source, as grids and editors do through DataBinding.
QObject* bindControl(QObject* form, QObject* source, const QString& property) {
    // The control is a widget child of the form. A child object carries the DataSource property,
    // and the control's property named by `property` points at that child.
    auto* control = new TRecordingControl(qobject_cast<QWidget*>(form));
    auto* binding = new QObject(control);
    binding->setProperty("DataSource", QVariant::fromValue(source));
    control->setProperty(property.toLatin1(), QVariant::fromValue(binding));
    return control;
}

} // namespace

// Rows vary the form class, which control property shows items, whether the row is changed, the
// answer, and whether the group refuses its cancel, and give the expected outcome.
void TestRelations::closeCheck_data() {
    QTest::addColumn<bool>("mainForm");
    QTest::addColumn<QString>("binding"); // the control's property that names the data source
    QTest::addColumn<bool>("change");     // the row is changed, not only in edit
    QTest::addColumn<QString>("answer");  // "yes", "no" or "none" (no message routine)
    QTest::addColumn<bool>("refuseCancel");
    QTest::addColumn<bool>("canClose");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("cancelled");
    // Main-form rows: "yes" cancels and closes; "no" keeps the edit and refuses; with no routine
    // the close is refused without asking; an unchanged edit is cancelled without a question; a
    // refused group cancel still lets the form close but leaves items in edit.
    QTest::newRow("main form, yes") << true << "" << true << "yes" << false << true << true << true;
    QTest::newRow("main form, no") << true << "" << true << "no" << false << false << true << false;
    QTest::newRow("main form, no routine")
        << true << "" << true << "none" << false << false << false << false;
    QTest::newRow("main form, edit without changes")
        << true << "" << false << "no" << false << true << false << true;
    QTest::newRow("main form, a cancel refused")
        << true << "" << true << "yes" << true << true << true << false;
    // Plain-form rows: items counts only when a control of the form itself names its source
    // through DataBinding or DataController; a control on an owned form does not count.
    QTest::newRow("DataBinding, yes")
        << false << "DataBinding" << true << "yes" << false << true << true << true;
    QTest::newRow("DataController, no")
        << false << "DataController" << true << "no" << false << false << true << false;
    QTest::newRow("no control shows it")
        << false << "" << true << "no" << false << true << false << false;
    QTest::newRow("owned form's control")
        << false << "owned" << true << "no" << false << true << false << false;
}

// Items are being edited; a refused cancel is the group's, which comes first in the data center.
void TestRelations::closeCheck() {
    QFETCH(bool, mainForm);
    QFETCH(QString, binding);
    QFETCH(bool, change);
    QFETCH(QString, answer);
    QFETCH(bool, refuseCancel);
    load({groupToItems}, mainForm);
    center()->SendMessage(DSM_OPEN);
    TgwxDataSet* items = ds("dsItems");
    QObject* source = items->relationDataSource();
    // "owned" puts the control on a sub-form the test form owns, not on the test form.
    if (binding == "owned")
        bindControl(new TFrmRelations(m_form.get()), source, "DataBinding");
    else if (!binding.isEmpty())
        bindControl(m_form.get(), source, binding);
    // The group goes into edit and refuses to cancel.
    if (refuseCancel) {
        ds("dsGroup")->Edit();
        ds("dsGroup")->BeforeCancel = [](TgwxDataSet&, bool& accept) { accept = false; };
    }
    // Either a real change or only the edit state, which the "edit without changes" row tells
    // apart.
    if (change)
        items->setFieldValue("sTitle", "changed");
    else
        items->Edit();
    QStringList asked;
    // "none" sets no message routine at all.
    if (answer != "none") {
        center()->setMessageRoutine([&](const QString& key, bool& yes, bool question) {
            if (question)
                asked << key;
            yes = answer == "yes";
        });
    }
    QTEST(center()->CanCloseForm(m_form.get()), "canClose");
    // Asked counts only when the single question was DataSetChangedSave.
    QTEST(asked == QStringList{"DataSetChangedSave"}, "asked");
    QFETCH(bool, cancelled);
    // A cancelled row returns to browse with its seeded empty title and no unsaved change.
    QCOMPARE(items->state(), cancelled ? TgwxDataSet::dsBrowse : TgwxDataSet::dsEdit);
    if (cancelled) {
        QVERIFY(items->fieldValue("sTitle").toString().isEmpty());
        QVERIFY(!items->unsavedChanges());
    }
}

void TestRelations::closeRequestWithoutCheck() {
    // A main form, so the changed items row counts in the close check.
    load({groupToItems}, true);
    center()->SendMessage(DSM_OPEN);
    TgwxDataSet* items = ds("dsItems");
    items->setFieldValue("sTitle", "changed");
    bool asked = false;
    center()->setMessageRoutine([&](const QString&, bool&, bool) { asked = true; });
    // With the check a refused close does not reach the form.
    m_form->received.clear();
    // The form travels in wParam; with the check on, the routine is asked and the close request
    // never reaches the form.
    center()->SendMessage(QZM_CLOSEFORM, TgwxMessage::objectParam(m_form.get()));
    QVERIFY(asked);
    QVERIFY(m_form->received.isEmpty());
    asked = false;
    center()->CheckCanCloseForm = false;
    center()->SendMessage(QZM_CLOSEFORM, TgwxMessage::objectParam(m_form.get()));
    QVERIFY(!asked);
    // With the check off the form receives CLOSEFORM, printed with "-" because lParam names no
    // object, and items stays in edit.
    QCOMPARE(m_form->received, QStringList{"- CLOSEFORM"});
    QCOMPARE(items->state(), TgwxDataSet::dsEdit);
    // A component dataset whose cancel is refused stops the close with the refusal.
    center()->CheckCanCloseForm = true;
    // `load` replaces the form and its center, so the rest runs on a plain form.
    load({groupToItems});
    center()->SendMessage(DSM_OPEN);
    // On a plain form items counts only once a control shows its data source.
    bindControl(m_form.get(), ds("dsItems")->relationDataSource(), "DataBinding");
    ds("dsItems")->Edit();
    ds("dsItems")->BeforeCancel = [](TgwxDataSet&, bool& accept) { accept = false; };
    // The refused cancel comes out of CanCloseForm as a DataSetAbort.
    QVERIFY_THROWS_EXCEPTION(DataSetAbort, center()->CanCloseForm(m_form.get()));
}

// A control created at run time on a panel of the form comes after the form file's controls,
// as the form owns it last, though it sits before some of them in the widget tree.
void TestRelations::broadcastFollowsComponentOrder() {
    load({groupToItems});
    QStringList order;
    // Records its name into the shared list when it receives a message; the form owns every
    // instance.
    struct TOrderedControl : vcl::TControl, IMessageWindow {
        TOrderedControl(QObject* owner, QWidget* parent, QString name, QStringList& order)
            : vcl::TControl(owner)
            , name(std::move(name))
            , order(order) {
            // A given parent places the control on the panel in the widget tree, while ownership
            // stays with the form in creation order.
            if (parent)
                setParent(parent);
        }
        void windowProc(TgwxMessage&) override { order << name; }
        QString name;
        QStringList& order;
    };
    auto* panel = new TOrderedControl(m_form.get(), nullptr, "panel", order);
    new TOrderedControl(m_form.get(), panel, "onPanel", order);
    new TOrderedControl(m_form.get(), nullptr, "onForm", order);
    new TOrderedControl(m_form.get(), panel, "createdLater", order);
    TgwxMessage message{DSM_BROWSE, 0, 0, 0};
    center()->Broadcast(message);
    // The order follows ownership, that is creation order, not the widget tree, where createdLater
    // sits under the panel before onForm.
    QCOMPARE(order, (QStringList{"panel", "onPanel", "onForm", "createdLater"}));
}

void TestRelations::broadcastReachesOwnedFormsOneLevel() {
    load({groupToItems});
    // The control sits inside a plain widget child of the form, one level below it, and still
    // receives the broadcast.
    auto* control = new TRecordingControl(new QWidget(m_form.get()));
    auto* owned = new TFrmRelations(m_form.get());
    auto* ownedControl = new TRecordingControl(owned);
    auto* secondLevel = new TFrmRelations(owned);
    auto* secondLevelControl = new TRecordingControl(secondLevel);
    TgwxMessage message{DSM_BROWSE, 0, 0, 0};
    center()->Broadcast(message);
    for (const QStringList* received :
         {&m_form->received, &control->received, &owned->received, &ownedControl->received})
        QCOMPARE(*received, QStringList{"- BROWSE"});
    // A form owned by an owned form, and its control, are not reached.
    QVERIFY(secondLevel->received.isEmpty());
    QVERIFY(secondLevelControl->received.isEmpty());
}

namespace {

// Makes the server refuse every delete from `table`.
void refuseDeletes(db::Connection& db, const QString& connectionText, const QString& table) {
    // On SQLite the trigger is created through a raw connection, so the body's inner semicolon is
    // not split off.
    if (DatabaseFixture::currentBackend() == "sqlite") {
        // The statement's own semicolon is no statement end: it goes to the driver as written.
        qz::test::RawDatabase raw(connectionText);
        QSqlQuery query(raw.database());
        QVERIFY2(query.exec(QStringLiteral("CREATE TRIGGER trgRefuse BEFORE DELETE ON %1 "
                                           "BEGIN SELECT RAISE(ABORT, 'delete refused'); END")
                                .arg(table)),
                 qPrintable(query.lastError().text()));
        return;
    }
    // On the other backend a PL/pgSQL function raises the error and a row trigger on the table
    // calls it.
    db.execute("CREATE OR REPLACE FUNCTION fnRefuse() RETURNS trigger AS "
               "$$ BEGIN RAISE EXCEPTION 'delete refused'; END $$ LANGUAGE plpgsql");
    db.execute(QStringLiteral("CREATE TRIGGER trgRefuse BEFORE DELETE ON %1 "
                              "FOR EACH ROW EXECUTE FUNCTION fnRefuse()")
                   .arg(table));
}

// SQLite drops a trigger by name alone; the other backend needs the table in DROP TRIGGER. IF
// EXISTS makes a second drop harmless.
void allowDeletes(db::Connection& db, const QString& table) {
    if (DatabaseFixture::currentBackend() == "sqlite")
        db.execute("DROP TRIGGER IF EXISTS trgRefuse");
    else
        db.execute(QStringLiteral("DROP TRIGGER IF EXISTS trgRefuse ON %1").arg(table));
}

} // namespace

// Rows refuse deletes on the first or second detail level, the last one with both details
// batching.
void TestRelations::failedCascadeKeepsDetailRows_data() {
    QTest::addColumn<QString>("refused");
    QTest::addColumn<bool>("batchDetails");
    QTest::newRow("detail") << "smMsgItems" << false;
    QTest::newRow("detail of the detail") << "smMsgFactor" << false;
    QTest::newRow("batch details") << "smMsgFactor" << true;
}

// The whole cascade runs in one transaction; a server error anywhere leaves every dataset's
// cache and pending lists as they were, so the same delete succeeds once the cause is gone.
void TestRelations::failedCascadeKeepsDetailRows() {
    QFETCH(QString, refused);
    QFETCH(bool, batchDetails);
    load({groupToItems, itemsToFactor});
    // Details delete on the server so the cascade writes each level, and in the batch row they
    // also keep pending work.
    for (const char* name : {"dsItems", "dsFactor"}) {
        ds(name)->DeleteType = TgwxDataSet::ddtDelete;
        if (batchDetails)
            ds(name)->LockTypeEx = TgwxDataSet::ltBatchOptimisticEx;
    }
    center()->SendMessage(DSM_OPEN);
    TgwxDataSet* items = ds("dsItems");
    TgwxDataSet* factors = ds("dsFactor");
    if (batchDetails) {
        // Pending work of the batch survives the failed delete.
        items->Last();
        items->setFieldValue("sTitle", "pending");
        items->Post();
        items->First();
    }
    // Factor keys are random, so A1's factor list is captured before the delete.
    const QStringList factorsOfA1 = keys(factors);
    refuseDeletes(db(), m_fixture.connectionText(DatabaseFixture::currentBackend()), refused);
    // The guard drops the trigger even when a check fails and leaves the test early.
    const auto allow = qScopeGuard([&] { allowDeletes(db(), refused); });
    // The server refuses one level of the cascade, so the whole delete throws.
    QVERIFY_THROWS_EXCEPTION(db::DbError, ds("dsGroup")->Delete());
    // Every table keeps its seeded counts: 2, 3 and 2.
    QCOMPARE(count("smMsgGroup"), 2);
    QCOMPARE(count("smMsgItems"), 3);
    QCOMPARE(count("smMsgFactor"), 2);
    QCOMPARE(ds("dsGroup")->currentKey(), groupA);
    QCOMPARE(keys(items), (QStringList{itemA1, itemA2}));
    QCOMPARE(keys(factors), factorsOfA1);
    QVERIFY(factors->sqlService().DeletedKeys().isEmpty());
    QVERIFY(items->sqlService().DeletedKeys().isEmpty());
    // The pending edit from the batch row is still there; without batching there is none.
    QCOMPARE(items->unsavedChanges(), batchDetails);
    QCOMPARE(items->sqlService().ModifiedKeys().size(), batchDetails ? 1 : 0);
    QCOMPARE(factors->rowCache().status(), db::RowStatus::Unchanged);
    // The details still follow their master.
    ds("dsGroup")->Next();
    QCOMPARE(keys(items), QStringList{itemB1});
    ds("dsGroup")->First();
    allowDeletes(db(), refused);
    // With the trigger gone the same delete removes group A, A1, A2 and F1, and nothing is left in
    // the details' deleted-key lists.
    ds("dsGroup")->Delete();
    QCOMPARE(count("smMsgGroup"), 1);
    QCOMPARE(count("smMsgItems"), 1);
    QCOMPARE(count("smMsgFactor"), 1);
    QCOMPARE(keys(items), QStringList{itemB1});
    QVERIFY(items->sqlService().DeletedKeys().isEmpty());
    QVERIFY(factors->sqlService().DeletedKeys().isEmpty());
}

// Each row is one relation element and whether its type should report itself valid.
void TestRelations::isValid_data() {
    QTest::addColumn<QString>("relation");
    QTest::addColumn<bool>("valid");
    QTest::newRow("Single") << single("rl1", "dtsGroup") << true;
    QTest::newRow("Single without data source") << single("rl1", "dtsPlain") << false;
    QTest::newRow("MasterDetail") << masterDetail("rl1", "dtsGroup", "dtsItems") << true;
    // dtsGroup and dtsGroup2 both lead to dsGroup, so master and detail are one dataset.
    QTest::newRow("MasterDetail on one dataset")
        << masterDetail("rl1", "dtsGroup", "dtsGroup2") << false;
    QTest::newRow("MasterDetailGrid without detail dataset")
        << masterDetail("rl1", "dtsGroup", "dtsPlain", "TTgwxRelationTypeMasterDetailGrid")
        << false;
    QTest::newRow("Move") << move("dtsGroup", "dtsItems", false) << true;
    // The same dataset on both sides of a move is invalid, even with Back set.
    QTest::newRow("Move on one dataset") << move("dtsGroup", "dtsGroup2", true) << false;
}

// A data source without dataset, or a second one on the same dataset, makes a relation invalid.
void TestRelations::isValid() {
    QFETCH(QString, relation);
    load({relation});
    // Every relation builder names its relation rl1, so one lookup serves every row.
    QTEST(m_form->findChild<TgwxRelation*>("rl1")->relationType()->IsValid(), "valid");
}

// Creates the application object the forms and widgets need, then runs every slot above for each
// backend row.
QTEST_MAIN(TestRelations)
#include "tst_relations.moc"
