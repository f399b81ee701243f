/*
 * Tests the module's start-up. startModule registers the framework classes and relation types on
 * its first call. On a second call it reports false and changes neither. Through the built module
 * loaded as a library, each framework class name must yield a parameter list. The start-test
 * module's TFrmStartTest screen must build its data objects and its form-control wiring from its
 * form file.
 */
#include "data/messages/TRegisteredClasses.h"
#include "hostapi/qzsm_module.h"
#include "module/ModuleStart.h"
#include "platform/rtti/ClassRegistry.h"
#include "relations/RelationClasses.h"

#include <QLibrary>
#include <QMainWindow>
#include <QTest>
#include <cstdlib>

using namespace qz;

namespace {

using LoadForm = void* (*)(const QzHostApplication*, int, const char*, const char*, const char*,
                           int);
using ClassParams = int (*)(const char*, char**);
using Finalize = void (*)();

// The classes that form files of the module's screens create by name.
const QStringList frameworkClasses{"TgwxDataSet",
                                   "TgwxDataCenter",
                                   "TDataSource",
                                   "TgwxRelation",
                                   "TgwxRelationGroup",
                                   "TgwxCustomRelationGroup",
                                   "TgwxForm",
                                   "TMainBaseForm",
                                   "TNormalBaseForm",
                                   "TgwxTitleBar",
                                   "TgwxMiniButton",
                                   "TgwxFormControl",
                                   "TgwxRelationTypeSingle",
                                   "TgwxRelationTypeMasterDetail",
                                   "TTgwxRelationTypeMasterDetailGrid",
                                   "TgwxRelationTypeMove"};

// Returns an empty name for null, so a missing child fails the comparison. QCOMPARE then returns
// from the test before the next line dereferences that child.
QString classOf(const QObject* object) {
    return object ? rtti::className(object->metaObject()) : QString();
}

} // namespace

class TestModuleStart : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startRegistersOnce();
    void moduleKnowsFrameworkClasses_data();
    void moduleKnowsFrameworkClasses();
    void screenFileCreatesDataCenterDataSetsAndRelation();
};

void TestModuleStart::startRegistersOnce() {
    QVERIFY(module::startModule());
    // A snapshot of the registered names, compared in full and in order after the second start.
    const QStringList registered = rtti::ClassRegistry::instance().classNames();
    for (const QString& name : frameworkClasses)
        QVERIFY2(registered.contains(name), qPrintable(name));
    // Relation types live in their own registry, which is checked by one class name and by count.
    QVERIFY(relations::relationTypeRegistry().FindByClassName("TgwxRelationTypeMasterDetail"));
    const int relationTypes = relations::relationTypeRegistry().Count();

    // A second start reports false and must add nothing.
    QVERIFY(!module::startModule());

    QCOMPARE(rtti::ClassRegistry::instance().classNames(), registered);
    QCOMPARE(relations::relationTypeRegistry().Count(), relationTypes);
}

void TestModuleStart::moduleKnowsFrameworkClasses_data() {
    QTest::addColumn<QString>("className");
    for (const QString& name : frameworkClasses)
        QTest::newRow(qPrintable(name)) << name;
}

// The module's own registry is not the test program's: only its start-up can have filled it.
void TestModuleStart::moduleKnowsFrameworkClasses() {
    QFETCH(QString, className);
    QLibrary module(QStringLiteral(QZSM_MODULE_PATH));
    QVERIFY2(module.load(), qPrintable(module.errorString()));
    auto classParams = reinterpret_cast<ClassParams>(module.resolve("DllFormClassParams"));
    QVERIFY(classParams);
    char* parameters = nullptr;
    // A known class returns 1 and a list, which this test releases with std::free.
    QCOMPARE(classParams(className.toUtf8().constData(), &parameters), 1);
    std::free(parameters);
}

void TestModuleStart::screenFileCreatesDataCenterDataSetsAndRelation() {
    QLibrary module(QStringLiteral(QZSM_START_TEST_MODULE));
    QVERIFY2(module.load(), qPrintable(module.errorString()));
    auto loadForm = reinterpret_cast<LoadForm>(module.resolve("DllLoadForm"));
    auto finalize = reinterpret_cast<Finalize>(module.resolve("DLLFinalize"));
    QVERIFY(loadForm && finalize);
    QMainWindow mainWindow;
    // A sized header, the main window, and no program path.
    const QzHostApplication application{sizeof(QzHostApplication), &mainWindow, nullptr};

    // Modeless mode 2 with an empty assignment string.
    auto* form = static_cast<QWidget*>(loadForm(&application, 0, nullptr, "TFrmStartTest", "", 2));

    QVERIFY(form);
    QCOMPARE(form->windowTitle(), QStringLiteral("启动测试"));
    QObject* dataCenter = form->findChild<QObject*>("dcMain");
    QCOMPARE(classOf(dataCenter), QStringLiteral("TgwxDataCenter"));
    QCOMPARE(classOf(dataCenter->findChild<QObject*>("dsRoles")), QStringLiteral("TgwxDataSet"));
    QCOMPARE(classOf(dataCenter->findChild<QObject*>("dsUsers")), QStringLiteral("TgwxDataSet"));
    QObject* group = dataCenter->findChild<QObject*>("rgMain");
    QCOMPARE(classOf(group), QStringLiteral("TgwxRelationGroup"));
    QObject* relation = group->findChild<QObject*>("rlRoleUsers");
    QCOMPARE(classOf(relation), QStringLiteral("TgwxRelation"));
    // The relation's type is an object held in its RelationType property.
    QCOMPARE(classOf(relation->property("RelationType").value<QObject*>()),
             QStringLiteral("TgwxRelationTypeMasterDetail"));
    QCOMPARE(classOf(form->findChild<QObject*>("dtsUsers")), QStringLiteral("TDataSource"));
    QObject* formControl = form->property("FormControl").value<QObject*>();
    // The form control must point at the same dcMain object found above, which shows that the
    // reference in the form file was resolved.
    QCOMPARE(formControl->property("DataCenter").value<QObject*>(), dataCenter);

    // The form is deleted before DLLFinalize, so finalizing the module never runs while one of its
    // forms is alive.
    delete form;
    finalize();
}

QTEST_MAIN(TestModuleStart)
#include "tst_modulestart.moc"
