/*
 * Tests how form configuration is loaded and saved: building paths, reading a GBK form file that
 * creates and sets up controls, creating a user settings file, saving and clearing a default
 * value, and the rules for loading control settings. Each test gets its own setup from init: a
 * temporary program folder, a TTestForm named FrmTest that owns a panel, two data sources and two
 * editors, and an owner wired to a recording host whose user document is m_userDocument. A test
 * first writes any files it needs. It then builds a TgwxXMLConfigManage over m_owner, calls one
 * load or save method, and checks the objects or the saved file. cleanup destroys the form before
 * the program folder is reset.
 */
#include "FormConfigurationFakes.h"
#include "platform/codec/GbkCodec.h"
#include "platform/messages/TgwxMessage.h"
#include "platform/rtti/ClassRegistry.h"
#include "platform/vcl/FormFileError.h"
#include "platform/vcl/TComponent.h"
#include "platform/vcl/TControl.h"
#include "platform/vcl/TForm.h"
#include "runtime/ConfigurationPaths.h"
#include "runtime/TgwxXMLConfigManage.h"
#include "runtime/XmlFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace qz;
using namespace qz::runtime;

namespace {

// A component with no properties of its own; init creates the instances named dsMain and dsOther
// that DataSource values in the files resolve to.
class TTestSource : public vcl::TComponent {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TTestSource(QObject* owner = nullptr)
        : vcl::TComponent(owner) {}
};

// A control whose MEMBER properties can be set by name from form and user files; together they
// cover string, string list, object pointer, variant, double and qint64 conversions.
class TTestEdit : public vcl::TControl {
    Q_OBJECT
    Q_PROPERTY(QString DataField MEMBER dataField)
    Q_PROPERTY(QStringList Items MEMBER items)
    Q_PROPERTY(TTestSource* DataSource MEMBER dataSource)
    Q_PROPERTY(QVariant DefaultValue MEMBER defaultValue)
    Q_PROPERTY(double Ratio MEMBER ratio)
    Q_PROPERTY(qint64 Big MEMBER big)

public:
    // The invokable owner constructor lets a form file entry with Class="TTestEdit" create an
    // instance, since initTestCase registers this class.
    Q_INVOKABLE explicit TTestEdit(QObject* owner = nullptr)
        : vcl::TControl(owner) {}
    // Counts calls so formListApplied can check that a control created from the form file is
    // loaded exactly once.
    void Loaded() override {
        vcl::TControl::Loaded();
        ++loadedCount;
    }

    QString dataField;
    QStringList items;
    TTestSource* dataSource = nullptr;
    QVariant defaultValue;
    // Starts at 1.5, which is neither the form file's 2.25 nor the 0 that an empty user setting
    // gives, so each test can see whether a value was written.
    double ratio = 1.5;
    // Starts at 7 so a test can tell a skipped value from one set to 99 by the form file or to 0
    // by an empty user setting.
    qint64 big = 7;
    int loadedCount = 0;
};

// A form whose class name gives the form file XMLOfTestForm.xml and whose control code selects the
// CODE1 section in both files.
class TTestForm : public vcl::TForm {
    Q_OBJECT

public:
    explicit TTestForm(QObject* owner = nullptr)
        : vcl::TForm(owner) {}
    // Invokable, so it can be called through the meta-object system; the value it returns names
    // the section under FormList and FormSet.
    Q_INVOKABLE QString GetControlCode() const { return code; }

    // Every file written by these tests nests its settings under CODE1, so changing this value
    // would make them miss.
    QString code = QStringLiteral("CODE1");
};

// A dialog without a form file of its own.
class TTestDialog : public TTestForm {
    Q_OBJECT

public:
    using TTestForm::TTestForm;
};

QByteArray gbkFile(const QString& text) {
    return codec::toGbk(QLatin1String(XmlFile::declaration) + u'\n' + text);
}

// QVERIFY returns only from this helper on failure, and the calling test then goes on and fails at
// its own checks. WriteOnly truncates any earlier contents.
void writeFile(const QString& path, const QByteArray& contents) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

// Returns an empty array when the file cannot be opened, so a missing file compares as empty.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Element text without the indentation that saving adds.
QString compact(const QDomNode& node) {
    // An indent of -1 adds no indentation; the newlines left over are removed so the result
    // compares against the one-line strings in the _data rows.
    QString text;
    QTextStream stream(&text);
    node.save(stream, -1);
    return text.remove(u'\n');
}

// FrmTest sets properties on children that already exist (pnlTop, edtOld, edtLost) and creates
// edtNew inside pnlTop. It also holds entries whose class is unregistered or not a component.
// dlgPick is the dialog's section. Items separates its two entries with CR LF. DataSource uses the
// paths frmtest.DSMAIN, FrmTest.dsOther and FrmTest.nowhere; the first differs from the object
// names only in letter case.
const QString formFileBody = QStringLiteral(R"(<Root>
 <FormList>
  <CODE1>
   <FrmTest Class="TTestForm">
    <Caption Value="测试窗体"/>
    <pnlTop Class="TControl">
     <Width Value="300"/>
     <edtNew Class="TTestEdit">
      <Left Value="10"/>
      <DataField Value="sUserName"/>
      <Items Value="甲&#13;&#10;乙"/>
      <Font><Name Value="宋体"/><Size Value="12"/></Font>
      <Ratio Value="2.25"/>
      <Big Value="99"/>
      <DataSource Type="DataSource" Value="frmtest.DSMAIN"/>
     </edtNew>
    </pnlTop>
    <ghost Class="TUnregistered"><inner Class="TTestEdit"/></ghost>
    <plain Class="QObject"/>
    <edtOld Class="TTestEdit"><DataSource Type="DataSource" Value="FrmTest.dsOther"/></edtOld>
    <edtLost Class="TTestEdit"><DataSource Type="DataSource" Value="FrmTest.nowhere"/></edtLost>
    <grdMain Class="TgwxGrid"><Width Value="120"/><tvMain><Columns/></tvMain></grdMain>
   </FrmTest>
   <dlgPick Class="TTestDialog"><Caption Value="选择"/></dlgPick>
  </CODE1>
 </FormList>
</Root>
)");

} // namespace

class TestFormConfiguration : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void runtimeFormNames_data();
    void runtimeFormNames();
    void paths();
    void formListApplied();
    void dialogUsesOwnersFile();
    void withoutDataCenterNoFormList();
    void conversionErrors_data();
    void conversionErrors();
    void malformedFile();
    void gbkRoundTrip();
    void newUserFileHasThreeLines();
    void userFileFromTemplate();
    void emptyUserIdGivesCachedRoot();
    void defaultValueStoredAndLoaded();
    void clearingDefaultValue_data();
    void clearingDefaultValue();
    void controlSettingsRules();
    void controlSettingsNeverThrow();
    void emptyNumberSettingReadsAsZero_data();
    void emptyNumberSettingReadsAsZero();
    void withoutHostNoUserSettings();

private:
    // For TTestForm the path is SpecialXMLForForm/XMLOfTestForm.xml; paths checks that the leading
    // T is dropped.
    QString formFile() const { return ConfigurationPaths::formFilePath("TTestForm"); }
    // Uses the same user ID that init gives m_host.user.
    QString userFile() const { return ConfigurationPaths::userFilePath("u01"); }
    // Reads from disk, not from m_userDocument, so a check covers what was actually saved.
    QDomDocument reloadedUserFile() const { return XmlFile::load(userFile()); }

    // Recreated by each init, so no file carries over from one test to the next.
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<TTestForm> m_form;
    // The form owns these objects; a QPointer becomes null once an object is destroyed, for
    // example when cleanup resets m_form.
    QPointer<vcl::TControl> m_panel;
    QPointer<TTestSource> m_dsMain;
    QPointer<TTestEdit> m_edtOld;
    QPointer<TTestEdit> m_edtLost;
    test::RecordingMainFormControl m_host;
    // m_host.user.document points here, so this member must outlive every use of m_host in a test.
    QDomDocument m_userDocument;
    // Its formName "FrmUser" selects the section under FormSet/CODE1 in the user file.
    test::FakeFormHost m_owner;
};

// Registers only TControl and TTestEdit, so TUnregistered, TgwxGrid and QObject entries in the
// form file find no class.
void TestFormConfiguration::initTestCase() {
    rtti::registerClass<vcl::TControl>();
    rtti::registerClass<TTestEdit>();
}

// The program folder must be set before the configuration folder is created under it. The form
// must exist before the children that take it as owner. The host is reset before the owner is
// given a pointer to it.
void TestFormConfiguration::init() {
    // Assigning a new pointer destroys the previous test's temporary folder.
    m_folder = std::make_unique<QTemporaryDir>();
    ConfigurationPaths::setProgramFolder(m_folder->path());
    QVERIFY(QDir().mkpath(ConfigurationPaths::configurationFolder()));
    m_form = std::make_unique<TTestForm>();
    m_form->setObjectName("FrmTest");
    // Named pnlTop to match the form file, which both sizes it and nests edtNew inside it.
    m_panel = new vcl::TControl(m_form.get());
    m_panel->setObjectName("pnlTop");
    m_dsMain = new TTestSource(m_form.get());
    m_dsMain->setObjectName("dsMain");
    auto* dsOther = new TTestSource(m_form.get());
    dsOther->setObjectName("dsOther");
    m_edtOld = new TTestEdit(m_form.get());
    m_edtOld->setObjectName("edtOld");
    // edtOld starts with dsMain, so formListApplied can check that the file's FrmTest.dsOther does
    // not replace it.
    m_edtOld->dataSource = m_dsMain;
    m_edtLost = new TTestEdit(m_form.get());
    m_edtLost->setObjectName("edtLost");
    // Assigning a new object drops the messages and user state recorded by the previous test.
    m_host = test::RecordingMainFormControl();
    m_userDocument = QDomDocument();
    m_host.user.userId = "u01";
    m_host.user.document = &m_userDocument;
    m_owner = test::FakeFormHost();
    m_owner.host = &m_host;
    m_owner.formObject = m_form.get();
    // formListApplied clears this and expects LoadFormXML to fill in FrmTest.
    m_owner.formName = "FrmUser";
}

// Resetting the form first destroys its children; resetting the program folder makes later path
// calls fall back to the application folder.
void TestFormConfiguration::cleanup() {
    m_form.reset();
    ConfigurationPaths::setProgramFolder({});
}

// The rows give the rule: a final underscore is removed along with any digits after it
// ("FrmUser_2" and "FrmUser_" both give "FrmUser"). Digits with no underscore stay, an underscore
// inside the name stays, and an empty name stays empty.
void TestFormConfiguration::runtimeFormNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("digits after underscore") << "FrmUser_2"
                                             << "FrmUser";
    QTest::newRow("digits only") << "FrmUser2"
                                 << "FrmUser2";
    QTest::newRow("underscore inside") << "Frm_User"
                                       << "Frm_User";
    QTest::newRow("trailing underscore") << "FrmUser_"
                                         << "FrmUser";
    QTest::newRow("empty") << ""
                           << "";
}

void TestFormConfiguration::runtimeFormNames() {
    QFETCH(QString, name);
    QTEST(runtimeFormName(name), "expected");
}

// The program folder is absolute and ends in a slash.
void TestFormConfiguration::paths() {
    const QString program = QDir(m_folder->path()).absolutePath() + u'/';
    QCOMPARE(ConfigurationPaths::programFolder(), program);
    QCOMPARE(formFile(), program + "SpecialXMLForForm/XMLOfTestForm.xml");
    QCOMPARE(userFile(), program + "SpecialXMLForForm/XMLOfUseru01Config.xml");
    // A user ID never leads out of the folder.
    QCOMPARE(ConfigurationPaths::userFilePath("../..\\x:y"),
             program + "SpecialXMLForForm/XMLOfUser..%2F..%5Cx%3AyConfig.xml");
    // An empty folder makes the program folder fall back to the application directory.
    ConfigurationPaths::setProgramFolder({});
    QCOMPARE(ConfigurationPaths::programFolder(), QCoreApplication::applicationDirPath() + u'/');
}

// Clears formName first to check that LoadFormXML sets it from the form's object name.
void TestFormConfiguration::formListApplied() {
    writeFile(formFile(), gbkFile(formFileBody));
    m_owner.formName.clear();
    m_form->setObjectName("FrmTest");
    TgwxXMLConfigManage manage(&m_owner);
    manage.LoadFormXML();

    QCOMPARE(m_owner.formName, QStringLiteral("FrmTest"));
    QCOMPARE(manage.formXmlRoot().tagName(), QStringLiteral("Root"));
    // Applying the FormList sends exactly one message, DSM_APPLYSETTINGS.
    QCOMPARE(m_owner.sent, QList<quint32>{messages::DSM_APPLYSETTINGS});
    // The Caption entry sets the window title.
    QCOMPARE(m_form->windowTitle(), QStringLiteral("测试窗体"));
    QCOMPARE(m_panel->width(), 300);

    // edtNew does not exist before loading; it is created as the form's child with pnlTop as its
    // parent widget, which matches its nesting in the file.
    auto* created = m_form->findChild<TTestEdit*>("edtNew");
    QVERIFY(created);
    QCOMPARE(created->owner(), m_form.get());
    QCOMPARE(created->parentWidget(), m_panel.data());
    QCOMPARE(created->loadedCount, 1);
    QCOMPARE(created->left(), 10);
    QCOMPARE(created->dataField, QStringLiteral("sUserName"));
    // "甲&#13;&#10;乙" is split at CR LF into two entries.
    QCOMPARE(created->items, (QStringList{"甲", "乙"}));
    // Font entries nest Name and Size elements that set the family and the point size.
    QCOMPARE(created->font().family(), QStringLiteral("宋体"));
    QCOMPARE(created->font().pointSize(), 12);
    QCOMPARE(created->ratio, 2.25);
    QCOMPARE(created->big, qint64(7)); // 64-bit integers are not set from the form file
    // "frmtest.DSMAIN" finds the object named dsMain, so matching the path against object names
    // ignores letter case.
    QCOMPARE(created->dataSource, m_dsMain.data());

    // Unregistered classes and classes that are no components are skipped with their children.
    QVERIFY(!m_form->findChild<QObject*>("ghost"));
    // inner is registered, but it is skipped because its parent ghost is skipped.
    QVERIFY(!m_form->findChild<QObject*>("inner"));
    QVERIFY(!m_form->findChild<QObject*>("plain"));
    // A data source already set stays; an unknown path leaves none.
    QCOMPARE(m_edtOld->dataSource, m_dsMain.data());
    QCOMPARE(m_edtLost->dataSource, nullptr);
}

// The dialog is owned by m_form and named dlgPick. It takes its Caption from the dlgPick section
// of the owner's file, and the FrmTest section is not applied, so the form's title stays empty.
void TestFormConfiguration::dialogUsesOwnersFile() {
    writeFile(formFile(), gbkFile(formFileBody));
    TTestDialog dialog(m_form.get());
    dialog.setObjectName("dlgPick");
    m_owner.formObject = &dialog;
    TgwxXMLConfigManage manage(&m_owner);
    manage.LoadFormXML();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("选择"));
    QVERIFY(m_form->windowTitle().isEmpty());
}

// Without a data center the file is still read, so the root is not null, but the FormList is not
// applied and no message is sent.
void TestFormConfiguration::withoutDataCenterNoFormList() {
    writeFile(formFile(), gbkFile(formFileBody));
    m_owner.dataCenter = false;
    TgwxXMLConfigManage manage(&m_owner);
    manage.LoadFormXML();
    QVERIFY(!manage.formXmlRoot().isNull());
    QVERIFY(m_owner.sent.isEmpty());
    QVERIFY(m_form->windowTitle().isEmpty());
}

// Each row holds one value that cannot be converted: "1,5" shows that a comma is not a decimal
// point. An empty integer is refused here, unlike the empty user settings that
// emptyNumberSettingReadsAsZero reads as 0.
void TestFormConfiguration::conversionErrors_data() {
    QTest::addColumn<QString>("property");
    QTest::newRow("integer") << R"(<Left Value="abc"/>)";
    QTest::newRow("empty integer") << R"(<Width Value=""/>)";
    QTest::newRow("enumeration") << R"(<Align Value="alNowhere"/>)";
    QTest::newRow("Boolean") << R"(<Visible Value="yes"/>)";
    QTest::newRow("set") << R"(<Anchors Value="[akLeft,akFoo]"/>)";
    QTest::newRow("colour") << R"(<Color Value="clPurplish"/>)";
    QTest::newRow("float") << R"(<Ratio Value="1,5"/>)";
    QTest::newRow("font") << R"(<Font><Size Value="big"/></Font>)";
}

// The error carries the form file path, the line of the bad value and a message naming edtOld. No
// message is sent when loading fails.
void TestFormConfiguration::conversionErrors() {
    QFETCH(QString, property);
    const QString body = "<Root><FormList><CODE1><FrmTest Class=\"TTestForm\">\n"
                         "<edtOld Class=\"TTestEdit\">\n" +
                         property + "\n</edtOld></FrmTest></CODE1></FormList></Root>";
    writeFile(formFile(), gbkFile(body));
    TgwxXMLConfigManage manage(&m_owner);
    try {
        manage.LoadFormXML();
        QFAIL("the value was accepted");
    } catch (const vcl::FormFileError& error) {
        QCOMPARE(error.fileName(), formFile());
        QCOMPARE(error.line(), 4);
        QVERIFY2(error.message().contains("edtOld"), qPrintable(error.message()));
    }
    QVERIFY(m_owner.sent.isEmpty());
}

void TestFormConfiguration::malformedFile() {
    writeFile(formFile(), gbkFile("<Root>\n<FormList>\n  <中文>\n</FormList>\n</Root>\n"));
    TgwxXMLConfigManage manage(&m_owner);
    try {
        manage.LoadFormXML();
        QFAIL("a malformed file was accepted");
    } catch (const vcl::FormFileError& error) {
        QCOMPARE(error.fileName(), formFile());
        QCOMPARE(error.line(), 5);
        QVERIFY(error.column() > 0);
        QVERIFY(error.message().startsWith(formFile() + ":5:"));
    }
    QVERIFY(m_owner.sent.isEmpty());
}

// Saving writes the declaration followed by CR LF and encodes text as GBK bytes, never UTF-8;
// loading decodes it back to the same string.
void TestFormConfiguration::gbkRoundTrip() {
    const QString text = QStringLiteral("用户名—张三·李四");
    QDomDocument document;
    QDomElement root = document.createElement("Root");
    document.appendChild(root);
    QDomElement child = document.createElement("edtName");
    child.setAttribute("Value", text);
    root.appendChild(child);
    const QString path = m_folder->filePath("round.xml");
    XmlFile::save(document, path);

    const QByteArray bytes = readFile(path);
    QVERIFY(bytes.startsWith(QByteArray(XmlFile::declaration).append("\r\n")));
    QVERIFY(bytes.contains(codec::toGbk(text)));
    QVERIFY(!bytes.contains(text.toUtf8()));
    const QDomDocument loaded = XmlFile::load(path);
    QCOMPARE(loaded.documentElement().firstChildElement("edtName").attribute("Value"), text);

    // A character that GBK cannot hold is refused, and the file keeps its contents.
    child.setAttribute("Value", QStringLiteral("\U0001F600"));
    // The save throws std::runtime_error and the file keeps its previous bytes.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, XmlFile::save(document, path));
    QCOMPARE(readFile(path), bytes);
}

// With no user file and no template, GetUserConfigRoot writes a three-line file with a GB2312
// declaration and CR LF line ends, and caches the root in user.root.
void TestFormConfiguration::newUserFileHasThreeLines() {
    const QDomElement root = TgwxXMLConfigManage::GetUserConfigRoot(m_host.user);
    QCOMPARE(root.tagName(), QStringLiteral("Root"));
    QCOMPARE(m_host.user.root, root);
    QCOMPARE(readFile(userFile()),
             QByteArray("<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n<Root>\r\n</Root>\r\n"));
}

// When a template exists, the new user file starts as its copy; the non-ASCII attribute name and
// value survive the GBK round trip.
void TestFormConfiguration::userFileFromTemplate() {
    writeFile(ConfigurationPaths::userTemplatePath(),
              gbkFile("<Root><FormSet><X 模板=\"是\"/></FormSet></Root>"));
    const QDomElement root = TgwxXMLConfigManage::GetUserConfigRoot(m_host.user);
    QCOMPARE(root.firstChildElement("FormSet").firstChildElement("X").attribute("模板"),
             QStringLiteral("是"));
    QVERIFY(QFile::exists(userFile()));
    QCOMPARE(reloadedUserFile().documentElement().firstChildElement("FormSet").tagName(),
             QStringLiteral("FormSet"));
}

// With an empty user ID the cached root is returned and nothing is written; the folder that init
// created stays empty.
void TestFormConfiguration::emptyUserIdGivesCachedRoot() {
    m_host.user.userId.clear();
    QDomDocument cached;
    cached.setContent(QStringLiteral("<Cached/>"));
    m_host.user.root = cached.documentElement();
    QCOMPARE(TgwxXMLConfigManage::GetUserConfigRoot(m_host.user).tagName(),
             QStringLiteral("Cached"));
    QVERIFY(QDir(ConfigurationPaths::configurationFolder()).isEmpty());
}

// The value is stored under FormSet, then CODE1 from GetControlCode, then FrmUser from the owner,
// then TestForm, then edtOld. Loading it into a new control named edtOld shows that lookup goes by
// object name.
void TestFormConfiguration::defaultValueStoredAndLoaded() {
    TgwxXMLConfigManage manage(&m_owner);
    manage.SaveDefaultValue(m_form.get(), m_edtOld, QStringLiteral("张三"));
    const QDomElement stored = reloadedUserFile()
                                   .documentElement()
                                   .firstChildElement("FormSet")
                                   .firstChildElement("CODE1")
                                   .firstChildElement("FrmUser")
                                   .firstChildElement("TestForm")
                                   .firstChildElement("edtOld")
                                   .firstChildElement("DefaultValue");
    QCOMPARE(stored.attribute("Value"), QStringLiteral("张三"));

    TTestEdit fresh(m_form.get());
    fresh.setObjectName("edtOld");
    manage.LoadControlSettings(m_form.get(), &fresh);
    QCOMPARE(fresh.defaultValue, QVariant(QStringLiteral("张三")));
}

// Each row gives the FrmUser section before and the expected compacted section after clearing
// edtOld's default value. The rows fix which emptied elements remain, that siblings are kept, and
// that nothing is added when nothing was stored.
void TestFormConfiguration::clearingDefaultValue_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("only setting of the form")
        << "<TestForm><edtOld><DefaultValue Value=\"1\"/></edtOld></TestForm>"
        << "<FrmUser><TestForm/></FrmUser>";
    QTest::newRow("editor keeps other settings")
        << "<TestForm><edtOld><Width Value=\"80\"/><DefaultValue Value=\"1\"/></edtOld></TestForm>"
        << "<FrmUser><TestForm><edtOld><Width Value=\"80\"/></edtOld></TestForm></FrmUser>";
    QTest::newRow("other editor of the form")
        << "<TestForm><edtOld><DefaultValue Value=\"1\"/></edtOld>"
           "<edtB><DefaultValue Value=\"2\"/></edtB></TestForm>"
        << "<FrmUser><TestForm><edtOld/><edtB><DefaultValue Value=\"2\"/></edtB></TestForm>"
           "</FrmUser>";
    QTest::newRow("search schemes beside")
        << "<TestForm><edtOld><DefaultValue Value=\"1\"/></edtOld></TestForm>"
           "<FrmUser><SearchPanel/></FrmUser>"
        << "<FrmUser><TestForm/><FrmUser><SearchPanel/></FrmUser></FrmUser>";
    QTest::newRow("nothing stored") << ""
                                    << "<FrmUser/>";
}

// A null QVariant clears the stored default value instead of storing one.
void TestFormConfiguration::clearingDefaultValue() {
    QFETCH(QString, before);
    writeFile(userFile(), gbkFile("<Root><FormSet><CODE1><FrmUser>" + before +
                                  "</FrmUser></CODE1></FormSet></Root>"));
    TgwxXMLConfigManage manage(&m_owner);
    manage.SaveDefaultValue(m_form.get(), m_edtOld, QVariant());
    const QDomElement formName = reloadedUserFile()
                                     .documentElement()
                                     .firstChildElement("FormSet")
                                     .firstChildElement("CODE1")
                                     .firstChildElement("FrmUser");
    QTEST(compact(formName), "after");
}

// Color 255 reads as red, so the low byte is the red channel. An empty Ratio and an empty Big read
// as 0. Items splits at CR LF, and an unknown property is ignored. DefaultValue keeps "0012" as a
// string, leading zeros included.
void TestFormConfiguration::controlSettingsRules() {
    writeFile(userFile(), gbkFile("<Root><FormSet><CODE1><FrmUser><TestForm><edtOld>"
                                  "<Color Value=\"255\"/><Ratio Value=\"\"/><Big Value=\"\"/>"
                                  "<Items Value=\"a&#13;&#10;b\"/><Unknown Value=\"x\"/>"
                                  "<DefaultValue Value=\"0012\"/>"
                                  "</edtOld></TestForm></FrmUser></CODE1></FormSet></Root>"));
    TgwxXMLConfigManage(&m_owner).LoadControlSettings(m_form.get(), m_edtOld);
    QCOMPARE(m_edtOld->color(), QColor(Qt::red));
    QCOMPARE(m_edtOld->ratio, 0.0);
    QCOMPARE(m_edtOld->big, qint64(0));
    QCOMPARE(m_edtOld->items, (QStringList{"a", "b"}));
    QCOMPARE(m_edtOld->defaultValue, QVariant(QStringLiteral("0012")));
}

void TestFormConfiguration::controlSettingsNeverThrow() {
    // Colour names are for form files only: the first refused value ends the application.
    writeFile(userFile(), gbkFile("<Root><FormSet><CODE1><FrmUser><TestForm><edtOld>"
                                  "<Left Value=\"7\"/><Color Value=\"clRed\"/><Top Value=\"9\"/>"
                                  "</edtOld></TestForm></FrmUser></CODE1></FormSet></Root>"));
    // Left 7 is applied, then clRed is refused; Top 9 after it is not applied, and the call still
    // does not throw.
    TgwxXMLConfigManage(&m_owner).LoadControlSettings(m_form.get(), m_edtOld);
    QCOMPARE(m_edtOld->left(), 7);
    QCOMPARE(m_edtOld->top(), 0);

    writeFile(userFile(), "<Root><broken");
    m_userDocument = QDomDocument();
    // With an unreadable user file the call must return without throwing; there is nothing further
    // to check.
    TgwxXMLConfigManage(&m_owner).LoadControlSettings(m_form.get(), m_edtOld);
}

// One integer property and one colour property, both read from an empty value.
void TestFormConfiguration::emptyNumberSettingReadsAsZero_data() {
    QTest::addColumn<QString>("property");
    QTest::newRow("integer") << "Left";
    QTest::newRow("colour") << "Color";
}

// A cleared value is a 0, not a refused one: the settings after it are still applied.
void TestFormConfiguration::emptyNumberSettingReadsAsZero() {
    // Left and Color start away from their zero values, so the check can tell that the empty
    // setting was applied.
    QFETCH(QString, property);
    m_edtOld->setLeft(5);
    m_edtOld->setColor(Qt::red);
    writeFile(userFile(), gbkFile(QStringLiteral("<Root><FormSet><CODE1><FrmUser><TestForm><edtOld>"
                                                 "<%1 Value=\"\"/><Top Value=\"9\"/></edtOld>"
                                                 "</TestForm></FrmUser></CODE1></FormSet></Root>")
                                      .arg(property)));
    TgwxXMLConfigManage(&m_owner).LoadControlSettings(m_form.get(), m_edtOld);
    QCOMPARE(m_edtOld->top(), 9);
    // An empty Left gives 0, and an empty Color gives black.
    QCOMPARE(m_edtOld->property(property.toLatin1()),
             property == "Left" ? QVariant(0) : QVariant(QColor(Qt::black)));
}

// With no host there is no FormSet node, and saving a default value writes no user file and does
// not throw.
void TestFormConfiguration::withoutHostNoUserSettings() {
    m_owner.host = nullptr;
    TgwxXMLConfigManage manage(&m_owner);
    QVERIFY(manage.GetFormSetNode().isNull());
    manage.SaveDefaultValue(m_form.get(), m_edtOld, QStringLiteral("x"));
    QVERIFY(!QFile::exists(userFile()));
}

QTEST_MAIN(TestFormConfiguration)
#include "tst_formconfiguration.moc"
