/*
 * Tests that FormReader builds a root's components from an XML form file. It creates registered
 * classes by name, assigns properties by their kind, resolves references to other components,
 * connects events to the root's slots, and calls Loaded on every component and the root once
 * reading ends. The test classes are registered in initTestCase so that the reader can create them
 * from a class attribute, and loadedLog records what each one saw in Loaded. Every refused file
 * must throw FormFileError with the file name and line, and must leave the root as it was before
 * the read.
 */
#include "platform/rtti/ClassRegistry.h"
#include "platform/rtti/Rtti.h"
#include "platform/vcl/FormFileError.h"
#include "platform/vcl/FormReader.h"
#include "platform/vcl/TComponent.h"
#include "platform/vcl/TControl.h"
#include "platform/vcl/TForm.h"

#include <QApplication>
#include <QLineEdit>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

using namespace qz;
using namespace qz::vcl;

namespace qz::test {

// What each component saw when it was told that loading had ended.
QStringList loadedLog;

// Reached only through a read-only pointer property of TExampleSource, so a file can set AutoEdit
// through a nested property element but cannot replace the object itself.
class TExampleOptions : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool AutoEdit MEMBER autoEdit)

public:
    using QObject::QObject;
    bool autoEdit = false;
};

// Non-visual component. Q_INVOKABLE puts its owner constructor in the meta-object, so it can be
// created from a class name.
class TExampleSource : public TComponent {
    Q_OBJECT
    Q_PROPERTY(qz::test::TExampleOptions* Options READ options)

public:
    Q_INVOKABLE explicit TExampleSource(QObject* owner = nullptr)
        : TComponent(owner) {}
    TExampleOptions* options() const { return m_options; }

protected:
    // Logs only its name, after the base handling. readsCompleteForm expects these entries in
    // creation order, with the root last.
    void Loaded() override {
        TComponent::Loaded();
        loadedLog << objectName();
    }

private:
    // Created with the source as its parent, so the object already exists when a file's Options
    // element is read; the reader only fills in its fields.
    TExampleOptions* m_options = new TExampleOptions(this);
};

// A control kind as the framework builds them: an inner Qt widget that fills the control.
class TExampleEdit : public TControl {
    Q_OBJECT
    Q_PROPERTY(QStringList Items MEMBER items)
    Q_PROPERTY(qz::test::TExampleSource* DataSource MEMBER dataSource)
    Q_PROPERTY(QString UserID READ userId)

public:
    // Embeds a QLineEdit as the inner widget. The caption overrides below read and write that
    // edit's text, so a Caption element in a file ends up in the edit.
    Q_INVOKABLE explicit TExampleEdit(QObject* owner = nullptr)
        : TControl(owner) {
        embed(new QLineEdit(this));
    }
    QString caption() const override { return edit()->text(); }
    void setCaption(const QString& caption) override { edit()->setText(caption); }
    // The static_cast holds because the constructor embedded a QLineEdit.
    QLineEdit* edit() const { return static_cast<QLineEdit*>(innerWidget()); }
    // Has a READ accessor and no way to write, so a file that sets UserID must be refused as
    // read-only.
    QString userId() const { return QStringLiteral("fixed"); }

    // Filled from item elements, whose text is kept as written (" second " keeps its spaces), or
    // from the lines of plain element text.
    QStringList items;
    // Set from a ref attribute that names another component. Unknown names, and components of
    // another class, are refused.
    TExampleSource* dataSource = nullptr;

Q_SIGNALS:
    // An event element connects this signal, by the slot's name, to a slot of the root form.
    void OnClick(QObject* Sender);

protected:
    // Logs name:caption:dataSource. readsCompleteForm expects "pnlTop:top:dtsMain" even though
    // dtsMain comes later in the file, so references are resolved before any Loaded call.
    void Loaded() override {
        TControl::Loaded();
        loadedLog << objectName() + QLatin1Char(':') + caption() + QLatin1Char(':') +
                         (dataSource ? dataSource->objectName() : QString());
    }
};

// Used as the root that is handed to FormReader, not created by the reader. A file whose form
// class is TFrmExample or its base TForm is accepted; another class name is refused.
class TFrmExample : public TForm {
    Q_OBJECT

public:
    explicit TFrmExample(QObject* owner = nullptr)
        : TForm(owner) {
        // Starts with the title "original". Caption maps to the window title, so
        // refusesBrokenFiles can check that a refused read restored it.
        setWindowTitle(QStringLiteral("original"));
    }
    // Count and sender of btnSaveClick calls, so a test can check that an event element really
    // connected the signal.
    int clicks = 0;
    QObject* clickedBy = nullptr;

public Q_SLOTS:
    // A slot, so that an event element can name it as a handler; a name that matches no method is
    // refused.
    void btnSaveClick(QObject* sender) {
        ++clicks;
        clickedBy = sender;
    }

protected:
    void Loaded() override {
        TForm::Loaded();
        loadedLog << objectName();
    }
};

} // namespace qz::test

using namespace qz::test;

namespace {

QByteArray lines(const QStringList& text) {
    return text.join(QLatin1Char('\n')).toUtf8();
}

// A form file whose lines 3.. are `body`.
QByteArray formFile(const QStringList& body, const QString& formClass = "TFrmExample") {
    return lines(
        QStringList{R"(<?xml version="1.0" encoding="UTF-8"?>)",
                    QStringLiteral(R"(<form class="%1" name="FrmExample">)").arg(formClass)} +
        body + QStringList{"</form>"});
}

} // namespace

class TestFormReader : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Runs before every test function and before each of its data rows, so loadedLog holds only
    // what that row's read produced.
    void init() { loadedLog.clear(); }
    void readsCompleteForm();
    void assignsByPropertyKind_data();
    void assignsByPropertyKind();
    void readsFontHeightAndColour();
    void refusesBrokenFiles_data();
    void refusesBrokenFiles();
    void readsFileInDeclaredEncoding();
    void namesUnreadableFile();
    void keepsNonVisualComponentsWithPlainRoot();
};

void TestFormReader::initTestCase() {
    // Only registered classes can be named in an object element; any other name fails with
    // "unknown class".
    rtti::registerClass<TExampleEdit>();
    rtti::registerClass<TExampleSource>();
}

void TestFormReader::readsCompleteForm() {
    TFrmExample form;
    FormReader reader(&form);
    reader.read(
        formFile({
            R"(  <property name="Caption">示例</property>)",
            R"(  <property name="Width">640</property>)",
            R"(  <property name="Height">480</property>)",
            R"(  <object class="TExampleEdit" name="pnlTop">)",
            R"(    <property name="Align">alTop</property>)",
            R"(    <property name="Height">40</property>)",
            R"(    <property name="Caption">top</property>)",
            R"(    <property name="Font"><property name="Name">宋体</property>)",
            R"(      <property name="Size">9</property>)",
            R"(      <property name="Style">[fsBold,fsItalic]</property></property>)",
            R"(    <property name="Items"><item>first</item><item> second </item></property>)",
            R"(    <property name="DataSource" ref="dtsMain"/>)",
            R"(    <event name="OnClick">btnSaveClick</event>)",
            R"(    <object class="TExampleEdit" name="edtName">)",
            R"(      <property name="Left">8</property>)",
            R"(      <property name="TabOrder">0</property>)",
            R"(    </object>)",
            R"(  </object>)",
            R"(  <object class="TExampleSource" name="dtsMain">)",
            R"(    <property name="Options"><property name="AutoEdit">True</property></property>)",
            R"(  </object>)",
        }),
        "example.xml");

    QCOMPARE(form.objectName(), QString("FrmExample"));
    QCOMPARE(form.windowTitle(), QString("示例"));
    auto* top = form.findChild<TExampleEdit*>("pnlTop");
    auto* name = form.findChild<TExampleEdit*>("edtName");
    auto* source = form.findChild<TExampleSource*>("dtsMain");
    QVERIFY(top && name && source);
    // Listed in document order, depth first (pnlTop, its nested edtName, then dtsMain), without
    // the root.
    QCOMPARE(reader.createdComponents(), QList<QObject*>({top, name, source}));
    // The widget parent is the enclosing object element, but the owner is always the root form.
    QCOMPARE(top->parentWidget(), &form);
    QCOMPARE(name->parentWidget(), top);
    QCOMPARE(top->owner(), &form);
    QCOMPARE(name->owner(), &form);
    QCOMPARE(source->owner(), &form);
    // alTop places pnlTop across the form's width of 640 at y 0 and keeps its own Height of 40.
    QCOMPARE(top->geometry(), QRect(0, 0, 640, 40));
    QCOMPARE(name->left(), 8);
    QCOMPARE(top->font().family(), QString("宋体"));
    QCOMPARE(top->font().pointSize(), 9);
    QVERIFY(top->font().bold() && top->font().italic() && !top->font().underline());
    // Setting Font in the file clears parentFont. edtName has no Font element, so it still follows
    // pnlTop and shows size 9.
    QVERIFY(!top->parentFont());
    QCOMPARE(name->font().pointSize(), 9);
    QCOMPARE(top->items, QStringList({"first", " second "}));
    QCOMPARE(top->dataSource, source);
    QVERIFY(source->options()->autoEdit);

    // Emitting the signal directly proves that the event element connected OnClick to btnSaveClick
    // and that the sender arrives.
    emit top->OnClick(top);
    QCOMPARE(form.clicks, 1);
    QCOMPARE(form.clickedBy, top);
    QVERIFY(!top->isLoading() && !form.isLoading());
    // Creation order, the root last; each saw its file's values and resolved references.
    QCOMPARE(loadedLog, QStringList({"pnlTop:top:dtsMain", "edtName::", "dtsMain", "FrmExample"}));
}

void TestFormReader::assignsByPropertyKind_data() {
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("readBack");
    // Each row gives a property, the element that sets it on one edit, and the text that
    // rtti::propertyText should read back.
    QTest::newRow("enumeration") << "Align"
                                 << R"(<property name="Align">alClient</property>)"
                                 << "alClient";
    // Set members read back in a fixed order, not in the order the file gives them.
    QTest::newRow("set") << "Anchors"
                         << R"(<property name="Anchors">[akRight,akTop]</property>)"
                         << "[akTop,akRight]";
    // Lowercase false is accepted and reads back as "False".
    QTest::newRow("Boolean") << "Enabled"
                             << R"(<property name="Enabled">false</property>)"
                             << "False";
    QTest::newRow("colour") << "Color"
                            << R"(<property name="Color">clRed</property>)"
                            << "clRed";
    // The element says "hint", so property names are matched without regard to case.
    QTest::newRow("name without case") << "Hint"
                                       << R"(<property name="hint">说明</property>)"
                                       << "说明";
    QTest::newRow("empty string list") << "Items"
                                       << R"(<property name="Items"/>)"
                                       << "";
    // Each line of text becomes one item, and the list reads back with "\r\n" after every item.
    QTest::newRow("string list from lines") << "Items"
                                            << "<property name=\"Items\">a\nb</property>"
                                            << "a\r\nb\r\n";
}

void TestFormReader::assignsByPropertyKind() {
    QFETCH(QString, property);
    QFETCH(QString, element);
    QFETCH(QString, readBack);
    TFrmExample form;
    FormReader(&form).read(
        formFile({R"(<object class="TExampleEdit" name="edt">)", element, "</object>"}),
        "kinds.xml");
    QCOMPARE(rtti::propertyText(form.findChild<TExampleEdit*>("edt"), property), readBack);
}

void TestFormReader::readsFontHeightAndColour() {
    TFrmExample form;
    // A negative Height of -12 becomes pixel size 12, Font Color becomes the WindowText palette
    // colour, and edt inherits this font because it has none of its own.
    FormReader(&form).read(formFile({
                               R"(<property name="Font">)",
                               R"(  <property name="Height">-12</property>)",
                               R"(  <property name="Color">clBlue</property>)",
                               R"(  <property name="Charset">GB2312_CHARSET</property>)",
                               R"(</property>)",
                               R"(<object class="TExampleEdit" name="edt"/>)",
                           }),
                           "font.xml");
    QCOMPARE(form.font().pixelSize(), 12);
    QCOMPARE(form.palette().color(QPalette::WindowText), QColor(Qt::blue));
    auto* edit = form.findChild<TExampleEdit*>("edt");
    QVERIFY(edit->parentFont());
    QCOMPARE(edit->font().pixelSize(), 12);
}

void TestFormReader::refusesBrokenFiles_data() {
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("message");
    // Line 3 always changes the form's caption, so that a refused file must restore it.
    const QString caption = R"(<property name="Caption">changed</property>)";
    const QString edit = R"(<object class="TExampleEdit" name="pnlTop">)";
    QTest::newRow("not well-formed")
        << formFile({caption, edit, "</form>"}) << 5 << "not well-formed XML";
    QTest::newRow("document type declared")
        << lines({"<?xml version=\"1.0\"?>", "<!DOCTYPE form [<!ENTITY x \"y\">]>", "<form/>"}) << 2
        << "declares no document type";
    QTest::newRow("wrong document element")
        << lines({"<?xml version=\"1.0\"?>", "<root/>"}) << 2 << "<root>, not <form>";
    QTest::newRow("form of another class")
        << formFile({caption}, "TFrmOther") << 2
        << "the form file is for class TFrmOther, not for TFrmExample";
    QTest::newRow("unknown class") << formFile({caption, R"(<object class="TNoSuch" name="x"/>)"})
                                   << 4 << R"(unknown class "TNoSuch")";
    QTest::newRow("unknown property")
        << formFile({caption, edit, R"(<property name="Colour">clRed</property>)", "</object>"})
        << 5 << R"(unknown property "Colour" of pnlTop (TExampleEdit))";
    QTest::newRow("unconvertible value")
        << formFile({caption, edit, R"(<property name="Visible">yes</property>)", "</object>"}) << 5
        << R"(invalid value "yes" for property "Visible" of pnlTop (TExampleEdit))";
    QTest::newRow("read-only property")
        << formFile({caption, edit, R"(<property name="UserID">x</property>)", "</object>"}) << 5
        << R"(property "UserID" of pnlTop (TExampleEdit) is read-only)";
    QTest::newRow("items for a string")
        << formFile(
               {caption, edit, R"(<property name="Hint"><item>a</item></property>)", "</object>"})
        << 5 << R"(property "Hint" of pnlTop (TExampleEdit) is not a string list)";
    QTest::newRow("unknown font property")
        << formFile({caption, edit, R"(<property name="Font">)",
                     R"(<property name="Colour">clRed</property></property>)", "</object>"})
        << 6 << R"(unknown font property "Colour" of pnlTop.Font)";
    QTest::newRow("duplicate name")
        << formFile(
               {caption, edit, "</object>", R"(<object class="TExampleSource" name="PNLTOP"/>)"})
        << 6 << R"(duplicate component name "PNLTOP")";
    QTest::newRow("unknown reference")
        << formFile({caption, edit, R"(<property name="DataSource" ref="dtsNone"/>)", "</object>",
                     R"(<object class="TExampleSource" name="dtsMain"/>)"})
        << 5 << R"(unknown component "dtsNone" for property "DataSource" of pnlTop)";
    QTest::newRow("reference of the wrong class")
        << formFile({caption, edit, R"(<property name="DataSource" ref="pnlTop"/>)", "</object>"})
        << 5 << R"(component pnlTop (TExampleEdit) does not suit property "DataSource")";
    QTest::newRow("unknown event")
        << formFile(
               {caption, edit, R"(<event name="OnDblClick">btnSaveClick</event>)", "</object>"})
        << 5 << R"(unknown event "OnDblClick" of pnlTop (TExampleEdit))";
    QTest::newRow("unknown handler")
        << formFile({caption, edit, R"(<event name="OnClick">btnLostClick</event>)", "</object>"})
        << 5 << R"(no method "btnLostClick" of FrmExample (TFrmExample) handles event OnClick)";
    // A misspelled element name inside an object is refused rather than skipped.
    QTest::newRow("unexpected element")
        << formFile({caption, edit, R"(<propery name="Left">1</propery>)", "</object>"}) << 5
        << "unexpected element <propery> in <object>";
}

// Each broken file must throw, and then the form must match its state from before the read: the
// same children, title and name, no loading state, and no Loaded calls.
void TestFormReader::refusesBrokenFiles() {
    QFETCH(QByteArray, contents);
    QFETCH(int, line);
    QFETCH(QString, message);
    TFrmExample form;
    // A name different from the file's FrmExample, so the check afterwards shows that the reader
    // put it back.
    form.setObjectName("Original");
    const QObjectList childrenBefore = form.children();
    try {
        FormReader(&form).read(contents, "broken.xml");
        QFAIL("the file was accepted");
    } catch (const FormFileError& error) {
        QCOMPARE(error.fileName(), QString("broken.xml"));
        QCOMPARE(error.line(), line);
        // The message must start with "file:line:" so it can be shown as it is.
        QVERIFY2(error.message().startsWith(QStringLiteral("broken.xml:%1:").arg(line)),
                 qPrintable(error.message()));
        QVERIFY2(error.message().contains(message), qPrintable(error.message()));
    }
    QCOMPARE(form.children(), childrenBefore);
    QCOMPARE(form.windowTitle(), QString("original"));
    QCOMPARE(form.objectName(), QString("Original"));
    QVERIFY(!form.isLoading());
    QVERIFY(loadedLog.isEmpty());
}

void TestFormReader::readsFileInDeclaredEncoding() {
    // Writes the form file in GBK and declares GBK, so the caption only comes out right if
    // readFile decodes by the declared encoding.
    QTemporaryDir folder;
    const QString path = folder.filePath("XMLOfFrmExample.xml");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QStringEncoder toGbk("GBK");
    file.write(toGbk.encode(QStringLiteral("<?xml version=\"1.0\" encoding=\"GBK\"?>\n"
                                           "<form class=\"TForm\" name=\"FrmExample\">\n"
                                           "<property name=\"Caption\">用户管理</property>\n"
                                           "</form>\n")));
    file.close();
    TFrmExample form;
    FormReader(&form).readFile(path);
    QCOMPARE(form.windowTitle(), QString("用户管理"));
}

void TestFormReader::namesUnreadableFile() {
    TFrmExample form;
    try {
        // A resource path that names no file; the error message starts with that path.
        FormReader(&form).readFile(":/forms/missing.xml");
        QFAIL("a missing file was read");
    } catch (const FormFileError& error) {
        QVERIFY(error.message().startsWith(":/forms/missing.xml: the file cannot be read"));
    }
}

void TestFormReader::keepsNonVisualComponentsWithPlainRoot() {
    // A plain QObject root can hold non-visual components, and they become its children.
    QObject root;
    FormReader reader(&root);
    reader.read(lines({R"(<form class="QObject">)",
                       R"(<object class="TExampleSource" name="dtsMain"/>)", "</form>"}),
                "module.xml");
    QCOMPARE(reader.createdComponents().front()->parent(), &root);
    try {
        reader.read(lines({R"(<form class="QObject">)",
                           R"(<object class="TExampleEdit" name="edt"/>)", "</form>"}),
                    "module.xml");
        QFAIL("a control was put on a non-visual root");
    } catch (const FormFileError& error) {
        QVERIFY2(error.message().contains("module.xml:2: visual component edt (TExampleEdit) "
                                          "needs a visual container"),
                 qPrintable(error.message()));
    }
    // Only dtsMain from the first read is left: the refused read added nothing and removed
    // nothing.
    QCOMPARE(root.children().size(), 1);
}

QTEST_MAIN(TestFormReader)
#include "tst_formreader.moc"
