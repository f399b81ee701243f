/*
 * Tests module::loadForm and module::formClassParameters against two registered form classes, with
 * a shown main window and its MDI area as the host. TestScreen offers writable, read-only and
 * typed properties plus InitForm and SetDynamicParameters, and records how the loader calls them.
 * Data rows check how an assignment string is split, quoted and converted into properties. Other
 * tests check unknown names, the default font, each show mode, a start that throws, the parameter
 * lists and the exported C entry points of the built module.
 */
#include "hostapi/qzsm_module.h"
#include "module/FormLoader.h"
#include "platform/rtti/ClassRegistry.h"
#include "platform/vcl/TForm.h"

#include <QApplication>
#include <QFontInfo>
#include <QLibrary>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <cstring>

using namespace qz;

// A screen with the kinds of parameters hosts pass.
class TestScreen : public vcl::TForm {
    Q_OBJECT
    Q_PROPERTY(bool IsSystem MEMBER m_isSystem)
    Q_PROPERTY(QString UserID READ userId)
    Q_PROPERTY(qz::vcl::TAlign Placement MEMBER m_placement)
    Q_PROPERTY(qz::vcl::TBorderIcons Buttons MEMBER m_buttons)
    Q_PROPERTY(QString ControlCode MEMBER m_controlCode)
    Q_PROPERTY(double Ratio MEMBER m_ratio)
    Q_PROPERTY(QFont Lettering MEMBER m_lettering)

public:
    Q_INVOKABLE explicit TestScreen(QObject* owner = nullptr)
        : vcl::TForm(owner) {}
    // UserID has a READ accessor and no WRITE, so it is read-only: an assignment to it is skipped,
    // and the parameter list names it without values.
    QString userId() const { return QStringLiteral("fixed"); }

    // Counting calls and saving isVisible() lets tests check that the loader starts the form once
    // and only after showing it. With failInit set, the thrown text is what the loader is expected
    // to show.
    Q_INVOKABLE void InitForm() {
        ++initCount;
        visibleAtInit = isVisible();
        if (failInit)
            throw std::runtime_error("初始化失败");
    }
    // Records each call as name=value in call order; the loader sends here the values whose names
    // match no property.
    Q_INVOKABLE void SetDynamicParameters(const QString& name, const QString& value) {
        dynamicParameters.append(name + u'=' + value);
    }

    bool m_isSystem = false;
    qz::vcl::TAlign m_placement = qz::vcl::alNone;
    qz::vcl::TBorderIcons m_buttons;
    QString m_controlCode;
    double m_ratio = 0;
    QFont m_lettering;
    int initCount = 0;
    bool visibleAtInit = false;
    QStringList dynamicParameters;
    // The flag is static so it can be set before the loader constructs the form; init() resets it
    // before every test.
    static inline bool failInit = false;
};

// A screen that adds nothing to the plain form.
class PlainScreen : public vcl::TForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit PlainScreen(QObject* owner = nullptr)
        : vcl::TForm(owner) {}
};

class TestFormLoader : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void unknownClass();
    void assignments_data();
    void assignments();

    void valuesOfUnknownNamesGoToDynamicParameters();
    void fontIsSongAtTwelvePixels();
    void modalShowsThenFrees();
    void modelessStaysOpen();
    void mdiChildJoinsTheHostArea();
    void failingStartIsShownAndFreed();
    void parameterList_data();
    void parameterList();
    void libraryExportsTheEntryPoints();

private:
    // Mode 2 is the modeless show that most tests use; 1 is modal and 3 is an MDI child. The
    // result is null when nothing loads or when the form is not a TestScreen.
    TestScreen* load(const QString& assignments, int mode = 2) {
        return qobject_cast<TestScreen*>(
            module::loadForm(m_host, QStringLiteral("TestScreen"), assignments, mode));
    }
    // Answers the next modal box, or closes the next modal form, and records its text.
    void answerNextModal(QString* text = nullptr);

    QMainWindow m_mainWindow;
    QMdiArea* m_area = nullptr;
    host::HostApplication m_host;
};

void TestFormLoader::initTestCase() {
    rtti::registerClass<TestScreen>();
    rtti::registerClass<PlainScreen>();
    m_area = new QMdiArea(&m_mainWindow);
    m_mainWindow.setCentralWidget(m_area);
    m_mainWindow.show();
    // The main window fills the first two host fields, and this program's path fills the third.
    m_host = {&m_mainWindow, &m_mainWindow, QCoreApplication::applicationFilePath()};
}

void TestFormLoader::init() {
    TestScreen::failInit = false;
}

void TestFormLoader::cleanup() {
    // Closing the subwindows clears the MDI children. Deleting the remaining TestScreen children
    // of the main window removes any modeless forms that a failed check left open.
    m_area->closeAllSubWindows();
    qDeleteAll(m_mainWindow.findChildren<TestScreen*>());
}

void TestFormLoader::answerNextModal(QString* text) {
    auto* timer = new QTimer(this);
    // The timer is armed before the blocking call. It polls every 20 ms until a modal widget is
    // active, then accepts a message box after copying its text or closes any other modal, and
    // deletes itself.
    connect(timer, &QTimer::timeout, this, [timer, text] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            if (text)
                *text = box->text();
            box->accept();
        } else {
            modal->close();
        }
        timer->deleteLater();
    });
    timer->start(20);
}

void TestFormLoader::unknownClass() {
    // Unknown class names and empty class names give neither a form nor a parameter list.
    QVERIFY(!module::loadForm(m_host, QStringLiteral("TNoSuchForm"), {}, 3));
    QVERIFY(!module::loadForm(m_host, QString(), {}, 3));
    QVERIFY(!module::formClassParameters(QStringLiteral("TNoSuchForm")));
    QVERIFY(!module::formClassParameters(QString()));
}

void TestFormLoader::assignments_data() {
    QTest::addColumn<QString>("assignments");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("integer") << "Tag=12"
                             << "Tag" << QVariant(12);
    QTest::newRow("enumeration by name") << "Placement=alClient"
                                         << "Placement" << QVariant::fromValue(vcl::alClient);
    // 5 is alClient's ordinal when alNone, alTop, alBottom, alLeft, alRight and alClient are
    // counted from 0, in the order the parameter list gives them.
    QTest::newRow("enumeration by ordinal") << "Placement=5"
                                            << "Placement" << QVariant::fromValue(vcl::alClient);
    QTest::newRow("enumeration out of range ignored")
        << "Placement=99"
        << "Placement" << QVariant::fromValue(vcl::alNone);
    QTest::newRow("Boolean True") << "IsSystem=True"
                                  << "IsSystem" << QVariant(true);
    QTest::newRow("Boolean ordinal") << "IsSystem=1"
                                     << "IsSystem" << QVariant(true);
    QTest::newRow("Boolean yes ignored") << "IsSystem=yes"
                                         << "IsSystem" << QVariant(false);
    QTest::newRow("set, quoted for its comma")
        << "\"Buttons=[biMinimize,biHelp]\""
        << "Buttons" << QVariant::fromValue(vcl::TBorderIcons(vcl::biMinimize | vcl::biHelp));
    // Commas separate assignments, so the unquoted set is cut into Buttons=[biMinimize and
    // biHelp]. Neither part converts, and Buttons keeps its empty default.
    QTest::newRow("set unquoted splits and is skipped")
        << "Buttons=[biMinimize,biHelp]"
        << "Buttons" << QVariant::fromValue(vcl::TBorderIcons());
    QTest::newRow("float") << "Ratio=0.25"
                           << "Ratio" << QVariant(0.25);
    QTest::newRow("unquoted blank splits") << "Caption=Hello World"
                                           << "Caption" << QVariant("Hello");
    QTest::newRow("quoted caption") << "\"Caption=Hello World\""
                                    << "Caption" << QVariant("Hello World");
    QTest::newRow("line breaks") << "Hint=one#13#10two"
                                 << "Hint" << QVariant("one\r\ntwo");
    QTest::newRow("first of two wins") << "Tag=1,Tag=2"
                                       << "Tag" << QVariant(1);
    QTest::newRow("empty value keeps") << "Caption="
                                       << "Caption" << QVariant("");
    QTest::newRow("read-only ignored, next follows") << "UserID=x,Tag=7"
                                                     << "Tag" << QVariant(7);
    QTest::newRow("form style by name") << "FormStyle=fsStayOnTop"
                                        << "FormStyle" << QVariant::fromValue(vcl::fsStayOnTop);
}

void TestFormLoader::assignments() {
    QFETCH(QString, assignments);
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    TestScreen* form = load(assignments);
    QVERIFY(form);
    QCOMPARE(form->property(property.toLatin1()), value);
    delete form;
}

void TestFormLoader::valuesOfUnknownNamesGoToDynamicParameters() {
    // Tag and Caption are properties and stay out of the list. Filter=a=b splits at its first
    // equals sign, Empty= passes an empty value, and the third expected call has both its name and
    // its value empty.
    TestScreen* form = load(QStringLiteral("Tag=3,Filter=a=b,Empty=,Caption=Hello World"));
    QVERIFY(form);
    QCOMPARE(form->dynamicParameters, (QStringList{QStringLiteral("Filter=a=b"),
                                                   QStringLiteral("Empty="), QStringLiteral("=")}));
    delete form;
}

void TestFormLoader::fontIsSongAtTwelvePixels() {
    TestScreen* form = load({});
    QVERIFY(form);
    QCOMPARE(form->font().family(), QStringLiteral("宋体"));
    QCOMPARE(form->font().pixelSize(), 12);
    QVERIFY(!form->font().bold());
    // QFontInfo gives the family that the font system actually matched for the requested 宋体, which
    // depends on the fonts installed on the test machine.
    QCOMPARE(QFontInfo(form->font()).family(), QStringLiteral("AR PL UMing CN"));
    delete form;
}

void TestFormLoader::modalShowsThenFrees() {
    answerNextModal();
    // In modal mode the loader returns null even after the form has run, and the form is gone once
    // the armed answer closes it.
    QVERIFY(!load(QStringLiteral("Tag=5"), 1));
    QVERIFY(m_mainWindow.findChildren<TestScreen*>().isEmpty());
}

void TestFormLoader::modelessStaysOpen() {
    TestScreen* form = load(QStringLiteral("FormStyle=fsMDIChild"), 2);
    QVERIFY(form);
    QVERIFY(form->isVisible());
    QVERIFY(form->isWindow());
    QCOMPARE(form->initCount, 1);
    QVERIFY(form->visibleAtInit);
    QCOMPARE(form->parent(), &m_mainWindow);
    QCOMPARE(form->formStyle(), vcl::fsNormal); // a window of its own is no MDI child
    delete form;
}

void TestFormLoader::mdiChildJoinsTheHostArea() {
    TestScreen* form = load({}, 3);
    QVERIFY(form);
    // Mode 3 wraps the form in a maximized QMdiSubWindow of the host's MDI area.
    auto* window = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    QVERIFY(window);
    QCOMPARE(window->mdiArea(), m_area);
    QVERIFY(window->isMaximized());
    QCOMPARE(form->formStyle(), vcl::fsMDIChild);
    QCOMPARE(form->initCount, 1);
    QVERIFY(form->visibleAtInit);
}

void TestFormLoader::failingStartIsShownAndFreed() {
    TestScreen::failInit = true;
    QString shown;
    answerNextModal(&shown);
    // A throwing InitForm makes the load return null and shows the exception text in a message
    // box. Neither a subwindow nor the form is left behind.
    QVERIFY(!load({}, 3));
    QCOMPARE(shown, QStringLiteral("初始化失败"));
    QVERIFY(m_area->subWindowList().isEmpty());
    QVERIFY(m_mainWindow.findChildren<TestScreen*>().isEmpty());
}

void TestFormLoader::parameterList_data() {
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("parameters");
    // Only some of TestScreen's own properties appear, in declaration order. Boolean, enumeration
    // and set properties list their values after an equals sign, quoted because of the commas.
    QTest::newRow("kinds") << "TestScreen"
                           << "\"IsSystem=True,False\",UserID,\"Placement=alNone,alTop,alBottom,"
                              "alLeft,alRight,alClient,alCustom\",\"Buttons=biSystemMenu,"
                              "biMinimize,biMaximize,biHelp\",Ratio";
    QTest::newRow("nothing added") << "PlainScreen"
                                   << "";
}

void TestFormLoader::parameterList() {
    QFETCH(QString, className);
    QFETCH(QString, parameters);
    const std::optional<QString> list = module::formClassParameters(className);
    // A known class always gets a list: PlainScreen gets an empty list rather than none.
    QVERIFY(list);
    QCOMPARE(*list, parameters);
}

void TestFormLoader::libraryExportsTheEntryPoints() {
    QLibrary module(QStringLiteral(QZSM_MODULE_PATH));
    QVERIFY2(module.load(), qPrintable(module.errorString()));
    using LoadForm =
        void* (*)(const QzHostApplication*, int, const char*, const char*, const char*, int);
    using ClassParams = int (*)(const char*, char**);
    using Finalize = void (*)();
    auto loadForm = reinterpret_cast<LoadForm>(module.resolve("DllLoadForm"));
    auto classParams = reinterpret_cast<ClassParams>(module.resolve("DllFormClassParams"));
    auto finalize = reinterpret_cast<Finalize>(module.resolve("DLLFinalize"));
    QVERIFY(loadForm && classParams && finalize);
    // The library must not export this C++ symbol, only the C entry points resolved above.
    QVERIFY(!module.resolve("_ZN2qz4host8loadFormERKNS0_15HostApplicationERK7QStringS6_i"));

    const QzHostApplication application{sizeof(QzHostApplication), &m_mainWindow,
                                        "/usr/bin/qzhost"};
    QVERIFY(!loadForm(&application, 0, nullptr, "TNoSuchForm", "Tag=1", 3));
    // The output pointer starts as a heap string. For an unknown class, the entry point is
    // expected to return 0 and set the pointer to null.
    char* output = static_cast<char*>(std::malloc(8));
    std::strcpy(output, "stale");
    QCOMPARE(classParams("TNoSuchForm", &output), 0);
    QVERIFY(!output);
    finalize();
}

QTEST_MAIN(TestFormLoader)
#include "tst_formloader.moc"
