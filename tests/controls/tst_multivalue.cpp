// The multi-value editors on a real screen: the value encodings of the bit combo box, the check
// combo box and the check list box, items read from a query when they bind at load, the fixed
// text behind a value, and what each of them has of the editor layer.
#include "ControlScreen.h"
#include "DatabaseFixture.h"
#include "HostStandIn.h"
#include "controls/ControlClasses.h"
#include "controls/editors/TgwxDBTextEdit.h"
#include "controls/multivalue/TgwxCheckComboBoxEx.h"
#include "controls/multivalue/TgwxDBBitComboBox.h"
#include "controls/multivalue/TgwxDBCheckListBoxEx.h"
#include "controls/multivalue/TgwxDBFixTextEdit.h"
#include "data/datacenter/TgwxDataCenter.h"
#include "data/sqllog/SqlLog.h"
#include "platform/db/DbError.h"
#include "platform/rtti/ClassRegistry.h"
#include "platform/rtti/PropertyError.h"
#include "platform/vcl/FormFileError.h"
#include "platform/vcl/FormReader.h"
#include "runtime/ConfigurationPaths.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QtTest>
#include <functional>

using namespace qz;
using namespace qz::controls;
using namespace Qt::StringLiterals;
using qz::test::DatabaseFixture;

namespace {

// The row that setRemark, storedRemark and every on-screen check address; init gives it the code
// A1 and the name 名称A1, and leaves its remark and order number unset.
const QString firstKey = u"{00000000-0000-0000-0000-000000000001}"_s;
// The second row, with code B2, whose remark is never set, so moving to it shows an editor over an
// empty field.
const QString secondKey = u"{00000000-0000-0000-0000-000000000002}"_s;

using Bools = QList<bool>;

// The editors under test, each set up as a screen's designer would: a bit combo box over bits 1
// and 2 of the order number, check editors over the codes of the remark, a weight in 公斤.
enum class Kind { BitCombo, CheckCombo, CheckList, FixText };

// Screen builds its editors on the base panel of the ControlScreen form over smLinkAddress. Each
// maker sets the editor's own properties before bind, because bind ends with InitControl, which
// loads the editor from its binding.
struct Screen : qz::test::ControlScreen {
    explicit Screen(db::Connection& connection)
        : ControlScreen(connection, u"smLinkAddress"_s) {}

    // make maps each Kind to its maker so that one data-driven test can cover all four editors.
    TgwxDBEditor* make(Kind kind) {
        switch (kind) {
        case Kind::BitCombo:
            return bitCombo();
        case Kind::CheckCombo:
            return checkCombo();
        case Kind::CheckList:
            return checkList();
        case Kind::FixText:
            return fixText();
        }
        // This is reached only for a value outside the enum, since every enumerator returns above.
        return nullptr;
    }
    TgwxDBBitComboBox* bitCombo() {
        auto* combo = new TgwxDBBitComboBox(form->basePanel());
        // The mask 0b110 picks bits 1 and 2, and each key's characters are read against them in
        // order from the lowest bit. So "10" is bit 1 alone (value 2), "01" is bit 2 alone (value
        // 4) and "00" is neither.
        combo->bitProperties()->setCheckBits(0b110);
        combo->bitProperties()->setKeyValues({u"00"_s, u"10"_s, u"01"_s});
        combo->bitProperties()->setItems({u"无"_s, u"审核"_s, u"作废"_s});
        // The bit combo edits the integer field iOrderNo, so its bits are order-number bits; the
        // other makers all edit sRemark.
        return bind(combo, u"iOrderNo"_s, u"状态"_s);
    }
    TgwxDBCheckComboBoxEx* checkCombo() {
        auto* combo = new TgwxDBCheckComboBoxEx(form->basePanel());
        combo->checkProperties()->setItems(
            {{u"a"_s, u"甲"_s}, {u"b"_s, u"乙"_s}, {u"c"_s, u"丙"_s}});
        return bind(combo, u"sRemark"_s, u"区域"_s);
    }
    TgwxDBCheckListBoxEx* checkList() {
        auto* list = new TgwxDBCheckListBoxEx(form->basePanel());
        // Each item is a caption, its checked state and the code written to the field, so checking
        // both gives "A;B" with the default delimiter.
        list->setItems({{u"北京"_s, false, u"A"_s}, {u"上海"_s, false, u"B"_s}});
        return bind(list, u"sRemark"_s, u"城市"_s);
    }
    TgwxDBFixTextEdit* fixText() {
        auto* edit = new TgwxDBFixTextEdit(form->basePanel());
        // The blanks around the unit are trimmed when it is stored;
        // fixTextShowsTheUnitOutsideEditing reads back "公斤" alone.
        edit->fixProperties()->setFixText(u" 公斤 "_s);
        return bind(edit, u"sRemark"_s, u"重量"_s);
    }

    // Binds an editor made beforehand (its own properties already set) and loads it.
    template <class Editor>
    Editor* bind(Editor* edit, const QString& field, const QString& caption) {
        // The object name comes from the field alone, so editors made by the same maker on two
        // screens share a name.
        edit->setObjectName(u"ed"_s + field);
        edit->dataBinding()->setDataSource(source);
        edit->dataBinding()->setDataField(field);
        edit->editLabel()->setCaption(caption);
        // This stacks editors downward, 30 pixels per child of the base panel. The count already
        // includes this editor, which was created with the panel as its parent.
        edit->setBounds(QRect(100, 10 + 30 * int(form->basePanel()->children().size()), 150, 21));
        // InitControl must run after the data source, field and caption are set, because it binds
        // and loads from them. lookAtLoad runs it a second time after changing a flag.
        edit->InitControl();
        return edit;
    }
};

// The Qt widget that takes the focus and the keys of an editor.
QWidget* inputOf(TgwxDBEditor* editor) {
    // The casts are tried in turn. The last branch assumes any other editor is a fixed-text edit,
    // since no other kind reaches this helper.
    if (auto* combo = qobject_cast<TgwxDBBitComboBox*>(editor))
        return combo->comboBox();
    if (auto* combo = qobject_cast<TgwxDBCheckComboBoxEx*>(editor))
        return combo->comboBox();
    if (auto* list = qobject_cast<TgwxDBCheckListBoxEx*>(editor))
        return list->listWidget();
    // For the fixed-text edit the line edit holds both the focus and the keys.
    return static_cast<TgwxDBFixTextEdit*>(editor)->lineEdit();
}

// This yields null for the check list and the fixed-text edit, whose inputs are no QComboBox;
// callers use it only for the drop-down kinds.
QComboBox* comboOf(TgwxDBEditor* editor) {
    return qobject_cast<QComboBox*>(inputOf(editor));
}

// Clicks the item at `row` of an open check combo list.
void clickItem(CheckableComboBox* combo, int row) {
    // The click goes to the popup view's viewport, because item rectangles are in viewport
    // coordinates.
    QAbstractItemView* view = combo->view();
    // The centre of the row's visual rectangle keeps the click inside the item whatever the row
    // height.
    const QPoint at = view->visualRect(view->model()->index(row, 0)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
}

// Check combo properties over the items keyed a, b and c (the last without a key of its own).
std::unique_ptr<TgwxEditCheckComboBoxExProperties> abcProperties() {
    // This is a free-standing properties object, so the conversions can be tested without a widget
    // or a data set.
    auto properties = std::make_unique<TgwxEditCheckComboBoxExProperties>();
    // The third item's key is null on purpose. checkComboConversions shows that its caption "c"
    // then serves as its key.
    properties->setItems({{u"a"_s, u"甲"_s}, {u"b"_s, u"乙"_s}, {QString(), u"c"_s}});
    return properties;
}

// The form file gives each editor a name for findChild. Its clCity query is the placeholder %1,
// which each test fills with arg, and badCheckBitsRefusesTheFile edits the single "[1, 2]" in the
// file.
const QByteArray formFile = R"(<?xml version="1.0" encoding="UTF-8"?>
<form class="TMainBaseForm" name="FrmMulti">
  <object class="TgwxDBBitComboBox" name="bcState">
    <property name="Properties">
      <property name="CheckBits">[1, 2]</property>
      <property name="KeyValues"><item>00</item><item>10</item></property>
      <property name="Items"><item>无</item><item>审核</item></property>
      <property name="ImmediatePost">False</property>
    </property>
  </object>
  <object class="TgwxDBCheckComboBoxEx" name="ccArea">
    <property name="Properties">
      <property name="Keys"><item>01</item></property>
      <property name="Items"><item>北京</item><item>上海</item></property>
      <property name="Delimiter">,</property>
      <property name="ShowEmptyText">True</property>
      <property name="EmptySelectionText">（无）</property>
    </property>
  </object>
  <object class="TgwxCheckComboBoxEx" name="ccPlain">
    <property name="Properties">
      <property name="SQL"><item>SELECT sLinkCode, sLinkName FROM smLinkAddress</item><item>ORDER BY sLinkCode</item></property>
      <property name="DisplayFormat">&lt;sLinkCode&gt; - &lt;sLinkName&gt;</property>
    </property>
    <property name="EditValue">b2</property>
  </object>
  <object class="TgwxDBCheckListBoxEx" name="clCity">
    <property name="SQL"><item>%1</item></property>
    <property name="EditReturnField">sLinkName</property>
    <property name="Delimiter">|</property>
  </object>
  <object class="TgwxDBFixTextEdit" name="feWeight">
    <property name="Properties">
      <property name="FixText">  公斤</property>
      <property name="FixField">sUnit</property>
    </property>
  </object>
</form>
)";

} // namespace

// Registering Kind with the meta-type system lets it serve as a QTest data column in the
// data-driven tests.
Q_DECLARE_METATYPE(Kind)

class tst_MultiValue : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The global data rows make every test function run once for each row the fixture adds, and
    // db() follows the current row.
    void initTestCase_data() { DatabaseFixture::addBackendRows(); }
    // Class registration has to happen before any form file is read or any class is created by
    // name.
    void initTestCase();
    // init runs before every test function and every data row, so no test sees rows left by
    // another.
    void init();
    // Bit combo box.
    void bitKeyAndDisplay_data();
    void bitKeyAndDisplay();
    void bitChoice_data();
    void bitChoice();
    void checkBitsText_data();
    void checkBitsText();
    void bitComboEditsTheField_data();
    void bitComboEditsTheField();
    void bitChoiceWaitsForLeavingWithoutImmediatePost();
    // Check combo box.
    void checkComboConversions_data();
    void checkComboConversions();
    void checkComboEditsTheField();
    void checkComboEventsReplaceConversions();
    void plainCheckComboHoldsItsValue();
    // Check list box.
    void checkListConversions_data();
    void checkListConversions();
    void checkListEditsTheField();
    void checkListEventsReplaceConversions();
    // Items from a query.
    void itemsFromQuery_data();
    void itemsFromQuery();
    void itemsLoadOnlyWhenWanted_data();
    void itemsLoadOnlyWhenWanted();
    // Fixed-text edit.
    void fixTextShowsTheUnitOutsideEditing();
    // Form files.
    void formFileShapes();
    void queryErrorReachesTheFormLoader();
    void badCheckBitsRefusesTheFile();
    // What each editor has of the editor layer.
    void lookAtLoad_data();
    void lookAtLoad();
    void requiredMark_data();
    void requiredMark();
    void defaultValueOnAppend_data();
    void defaultValueOnAppend();
    void enterMovesOnWhileClosed_data();
    void enterMovesOnWhileClosed();
    void shortcutAndSavedSettings_data();
    void shortcutAndSavedSettings();
    void everyClassIsRegistered_data();
    void everyClassIsRegistered();

private:
    // This returns the fixture's connection for the global data row now running.
    db::Connection& db() { return m_fixture.current(); }
    void setRemark(const QVariant& remark, int order = 0);
    QVariant storedRemark();

    DatabaseFixture m_fixture;
};

void tst_MultiValue::initTestCase() {
    // Without the registered classes, FormReader could not build the form file's objects and the
    // registry test would find nothing.
    controls::registerControlClasses();
    // The SQL log is replaced once for the whole run, before any test executes a query.
    data::replaceSqlLog(std::make_unique<data::clSqlLog>(QString()));
}

void tst_MultiValue::init() {
    // Deleting and reinserting both rows undoes the remarks, order numbers and deletions of the
    // previous test. itemsLoadOnlyWhenWanted, for one, empties the table.
    db().execute(u"DELETE FROM smLinkAddress"_s);
    // The names are built from the codes, giving 名称A1 and 名称B2, which itemsFromQuery and
    // formFileShapes expect as captions or keys.
    for (const auto& [key, code] : {std::pair{firstKey, u"A1"_s}, std::pair{secondKey, u"B2"_s}})
        db().execute(u"INSERT INTO smLinkAddress (uGUID, sLinkCode, sLinkName) "
                     "VALUES (:g, :c, :n)"_s,
                     {{u"g"_s, key}, {u"c"_s, code}, {u"n"_s, QVariant(u"名称"_s + code)}});
}

void tst_MultiValue::setRemark(const QVariant& remark, int order) {
    // The remark and the order number are set together on the first row only. order defaults to 0,
    // so a call with one argument also clears the bits the bit combo reads.
    db().execute(u"UPDATE smLinkAddress SET sRemark = :r, iOrderNo = :o WHERE uGUID = :g"_s,
                 {{u"r"_s, remark}, {u"o"_s, order}, {u"g"_s, firstKey}});
}

QVariant tst_MultiValue::storedRemark() {
    // This reads straight from the table rather than from the data set, so a caller sees only what
    // Post wrote.
    return db().scalar(u"SELECT sRemark FROM smLinkAddress WHERE uGUID = :g"_s,
                       {{u"g"_s, firstKey}});
}

void tst_MultiValue::bitKeyAndDisplay_data() {
    // checkBits is given as text so that the set notation is parsed by setCheckBitsText; item is
    // -1 where no key matches an item.
    QTest::addColumn<QString>("checkBits");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("item");
    const QStringList threeKeys{u"00"_s, u"10"_s, u"01"_s};
    // With bits 0 and 3, the value 9 = 0b1001 sets both bits, giving key "11", which is item 0.
    QTest::newRow("bits 0 and 3, 9")
        << u"[0,3]"_s << QStringList{u"11"_s} << QVariant(9) << u"11"_s << 0;
    // 8 sets bit 3 but not bit 0, giving "01", which no key matches, so the item is -1.
    QTest::newRow("bits 0 and 3, 8")
        << u"[0,3]"_s << QStringList{u"11"_s} << QVariant(8) << u"01"_s << -1;
    QTest::newRow("bits 1 and 2, 4: third")
        << u"[1,2]"_s << threeKeys << QVariant(4) << u"01"_s << 2;
    // 13 = 0b1101: bit 1 is clear and bit 2 is set, giving "01", the third key; bits 0 and 3 lie
    // outside the mask and are ignored.
    QTest::newRow("other bits do not count")
        << u"[1,2]"_s << threeKeys << QVariant(4 + 8 + 1) << u"01"_s << 2;
    QTest::newRow("null counts as 0") << u"[1,2]"_s << threeKeys << QVariant() << u"00"_s << 0;
    QTest::newRow("empty text counts as 0")
        << u"[1,2]"_s << threeKeys << QVariant(u""_s) << u"00"_s << 0;
    QTest::newRow("number as text") << u"[1,2]"_s << threeKeys << QVariant(u"2"_s) << u"10"_s << 1;
    // 6 sets both bits 1 and 2, giving "11", which is not among the three keys.
    QTest::newRow("no key matches") << u"[1,2]"_s << threeKeys << QVariant(6) << u"11"_s << -1;
    QTest::newRow("key without an item")
        << u"[1,2]"_s << (QStringList(threeKeys) << u"11"_s) << QVariant(6) << u"11"_s << -1;
    QTest::newRow("first equal key wins")
        << u"[1,2]"_s << QStringList{u"01"_s, u"10"_s, u"10"_s} << QVariant(2) << u"10"_s << 1;
}

void tst_MultiValue::bitKeyAndDisplay() {
    QFETCH(QString, checkBits);
    QFETCH(QStringList, keys);
    QFETCH(QVariant, value);
    QFETCH(QString, key);
    QFETCH(int, item);
    TgwxEditBitComboBoxProperties properties;
    properties.setCheckBitsText(checkBits);
    properties.setKeyValues(keys);
    properties.setItems({u"一"_s, u"二"_s, u"三"_s});
    // integerOf turns the stored variant into a number first: null and empty text give 0, and
    // numeric text such as "2" gives its value.
    const qint64 number = TgwxEditBitComboBoxProperties::integerOf(value);
    QCOMPARE(properties.keyOf(number), key);
    QCOMPARE(properties.itemIndexOf(number), item);
    // When no item matches, the display text is empty; otherwise it is the caption of the matched
    // item.
    QCOMPARE(properties.displayText(value), item < 0 ? QString() : properties.items()[item]);
}

void tst_MultiValue::bitChoice_data() {
    QTest::addColumn<QString>("checkBits");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<qint64>("current");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<qint64>("result");
    const QStringList threeKeys{u"00"_s, u"10"_s, u"01"_s};
    // 4 has only bit 2 set. Choosing 二, the item at index 1 with key "10", sets bit 1 and clears
    // bit 2, giving 2.
    QTest::newRow("second item turns 4 into 2") << u"[1,2]"_s << threeKeys << 4LL << u"二"_s << 2LL;
    // 12 = 8 + 4. Bit 3 is outside the mask and stays, and the key "10" turns bit 2 into bit 1,
    // giving 8 + 2 = 10.
    QTest::newRow("bits outside are kept") << u"[1,2]"_s << threeKeys << 12LL << u"二"_s << 10LL;
    QTest::newRow("short key changes only what it covers")
        << u"[0,1,2]"_s << QStringList{u"1"_s} << 6LL << u"一"_s << 7LL;
    QTest::newRow("other characters keep the bit")
        << u"[1,2]"_s << QStringList{u"x1"_s} << 2LL << u"一"_s << 6LL;
    QTest::newRow("item without a key")
        << u"[1,2]"_s << QStringList{u"00"_s} << 6LL << u"二"_s << 6LL;
    // A caption that matches no item leaves the value unchanged.
    QTest::newRow("text that is no item") << u"[1,2]"_s << threeKeys << 6LL << u"四"_s << 6LL;
    QTest::newRow("sign bit of a 32-bit value")
        << u"[31]"_s << QStringList{u"0"_s, u"1"_s} << qint64(std::numeric_limits<qint32>::min())
        << u"一"_s << 0LL;
    QTest::newRow("setting the sign bit")
        << u"[31]"_s << QStringList{u"0"_s, u"1"_s} << 5LL << u"二"_s
        << qint64(std::numeric_limits<qint32>::min()) + 5;
}

void tst_MultiValue::bitChoice() {
    QFETCH(QString, checkBits);
    QFETCH(QStringList, keys);
    QFETCH(qint64, current);
    QFETCH(QString, chosen);
    QFETCH(qint64, result);
    TgwxEditBitComboBoxProperties properties;
    properties.setCheckBitsText(checkBits);
    properties.setKeyValues(keys);
    properties.setItems({u"一"_s, u"二"_s, u"三"_s});
    QCOMPARE(properties.applyChoice(current, chosen), result);
}

void tst_MultiValue::checkBitsText_data() {
    QTest::addColumn<QString>("text");
    // A refused text must throw and leave the previous mask in place.
    QTest::addColumn<qint64>("bits"); // -1: refused
    QTest::addColumn<QString>("written");
    QTest::newRow("set notation") << u"[0,3]"_s << 0b1001LL << u"[0,3]"_s;
    // Blanks, missing brackets and order do not matter: " 3, 0 " is read as bits 0 and 3, and the
    // text written back is sorted, as in "[0,3]".
    QTest::newRow("blanks, no brackets, any order") << u" 3, 0 "_s << 0b1001LL << u"[0,3]"_s;
    // Bit 31 is the highest allowed bit, giving the mask 0x80000000; bit 32 below is refused.
    QTest::newRow("highest bit") << u"[31]"_s << 0x80000000LL << u"[31]"_s;
    QTest::newRow("empty set") << u"[]"_s << 0LL << u"[]"_s;
    // Empty text means no bits, and the text written back is still the bracketed empty set.
    QTest::newRow("empty text") << u""_s << 0LL << u"[]"_s;
    QTest::newRow("beyond 31") << u"[32]"_s << -1LL << QString();
    QTest::newRow("negative") << u"[-1]"_s << -1LL << QString();
    QTest::newRow("a name") << u"[a]"_s << -1LL << QString();
    QTest::newRow("unclosed") << u"[1"_s << -1LL << QString();
    // A trailing comma leaves an empty element, which is refused like a name or an unclosed
    // bracket.
    QTest::newRow("empty element") << u"[1,]"_s << -1LL << QString();
}

void tst_MultiValue::checkBitsText() {
    QFETCH(QString, text);
    QFETCH(qint64, bits);
    QFETCH(QString, written);
    TgwxEditBitComboBoxProperties properties;
    // A non-zero mask is set first so that a refused text can be shown to leave it unchanged.
    properties.setCheckBits(0b10);
    if (bits < 0) {
        QVERIFY_THROWS_EXCEPTION(rtti::PropertyError, properties.setCheckBitsText(text));
        QCOMPARE(properties.checkBits(), 0b10u); // unchanged
        return;
    }
    properties.setCheckBitsText(text);
    QCOMPARE(qint64(properties.checkBits()), bits);
    QCOMPARE(properties.checkBitsText(), written);
}

void tst_MultiValue::bitComboEditsTheField_data() {
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("shownAfter");
    QTest::addColumn<int>("written"); // -1: the field keeps its value
    // The stored 4 shows the third item. Key_Up moves to the second item, whose key "10" gives 2.
    QTest::newRow("up chooses the second item") << 4 << int(Qt::Key_Up) << u"a 审核"_s << 2;
    // 12 keeps bit 3, outside the mask, while bits 1 and 2 change as in the first row, giving 2 +
    // 8 = 10.
    QTest::newRow("bits outside the set stay") << 4 + 8 << int(Qt::Key_Up) << u"a 审核"_s << 2 + 8;
    // Letters and digits that begin an item choose nothing.
    QTest::newRow("typed letters are ignored") << 4 << int(Qt::Key_A) << u"作废"_s << -1;
    QTest::newRow("so are digits") << 4 << int(Qt::Key_1) << u"作废"_s << -1;
}

void tst_MultiValue::bitComboEditsTheField() {
    QFETCH(int, stored);
    QFETCH(int, key);
    QFETCH(QString, shownAfter);
    QFETCH(int, written);
    setRemark(QVariant(), stored);
    Screen screen(db());
    TgwxDBBitComboBox* combo = screen.bitCombo();
    // The captions are replaced so that the first item begins with 1 and the second with a. Typing
    // A or 1 then shows that keys do not search the items by their first character.
    combo->bitProperties()->setItems({u"1 无"_s, u"a 审核"_s, u"作废"_s});
    screen.dataSet->Open();
    screen.show();
    // The stored 4 gives key "01", the third item.
    QCOMPARE(combo->displayText(), u"作废"_s);
    combo->comboBox()->setFocus();
    QTest::keyClick(combo->comboBox(), Qt::Key(key));
    QCOMPARE(combo->displayText(), shownAfter);
    // When the key chose nothing, the data set must still be browsing, which shows that no edit
    // was started.
    if (written < 0) {
        QCOMPARE(screen.dataSet->state(), data::TgwxDataSet::dsBrowse);
        return;
    }
    // Bit combos post at once by default, as formFileShapes shows, so the field already holds the
    // new value before Post writes it to the table.
    QCOMPARE(screen.dataSet->fieldValue(u"iOrderNo"_s).toInt(), written);
    screen.dataSet->Post();
    QCOMPARE(
        db().scalar(u"SELECT iOrderNo FROM smLinkAddress WHERE uGUID = :g"_s, {{u"g"_s, firstKey}})
            .toInt(),
        written);
}

// With ImmediatePost off, the shown choice changes at once, but the field changes only when the
// focus leaves for another editor.
void tst_MultiValue::bitChoiceWaitsForLeavingWithoutImmediatePost() {
    setRemark(QVariant(), 4);
    Screen screen(db());
    TgwxDBBitComboBox* combo = screen.bitCombo();
    combo->bitProperties()->setImmediatePost(false);
    // A second editor is needed so that the focus has somewhere to go.
    TgwxDBTextEdit* next =
        screen.bind(new TgwxDBTextEdit(screen.form->basePanel()), u"sLinkName"_s, u"名称"_s);
    screen.dataSet->Open();
    screen.show();
    combo->comboBox()->setFocus();
    QTest::keyClick(combo->comboBox(), Qt::Key_Up);
    QCOMPARE(combo->displayText(), u"审核"_s);
    QCOMPARE(screen.dataSet->fieldValue(u"iOrderNo"_s).toInt(), 4);
    // Moving the focus away is what commits the choice: 4 becomes 2.
    next->lineEdit()->setFocus();
    QCOMPARE(screen.dataSet->fieldValue(u"iOrderNo"_s).toInt(), 2);
}

void tst_MultiValue::checkComboConversions_data() {
    QTest::addColumn<QString>("delimiter");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<Bools>("states");
    // valueBack is built from the states, so it lists keys in item order and in the item's own
    // case, not as the input had them.
    QTest::addColumn<QString>("valueBack"); // the value the states give
    QTest::addColumn<QString>("shown");
    QTest::newRow("keys ignore case, empty pieces dropped")
        << u";"_s << QVariant(u"A;;B"_s) << Bools{true, true, false} << u"a;b"_s << u"甲;乙"_s;
    QTest::newRow("caption is the key of an item without one")
        << u";"_s << QVariant(u"C"_s) << Bools{false, false, true} << u"c"_s << u"c"_s;
    QTest::newRow("unknown keys check nothing")
        << u";"_s << QVariant(u"x;y"_s) << Bools{false, false, false} << u""_s << QString();
    QTest::newRow("null") << u";"_s << QVariant() << Bools{false, false, false} << u""_s
                          << QString();
    QTest::newRow("another delimiter")
        << u", "_s << QVariant(u"c, a"_s) << Bools{true, false, true} << u"a, c"_s << u"甲, c"_s;
    QTest::newRow("empty delimiter: one key")
        << u""_s << QVariant(u"b"_s) << Bools{false, true, false} << u"b"_s << u"乙"_s;
    QTest::newRow("a key is no part of another")
        << u";"_s << QVariant(u"ab"_s) << Bools{false, false, false} << u""_s << QString();
}

void tst_MultiValue::checkComboConversions() {
    QFETCH(QString, delimiter);
    QFETCH(QVariant, value);
    QFETCH(Bools, states);
    QFETCH(QString, valueBack);
    QFETCH(QString, shown);
    auto properties = abcProperties();
    properties->setDelimiter(delimiter);
    // A null sender is passed because no widget is involved, and with no handler connected the
    // built-in key conversion runs.
    QCOMPARE(properties->statesFor(value, nullptr), states);
    const QVariant back = properties->valueFor(states, nullptr);
    QCOMPARE(back.toString(), valueBack);
    QVERIFY(!back.toString().isNull()); // nothing checked is an empty text, not null
    QCOMPARE(properties->displayText(states), shown);
    // The empty-selection text replaces the display only when no caption would be shown.
    properties->setShowEmptyText(true);
    properties->setEmptySelectionText(u"（未选）"_s);
    QCOMPARE(properties->displayText(states), shown.isEmpty() ? u"（未选）"_s : shown);
}

// The user checks in the open list, which stays open; the field follows each toggle and holds an
// empty text, not null, when nothing is checked.
void tst_MultiValue::checkComboEditsTheField() {
    // "A;;B" checks the first two items once the editor loads.
    setRemark(u"A;;B"_s);
    Screen screen(db());
    auto* editor = static_cast<TgwxDBCheckComboBoxEx*>(screen.make(Kind::CheckCombo));
    CheckableComboBox* combo = editor->comboBox();
    screen.dataSet->Open();
    screen.show();
    QCOMPARE(combo->states(), (Bools{true, true, false}));
    QCOMPARE(editor->displayText(), u"甲;乙"_s);

    combo->setFocus();
    // The popup is opened directly, and the test waits for it because showing it need not be
    // immediate.
    combo->showPopup();
    QTRY_VERIFY(combo->view()->isVisible());
    clickItem(combo, 2);
    // A click toggles the item and leaves the popup open, so several items can be changed in one
    // visit.
    QVERIFY(combo->view()->isVisible());
    // Each toggle writes the field at once, with the keys in item order.
    QCOMPARE(screen.dataSet->fieldValue(u"sRemark"_s).toString(), u"a;b;c"_s);
    QCOMPARE(editor->displayText(), u"甲;乙;丙"_s);
    combo->view()->setCurrentIndex(combo->view()->model()->index(0, 0));
    // Space toggles the current row, unchecking a.
    QTest::keyClick(combo->view(), Qt::Key_Space);
    combo->view()->setCurrentIndex(combo->view()->model()->index(1, 0));
    // Return also toggles the current row and keeps the list open, so b is unchecked too and only
    // c is left.
    QTest::keyClick(combo->view(), Qt::Key_Return);
    QVERIFY(combo->view()->isVisible());
    QCOMPARE(screen.dataSet->fieldValue(u"sRemark"_s).toString(), u"c"_s);
    clickItem(combo, 2);
    // With nothing checked, the display is empty because ShowEmptyText is off.
    QCOMPARE(editor->displayText(), QString());
    // Only Escape closes the popup.
    QTest::keyClick(combo->view(), Qt::Key_Escape);
    QTRY_VERIFY(!combo->view()->isVisible());

    screen.dataSet->Post();
    const QVariant stored = storedRemark();
    // Nothing checked is posted as an empty text, not as NULL.
    QVERIFY(!stored.isNull());
    QCOMPARE(stored.toString(), u""_s);
}

void tst_MultiValue::checkComboEventsReplaceConversions() {
    // Connecting the two signals replaces the key conversion with a bit mask for this properties
    // object.
    auto properties = abcProperties();
    QObject sender;
    connect(properties.get(), &TgwxEditCheckComboBoxExProperties::OnEditValueToStates, this,
            [&](QObject* from, const QVariant& value, QList<bool>& states) {
                QCOMPARE(from, &sender);
                // The handler receives states already sized to the items and all false, so it only
                // has to set the ones it wants.
                QCOMPARE(states, (Bools{false, false, false}));
                // A bit mask: 5 checks the first and the third item.
                for (int i = 0; i < states.size(); ++i)
                    states[i] = value.toInt() & (1 << i);
            });
    connect(properties.get(), &TgwxEditCheckComboBoxExProperties::OnStatesToEditValue, this,
            [&](QObject*, const QList<bool>& states, QVariant& value) {
                // The value starts as empty text before the handler fills it.
                QCOMPARE(value.toString(), u""_s);
                int mask = 0;
                for (int i = 0; i < states.size(); ++i)
                    mask |= states[i] ? 1 << i : 0;
                value = mask;
            });
    // 5 = 0b101, so the first and the third items are checked.
    QCOMPARE(properties->statesFor(5, &sender), (Bools{true, false, true}));
    // Checking the second and third items gives 2 + 4 = 6, returned as an integer variant rather
    // than key text.
    QCOMPARE(properties->valueFor({false, true, true}, &sender), QVariant(6));
}

// The non-data-bound check combo keeps its own edit value, with no data set behind it.
void tst_MultiValue::plainCheckComboHoldsItsValue() {
    QWidget parent;
    auto* combo = new TgwxCheckComboBoxEx(&parent);
    combo->checkProperties()->setItems({{u"a"_s, u"甲"_s}, {u"b"_s, u"乙"_s}});
    // "b" checks only the second item.
    combo->setEditValue(u"b"_s);
    QCOMPARE(combo->comboBox()->states(), (Bools{false, true}));
    QCOMPARE(combo->displayText(), u"乙"_s);
    int changes = 0;
    connect(combo, &TgwxCheckComboBoxEx::OnChange, this, [&] { ++changes; });
    // Toggling the first item rebuilds the value in item order and fires OnChange exactly once.
    combo->comboBox()->toggle(0);
    QCOMPARE(combo->editValue().toString(), u"a;b"_s);
    QCOMPARE(changes, 1);
    // Items that change keep the value: the states follow it.
    combo->checkProperties()->addItem(u"c"_s, u"丙"_s);
    QCOMPARE(combo->comboBox()->states(), (Bools{true, true, false}));
    // After the delimiter changes, the display is joined from the checked captions with "/", so
    // both captions still show.
    combo->checkProperties()->setDelimiter(u"/"_s);
    QCOMPARE(combo->displayText(), u"甲/乙"_s);
}

void tst_MultiValue::checkListConversions_data() {
    QTest::addColumn<QString>("delimiter");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<Bools>("states");
    QTest::addColumn<QString>("valueBack");
    const QStringList ab{u"A"_s, u"B"_s};
    // Each row lists the codes, the field value, the states that value gives and the value those
    // states give back.
    QTest::newRow("both") << u";"_s << ab << QVariant(u"A;B"_s) << Bools{true, true} << u"A;B"_s;
    QTest::newRow("only B") << u";"_s << ab << QVariant(u"B"_s) << Bools{false, true} << u"B"_s;
    QTest::newRow("codes ignore case")
        << u";"_s << ab << QVariant(u"b;a"_s) << Bools{true, true} << u"A;B"_s;
    QTest::newRow("trailing delimiter")
        << u";"_s << ab << QVariant(u"A;"_s) << Bools{true, false} << u"A"_s;
    QTest::newRow("line breaks part too")
        << u";"_s << ab << QVariant(u"A\r\nB"_s) << Bools{true, true} << u"A;B"_s;
    QTest::newRow("nothing") << u";"_s << ab << QVariant() << Bools{false, false} << u""_s;
    QTest::newRow("longer delimiter")
        << u" | "_s << ab << QVariant(u"A | B"_s) << Bools{true, true} << u"A | B"_s;
    // A blank code never starts a value: the next code replaces it.
    QTest::newRow("blank code first") << u";"_s << QStringList{u" "_s, u"B"_s} << QVariant(u" ;B"_s)
                                      << Bools{true, true} << u"B"_s;
}

void tst_MultiValue::checkListConversions() {
    QFETCH(QString, delimiter);
    QFETCH(QStringList, codes);
    QFETCH(QVariant, value);
    QFETCH(Bools, states);
    QFETCH(QString, valueBack);
    // Both conversions are static, taking the codes and the delimiter as arguments, so no list box
    // is needed.
    QCOMPARE(TgwxDBCheckListBoxEx::statesOfValue(codes, value, delimiter), states);
    const QString back = TgwxDBCheckListBoxEx::valueOfStates(codes, states, delimiter);
    QCOMPARE(back, valueBack);
    // An empty result is an empty text, not a null one.
    QVERIFY(!back.isNull());
}

void tst_MultiValue::checkListEditsTheField() {
    setRemark(u"A;B"_s);
    Screen screen(db());
    auto* editor = static_cast<TgwxDBCheckListBoxEx*>(screen.make(Kind::CheckList));
    QListWidget* list = editor->listWidget();
    screen.dataSet->Open();
    screen.show();
    QCOMPARE(list->item(0)->checkState(), Qt::Checked);
    QCOMPARE(list->item(1)->checkState(), Qt::Checked);
    list->setFocus();
    list->setCurrentRow(0);
    // Space on the current row toggles its check; unchecking A leaves "B" in the field straight
    // away.
    QTest::keyClick(list, Qt::Key_Space);
    QCOMPARE(screen.dataSet->fieldValue(u"sRemark"_s).toString(), u"B"_s);
    // The item list mirrors the widget's check state.
    QCOMPARE(editor->items()[0].checked, false);
    screen.dataSet->Next();
    // The second row has no remark, so nothing is checked there.
    QCOMPARE(list->item(1)->checkState(), Qt::Unchecked); // the second row has no remark
    screen.dataSet->Prior();
    // Returning to the first row reloads "B" from the field.
    QCOMPARE(list->item(1)->checkState(), Qt::Checked);
}

void tst_MultiValue::checkListEventsReplaceConversions() {
    // The stored remark is the digit 2, which the handlers below read as a mask.
    setRemark(u"2"_s);
    Screen screen(db());
    auto* editor = new TgwxDBCheckListBoxEx(screen.form->basePanel());
    editor->setItems({{u"北京"_s, false, u"A"_s}, {u"上海"_s, false, u"B"_s}});
    // The handlers are connected before bind and Open, so the very first load uses them instead of
    // the code conversion.
    connect(editor, &TgwxDBCheckListBoxEx::OnEditValueToCheckStates, this,
            [&](QObject* sender, const QVariant& value, QList<bool>& states) {
                QCOMPARE(sender, editor);
                // 2 & 1 is 0, so the first item stays unchecked; 2 & 2 checks the second.
                states[0] = value.toInt() & 1;
                states[1] = value.toInt() & 2;
            });
    connect(editor, &TgwxDBCheckListBoxEx::OnCheckStatesToEditValue, this,
            [](QObject*, const QList<bool>& states, QVariant& value) {
                // Checking the first item with the second already checked gives 1 + 2, written as
                // the text "3".
                value = QString::number((states[0] ? 1 : 0) + (states[1] ? 2 : 0));
            });
    screen.bind(editor, u"sRemark"_s, u"城市"_s);
    screen.dataSet->Open();
    QCOMPARE(editor->items()[1].checked, true);
    editor->listWidget()->item(0)->setCheckState(Qt::Checked);
    // The field follows a change of check state made on the widget itself.
    QCOMPARE(screen.dataSet->fieldValue(u"sRemark"_s).toString(), u"3"_s);
}

void tst_MultiValue::itemsFromQuery_data() {
    QTest::addColumn<bool>("listBox");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("editField");
    QTest::addColumn<QString>("displayField");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("captions");
    // The names the editor holds after loading: a blank or unknown name is replaced by the name of
    // the column actually used.
    QTest::addColumn<QString>("editFieldAfter");
    QTest::addColumn<QString>("displayFieldAfter");
    const QString codeAndName =
        u"SELECT sLinkCode, sLinkName, iOrderNo FROM smLinkAddress ORDER BY sLinkCode"_s;
    const QStringList codes{u"A1"_s, u"B2"_s};
    const QStringList names{u"名称A1"_s, u"名称B2"_s};
    for (const bool listBox : {false, true}) {
        const QString kind = listBox ? u"list box:"_s : u"combo box:"_s;
        QTest::addRow("%s named columns", qPrintable(kind))
            << listBox << codeAndName << u"sLinkName"_s << u"sLinkCode"_s << QString() << names
            << codes << u"sLinkName"_s << u"sLinkCode"_s;
        QTest::addRow("%s blank and unknown names take the first two columns", qPrintable(kind))
            << listBox << codeAndName << u" "_s << u"sNoSuch"_s << QString() << codes << names
            << u"sLinkCode"_s << u"sLinkName"_s;
        QTest::addRow("%s one column is key and caption", qPrintable(kind))
            << listBox << u"SELECT sLinkCode FROM smLinkAddress ORDER BY sLinkCode"_s << QString()
            << QString() << QString() << codes << codes << u"sLinkCode"_s << u"sLinkCode"_s;
        QTest::addRow("%s caption template", qPrintable(kind))
            << listBox << codeAndName << u"sLinkCode"_s << QString()
            << u"<SLINKCODE> - <sLinkName> <sNoSuch>"_s << codes
            << QStringList{u"A1 - 名称A1 <sNoSuch>"_s, u"B2 - 名称B2 <sNoSuch>"_s} << u"sLinkCode"_s
            << QString();
        QTest::addRow("%s no rows", qPrintable(kind))
            << listBox << u"SELECT sLinkCode, sLinkName FROM smLinkAddress WHERE 1 = 0"_s
            << QString() << QString() << QString() << QStringList() << QStringList()
            << u"sLinkCode"_s << u"sLinkName"_s;
    }
}

// The items come when the editor binds at load on a screen whose form control reaches the host's
// connection, which it does once it has loaded.
void tst_MultiValue::itemsFromQuery() {
    QFETCH(bool, listBox);
    QFETCH(QString, sql);
    QFETCH(QString, editField);
    QFETCH(QString, displayField);
    QFETCH(QString, format);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, captions);
    QFETCH(QString, editFieldAfter);
    QFETCH(QString, displayFieldAfter);
    test::StandInMainForm mainForm;
    // The main form's control holds the connection that the host offers to each screen.
    mainForm.control->connection = &db();
    test::ServedHost served(&mainForm);
    Screen screen(db());
    // The accessors hide which widget holds the items, so one set of checks covers both kinds.
    std::function<QStringList()> shownKeys;
    std::function<QStringList()> shownCaptions;
    QObject* settings = nullptr;
    if (listBox) {
        auto* list = new TgwxDBCheckListBoxEx(screen.form->basePanel());
        shownKeys = [list] { return list->codes(); };
        shownCaptions = [list] { return list->itemTexts(); };
        settings = list;
        screen.bind(list, u"sRemark"_s, u"城市"_s);
    } else {
        auto* combo = new TgwxDBCheckComboBoxEx(screen.form->basePanel());
        shownKeys = [combo] { return combo->checkProperties()->keys(); };
        shownCaptions = [combo] {
            QStringList texts;
            for (int row = 0; row < combo->comboBox()->count(); ++row)
                texts << combo->comboBox()->itemText(row);
            return texts;
        };
        // The list box has its query settings on itself, while the combo has them on its
        // properties object; both are set below by property name.
        settings = combo->properties();
        screen.bind(combo, u"sRemark"_s, u"区域"_s);
    }
    settings->setProperty("SQL", QStringList{sql});
    settings->setProperty("EditReturnField", editField);
    settings->setProperty("DisplayReturnField", displayField);
    settings->setProperty("DisplayFormat", format);
    // Binding alone reads nothing: the items come only when the form initialises.
    QVERIFY(shownKeys().isEmpty());

    screen.form->InitForm();
    QCOMPARE(shownKeys(), keys);
    QCOMPARE(shownCaptions(), captions);
    QCOMPARE(settings->property("EditReturnField").toString(), editFieldAfter);
    // A null expected name means the display field keeps the value it was given.
    QCOMPARE(settings->property("DisplayReturnField").toString(),
             displayFieldAfter.isNull() ? displayField : displayFieldAfter);
}

void tst_MultiValue::itemsLoadOnlyWhenWanted_data() {
    QTest::addColumn<bool>("withHost");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("designedItems");
    QTest::addColumn<QStringList>("keys");
    const QString sql = u"SELECT sLinkCode, sLinkName FROM smLinkAddress ORDER BY sLinkCode"_s;
    // With a host and a query, the rows of the query become the keys.
    QTest::newRow("query") << true << sql << false << QStringList{u"A1"_s, u"B2"_s};
    // Items designed in beforehand stop the query from replacing them.
    QTest::newRow("designed items stay") << true << sql << true << QStringList{u"x"_s};
    // A query of only blanks and line breaks reads nothing.
    QTest::newRow("blank query") << true << u" \n "_s << false << QStringList();
    // Without a host there is no connection, so nothing is read.
    QTest::newRow("no host, no connection") << false << sql << false << QStringList();
}

void tst_MultiValue::itemsLoadOnlyWhenWanted() {
    QFETCH(bool, withHost);
    QFETCH(QString, sql);
    QFETCH(bool, designedItems);
    QFETCH(QStringList, keys);
    test::StandInMainForm mainForm;
    mainForm.control->connection = &db();
    // The host exists only for the rows that want it, and the optional ends it with the test.
    std::optional<test::ServedHost> served;
    if (withHost)
        served.emplace(&mainForm);
    Screen screen(db());
    auto* combo = new TgwxDBCheckComboBoxEx(screen.form->basePanel());
    combo->checkProperties()->setSql({sql});
    if (designedItems)
        combo->checkProperties()->addItem(u"x"_s, u"某"_s);
    screen.bind(combo, u"sRemark"_s, u"区域"_s);
    screen.form->InitForm();
    QCOMPARE(combo->checkProperties()->keys(), keys);

    // A second binding reads nothing again: the items are there.
    db().execute(u"DELETE FROM smLinkAddress"_s);
    // A second InitControl must keep the items it already has. In the rows with no keys, this
    // shows only that nothing was added.
    combo->InitControl();
    QCOMPARE(combo->checkProperties()->keys(), keys);
}

// 公斤 behind the value while the user is elsewhere; the value alone, and exactly as typed, while
// he is in the editor; the field never holds the unit.
void tst_MultiValue::fixTextShowsTheUnitOutsideEditing() {
    setRemark(u"12"_s);
    Screen screen(db());
    auto* weight = static_cast<TgwxDBFixTextEdit*>(screen.make(Kind::FixText));
    TgwxDBTextEdit* next =
        screen.bind(new TgwxDBTextEdit(screen.form->basePanel()), u"sLinkName"_s, u"名称"_s);
    // The blanks around " 公斤 " were trimmed when it was stored.
    QCOMPARE(weight->fixProperties()->fixText(), u"公斤"_s);
    screen.dataSet->Open();
    // Outside editing, the value, one blank and the unit are shown together.
    QCOMPARE(weight->lineEdit()->text(), u"12 公斤"_s);
    screen.show();
    next->lineEdit()->setFocus();
    QCOMPARE(weight->lineEdit()->text(), u"12 公斤"_s);

    weight->lineEdit()->setFocus();
    // With the focus, only the raw field value is shown.
    QCOMPARE(weight->lineEdit()->text(), u"12"_s);
    weight->lineEdit()->selectAll();
    QTest::keyClicks(weight->lineEdit(), u"15 "_s);
    // The typed text goes into the field exactly, including its trailing blank.
    QCOMPARE(screen.dataSet->fieldValue(u"sRemark"_s).toString(), u"15 "_s);
    next->lineEdit()->setFocus();
    // The value "15 " keeps its own blank, and one more is added before the unit, giving two
    // blanks in all.
    QCOMPARE(weight->lineEdit()->text(), u"15  公斤"_s);
    QCOMPARE(screen.dataSet->fieldValue(u"sRemark"_s).toString(), u"15 "_s);

    screen.dataSet->Next();
    // The second row has no remark, so the unit alone appears after the separating blank.
    QCOMPARE(weight->lineEdit()->text(), u" 公斤"_s); // no value: the unit alone, behind a blank
    weight->fixProperties()->setFixText(u""_s);
    // With an empty unit there is nothing to add, so an empty field shows empty text.
    QCOMPARE(weight->lineEdit()->text(), QString());
    screen.dataSet->Prior();
    // Back on the first row, the empty unit leaves the value alone, trailing blank included.
    QCOMPARE(weight->lineEdit()->text(), u"15 "_s);
}

// Every property as a form file writes it, and the items of a query read when the form loads.
void tst_MultiValue::formFileShapes() {
    test::StandInMainForm mainForm;
    mainForm.control->connection = &db();
    test::ServedHost served(&mainForm);
    forms::TMainBaseForm form;
    // clCity's query puts sLinkName first and sLinkCode second, so its named edit field selects
    // the first column.
    vcl::FormReader(&form).read(
        QString::fromUtf8(formFile)
            .arg(u"SELECT sLinkName, sLinkCode FROM smLinkAddress ORDER BY sLinkCode"_s)
            .toUtf8(),
        u"multi.xml"_s);

    auto* bits = form.findChild<TgwxDBBitComboBox*>(u"bcState"_s);
    // "[1, 2]" in the file is read as the mask 0b110.
    QCOMPARE(bits->bitProperties()->checkBits(), 0b110u);
    QCOMPARE(bits->bitProperties()->keyValues(), (QStringList{u"00"_s, u"10"_s}));
    // Two captions give two combo entries.
    QCOMPARE(bits->comboBox()->count(), 2);
    QVERIFY(!bits->bitProperties()->immediatePost());
    // A freshly made bit combo posts at once, which is the opposite of what the file asks for.
    QVERIFY(TgwxDBBitComboBox().bitProperties()->immediatePost());

    auto* area = form.findChild<TgwxDBCheckComboBoxEx*>(u"ccArea"_s);
    TgwxEditCheckComboBoxExProperties* areaProperties = area->checkProperties();
    // Only one key is listed in the file, so the second item's key is null.
    QCOMPARE(areaProperties->keys(), (QStringList{u"01"_s, QString()}));
    QCOMPARE(areaProperties->items()[1].effectiveKey(), u"上海"_s);
    QCOMPARE(areaProperties->delimiter(), u","_s);
    // With no data source the field has no value, so ShowEmptyText shows （无）.
    QCOMPARE(area->displayText(), u"（无）"_s);
    // With "," as the delimiter, "上海" matches the caption that serves as the second item's key,
    // and "01" matches the first key.
    QCOMPARE(areaProperties->statesFor(u"上海,01"_s, nullptr), (Bools{true, true}));

    auto* plain = form.findChild<TgwxCheckComboBoxEx*>(u"ccPlain"_s);
    // With no return fields set, the first column gives the keys and the template builds the
    // captions from both columns.
    QCOMPARE(plain->checkProperties()->captions(),
             (QStringList{u"A1 - 名称A1"_s, u"B2 - 名称B2"_s}));
    // The EditValue "b2" matches the key B2 regardless of case, so its caption is shown.
    QCOMPARE(plain->displayText(), u"B2 - 名称B2"_s);

    auto* city = form.findChild<TgwxDBCheckListBoxEx*>(u"clCity"_s);
    // The second column gives the texts, and its name is kept.
    QCOMPARE(city->codes(), (QStringList{u"名称A1"_s, u"名称B2"_s}));
    QCOMPARE(city->itemTexts(), (QStringList{u"A1"_s, u"B2"_s}));
    // The display field, left unset in the file, is named after the second column.
    QCOMPARE(city->displayReturnField(), u"sLinkCode"_s);
    QCOMPARE(city->delimiter(), u"|"_s);

    auto* weight = form.findChild<TgwxDBFixTextEdit*>(u"feWeight"_s);
    // The two leading blanks of the file's FixText are trimmed away.
    QCOMPARE(weight->fixProperties()->fixText(), u"公斤"_s);
    QCOMPARE(weight->fixProperties()->fixField(), u"sUnit"_s);
}

// The form loader hears of a query that fails; the list stays empty.
void tst_MultiValue::queryErrorReachesTheFormLoader() {
    test::StandInMainForm mainForm;
    mainForm.control->connection = &db();
    test::ServedHost served(&mainForm);
    forms::TMainBaseForm form;
    // The query error escapes the form reader as a DbError rather than being swallowed.
    QVERIFY_THROWS_EXCEPTION(
        db::DbError,
        vcl::FormReader(&form).read(
            QString::fromUtf8(formFile).arg(u"SELECT sCode FROM smNoSuchTable"_s).toUtf8(),
            u"multi.xml"_s));
    auto* city = form.findChild<TgwxDBCheckListBoxEx*>(u"clCity"_s);
    // The list box was still created and named before the failure, and it holds no items.
    QVERIFY(city);
    QCOMPARE(city->listWidget()->count(), 0);
}

void tst_MultiValue::badCheckBitsRefusesTheFile() {
    forms::TMainBaseForm form;
    QByteArray contents = formFile;
    // The file has only one "[1, 2]", bcState's CheckBits, so only that set gets an out-of-range
    // bit.
    contents.replace("[1, 2]", "[1, 40]");
    try {
        vcl::FormReader(&form).read(contents, u"multi.xml"_s);
        QFAIL("a set with bit 40 was taken");
    } catch (const vcl::FormFileError& error) {
        QVERIFY(QString::fromUtf8(error.what()).contains(u"CheckBits"_s));
    }
}

void tst_MultiValue::lookAtLoad_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<bool>("readOnly");
    // These are the look states reported by lookState; an empty text means the editor has no look.
    QTest::addColumn<QString>("atLoad");
    QTest::addColumn<QString>("focused");
    // "Editting" is compared exactly as lookState spells it.
    QTest::newRow("bit combo") << Kind::BitCombo << false << u"Edit"_s << u"Editting"_s;
    QTest::newRow("bit combo, read only")
        << Kind::BitCombo << true << u"ReadOnly"_s << u"ReadOnly"_s;
    QTest::newRow("check combo") << Kind::CheckCombo << false << u"Edit"_s << u"Editting"_s;
    QTest::newRow("check combo, read only: still Edit")
        << Kind::CheckCombo << true << u"Edit"_s << u"Edit"_s;
    QTest::newRow("check list: no look") << Kind::CheckList << false << QString() << QString();
    QTest::newRow("fixed text") << Kind::FixText << false << u"Edit"_s << u"Editting"_s;
    QTest::newRow("fixed text, read only")
        << Kind::FixText << true << u"ReadOnly"_s << u"ReadOnly"_s;
}

void tst_MultiValue::lookAtLoad() {
    QFETCH(Kind, kind);
    QFETCH(bool, readOnly);
    QFETCH(QString, atLoad);
    QFETCH(QString, focused);
    Screen screen(db());
    TgwxDBEditor* editor = screen.make(kind);
    editor->setReadOnly(readOnly);
    // make already ran InitControl before read-only was set, so it runs again here to take the
    // flag.
    editor->InitControl();
    screen.dataSet->Open();
    QCOMPARE(editor->lookState(), atLoad);
    screen.show();
    inputOf(editor)->setFocus();
    // The look is read only after the focus has surely arrived.
    QTRY_VERIFY(inputOf(editor)->hasFocus());
    QCOMPARE(editor->lookState(), focused);
}

void tst_MultiValue::requiredMark_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<bool>("marked");
    QTest::newRow("bit combo: none") << Kind::BitCombo << false;
    QTest::newRow("check combo: none") << Kind::CheckCombo << false;
    QTest::newRow("check list: none") << Kind::CheckList << false;
    QTest::newRow("fixed text") << Kind::FixText << true;
}

void tst_MultiValue::requiredMark() {
    QFETCH(Kind, kind);
    QFETCH(bool, marked);
    Screen screen(db());
    // Both bound fields are marked NOT NULL, so every kind's field is required: iOrderNo for the
    // bit combo and sRemark for the others.
    screen.dataSet->oFieldsOptions.setNotNullFields({u"sRemark"_s, u"iOrderNo"_s});
    TgwxDBEditor* editor = screen.make(kind);
    screen.dataSet->Open();
    // The open message is what lets the labels pick up the field options; canNull false means the
    // label is marked.
    screen.broadcast(messages::DSM_OPEN);
    QCOMPARE(editor->editLabel()->canNull(), !marked);
}

void tst_MultiValue::defaultValueOnAppend_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("defaultValue");
    QTest::addColumn<QString>("written");
    // A default of 2 on the integer field reads back as the text "2".
    QTest::newRow("bit combo") << Kind::BitCombo << u"iOrderNo"_s << QVariant(2) << u"2"_s;
    QTest::newRow("check combo") << Kind::CheckCombo << u"sRemark"_s << QVariant(u"a;c"_s)
                                 << u"a;c"_s;
    QTest::newRow("check list: none")
        << Kind::CheckList << u"sRemark"_s << QVariant(u"A"_s) << QString();
    QTest::newRow("fixed text") << Kind::FixText << u"sRemark"_s << QVariant(u"12"_s) << u"12"_s;
}

void tst_MultiValue::defaultValueOnAppend() {
    QFETCH(Kind, kind);
    QFETCH(QString, field);
    QFETCH(QVariant, defaultValue);
    QFETCH(QString, written);
    Screen screen(db());
    TgwxDBEditor* editor = screen.make(kind);
    editor->DefaultValue = defaultValue;
    int appends = 0;
    connect(editor, &TgwxDBEditor::OnAppend, this, [&] { ++appends; });
    screen.dataSet->Open();
    // Append reaches the editors through the data center, which is what writes each default.
    screen.dataSet->Append(); // the data center tells the editors
    QCOMPARE(screen.dataSet->fieldValue(field).toString(), written);
    // OnAppend fires exactly once for every kind, the check list included, even though the list
    // writes no default.
    QCOMPARE(appends, 1);
}

void tst_MultiValue::enterMovesOnWhileClosed_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<bool>("dropDown");
    QTest::addColumn<bool>("movesOn");
    // dropDown says whether the editor has a popup to test first; movesOn says whether Return
    // should pass the focus on.
    QTest::newRow("bit combo") << Kind::BitCombo << true << true;
    QTest::newRow("check combo") << Kind::CheckCombo << true << true;
    QTest::newRow("check list: never") << Kind::CheckList << false << false;
    QTest::newRow("fixed text") << Kind::FixText << false << true;
}

void tst_MultiValue::enterMovesOnWhileClosed() {
    QFETCH(Kind, kind);
    QFETCH(bool, dropDown);
    QFETCH(bool, movesOn);
    Screen screen(db());
    TgwxDBEditor* editor = screen.make(kind);
    TgwxDBTextEdit* next =
        screen.bind(new TgwxDBTextEdit(screen.form->basePanel()), u"sLinkName"_s, u"名称"_s);
    screen.dataSet->Open();
    screen.show();
    QWidget* input = inputOf(editor);
    if (dropDown) {
        input->setFocus();
        comboOf(editor)->showPopup();
        QTRY_VERIFY(comboOf(editor)->view()->isVisible());
        // While the popup is open, Return belongs to the popup and must not move the focus.
        QTest::keyClick(input, Qt::Key_Return);
        QVERIFY(QApplication::focusWidget() != next->lineEdit());
        comboOf(editor)->hidePopup();
    }
    input->setFocus();
    // With the popup closed, Return moves on to the next editor for every kind except the check
    // list.
    QTest::keyClick(input, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget() == next->lineEdit(), movesOn);
}

void tst_MultiValue::shortcutAndSavedSettings_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QVariant>("shortcutDefault"); // invalid: the shortcut saves nothing
    QTest::addColumn<bool>("settingsApplied");
    // The shortcut takes the shown order number 4 as the bit combo's default.
    QTest::newRow("bit combo") << Kind::BitCombo << QVariant(4) << true;
    QTest::newRow("check combo: shortcut, no settings")
        << Kind::CheckCombo << QVariant(u"b"_s) << false;
    QTest::newRow("check list: neither") << Kind::CheckList << QVariant() << false;
    // The fixed-text edit saves the raw value "B", without the unit.
    QTest::newRow("fixed text") << Kind::FixText << QVariant(u"B"_s) << true;
}

// The host's shortcut makes the value shown the editor's default for the user; a new screen's
// editor takes it with the saved settings, where its kind applies them.
void tst_MultiValue::shortcutAndSavedSettings() {
    QFETCH(Kind, kind);
    QFETCH(QVariant, shortcutDefault);
    QFETCH(bool, settingsApplied);
    QTemporaryDir folder;
    // Configuration files go to a temporary program folder, and the guard clears that folder
    // setting when the test ends.
    runtime::ConfigurationPaths::setProgramFolder(folder.path());
    const auto back = qScopeGuard([] { runtime::ConfigurationPaths::setProgramFolder({}); });
    QVERIFY(QDir().mkpath(runtime::ConfigurationPaths::configurationFolder()));
    test::StandInMainForm mainForm;
    QDomDocument userFile;
    mainForm.control->user.userId = u"u01"_s;
    // The user id and the user document are where the saved settings are kept.
    mainForm.control->user.document = &userFile;
    mainForm.control->connection = &db();
    // Ctrl+F12 becomes the default-value shortcut pressed below.
    mainForm.control->defaultValueShortcut = QKeySequence(Qt::CTRL | Qt::Key_F12);
    test::ServedHost served(&mainForm);
    // The first row shows "B" in the remark and 4 in the order number, values every kind can show.
    setRemark(u"B"_s, 4);

    Screen screen(db());
    // The second screen uses the same form name, so the settings saved here are found there.
    screen.form->setObjectName(u"FrmMulti"_s);
    TgwxDBEditor* editor = screen.make(kind);
    screen.form->InitForm();
    screen.dataSet->Open();
    screen.show();
    inputOf(editor)->setFocus();
    QTest::keyClick(inputOf(editor), Qt::Key_F12, Qt::ControlModifier);
    QCOMPARE(editor->DefaultValue.toString(), shortcutDefault.toString());
    if (!shortcutDefault.isValid())
        editor->DefaultValue = u"B"_s; // saved by hand: the list must still not apply it
    runtime::TgwxFormControl* control = screen.form->formControl();
    // The default is saved for this form and this editor.
    control->configManage().SaveDefaultValue(screen.form.get(), editor, editor->DefaultValue);

    Screen next(db());
    next.form->setObjectName(u"FrmMulti"_s);
    // make gives the fresh editor the same object name as the first one.
    TgwxDBEditor* fresh = next.make(kind);
    next.form->InitForm();
    // Applying the settings is what sets the default on the kinds that take it.
    next.broadcast(messages::DSM_APPLYSETTINGS);
    QCOMPARE(fresh->DefaultValue.toString(),
             settingsApplied ? editor->DefaultValue.toString() : QString());
}

void tst_MultiValue::everyClassIsRegistered_data() {
    QTest::addColumn<QString>("className");
    // These are the eight classes the control registration must make creatable by name.
    for (const char* name :
         {"TgwxDBBitComboBox", "TgwxEditBitComboBoxProperties", "TgwxCheckComboBoxEx",
          "TgwxDBCheckComboBoxEx", "TgwxEditCheckComboBoxExProperties", "TgwxDBCheckListBoxEx",
          "TgwxDBFixTextEdit", "TgwxEditFixTextEditProperties"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void tst_MultiValue::everyClassIsRegistered() {
    QFETCH(QString, className);
    QWidget owner;
    // The object is created by its name alone, with a widget as owner because several of the
    // classes are widgets.
    QObject* made = rtti::ClassRegistry::instance().create(className, &owner);
    QVERIFY(made);
    // The created object's class name must be the name it was asked for, so no name is served by
    // another class.
    QCOMPARE(rtti::className(made->metaObject()), className);
}

// QTEST_MAIN supplies the application object that the widget tests need.
QTEST_MAIN(tst_MultiValue)
#include "tst_multivalue.moc"
