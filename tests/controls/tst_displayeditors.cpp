// The display and choice editors on a real screen: looks by kind, shown values following the
// row, what the user's input writes, default values, required marks and captions, Enter rules.
#include "ControlScreen.h"
#include "DatabaseFixture.h"
#include "controls/ControlClasses.h"
#include "controls/editors/TgwxColorComboBox.h"
#include "controls/editors/TgwxDBBlobEdit.h"
#include "controls/editors/TgwxDBFontNameComboBox.h"
#include "controls/editors/TgwxDBImage.h"
#include "controls/editors/TgwxDBImageComboBox.h"
#include "controls/editors/TgwxDBRadioGroup.h"
#include "controls/editors/TgwxDBTextEdit.h"
#include "controls/editors/TgwxDBTrackBar.h"
#include "controls/editors/TgwxLabel.h"
#include "controls/editors/TgwxListBox.h"
#include "controls/editors/TgwxListView.h"
#include "controls/editors/TgwxProgressBar.h"
#include "controls/editors/TgwxTreeList.h"
#include "controls/editors/TgwxTreeView.h"
#include "controls/editors/TgwxTreeViewEdit.h"
#include "data/sqllog/SqlLog.h"
#include "data/sqlservice/RequiredFieldError.h"
#include "platform/rtti/ClassRegistry.h"

#include <QAbstractItemView>
#include <QBuffer>
#include <QComboBox>
#include <QFontComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QSlider>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

using namespace qz;
using namespace qz::controls;
using namespace Qt::StringLiterals;
using qz::test::ControlScreen;
using qz::test::DatabaseFixture;

namespace {

// The uGUID keys of the two rows that fillGroups writes; they keep each test's starting rows the
// same from run to run.
const QString firstKey = u"{00000000-0000-0000-0000-000000000001}"_s;
const QString secondKey = u"{00000000-0000-0000-0000-000000000002}"_s;

// Draws an 8×6 image filled with one colour and encodes it as PNG in memory. The same colour gives
// the same bytes each time, so a test can compare a stored field with the bytes it wrote to a
// file.
QByteArray pictureBytes(const QColor& colour) {
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The first row: code G1, name 甲, a two-line remark, order 3, a red picture; the second: code
// G2, name 乙, no remark, order 7, no picture.
void fillGroups(db::Connection& db) {
    // Clearing first leaves exactly the two rows below, whatever an earlier test posted. The blob
    // test, for example, posts a new remark for G1.
    db.execute(u"DELETE FROM smMsgGroup"_s);
    db.execute(u"INSERT INTO smMsgGroup (uGUID, sGroupID, sGroupName, sRemark, iShowOrder, fImage) "
               "VALUES (:g, 'G1', :n, :r, 3, :i)"_s,
               {{u"g"_s, firstKey},
                {u"n"_s, u"甲"_s},
                {u"r"_s, u"第一行\n第二行"_s},
                {u"i"_s, pictureBytes(Qt::red)}});
    // Columns left out of this insert, sRemark and fImage, get no value from the test. That is
    // what gives the second row its empty remark and missing picture.
    db.execute(u"INSERT INTO smMsgGroup (uGUID, sGroupID, sGroupName, iShowOrder) "
               "VALUES (:g, 'G2', :n, 7)"_s,
               {{u"g"_s, secondKey}, {u"n"_s, u"乙"_s}});
}

// Each item's last number is the value it stands for. Order 3 in the first row shows 高, order 7 in
// the second row matches no item, and Home picks the first item, which writes 1.
QList<TgwxImageComboItem> levels() {
    return {{u"低"_s, 0, 1}, {u"中"_s, 1, 2}, {u"高"_s, 2, 3}};
}

// Builds an editor by its registered class name, placed on the form's base panel. Only data
// editors get bound to the screen's source and the given field. The radio group and list box get
// their items before InitControl runs. Returns nullptr when the name does not create a
// TgwxCustomEditor, and callers QVERIFY that.
TgwxCustomEditor* createEditor(ControlScreen& screen, const QString& className,
                               const QString& field) {
    QObject* created = rtti::ClassRegistry::instance().create(className, screen.form->basePanel());
    auto* editor = qobject_cast<TgwxCustomEditor*>(created);
    if (!editor)
        return nullptr;
    // The object name is "ed" plus the class name, e.g. "edTgwxDBTrackBar".
    editor->setObjectName(u"ed"_s + className);
    editor->setBounds(QRect(100, 40, 150, 40));
    if (auto* bound = qobject_cast<TgwxDBEditor*>(editor)) {
        bound->dataBinding()->setDataSource(screen.source);
        bound->dataBinding()->setDataField(field);
    }
    if (auto* radio = qobject_cast<TgwxDBRadioGroup*>(editor))
        radio->setItems({u"甲"_s, u"乙"_s, u"丙"_s});
    if (auto* list = qobject_cast<TgwxListBox*>(editor))
        list->setItems({u"一"_s, u"二"_s});
    editor->InitControl();
    return editor;
}

// A radio button takes a click on its indicator or text only.
void clickRadio(QAbstractButton* button) {
    // x = 8 lands on the indicator at the button's left edge. The y coordinate is half the
    // button's height, so the click falls inside the button however tall it is.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

// The widget inside an editor that takes the keyboard.
QWidget* focusTarget(TgwxCustomEditor* editor) {
    // A radio group hands the keyboard to its first button. Any other editor uses its focus proxy
    // if it has one, and otherwise takes focus itself.
    if (auto* radio = qobject_cast<TgwxDBRadioGroup*>(editor))
        return radio->buttons().value(0);
    return editor->focusProxy() ? editor->focusProxy() : editor;
}

} // namespace

// Each slot builds its own ControlScreen on the smMsgGroup table. Because init refills the table,
// every slot, and every data row of it, starts on the same two rows.
class tst_DisplayEditors : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Adds the backend rows as global data, so the whole set of tests runs once for each backend
    // the fixture supplies.
    void initTestCase_data() { DatabaseFixture::addBackendRows(); }
    void initTestCase();
    void init();
    void looksByKind_data();
    void looksByKind();
    void framedOnAllEdgesOnReportForms_data();
    void framedOnAllEdgesOnReportForms();
    void shownValuesFollowTheRow();
    void userInputWritesTheField_data();
    void userInputWritesTheField();
    void lockedEditorsRefuseInput();
    void defaultValueOnAppend_data();
    void defaultValueOnAppend();
    void requiredMarkByKind();
    void radioGroupNamesItsOwnCaption();
    void enterRules_data();
    void enterRules();
    void blobPopupWritesBackOnClose();
    void labelsApplyNoStyleAndTakeNoMessages();
    void treeAndListKinds();

private:
    // Every query and screen in the tests goes through the connection the fixture marks as
    // current.
    db::Connection& db() { return m_fixture.current(); }
    DatabaseFixture m_fixture;
    // Holds the picture file that userInputWritesTheField writes. It lives as long as the test
    // object.
    QTemporaryDir m_dir;
};

void tst_DisplayEditors::initTestCase() {
    // Registers the control classes, which ClassRegistry::create needs in order to find classes by
    // name. The SQL log is also replaced before any slot runs.
    controls::registerControlClasses();
    data::replaceSqlLog(std::make_unique<data::clSqlLog>(QString()));
    QVERIFY(m_dir.isValid());
}

void tst_DisplayEditors::init() {
    // Runs before every test function and every data row.
    fillGroups(db());
}

// loaded is the look right after InitControl, and focused is the look while the editor's focus
// target holds the keyboard. Combo boxes and the blob editor switch to "Editting" on focus. Track
// and progress bars report "Edit" even when read-only. Labels report an empty look in both states.
void tst_DisplayEditors::looksByKind_data() {
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("loaded");  // the look after load
    QTest::addColumn<QString>("focused"); // the look while focused
    QTest::newRow("colour combo switches")
        << u"TgwxDBColorComboBox"_s << u"iShowOrder"_s << false << u"Edit"_s << u"Editting"_s;
    QTest::newRow("font combo switches")
        << u"TgwxDBFontNameComboBox"_s << u"sGroupName"_s << false << u"Edit"_s << u"Editting"_s;
    QTest::newRow("blob switches")
        << u"TgwxDBBlobEdit"_s << u"sRemark"_s << false << u"Edit"_s << u"Editting"_s;
    QTest::newRow("read-only colour combo keeps its look")
        << u"TgwxDBColorComboBox"_s << u"iShowOrder"_s << true << u"ReadOnly"_s << u"ReadOnly"_s;
    QTest::newRow("track bar stays Edit")
        << u"TgwxDBTrackBar"_s << u"iShowOrder"_s << false << u"Edit"_s << u"Edit"_s;
    QTest::newRow("read-only track bar is never ReadOnly")
        << u"TgwxDBTrackBar"_s << u"iShowOrder"_s << true << u"Edit"_s << u"Edit"_s;
    QTest::newRow("read-only progress bar is never ReadOnly")
        << u"TgwxDBProgressBar"_s << u"iShowOrder"_s << true << u"Edit"_s << u"Edit"_s;
    QTest::newRow("radio group stays Edit")
        << u"TgwxDBRadioGroup"_s << u"sGroupName"_s << false << u"Edit"_s << u"Edit"_s;
    QTest::newRow("read-only radio group")
        << u"TgwxDBRadioGroup"_s << u"sGroupName"_s << true << u"ReadOnly"_s << u"ReadOnly"_s;
    QTest::newRow("list box stays Edit")
        << u"TgwxListBox"_s << QString() << false << u"Edit"_s << u"Edit"_s;
    QTest::newRow("picture stays Edit")
        << u"TgwxDBImage"_s << u"fImage"_s << false << u"Edit"_s << u"Edit"_s;
    QTest::newRow("data label has no look")
        << u"TgwxDBLabel"_s << u"sGroupName"_s << false << QString() << QString();
    QTest::newRow("label has no look")
        << u"TgwxLabel"_s << QString() << false << QString() << QString();
}

// A second editor is placed lower on the form to take the focus back, which shows that the look
// returns to its loaded value.
void tst_DisplayEditors::looksByKind() {
    QFETCH(QString, className);
    QFETCH(QString, field);
    QFETCH(bool, readOnly);
    QFETCH(QString, loaded);
    QFETCH(QString, focused);
    ControlScreen screen(db(), u"smMsgGroup"_s);
    auto* other = screen.place<TgwxDBTextEdit>(u"sGroupID"_s, u"代码"_s);
    other->setBounds(QRect(100, 200, 100, 21));
    screen.dataSet->Open();
    TgwxCustomEditor* editor = createEditor(screen, className, field);
    QVERIFY(editor);
    // createEditor has already run InitControl before the read-only flag is set. InitControl is
    // therefore run again so that the look is taken from the new flag.
    if (readOnly) {
        editor->setReadOnly(true);
        editor->InitControl();
    }
    QCOMPARE(editor->lookState(), loaded);
    // The screen must be shown before any widget can take focus.
    screen.show();
    QWidget* target = focusTarget(editor);
    // Widgets that refuse focus, such as the labels, are left unfocused. For those rows, focused
    // equals loaded.
    if (target->focusPolicy() != Qt::NoFocus) {
        target->setFocus();
        QCOMPARE(QApplication::focusWidget(), target);
    }
    QCOMPARE(editor->lookState(), focused);
    other->lineEdit()->setFocus();
    QCOMPARE(editor->lookState(), loaded);
}

void tst_DisplayEditors::framedOnAllEdgesOnReportForms_data() {
    QTest::addColumn<QString>("className");
    // QMargins runs left, top, right, bottom. For a 150×40 editor, the track bar's inner widget
    // fills (1,1,148,38), while the colour combo keeps the style's frame and fills (0,0,150,39).
    QTest::addColumn<QMargins>("frame");
    // A report form's edit style frames the bottom edge only, one pixel.
    QTest::newRow("track bar: all four") << u"TgwxDBTrackBar"_s << QMargins(1, 1, 1, 1);
    QTest::newRow("picture: all four") << u"TgwxDBImage"_s << QMargins(1, 1, 1, 1);
    QTest::newRow("colour combo: the style's") << u"TgwxDBColorComboBox"_s << QMargins(0, 0, 0, 1);
}

// FormStype is set before createEditor, so the InitControl call inside it already sees the report
// style when it sizes the inner widget.
void tst_DisplayEditors::framedOnAllEdgesOnReportForms() {
    QFETCH(QString, className);
    QFETCH(QMargins, frame);
    ControlScreen screen(db(), u"smMsgGroup"_s);
    screen.form->formControl()->FormStype = runtime::TgwxFormControl::fdsReport;
    TgwxCustomEditor* editor = createEditor(screen, className, u"iShowOrder"_s);
    QCOMPARE(editor->focusProxy()->geometry(), editor->rect().marginsRemoved(frame));
}

// Every editor is placed before Open, so the first row is the one they load. Next, Append, Cancel
// and Close are then each checked against what the editors show.
void tst_DisplayEditors::shownValuesFollowTheRow() {
    ControlScreen screen(db(), u"smMsgGroup"_s);
    auto* track = screen.place<TgwxDBTrackBar>(u"iShowOrder"_s, u"顺序"_s);
    auto* progress = screen.place<TgwxDBProgressBar>(u"iShowOrder"_s, u"进度"_s);
    // The range is set to cover both stored orders, 3 and 7, so each can be shown as a position.
    progress->setMaximum(10);
    auto* radio = screen.place<TgwxDBRadioGroup>(u"sGroupName"_s, u"名称"_s);
    radio->setItems({u"甲"_s, u"乙"_s, u"丙"_s});
    auto* colour = screen.place<TgwxDBColorComboBox>(u"iShowOrder"_s, u"颜色"_s);
    auto* levelsBox = screen.place<TgwxDBImageComboBox>(u"iShowOrder"_s, u"级别"_s);
    levelsBox->setItems(levels());
    auto* blob = screen.place<TgwxDBBlobEdit>(u"sRemark"_s, u"备注"_s);
    auto* picture = screen.place<TgwxDBImage>(u"fImage"_s, u"图片"_s);
    auto* label = screen.place<TgwxDBLabel>(u"sGroupID"_s, QString());

    screen.dataSet->Open();
    QCOMPARE(track->position(), 3);
    QCOMPARE(progress->position(), 3);
    // 甲 is the first item of the radio group, so index 0; 乙 in the next row gives index 1.
    QCOMPARE(radio->itemIndex(), 0);
    QCOMPARE(colour->comboBox()->currentData().toInt(), 3); // a number outside the list
    QCOMPARE(levelsBox->comboBox()->currentText(), u"高"_s);
    // The blob's one-line view shows the two-line remark with its line break turned into a space.
    QCOMPARE(blob->lineEdit()->text(), u"第一行 第二行"_s);
    QVERIFY(picture->hasPicture());
    QCOMPARE(label->caption(), u"G1"_s);

    screen.dataSet->Next();
    QCOMPARE(track->position(), 7);
    QCOMPARE(progress->position(), 7);
    QCOMPARE(radio->itemIndex(), 1);
    QCOMPARE(colour->comboBox()->currentData().toInt(), 7);
    // Order 7 matches no item's value, so no item is chosen.
    QCOMPARE(levelsBox->itemIndex(), -1);
    QCOMPARE(blob->lineEdit()->text(), QString());
    QVERIFY(!picture->hasPicture());
    QCOMPARE(label->caption(), u"G2"_s);

    // A new row's empty field resets each editor: position 0, no radio button and no colour
    // chosen.
    screen.dataSet->Append();
    QCOMPARE(track->position(), 0);
    QCOMPARE(radio->itemIndex(), -1);
    QCOMPARE(colour->comboBox()->currentIndex(), -1);
    // Cancel goes back to the second row, the current row before Append, so 乙 is chosen again.
    screen.dataSet->Cancel();
    QCOMPARE(radio->itemIndex(), 1);
    // With the set closed, the radio group chooses nothing and the label shows an empty caption.
    screen.dataSet->Close();
    QCOMPARE(radio->itemIndex(), -1);
    QCOMPARE(label->caption(), QString());
}

// kind picks the branch in userInputWritesTheField, and expected is what the bound field holds
// afterwards. For example, the right arrow moves the track bar from row one's order 3 to 4. A
// radio group with values writes the value, B, instead of the text 乙. The font row's expected
// value is filled in at run time.
void tst_DisplayEditors::userInputWritesTheField_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("track bar: arrow right") << u"track"_s << u"iShowOrder"_s << QVariant(4);
    QTest::newRow("radio group: second button")
        << u"radio"_s << u"sGroupName"_s << QVariant(u"乙"_s);
    QTest::newRow("radio group with values")
        << u"radio values"_s << u"sGroupName"_s << QVariant(u"B"_s);
    QTest::newRow("colour combo: Home is black") << u"colour"_s << u"iShowOrder"_s << QVariant(0);
    QTest::newRow("image combo: Home is the first value")
        << u"levels"_s << u"iShowOrder"_s << QVariant(1);
    QTest::newRow("font combo: Home is the first family")
        << u"font"_s << u"sGroupName"_s << QVariant();
    QTest::newRow("picture: the chosen file")
        << u"picture"_s << u"fImage"_s << QVariant(pictureBytes(Qt::blue));
}

// Each branch places its editor on a screen that is already open and shown, then acts as a user
// would. Every branch has to leave the set in edit, and then Post has to return it to browse.
void tst_DisplayEditors::userInputWritesTheField() {
    QFETCH(QString, kind);
    QFETCH(QString, field);
    QFETCH(QVariant, expected);
    ControlScreen screen(db(), u"smMsgGroup"_s);
    screen.dataSet->Open();
    screen.show();
    if (kind == u"track"_s) {
        auto* track = screen.place<TgwxDBTrackBar>(field, u"顺序"_s);
        track->slider()->setFocus();
        QTest::keyClick(track->slider(), Qt::Key_Right);
    } else if (kind.startsWith(u"radio"_s)) {
        auto* radio = screen.place<TgwxDBRadioGroup>(field, u"名称"_s);
        // The default height is raised so that both buttons fit and can be clicked.
        radio->setBounds(QRect(100, 40, 200, 90));
        radio->setItems({u"甲"_s, u"乙"_s});
        if (kind == u"radio values"_s)
            radio->setValues({u"A"_s, u"B"_s});
        clickRadio(radio->buttons().at(1));
        QCOMPARE(radio->itemIndex(), 1);
    } else if (kind == u"colour"_s) {
        auto* colour = screen.place<TgwxDBColorComboBox>(field, u"颜色"_s);
        colour->comboBox()->setFocus();
        QTest::keyClick(colour->comboBox(), Qt::Key_Home);
    } else if (kind == u"levels"_s) {
        auto* box = screen.place<TgwxDBImageComboBox>(field, u"级别"_s);
        box->setItems(levels());
        box->comboBox()->setFocus();
        QTest::keyClick(box->comboBox(), Qt::Key_Home);
    } else if (kind == u"font"_s) {
        auto* font = screen.place<TgwxDBFontNameComboBox>(field, u"字体"_s);
        // The family list comes from the fonts installed on the machine. The expected value is
        // therefore its first entry, read here rather than fixed in the data row.
        QVERIFY(font->comboBox()->count() > 0);
        expected = font->comboBox()->itemText(0);
        font->comboBox()->setFocus();
        QTest::keyClick(font->comboBox(), Qt::Key_Home);
    } else if (kind == u"picture"_s) {
        const QString path = m_dir.filePath(u"blue.png"_s);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file holds the same blue PNG bytes as the expected value, so the field must store
        // the file's content byte for byte.
        file.write(expected.toByteArray());
        file.close();
        auto* picture = screen.place<TgwxDBImage>(field, u"图片"_s);
        // The chooser is swapped for one that returns the test file, so the double-click opens no
        // dialog. The previous chooser is put back afterwards because the setting is shared by
        // every picture editor.
        const auto previous = TgwxDBImage::setPictureFileChooser([path](QWidget*) { return path; });
        QTest::mouseDClick(picture->pictureLabel(), Qt::LeftButton);
        TgwxDBImage::setPictureFileChooser(previous);
    }
    QCOMPARE(screen.dataSet->state(), data::TgwxDataSet::dsEdit);
    const QVariant value = screen.dataSet->fieldValue(field);
    // Picture bytes are compared as bytes. Everything else is compared as text, so an int 4 from
    // the field matches the expected QVariant(4).
    if (expected.typeId() == QMetaType::QByteArray)
        QCOMPARE(value.toByteArray(), expected.toByteArray());
    else
        QCOMPARE(value.toString(), expected.toString());
    screen.dataSet->Post();
    QCOMPARE(screen.dataSet->state(), data::TgwxDataSet::dsBrowse);
}

// A read-only lock set before Open must stop every kind of input. The arrow key leaves position 3,
// the click leaves index 0, the double-click never asks for a file, and the set stays in browse.
void tst_DisplayEditors::lockedEditorsRefuseInput() {
    ControlScreen screen(db(), u"smMsgGroup"_s);
    auto* track = screen.place<TgwxDBTrackBar>(u"iShowOrder"_s, u"顺序"_s);
    auto* radio = screen.place<TgwxDBRadioGroup>(u"sGroupName"_s, u"名称"_s);
    radio->setBounds(QRect(100, 100, 200, 90));
    radio->setItems({u"甲"_s, u"乙"_s});
    auto* picture = screen.place<TgwxDBImage>(u"fImage"_s, u"图片"_s);
    int asked = 0;
    // The chooser counts its calls, so a double-click that reached it would show up in asked. It
    // returns an empty path.
    const auto previous = TgwxDBImage::setPictureFileChooser([&](QWidget*) {
        ++asked;
        return QString();
    });
    screen.dataSet->LockTypeEx = data::TgwxDataSet::ltReadOnlyEx;
    screen.dataSet->Open();
    screen.show();
    track->slider()->setFocus();
    QTest::keyClick(track->slider(), Qt::Key_Right);
    QCOMPARE(track->position(), 3);
    clickRadio(radio->buttons().at(1));
    QCOMPARE(radio->itemIndex(), 0);
    QTest::mouseDClick(picture->pictureLabel(), Qt::LeftButton);
    QCOMPARE(asked, 0);
    QCOMPARE(screen.dataSet->state(), data::TgwxDataSet::dsBrowse);
    TgwxDBImage::setPictureFileChooser(previous);
}

// expected is the field's text after Append. raisesOnAppend is whether the editor emitted
// OnAppend. The image combo and the picture emit OnAppend but leave the field empty. The progress
// bar and the label neither emit it nor fill the field.
void tst_DisplayEditors::defaultValueOnAppend_data() {
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("defaultValue");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("raisesOnAppend");
    QTest::newRow("track bar fills")
        << u"TgwxDBTrackBar"_s << u"iShowOrder"_s << QVariant(5) << u"5"_s << true;
    QTest::newRow("radio group fills")
        << u"TgwxDBRadioGroup"_s << u"sGroupName"_s << QVariant(u"丙"_s) << u"丙"_s << true;
    QTest::newRow("colour combo fills")
        << u"TgwxDBColorComboBox"_s << u"iShowOrder"_s << QVariant(255) << u"255"_s << true;
    QTest::newRow("blob fills") << u"TgwxDBBlobEdit"_s << u"sRemark"_s << QVariant(u"无"_s)
                                << u"无"_s << true;
    QTest::newRow("image combo raises OnAppend only")
        << u"TgwxDBImageComboBox"_s << u"iShowOrder"_s << QVariant(2) << QString() << true;
    QTest::newRow("picture raises OnAppend only")
        << u"TgwxDBImage"_s << u"sRemark"_s << QVariant(u"x"_s) << QString() << true;
    QTest::newRow("progress bar takes no message")
        << u"TgwxDBProgressBar"_s << u"iShowOrder"_s << QVariant(5) << QString() << false;
    QTest::newRow("label takes no message")
        << u"TgwxDBLabel"_s << u"sRemark"_s << QVariant(u"x"_s) << QString() << false;
}

// DefaultValue is set before Open and Append. Append is followed by an explicit DSM_APPEND
// broadcast to the screen's editors. For the track bar row, default 5 leaves the field reading
// "5".
void tst_DisplayEditors::defaultValueOnAppend() {
    QFETCH(QString, className);
    QFETCH(QString, field);
    QFETCH(QVariant, defaultValue);
    QFETCH(QString, expected);
    QFETCH(bool, raisesOnAppend);
    ControlScreen screen(db(), u"smMsgGroup"_s);
    auto* editor = qobject_cast<TgwxDBEditor*>(createEditor(screen, className, field));
    QVERIFY(editor);
    editor->DefaultValue = defaultValue;
    int appends = 0;
    connect(editor, &TgwxDBEditor::OnAppend, this, [&] { ++appends; });
    screen.dataSet->Open();
    screen.dataSet->Append();
    screen.broadcast(messages::DSM_APPEND);
    QCOMPARE(screen.dataSet->fieldValue(field).toString(), expected);
    QCOMPARE(appends > 0, raisesOnAppend);
}

void tst_DisplayEditors::requiredMarkByKind() {
    ControlScreen screen(db(), u"smMsgGroup"_s);
    // The not-null list is set before the editors are placed and before Open, so their labels can
    // pick it up when the data loads.
    screen.dataSet->oFieldsOptions.setNotNullFields({u"iShowOrder"_s});
    auto* colour = screen.place<TgwxDBColorComboBox>(u"iShowOrder"_s, u"颜色"_s);
    auto* track = screen.place<TgwxDBTrackBar>(u"iShowOrder"_s, u"顺序"_s);
    auto* progress = screen.place<TgwxDBProgressBar>(u"iShowOrder"_s, u"进度"_s);
    auto* remark = screen.place<TgwxDBBlobEdit>(u"sRemark"_s, u"备注"_s);
    screen.dataSet->Open();
    // The colour combo's label drops canNull and takes the NotNullLabel style. The remark's label
    // stays nullable because sRemark is not in the list.
    QVERIFY(!colour->editLabel()->canNull());
    QCOMPARE(colour->editLabel()->currentStyle()->name(), u"NotNullLabel"_s);
    QVERIFY(remark->editLabel()->canNull());
    // Track and progress bars carry no required mark.
    QVERIFY(track->editLabel()->canNull());
    QVERIFY(progress->editLabel()->canNull());
}

// A radio group gets no separate edit label; its caption becomes the group box title, leading
// space included. When Post finds the required field empty, the error names that caption in quotes
// without the space.
void tst_DisplayEditors::radioGroupNamesItsOwnCaption() {
    ControlScreen screen(db(), u"smMsgGroup"_s);
    screen.dataSet->oFieldsOptions.setNotNullFields({u"sGroupName"_s});
    auto* radio = screen.place<TgwxDBRadioGroup>(u"sGroupName"_s, u" 分组"_s);
    QVERIFY(!radio->editLabel());
    QCOMPARE(radio->groupBox()->title(), u" 分组"_s);
    screen.dataSet->Open();
    screen.dataSet->Append();
    // A key is given so that the new row reaches the required-field check with sGroupName still
    // empty.
    screen.dataSet->setFieldValue(u"uGUID"_s, u"{00000000-0000-0000-0000-000000000003}"_s);
    try {
        screen.dataSet->Post();
        // QFAIL is reached only when Post throws nothing.
        QFAIL("an empty required field was posted");
    } catch (const data::RequiredFieldError& error) {
        QVERIFY2(QString::fromUtf8(error.what()).contains(u"“分组”"_s), error.what());
    }
}

// dropDown opens the combo's list before Enter is pressed. movesOn is whether Enter passes focus
// to the next editor. Open combos and the list box keep Enter, while closed combos, the track bar,
// the radio group and the tree view edit pass it on.
void tst_DisplayEditors::enterRules_data() {
    QTest::addColumn<QString>("className");
    QTest::addColumn<bool>("dropDown");
    QTest::addColumn<bool>("movesOn");
    QTest::newRow("track bar moves on") << u"TgwxDBTrackBar"_s << false << true;
    QTest::newRow("closed colour combo moves on") << u"TgwxDBColorComboBox"_s << false << true;
    QTest::newRow("open colour combo keeps Enter") << u"TgwxDBColorComboBox"_s << true << false;
    QTest::newRow("open image combo keeps Enter") << u"TgwxDBImageComboBox"_s << true << false;
    QTest::newRow("closed font combo moves on") << u"TgwxDBFontNameComboBox"_s << false << true;
    QTest::newRow("list box keeps Enter") << u"TgwxListBox"_s << false << false;
    QTest::newRow("radio group moves on") << u"TgwxDBRadioGroup"_s << false << true;
    QTest::newRow("tree view edit moves on") << u"TgwxTreeViewEdit"_s << false << true;
}

// Every editor is bound to iShowOrder. The text edit placed lower on the form is where Enter
// should send focus.
void tst_DisplayEditors::enterRules() {
    QFETCH(QString, className);
    QFETCH(bool, dropDown);
    QFETCH(bool, movesOn);
    ControlScreen screen(db(), u"smMsgGroup"_s);
    TgwxCustomEditor* editor = createEditor(screen, className, u"iShowOrder"_s);
    if (auto* levelsBox = qobject_cast<TgwxDBImageComboBox*>(editor))
        levelsBox->setItems(levels());
    auto* next = screen.place<TgwxDBTextEdit>(u"sGroupID"_s, u"代码"_s);
    next->setBounds(QRect(100, 300, 100, 21));
    screen.dataSet->Open();
    screen.show();
    QWidget* target = focusTarget(editor);
    target->setFocus();
    QCOMPARE(QApplication::focusWidget(), target);
    // The focus target has to be a QComboBox for the list to be opened. Enter is then sent to the
    // combo while its view is visible, and focus must not reach the next editor. The slot returns
    // here without the closed-state check.
    if (dropDown) {
        auto* combo = qobject_cast<QComboBox*>(target);
        QVERIFY(combo);
        combo->showPopup();
        QVERIFY(combo->view()->isVisible());
        QTest::keyClick(combo, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget() == next->lineEdit(), false);
        return;
    }
    QTest::keyClick(target, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget() == next->lineEdit(), movesOn);
}

// Opening the pop-up with Down shows the full two-line remark. Edits inside it change nothing
// until closePopup, which writes them back, puts the set in edit and shows the lines joined by a
// space. Post then saves them to the table.
void tst_DisplayEditors::blobPopupWritesBackOnClose() {
    ControlScreen screen(db(), u"smMsgGroup"_s);
    auto* blob = screen.place<TgwxDBBlobEdit>(u"sRemark"_s, u"备注"_s);
    screen.dataSet->Open();
    screen.show();
    blob->lineEdit()->setFocus();
    QTest::keyClick(blob->lineEdit(), Qt::Key_Down);
    QVERIFY(blob->popupOpen());
    QCOMPARE(blob->memo()->toPlainText(), u"第一行\n第二行"_s);
    // Nothing written while the pop-up is open.
    blob->memo()->setPlainText(u"新的\n备注"_s);
    QCOMPARE(screen.dataSet->state(), data::TgwxDataSet::dsBrowse);
    blob->closePopup();
    QVERIFY(!blob->popupOpen());
    QCOMPARE(screen.dataSet->state(), data::TgwxDataSet::dsEdit);
    QCOMPARE(screen.dataSet->fieldValue(u"sRemark"_s).toString(), u"新的\n备注"_s);
    QCOMPARE(blob->lineEdit()->text(), u"新的 备注"_s);
    screen.dataSet->Post();
    // The query reads the stored row, which shows that Post reached the database and kept the line
    // break.
    QCOMPARE(db().scalar(u"SELECT sRemark FROM smMsgGroup WHERE sGroupID = 'G1'"_s).toString(),
             u"新的\n备注"_s);
    // Closing without a change writes nothing.
    blob->openPopup();
    blob->closePopup();
    QCOMPARE(screen.dataSet->state(), data::TgwxDataSet::dsBrowse);
}

// The data label has the style controller off and no edit label. A plain label with the controller
// on loses its local colour at InitControl, while one with the controller off keeps it. The data
// label takes no DSM_BROWSE message, so OnBrowse never fires, yet it still shows the first row's
// name.
void tst_DisplayEditors::labelsApplyNoStyleAndTakeNoMessages() {
    ControlScreen screen(db(), u"smMsgGroup"_s);
    auto* dataLabel = screen.place<TgwxDBLabel>(u"sGroupName"_s, QString());
    QVERIFY(!dataLabel->EnableStyleController);
    QVERIFY(!dataLabel->editLabel());
    auto* label = new TgwxLabel(screen.form->basePanel());
    QPalette red = label->label()->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    label->label()->setPalette(red);
    label->setCaption(u"标题"_s);
    label->InitControl();
    QCOMPARE(label->lookState(), QString());
    // Its local colour is dropped while the style set is in force.
    QVERIFY(label->label()->palette().color(QPalette::WindowText) != QColor(Qt::red));
    // EnableStyleController is switched off before InitControl, so the red set on its label
    // survives.
    auto* kept = new TgwxLabel(screen.form->basePanel());
    kept->EnableStyleController = false;
    kept->label()->setPalette(red);
    kept->InitControl();
    QCOMPARE(kept->label()->palette().color(QPalette::WindowText), QColor(Qt::red));
    int events = 0;
    connect(dataLabel, &TgwxDBEditor::OnBrowse, this, [&] { ++events; });
    screen.dataSet->Open();
    screen.broadcast(messages::DSM_BROWSE);
    QCOMPARE(events, 0);
    QCOMPARE(dataLabel->caption(), u"甲"_s);
}

// The tree view edit is left unbound, with an empty field. Choosing a child node sets its text,
// and hovering over the combo shows that text as the tooltip. A read-only list box ignores a click
// that would change its choice.
void tst_DisplayEditors::treeAndListKinds() {
    ControlScreen screen(db(), u"smMsgGroup"_s);
    auto* edit = screen.place<TgwxTreeViewEdit>(QString(), u"部门"_s);
    auto* top = new QStandardItem(u"总部"_s);
    auto* child = new QStandardItem(u"财务部"_s);
    top->appendRow(child);
    edit->model()->appendRow(top);
    edit->choose(child->index());
    QCOMPARE(edit->text(), u"财务部"_s);
    screen.show();
    // The move is sent to the combo at local point (5,5), with the global point mapped from it, so
    // the editor sees the pointer over its combo.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), edit->comboBox()->mapToGlobal(QPointF(5, 5)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(edit->comboBox(), &move);
    QCOMPARE(edit->toolTip(), u"财务部"_s);

    auto* list = screen.place<TgwxListBox>(QString(), u"列表"_s);
    list->setItems({u"一"_s, u"二"_s});
    list->setItemIndex(1);
    QCOMPARE(list->items(), QStringList({u"一"_s, u"二"_s}));
    list->setReadOnly(true);
    QTest::mouseClick(list->listWidget()->viewport(), Qt::LeftButton, {},
                      list->listWidget()->visualItemRect(list->listWidget()->item(0)).center());
    QCOMPARE(list->itemIndex(), 1);

    // Each class is created by name with the form as parent, then deleted. Each must report
    // EnableStyleController as true straight after creation.
    for (const char* name : {"TgwxTreeView", "TgwxListView", "TgwxTreeList"}) {
        QObject* created =
            rtti::ClassRegistry::instance().create(QString::fromLatin1(name), screen.form.get());
        QVERIFY2(created, name);
        QCOMPARE(created->property("EnableStyleController").toBool(), true);
        delete created;
    }
    // Given only the base panel as parent, the tree list reports the screen's form and its form
    // control once InitControl has run.
    TgwxTreeList treeList(screen.form->basePanel());
    treeList.InitControl();
    QCOMPARE(treeList.formControl(), screen.form->formControl());
    QCOMPARE(treeList.GetOwnerForm(), screen.form.get());
}

// Creates the application object and runs every private slot of tst_DisplayEditors, once per
// global backend row.
QTEST_MAIN(tst_DisplayEditors)
#include "tst_displayeditors.moc"
