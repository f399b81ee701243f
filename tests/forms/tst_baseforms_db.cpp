/*
 * Checks what closing a data-bound screen does against a database, once for each backend row that
 * DatabaseFixture::addBackendRows adds. init resets smLocalCompany to one row coded C1. openScreen
 * builds a screen that owns a data center and one dataset open on that table, shown as modal,
 * modeless or MDI child. The data-driven test edits the code to C2 and closes the screen while
 * BoxAnswerer replies to the save prompt. It then flushes deferred deletes and compares
 * visibility, dataset state, field value and whether the screen was freed; the stored code must
 * stay C1 in every row. A second test closes an unedited screen and expects no prompt and the
 * screen freed.
 */
#include "BoxAnswerer.h"
#include "DatabaseFixture.h"
#include "data/datacenter/TgwxDataCenter.h"
#include "data/dataset/TgwxDataSet.h"
#include "forms/TMainBaseForm.h"

#include <QtTest>

using namespace qz;
using namespace Qt::StringLiterals;
using qz::test::BoxAnswerer;
using qz::test::DatabaseFixture;

namespace {

const QString rowKey = u"{00000000-0000-0000-0000-000000000001}"_s;

enum class Mode { Modal, Modeless, MdiChild };

} // namespace

Q_DECLARE_METATYPE(Mode)

// A screen whose data center asks for all its datasets (it derives directly from TMainBaseForm).
class TFrmCompanies : public forms::TMainBaseForm {
    Q_OBJECT

public:
    explicit TFrmCompanies(QObject* owner = nullptr)
        : forms::TMainBaseForm(owner) {}
};

// Closing a screen whose data center holds unsaved changes asks "DataSetChangedSave".
class tst_BaseFormsDb : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase_data() { DatabaseFixture::addBackendRows(); }
    void init();
    void closingWithUnsavedChanges_data();
    void closingWithUnsavedChanges();
    void closingWithoutChangesAsksNothing();

private:
    db::Connection& db() { return m_fixture.current(); }
    // A screen shown in `mode` whose one dataset is open on the company row.
    TFrmCompanies* openScreen(Mode mode);
    data::TgwxDataSet* dataSetOf(QObject* screen) {
        return screen->findChild<data::TgwxDataSet*>(u"dsCompany"_s);
    }
    QString storedCode() {
        return db().scalar(u"SELECT sCompanyCode FROM smLocalCompany"_s).toString();
    }

    DatabaseFixture m_fixture;
};

// Runs before every data row, so each row starts with exactly one company row coded C1, whatever
// an earlier row left in the table.
void tst_BaseFormsDb::init() {
    db().execute(u"DELETE FROM smLocalCompany"_s);
    db().execute(u"INSERT INTO smLocalCompany (uGUID, sCompanyCode) VALUES (:g, 'C1')"_s,
                 {{"g", rowKey}});
}

// The data center is parented to the screen and the dataset to the data center, so deleting the
// screen frees both. The object name is what dataSetOf looks up.
TFrmCompanies* tst_BaseFormsDb::openScreen(Mode mode) {
    auto* screen = new TFrmCompanies;
    auto* dataCenter = new data::TgwxDataCenter(screen);
    auto* dataSet = new data::TgwxDataSet(dataCenter);
    dataSet->setObjectName(u"dsCompany"_s);
    dataSet->oSQLOptions.setSql({u"SELECT * FROM smLocalCompany"_s});
    screen->formControl()->setDataCenter(dataCenter);
    // The connection is set before Open, so the query has a connection to run on.
    dataCenter->SetConnection(&db());
    dataSet->Open();
    if (mode == Mode::Modal)
        screen->setWindowModality(Qt::ApplicationModal);
    if (mode == Mode::MdiChild)
        screen->setFormStyle(vcl::fsMDIChild);
    screen->show();
    return screen;
}

void tst_BaseFormsDb::closingWithUnsavedChanges_data() {
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("stays"); // still shown, the edit kept
    QTest::addColumn<bool>("freed");
    // Columns in order are mode, reply, stays and freed. For example, modal with Yes gives false,
    // false: the screen is hidden but not freed.
    QTest::newRow("modeless, No: stays open") << Mode::Modeless << QMessageBox::No << true << false;
    QTest::newRow("modeless, Yes: freed") << Mode::Modeless << QMessageBox::Yes << false << true;
    QTest::newRow("modal, No: stays open") << Mode::Modal << QMessageBox::No << true << false;
    QTest::newRow("modal, Yes: hidden, edit cancelled")
        << Mode::Modal << QMessageBox::Yes << false << false;
    QTest::newRow("modal, box closed: stays open")
        << Mode::Modal << QMessageBox::NoButton << true << false;
    QTest::newRow("MDI child, No: stays open")
        << Mode::MdiChild << QMessageBox::No << true << false;
    QTest::newRow("MDI child, Yes: freed") << Mode::MdiChild << QMessageBox::Yes << false << true;
}

void tst_BaseFormsDb::closingWithUnsavedChanges() {
    QFETCH(Mode, mode);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, stays);
    QFETCH(bool, freed);
    // QPointer turns null once the screen is deleted, which is how the freed column is checked
    // after close.
    QPointer<TFrmCompanies> screen(openScreen(mode));
    data::TgwxDataSet* dataSet = dataSetOf(screen);
    dataSet->setFieldValue(u"sCompanyCode"_s, u"C2"_s);
    QVERIFY(dataSet->unsavedChanges());

    BoxAnswerer answerer(answer);
    screen->close();
    // Flushes deferred deletes so that a screen freed on close is already gone when
    // screen.isNull() is compared.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QVERIFY(answerer.seen().opened);
    QCOMPARE(answerer.seen().text, u"DataSetChangedSave"_s);
    QCOMPARE(answerer.seen().caption, u"SystemInformation"_s);
    QCOMPARE(answerer.seen().buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(screen.isNull(), freed);
    if (screen) {
        QCOMPARE(screen->isVisible(), stays);
        // A kept screen still holds the pending edit (dsEdit, C2). A hidden one has it cancelled
        // back to dsBrowse and C1.
        QCOMPARE(dataSet->state(), stays ? data::TgwxDataSet::dsEdit : data::TgwxDataSet::dsBrowse);
        QCOMPARE(dataSet->fieldValue(u"sCompanyCode"_s).toString(), stays ? u"C2"_s : u"C1"_s);
        delete screen.data();
    }
    // No reply in any row writes C2 to the table, not even Yes.
    QCOMPARE(storedCode(), u"C1"_s);
}

void tst_BaseFormsDb::closingWithoutChangesAsksNothing() {
    QPointer<TFrmCompanies> screen(openScreen(Mode::Modeless));
    BoxAnswerer answerer(QMessageBox::No);

    QVERIFY(screen->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QVERIFY(!answerer.seen().opened);
    QVERIFY(screen.isNull());
}

QTEST_MAIN(tst_BaseFormsDb)
#include "tst_baseforms_db.moc"
