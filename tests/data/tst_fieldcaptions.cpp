// The required check names a missing value by the caption of the control that shows the field on
// the dataset's form, and lets a field pass that no captioned control shows.
#include "DatabaseFixture.h"
#include "data/dataset/TgwxDataSet.h"
#include "data/fields/IFieldCaptionSource.h"
#include "data/sqllog/SqlLog.h"
#include "data/sqlservice/RequiredFieldError.h"

#include <QTest>
#include <QWidget>

using namespace qz;
using namespace qz::data;
using qz::test::DatabaseFixture;

namespace {

// An editor reduced to its binding: one field and the caption of its label.
class BoundControl : public QObject, public IFieldCaptionSource {
    Q_OBJECT
    Q_INTERFACES(qz::data::IFieldCaptionSource)

public:
    BoundControl(QObject* parent, QString field, QString caption)
        : QObject(parent)
        , m_field(std::move(field))
        , m_caption(std::move(caption)) {}
    // The match ignores case, so a control bound to "SLINKCODE" shows sLinkCode.
    bool showsField(const QString& fieldName) const override {
        return fieldName.compare(m_field, Qt::CaseInsensitive) == 0;
    }
    // Returns the same caption for any name; which field the control covers is decided only by
    // showsField.
    QString fieldCaption(const QString&) const override { return m_caption; }

private:
    QString m_field;
    QString m_caption;
};

} // namespace

class TestFieldCaptions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase_data() { DatabaseFixture::addBackendRows(); }
    void requiredCheckUsesBoundCaption_data();
    void requiredCheckUsesBoundCaption();

private:
    DatabaseFixture m_fixture;
};

// An empty error means the post must pass. "exempt" lists the field in lower case and still
// expects a pass. In the last two rows no control on the dataset's form shows sLinkCode.
void TestFieldCaptions::requiredCheckUsesBoundCaption_data() {
    QTest::addColumn<QString>("boundField");
    QTest::addColumn<bool>("onOtherForm");
    QTest::addColumn<QStringList>("canNull");
    QTest::addColumn<QString>("error");
    QTest::newRow("bound editor") << "SLINKCODE" << false << QStringList{}
                                  << QStringLiteral("“名称”不能为空！");
    QTest::newRow("exempt") << "sLinkCode" << false << QStringList{"slinkcode"} << QString();
    QTest::newRow("no control shows it") << "sLinkName" << false << QStringList{} << QString();
    QTest::newRow("control on another form") << "sLinkCode" << true << QStringList{} << QString();
}

void TestFieldCaptions::requiredCheckUsesBoundCaption() {
    QFETCH(QString, boundField);
    QFETCH(bool, onOtherForm);
    QFETCH(QStringList, canNull);
    QFETCH(QString, error);
    replaceSqlLog(std::make_unique<clSqlLog>(QString()));
    db::Connection& connection = m_fixture.current();
    connection.execute(QStringLiteral("DELETE FROM smLinkAddress"));

    // Both forms live on the stack; the data center, the dataset and the controls are their
    // children and are deleted with them.
    QWidget form;
    QWidget otherForm;
    auto* center = new QObject(&form); // datasets sit inside a data center on the form
    auto* dataSet = new TgwxDataSet(center);
    // The control is placed under a fresh widget on the form, or on the other form.
    new BoundControl(onOtherForm ? &otherForm : new QWidget(&form), boundField,
                     QStringLiteral("名称"));
    dataSet->setConnection(&connection);
    dataSet->oFieldsOptions.setCanNullFields(canNull);
    dataSet->oSQLOptions.setSql({QStringLiteral("SELECT * FROM smLinkAddress")});
    dataSet->Open();
    dataSet->Append();
    dataSet->setFieldValue(QStringLiteral("uGUID"),
                           QStringLiteral("{00000000-0000-0000-0000-000000000001}"));
    // The code is only spaces. In the "bound editor" row this must fail as a missing value named
    // by the caption 名称.
    dataSet->setFieldValue(QStringLiteral("sLinkCode"), QStringLiteral("  "));
    // The post either succeeds and stores one row, or throws RequiredFieldError with exactly the
    // expected text while the dataset stays in insert state.
    try {
        dataSet->Post();
        QVERIFY2(error.isEmpty(), "the post passed the required check");
        QCOMPARE(connection.scalar(QStringLiteral("SELECT COUNT(*) FROM smLinkAddress")).toInt(),
                 1);
    } catch (const RequiredFieldError& failure) {
        QCOMPARE(QString::fromUtf8(failure.what()), error);
        QCOMPARE(dataSet->state(), TgwxDataSet::dsInsert);
    }
}

QTEST_MAIN(TestFieldCaptions)
#include "tst_fieldcaptions.moc"
