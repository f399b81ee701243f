/*
 * Qt Test cases for the control-text rules in ControlTexts. Each case builds child objects under a
 * fresh form, turns a key-to-text map into dictionary lines on the fake host, and calls
 * ApplyLanguage through the fake form host. It then checks captions, hints, window titles and
 * user-message lines. The data-driven cases list each rule as one row, and init rebuilds every
 * fake so that recorded lists never carry over between rows.
 */
#include "FormConfigurationFakes.h"
#include "platform/vcl/TComponent.h"
#include "platform/vcl/TControl.h"
#include "platform/vcl/TForm.h"
#include "runtime/ControlTexts.h"

#include <QMap>
#include <QTest>

using namespace qz;
using namespace qz::runtime;

namespace {

// TTextForm and TPlainForm return the same control code but are separate classes, so the tests can
// key texts by form class ("PrivateControl.TTextForm…", "Form.TPlainForm") and by menu code
// ("SysMainMenu.SM_USER").
class TTextForm : public vcl::TForm {
    Q_OBJECT

public:
    using vcl::TForm::TForm;
    Q_INVOKABLE QString GetControlCode() const { return QStringLiteral("SM_USER"); }
};

class TPlainForm : public vcl::TForm {
    Q_OBJECT

public:
    using vcl::TForm::TForm;
    Q_INVOKABLE QString GetControlCode() const { return QStringLiteral("SM_USER"); }
};

class TTextEdit : public vcl::TControl {
    Q_OBJECT
    Q_PROPERTY(QString DataField MEMBER dataField)

public:
    using vcl::TControl::TControl;
    QString dataField;
};

// FocusControl points at an editor; focusControlLabel expects the label to take its text from that
// editor's DataField, not from "PublicControl.<label name>".
class TTextLabel : public vcl::TControl {
    Q_OBJECT
    Q_PROPERTY(QObject* FocusControl MEMBER focusControl)

public:
    using vcl::TControl::TControl;
    QObject* focusControl = nullptr;
};

class TTextBoundLabel : public vcl::TControl {
    Q_OBJECT
    Q_PROPERTY(bool ShowHint MEMBER showHint)

public:
    using vcl::TControl::TControl;
    bool showHint = false;
};

// An editor with a bound label and no caption of its own.
class TTextLabeledEdit : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Name READ objectName WRITE setObjectName)
    Q_PROPERTY(QString DataField MEMBER dataField)
    Q_PROPERTY(QObject* EditLabel MEMBER editLabel)

public:
    // The label is a child named "SubLabel" and is exposed through EditLabel. The text is keyed by
    // the editor's own name and is expected to land on this label.
    explicit TTextLabeledEdit(QWidget* owner)
        : QWidget(owner)
        , label(new TTextBoundLabel(this)) {
        label->setObjectName("SubLabel");
        editLabel = label;
    }
    QString dataField;
    TTextBoundLabel* label;
    QObject* editLabel;
};

class TTextDataBinding : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString FieldName MEMBER fieldName)

public:
    QString fieldName;
};

class TTextCaption : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Text MEMBER text)

public:
    QString text;
};

// A grid column: no control, but it takes texts once its class is registered.
class TTextGridColumn : public vcl::TComponent {
    Q_OBJECT
    Q_PROPERTY(QObject* Caption MEMBER caption)
    Q_PROPERTY(QObject* DataBinding MEMBER dataBinding)

public:
    // The caption starts as "old", so a row where no text applies would show it unchanged.
    explicit TTextGridColumn(QObject* owner)
        : vcl::TComponent(owner) {
        captionObject.text = QStringLiteral("old");
    }
    TTextCaption captionObject;
    TTextDataBinding binding;
    // Caption and DataBinding are QObject pointers to the embedded members, so text written
    // through the properties ends up in captionObject and is read from binding.
    QObject* caption = &captionObject;
    QObject* dataBinding = &binding;
};

class TTextProperties : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Caption MEMBER caption)
    Q_PROPERTY(QString Hint MEMBER hint)

public:
    QString caption;
    QString hint;
};

class TTextCheckBox : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Name READ objectName WRITE setObjectName)
    Q_PROPERTY(QObject* Properties MEMBER properties)

public:
    using QWidget::QWidget;
    TTextProperties ownProperties;
    QObject* properties = &ownProperties;
};

// Uppercases each key and writes it as "KEY=value", e.g. {"PublicControl.btnOK", "OK"} gives
// "PUBLICCONTROL.BTNOK=OK". Uppercasing can change the order the map iterated in, so the lines are
// sorted again.
QStringList dictionaryOf(const QMap<QString, QString>& texts) {
    QStringList lines;
    for (auto text = texts.cbegin(); text != texts.cend(); ++text)
        lines << text.key().toUpper() + u'=' + text.value();
    std::sort(lines.begin(), lines.end());
    return lines;
}

// The control is parented to the form, so cleanup deletes it with the form; the hint defaults to
// empty.
vcl::TControl* button(QObject* form, const QString& name, const QString& caption,
                      const QString& hint = {}) {
    auto* control = new vcl::TControl(form);
    control->setObjectName(name);
    control->setCaption(caption);
    control->setToolTip(hint);
    return control;
}

} // namespace

class TestControlTexts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Registered once for the whole run; without it the grid column, which is not a control, would
    // get no text.
    void initTestCase() { registerTextItemClass(&TTextGridColumn::staticMetaObject); }
    void init();
    void cleanup() { m_form.reset(); }
    void split_data();
    void split();
    void captionAndHint_data();
    void captionAndHint();
    void focusControlLabel_data();
    void focusControlLabel();
    void editLabelHint_data();
    void editLabelHint();
    void gridColumn_data();
    void gridColumn();
    void propertiesObject();
    void boundLabelSkipped();
    void titles_data();
    void titles();
    void ownedFormByItsOwnClass();
    void messageTextsAndEvent();
    void withoutHostOnlyEvent();

private:
    // Sets the dictionary before ApplyLanguage, because the texts are read from the host's
    // Dictionary.
    void apply(const QMap<QString, QString>& texts) {
        m_host.dictionary = dictionaryOf(texts);
        ApplyLanguage(m_owner);
    }

    std::unique_ptr<vcl::TForm> m_form;
    test::FakeMainFormControl m_host;
    test::FakeFormHost m_owner;
};

// Assigning fresh fakes clears the lists left by the previous row; the owner is then rewired to
// the new host and form.
void TestControlTexts::init() {
    m_form = std::make_unique<TTextForm>();
    m_form->setObjectName("FrmUser");
    m_host = test::FakeMainFormControl();
    m_owner = test::FakeFormHost();
    m_owner.host = &m_host;
    m_owner.formObject = m_form.get();
}

// Rows show that the split happens at the first "||" only, and that a missing separator gives an
// empty hint.
void TestControlTexts::split_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");
    QTest::newRow("both") << "用户||登录名"
                          << "用户"
                          << "登录名";
    QTest::newRow("no separator") << "用户名"
                                  << "用户名"
                                  << "";
    QTest::newRow("first separator") << "a||b||c"
                                     << "a"
                                     << "b||c";
    QTest::newRow("hint only") << "||b"
                               << ""
                               << "b";
}

void TestControlTexts::split() {
    QFETCH(QString, text);
    const CaptionAndHint parts = splitDictionaryText(text);
    QTEST(parts.caption, "caption");
    QTEST(parts.hint, "hint");
}

// Rows show the rules: a control without a hint stays without one, an existing hint is replaced or
// emptied, and an empty caption stays empty even when the text has one.
void TestControlTexts::captionAndHint_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("newCaption");
    QTest::addColumn<QString>("newHint");
    QTest::newRow("no hint stays without") << "OK"
                                           << ""
                                           << "用户||登录名"
                                           << "用户"
                                           << "";
    QTest::newRow("hint replaced") << "OK"
                                   << "h"
                                   << "用户||登录名"
                                   << "用户"
                                   << "登录名";
    QTest::newRow("hint emptied") << "OK"
                                  << "h"
                                  << "用户"
                                  << "用户"
                                  << "";
    QTest::newRow("caption emptied") << "OK"
                                     << ""
                                     << "||x"
                                     << ""
                                     << "";
    QTest::newRow("empty caption stays") << ""
                                         << "h"
                                         << "用户||登录名"
                                         << ""
                                         << "登录名";
}

void TestControlTexts::captionAndHint() {
    QFETCH(QString, caption);
    QFETCH(QString, hint);
    QFETCH(QString, text);
    vcl::TControl* control = button(m_form.get(), "btnOK", caption, hint);
    // Controls are looked up under "PublicControl." followed by the control's object name.
    apply({{"PublicControl.btnOK", text}});
    QTEST(control->caption(), "newCaption");
    QTEST(control->toolTip(), "newHint");
}

void TestControlTexts::focusControlLabel_data() {
    QTest::addColumn<bool>("privateText");
    QTest::addColumn<QString>("expected");
    QTest::newRow("public field") << false << "公共";
    QTest::newRow("private field") << true << "私有";
}

// A class-scoped field text ("PrivateControl.TTextForm.<field>") is expected to beat the public
// field text, and both beat the label's own name.
void TestControlTexts::focusControlLabel() {
    QFETCH(bool, privateText);
    auto* edit = new TTextEdit(m_form.get());
    edit->setObjectName("edtName");
    edit->dataField = "sUserName";
    auto* label = new TTextLabel(m_form.get());
    label->setObjectName("lblName");
    label->setCaption("Name");
    label->focusControl = edit;
    QMap<QString, QString> texts{{"PublicDBField.sUserName", "公共"},
                                 {"PublicControl.lblName", "by name"}};
    if (privateText)
        texts.insert("PrivateControl.TTextForm.sUserName", "私有");
    apply(texts);
    QTEST(label->caption(), "expected");
}

// With width 5 the label gets the full text as its hint and ShowHint is set; with width 500 the
// hint is emptied and ShowHint stays false.
void TestControlTexts::editLabelHint_data() {
    QTest::addColumn<int>("labelWidth");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<bool>("shown");
    QTest::newRow("narrow label") << 5 << "用户名" << true;
    QTest::newRow("wide label") << 500 << "" << false;
}

void TestControlTexts::editLabelHint() {
    QFETCH(int, labelWidth);
    auto* edit = new TTextLabeledEdit(m_form.get());
    edit->setObjectName("edtUser");
    edit->label->setCaption("User");
    edit->label->setToolTip("old hint");
    edit->label->setWidth(labelWidth);
    apply({{"PublicControl.edtUser", "用户名"}});
    QCOMPARE(edit->label->caption(), QStringLiteral("用户名"));
    QTEST(edit->label->toolTip(), "hint");
    QTEST(edit->label->showHint, "shown");
}

// With no bound field the column takes the text under its own name; with a bound field, the
// field's text takes precedence.
void TestControlTexts::gridColumn_data() {
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no binding") << ""
                                << "名称";
    QTest::newRow("bound field first") << "sName"
                                       << "字段";
}

void TestControlTexts::gridColumn() {
    QFETCH(QString, fieldName);
    auto* column = new TTextGridColumn(m_form.get());
    column->setObjectName("clmName");
    column->binding.fieldName = fieldName;
    apply({{"PublicControl.clmName", "名称"}, {"PublicDBField.sName", "字段"}});
    QTEST(column->captionObject.text, "expected");
}

// Caption and hint go into the Properties object; the hint stays empty because it was empty
// before.
void TestControlTexts::propertiesObject() {
    auto* check = new TTextCheckBox(m_form.get());
    check->setObjectName("chkUsable");
    check->ownProperties.caption = "Usable";
    apply({{"PublicControl.chkUsable", "可用||是否可用"}});
    QCOMPARE(check->ownProperties.caption, QStringLiteral("可用"));
    QCOMPARE(check->ownProperties.hint, QString());
}

// A bound label standing alone keeps its caption even though a text exists under its name.
void TestControlTexts::boundLabelSkipped() {
    auto* label = new TTextBoundLabel(m_form.get());
    label->setObjectName("lblBound");
    label->setCaption("Bound");
    apply({{"PublicControl.lblBound", "不用"}});
    QCOMPARE(label->caption(), QStringLiteral("Bound"));
}

// The menu text found through GetControlCode is expected to beat "Form.<class>"; a plain
// vcl::TForm gets the "Form.TForm" text.
void TestControlTexts::titles_data() {
    QTest::addColumn<bool>("frameworkForm");
    QTest::addColumn<bool>("menuText");
    QTest::addColumn<QString>("title");
    QTest::newRow("framework form, menu text") << true << true << "菜单";
    QTest::newRow("framework form, class text") << true << false << "类";
    QTest::newRow("plain form") << false << true << "普通";
}

void TestControlTexts::titles() {
    QFETCH(bool, frameworkForm);
    QFETCH(bool, menuText);
    if (!frameworkForm) {
        // Replacing m_form deletes the old form, so the owner must be repointed or it would hold a
        // dangling pointer.
        m_form = std::make_unique<vcl::TForm>();
        m_owner.formObject = m_form.get();
    }
    m_form->setWindowTitle("old");
    QMap<QString, QString> texts{{"Form.TTextForm", "类"}, {"Form.TForm", "普通"}};
    if (menuText)
        texts.insert("SysMainMenu.SM_USER", "菜单");
    apply(texts);
    QTEST(m_form->windowTitle(), "title");
}

// Both buttons share the name "btnOK", and each is expected to take the text keyed by the class of
// its nearest form. The child form's title comes from its own class key.
void TestControlTexts::ownedFormByItsOwnClass() {
    auto* child = new TPlainForm(m_form.get());
    child->setObjectName("FrmChild");
    vcl::TControl* inner = button(child, "btnOK", "OK");
    vcl::TControl* outer = button(m_form.get(), "btnOK", "OK");
    apply({{"PrivateControl.TPlainForm.btnOK", "子"},
           {"PrivateControl.TTextForm.btnOK", "父"},
           {"Form.TPlainForm", "子窗体"}});
    QCOMPARE(inner->caption(), QStringLiteral("子"));
    QCOMPARE(outer->caption(), QStringLiteral("父"));
    QCOMPARE(child->windowTitle(), QStringLiteral("子窗体"));
}

// Only the line whose key matches is rewritten after its '='; the other line and the line without
// '=' stay as they were. The key is passed to OnLookupText, yet the expected value is the
// dictionary text, not the fake's overwritten one. The language-changed event is expected exactly
// once.
void TestControlTexts::messageTextsAndEvent() {
    m_owner.userMessageInfo = {"SaveSucceed=Saved", "DeleteSucceed=Deleted", "no equals"};
    apply({{"UserMessage.SaveSucceed", "保存成功"}});
    QCOMPARE(m_owner.userMessageInfo,
             (QStringList{"SaveSucceed=保存成功", "DeleteSucceed=Deleted", "no equals"}));
    QCOMPARE(m_owner.languageChanged, 1);
    QVERIFY(m_host.lookedUp.contains("UserMessage.SaveSucceed"));
}

// ApplyLanguage is called directly because apply writes to m_host. With no host, no caption or
// message line changes, but the event is still raised once.
void TestControlTexts::withoutHostOnlyEvent() {
    vcl::TControl* control = button(m_form.get(), "btnOK", "OK");
    m_owner.host = nullptr;
    m_owner.userMessageInfo = {"SaveSucceed=Saved"};
    ApplyLanguage(m_owner);
    QCOMPARE(control->caption(), QStringLiteral("OK"));
    QCOMPARE(m_owner.userMessageInfo, QStringList{"SaveSucceed=Saved"});
    QCOMPARE(m_owner.languageChanged, 1);
}

QTEST_MAIN(TestControlTexts)
#include "tst_controltexts.moc"
