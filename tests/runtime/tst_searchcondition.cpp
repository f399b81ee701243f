// The search panel's definitions and its condition text, without a database: the conversion of
// rows, the refusals, the SearchSQL template, the panels read from a form's XML file and written
// inside a form control in a form file.
#include "platform/vcl/FormReader.h"
#include "runtime/TgwxFormControl.h"
#include "runtime/search/SearchCondition.h"
#include "runtime/search/SearchPanelLoader.h"
#include "runtime/search/SearchStatement.h"
#include "runtime/search/TgwxSearchPanelItem.h"

#include <QDomDocument>
#include <QTest>
#include <QWidget>

using namespace qz;
using namespace qz::runtime;
using namespace Qt::StringLiterals;

namespace {

// A find button, and a button of another kind, as the data buttons will be.
class FindButton : public QObject, public IFindButton {
    Q_OBJECT
    Q_INTERFACES(qz::runtime::IFindButton)

public:
    // m_find is what isFindButton reports. Panels accept a button only when it reports true, as
    // panelItems shows.
    explicit FindButton(bool find)
        : m_find(find) {}
    bool isFindButton() const override { return m_find; }

private:
    bool m_find;
};

// Rows written as "link|field|relation|value"; an empty value is no value.
QList<SearchConditionRow> rowsOf(const QStringList& lines) {
    QList<SearchConditionRow> rows;
    for (const QString& line : lines) {
        // Each line must hold four cells; a shorter line would index past the end of the split
        // list.
        const QStringList cells = line.split(u'|');
        // An empty fourth cell becomes a null QVariant, which the builder reads as no value. So
        // iAge with = and nothing gives IS Null.
        rows.append({cells[0], cells[1], cells[2], cells[3].isEmpty() ? QVariant() : cells[3]});
    }
    return rows;
}

// Defines seven search fields: one for each edit type, plus a table-qualified string field with no
// description. They are held in a collection owned by a plain QObject.
struct Fields {
    Fields() {
        add(u"sName"_s, u"名称"_s, TgwxSearchFieldItem::seString);
        add(u"iAge"_s, u"年龄"_s, TgwxSearchFieldItem::seNumeric);
        add(u"tDate"_s, u"日期"_s, TgwxSearchFieldItem::seDate);
        add(u"tTime"_s, u"时间"_s, TgwxSearchFieldItem::seDateTime);
        add(u"sKind"_s, u"类别"_s, TgwxSearchFieldItem::seStringList);
        add(u"iLevel"_s, u"级别"_s, TgwxSearchFieldItem::seNumericList);
        // With no description set, Description falls back to the field name, as fieldItems checks.
        add(u"a.sAlias"_s, QString(), TgwxSearchFieldItem::seString);
    }
    void add(const QString& name, const QString& description,
             TgwxSearchFieldItem::TSearchPanelEditType type) {
        TgwxSearchFieldItem* field = items.Add();
        field->FieldName = name;
        field->setDescription(description);
        field->EditType = type;
    }
    // owner is declared before items, so it exists when items is given its address and is
    // destroyed after items.
    QObject owner;
    TgwxSearchFieldItems items{&owner};
};

} // namespace

class tst_SearchCondition : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void conversion_data();
    void conversion();
    void typedDatesConvert();
    void refusals_data();
    void refusals();
    void refusalTextsComeFromTheDictionary();
    void searchStatements_data();
    void searchStatements();
    void fieldItems();
    void panelItems();
    void panelOfButton();
    void panelsFromXml();
    void panelsInFormFile();
};

// Worked examples from the cases below: a date = 2008-01-05 becomes the half-open range up to
// 2008-01-06, and a date <= becomes < the next day. A number 1.50 is rewritten as 1.5. A Like
// value has %, _, [ and the backslash escaped with a backslash, and gains an ESCAPE clause.
void tst_SearchCondition::conversion_data() {
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("condition");
    const auto row = [](const QStringList& rows, const QString& condition) {
        return std::make_pair(rows, condition);
    };
    // Each case pairs one or more rows with the exact text expected. Every clause is wrapped in
    // parentheses and followed by a space, and the first clause written gets no conjunction.
    const std::pair<const char*, std::pair<QStringList, QString>> cases[] = {
        {"string =", row({u"AND|sName|=|Li"_s}, u"( sName = 'Li' ) "_s)},
        {"string Like", row({u"AND|sName|Like|Li"_s}, u"( sName Like '%Li%' ) "_s)},
        {"string NotLike", row({u"AND|sName|NotLike|Li"_s}, u"( sName NOT Like '%Li%' ) "_s)},
        {"string IN", row({u"AND|sName|IN|A,B"_s}, u"( sName IN ('A','B')) "_s)},
        {"OR with a number",
         row({u"AND|sName|=|Li"_s, u"OR|iAge|>|30"_s}, u"( sName = 'Li' ) OR ( iAge > 30 ) "_s)},
        {"date = is the day's range",
         row({u"AND|tDate|=|2008-01-05"_s},
             u"( tDate >= '2008-01-05' AND tDate < '2008-01-06' ) "_s)},
        {"date <= takes the whole day",
         row({u"AND|tDate|<=|2008-01-05"_s}, u"( tDate < '2008-01-06' ) "_s)},
        {"date >", row({u"AND|tDate|>|2008-01-05"_s}, u"( tDate > '2008-01-05' ) "_s)},
        {"number = nothing is Null", row({u"AND|iAge|=|"_s}, u"( iAge IS Null ) "_s)},
        {"number <> nothing is NOT Null", row({u"AND|iAge|<>|"_s}, u"( iAge IS NOT Null ) "_s)},
        {"number > nothing is 0", row({u"AND|iAge|>|"_s}, u"( iAge > 0 ) "_s)},
        {"number re-formatted", row({u"AND|iAge|>=|1.50"_s}, u"( iAge >= 1.5 ) "_s)},
        {"no number reads as 0", row({u"AND|iAge|=|abc"_s}, u"( iAge = 0 ) "_s)},
        {"numeric IN list", row({u"AND|iAge|IN|1, 2.50 ,3"_s}, u"( iAge IN (1,2.5,3)) "_s)},
        {"date-time IN is =",
         row({u"AND|tTime|IN|2008-01-05 10:30:00"_s}, u"( tTime = '2008-01-05 10:30:00' ) "_s)},
        {"numeric list IN is = with a number", row({u"AND|iLevel|IN|2.0"_s}, u"( iLevel = 2 ) "_s)},
        {"string list", row({u"AND|sKind|=|K1"_s}, u"( sKind = 'K1' ) "_s)},
        {"apostrophe doubled", row({u"AND|sName|=|O'Neil"_s}, u"( sName = 'O''Neil' ) "_s)},
        {"apostrophe in an IN list",
         row({u"AND|sName|IN|O'N,B"_s}, u"( sName IN ('O''N','B')) "_s)},
        {"Null", row({u"AND|sName|Null|x"_s}, u"( sName IS Null ) "_s)},
        {"NotNull any case", row({u"AND|sName|notnull|"_s}, u"( sName IS NOT Null ) "_s)},
        {"table alias kept", row({u"AND|a.sAlias|=|x"_s}, u"( a.sAlias = 'x' ) "_s)},
        {"unknown field skipped, no conjunction",
         row({u"AND|sNope|=|x"_s, u"OR|sName|=|Li"_s}, u"( sName = 'Li' ) "_s)},
        {"field name without case", row({u"AND|SNAME|=|Li"_s}, u"( sName = 'Li' ) "_s)},
        {"conjunction in small letters",
         row({u"AND|sName|=|A"_s, u"or|sName|=|B"_s}, u"( sName = 'A' ) OR ( sName = 'B' ) "_s)},
        {"Like wildcards match themselves",
         row({u"AND|sName|Like|50%_[x]\\"_s},
             u"( sName Like '%50\\%\\_\\[x]\\\\%' ESCAPE '\\' ) "_s)},
    };
    // name becomes the row name, and data pairs the rows with the expected condition.
    for (const auto& [name, data] : cases)
        QTest::newRow(name) << data.first << data.second;
}

void tst_SearchCondition::conversion() {
    QFETCH(QStringList, rows);
    QFETCH(QString, condition);
    const Fields fields;
    // {} passes no text lookup; none of these rows is meant to be refused.
    QCOMPARE(buildSearchCondition(rowsOf(rows), fields.items, {}), condition);
}

// Values as the dialog's editors hand them over; a date on or before day 10 is no date.
void tst_SearchCondition::typedDatesConvert() {
    // Unlike rowsOf, these values arrive typed, so the builder must read QDate, QDateTime and
    // plain numbers as well as text.
    const Fields fields;
    const auto condition = [&](const QString& field, const QString& relation, const QVariant& v) {
        return buildSearchCondition({{u"AND"_s, field, relation, v}}, fields.items, {});
    };
    QCOMPARE(condition(u"tDate"_s, u"="_s, QDate(2008, 1, 5)),
             u"( tDate >= '2008-01-05' AND tDate < '2008-01-06' ) "_s);
    // A QDateTime on a date field is cut to its day, while the date-time field below keeps the
    // time.
    QCOMPARE(condition(u"tDate"_s, u">"_s, QDateTime(QDate(2008, 1, 5), QTime(9, 0))),
             u"( tDate > '2008-01-05' ) "_s);
    QCOMPARE(condition(u"tTime"_s, u">="_s, QDateTime(QDate(2008, 1, 5), QTime(7, 0))),
             u"( tTime >= '2008-01-05 07:00:00' ) "_s);
    // A date this early counts as no date, so = turns into IS Null.
    QCOMPARE(condition(u"tDate"_s, u"="_s, QDate(1900, 1, 8)), u"( tDate IS Null ) "_s);
    // A plain number is read as a date value; 39452.0 is expected to give 2008-01-05.
    QCOMPARE(condition(u"tDate"_s, u"="_s, 39452.0),
             u"( tDate >= '2008-01-05' AND tDate < '2008-01-06' ) "_s);
}

void tst_SearchCondition::refusals_data() {
    QTest::addColumn<QStringList>("rows");
    // row is the zero-based index of the row the refusal names.
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    // A value of a single space still counts as no text for Like.
    QTest::newRow("Like without text")
        << QStringList{u"AND|sName|Like| "_s} << 0 << u"必须填写包含内容！"_s;
    // A list field with NotLike and no value is refused with the same text as a missing Like
    // value.
    QTest::newRow("Like on a list")
        << QStringList{u"AND|sKind|NotLike|"_s} << 0 << u"必须填写包含内容！"_s;
    QTest::newRow("Like on a number")
        << QStringList{u"AND|iAge|Like|3"_s} << 0 << u"数值类型不能用包含！"_s;
    QTest::newRow("Like on a date")
        << QStringList{u"AND|tDate|Like|2008-01-05"_s} << 0 << u"日期类型不能用包含！"_s;
    // The first row is accepted, so the refusal names row 1. Its text carries the field's
    // description, not its name.
    QTest::newRow("date > nothing, second row")
        << QStringList{u"AND|sName|=|Li"_s, u"AND|tDate|>|"_s} << 1 << u"字段[日期]不能为空！"_s;
    // Values carrying statement text are refused, not quoted: an invalid date, a numeric IN list
    // with other characters, or a relation or conjunction outside the known set. Each refusal text
    // quotes the input it refused.
    QTest::newRow("date that is no date") << QStringList{u"AND|tDate|=|2008-13-45'--"_s} << 0
                                          << u"字段[日期]的值“2008-13-45'--”不是有效的日期！"_s;
    QTest::newRow("statement in a numeric IN list")
        << QStringList{u"AND|iAge|IN|1) OR (1=1"_s} << 0
        << u"字段[年龄]的列表中“1) OR (1=1”不是数字！"_s;
    QTest::newRow("semicolon in a numeric IN list")
        << QStringList{u"AND|iAge|IN|1;DELETE FROM smUser"_s} << 0
        << u"字段[年龄]的列表中“1;DELETE FROM smUser”不是数字！"_s;
    // An empty numeric IN list is refused with an empty quote, whereas an empty number with =
    // gives IS Null.
    QTest::newRow("empty numeric IN list")
        << QStringList{u"AND|iAge|IN|"_s} << 0 << u"字段[年龄]的列表中“”不是数字！"_s;
    QTest::newRow("relation that is no relation") << QStringList{u"AND|sName|= 'x' OR 1=1 --|x"_s}
                                                  << 0 << u"关系[= 'x' OR 1=1 --]不能用于查询！"_s;
    QTest::newRow("conjunction that is no conjunction")
        << QStringList{u"AND|sName|=|A"_s, u"AND 1=1 OR|sName|=|B"_s} << 1
        << u"逻辑[AND 1=1 OR]只能是AND或OR！"_s;
    // Rows of unknown fields are skipped before any check, so the empty Like on sNope passes and
    // the refusal comes from row 1.
    QTest::newRow("an unknown field is not checked")
        << QStringList{u"AND|sNope|Like|"_s, u"AND|iAge|Like|1"_s} << 1
        << u"数值类型不能用包含！"_s;
}

void tst_SearchCondition::refusals() {
    QFETCH(QStringList, rows);
    QFETCH(int, row);
    QFETCH(QString, text);
    const Fields fields;
    // Every row set here must throw SearchRefusal. Reaching the next line means a condition was
    // built, which fails the test and shows that condition.
    try {
        const QString condition = buildSearchCondition(rowsOf(rows), fields.items, {});
        QFAIL(qPrintable(u"not refused: "_s + condition));
    } catch (const SearchRefusal& refusal) {
        QCOMPARE(refusal.row(), row);
        QCOMPARE(refusal.text(), text);
    }
}

void tst_SearchCondition::refusalTextsComeFromTheDictionary() {
    const Fields fields;
    QStringList asked;
    // Records each key and default text it is asked for, and replaces only FieldCantNull. The test
    // thus sees both the lookup call and the %s substitution.
    const SearchTextLookup lookup = [&](const QString& key, const QString& defaultText) {
        asked << key + u'=' + defaultText;
        return key == u"FieldCantNull" ? u"Field %s is required"_s : defaultText;
    };
    try {
        // A date field with < and no value is refused as a missing value.
        buildSearchCondition(rowsOf({u"AND|tDate|<|"_s}), fields.items, lookup);
        QFAIL("not refused");
    } catch (const SearchRefusal& refusal) {
        // The %s in the looked-up text is replaced by the field's description.
        QCOMPARE(refusal.text(), u"Field 日期 is required"_s);
    }
    // Exactly one lookup is made, for the refusal actually raised, with the built-in default text
    // as the second argument.
    QCOMPARE(asked, QStringList{u"FieldCantNull=字段[%s]不能为空！"_s});
}

void tst_SearchCondition::searchStatements_data() {
    QTest::addColumn<QString>("searchSql");
    QTest::addColumn<QString>("statement"); // empty: refused
    // The condition ends in a space, so replacing %s just before ORDER BY leaves two spaces.
    QTest::newRow("one condition") << u"SELECT * FROM t WHERE %s ORDER BY 1"_s
                                   << u"SELECT * FROM t WHERE ( a = 'x' )  ORDER BY 1"_s;
    // A doubled %% yields one literal percent sign.
    QTest::newRow("percent signs") << u"SELECT * FROM t WHERE s LIKE 'a%%' AND %s"_s
                                   << u"SELECT * FROM t WHERE s LIKE 'a%' AND ( a = 'x' ) "_s;
    // A template is refused unless it holds exactly one %s, with every other percent sign doubled.
    // That rules out a missing %s, two %s, a lone %, a %d and a trailing %.
    QTest::newRow("no place") << u"SELECT * FROM t"_s << QString();
    QTest::newRow("two places") << u"SELECT * FROM t WHERE %s OR %s"_s << QString();
    QTest::newRow("stray percent") << u"SELECT * FROM t WHERE s LIKE 'a%' AND %s"_s << QString();
    QTest::newRow("number place") << u"SELECT * FROM t WHERE %d"_s << QString();
    QTest::newRow("percent at the end") << u"SELECT * FROM t WHERE %s %"_s << QString();
}

void tst_SearchCondition::searchStatements() {
    QFETCH(QString, searchSql);
    QFETCH(QString, statement);
    const QString condition = u"( a = 'x' ) "_s;
    // An empty expected statement selects the refusal path below.
    if (!statement.isEmpty()) {
        QCOMPARE(searchStatement(searchSql, condition, u"dsMain"_s), statement);
        return;
    }
    try {
        searchStatement(searchSql, condition, u"dsMain"_s);
        QFAIL("template accepted");
    } catch (const SearchTemplateError& error) {
        // The error text must name the dataset and mention %s.
        QVERIFY2(error.text().contains(u"dsMain"), qPrintable(error.text()));
        QVERIFY2(error.text().contains(u"%s"), qPrintable(error.text()));
    }
}

void tst_SearchCondition::fieldItems() {
    QObject owner;
    TgwxSearchFieldItems fields(&owner);
    TgwxSearchFieldItem* name = fields.Add();
    name->FieldName = u"a.sName"_s;
    // Until a description is set, Description returns the field name.
    QCOMPARE(name->Description(), u"a.sName"_s);
    name->setDescription(u"名称"_s);
    name->EditType = TgwxSearchFieldItem::seStringList;
    name->ListItems = {u"甲"_s};
    name->ListKeyValues = {u"A"_s};
    name->ListSQL = {u"SELECT 1"_s};
    name->DefaultValueSQL = {u"SELECT 'x'"_s};
    name->Visible = false;
    // FindItem ignores case but matches the whole name, table prefix included, so sName does not
    // find a.sName.
    QCOMPARE(fields.FindItem(u"A.SNAME"_s), name);
    QCOMPARE(fields.FindItem(u"sName"_s), nullptr);

    TgwxSearchFieldItems copies(&owner);
    // assign creates new items that carry every setting checked below except DefaultValueSQL,
    // which the copy leaves empty.
    copies.assign(fields);
    const TgwxSearchFieldItem* copy = copies.items().value(0);
    QVERIFY(copy && copy != name);
    QCOMPARE(copy->Description(), u"名称"_s);
    QCOMPARE(copy->EditType, TgwxSearchFieldItem::seStringList);
    QCOMPARE(copy->ListItems, QStringList{u"甲"_s});
    QCOMPARE(copy->ListKeyValues, QStringList{u"A"_s});
    QCOMPARE(copy->ListSQL, QStringList{u"SELECT 1"_s});
    QCOMPARE(copy->Visible, false);
    QVERIFY(copy->DefaultValueSQL.isEmpty());

    // Deleting an item takes it out of its collection, so count drops to zero without a remove
    // call.
    delete name;
    QCOMPARE(fields.count(), 0);
}

void tst_SearchCondition::panelItems() {
    TgwxFormControl control;
    FindButton find(true);
    FindButton save(false);
    TgwxSearchPanelItem* panel = control.SearchPanels().Add();
    // A new panel is named Default, and setting a blank name brings that name back.
    QCOMPARE(panel->SearchPanelName(), u"Default"_s);
    panel->setSearchPanelName(u"  "_s);
    QCOMPARE(panel->SearchPanelName(), u"Default"_s);
    // Panel lookup by name ignores case.
    QCOMPARE(control.SearchPanels().FindItem(u"DEFAULT"_s), panel);

    panel->setButton(&find);
    QCOMPARE(panel->button(), &find);
    // setButton ignores a button whose isFindButton is false, and an object without the
    // IFindButton interface, keeping the earlier find button. Only nullptr clears it.
    panel->setButton(&save);
    QCOMPARE(panel->button(), &find);
    QObject other;
    panel->setButton(&other);
    QCOMPARE(panel->button(), &find);
    panel->SearchFieldItems().Add()->FieldName = u"sName"_s;

    TgwxFormControl copyControl;
    // Copying the panels into another control keeps the button, name and field items. Each copy
    // reports the new control as its formControl.
    copyControl.setSearchPanels(control.SearchPanels());
    TgwxSearchPanelItem* copy = copyControl.SearchPanels().items().value(0);
    QVERIFY(copy);
    QCOMPARE(copy->button(), &find);
    QCOMPARE(copy->SearchPanelName(), u"Default"_s);
    QCOMPARE(copy->SearchFieldItems().count(), 1);
    QCOMPARE(copy->formControl(), &copyControl);

    panel->setButton(nullptr);
    QCOMPARE(panel->button(), nullptr);
}

// The find button takes the first panel that is its own or has no button, else a new one.
void tst_SearchCondition::panelOfButton() {
    TgwxFormControl control;
    FindButton first(true);
    FindButton second(true);
    TgwxSearchPanelItem* own = control.SearchPanels().Add();
    own->setSearchPanelName(u"Own"_s);
    own->setButton(&first);
    QCOMPARE(&control.SearchPanels().panelOfButton(&first), own);
    // Own is bound to first, so no panel is free for second. A new Default panel is added and
    // bound to second.
    TgwxSearchPanelItem& made = control.SearchPanels().panelOfButton(&second);
    QCOMPARE(control.SearchPanels().count(), 2);
    QCOMPARE(made.button(), &second);
    QCOMPARE(made.SearchPanelName(), u"Default"_s);
    TgwxSearchPanelItem* open = control.SearchPanels().Add();
    open->setSearchPanelName(u"Open"_s);
    FindButton third(true);
    // Open has no button, so third takes it instead of getting a new panel.
    QCOMPARE(&control.SearchPanels().panelOfButton(&third), open);
}

void tst_SearchCondition::panelsFromXml() {
    QDomDocument document;
    QVERIFY(document.setContent(uR"(<Root><SearchPanelList>
  <P1 Value=" main "><FieldList>
    <F1 Value="a.sName"><Description Value=" 名称 "/></F1>
    <F2 Value="iLevel"><EditType Value=" cn "/><KeyValues Value="1&#13;&#10;2"/></F2>
    <F3 Value="sKind"><EditType Value="CS"/><Items Value="甲&#10;乙"/>
      <SQL Value=" SELECT sKey, sText FROM k "/></F3>
    <F4 Value="A.SNAME"/>
    <F5 Value=""/>
    <F6 Value="tDate"><EditType Value="d"/></F6>
    <F7 Value="tTime"><EditType Value="T"/></F7>
    <F8 Value="iAge"><EditType Value="N"/></F8>
    <F9 Value="sOther"><EditType Value="X"/></F9>
  </FieldList></P1>
  <P2 Value=""><FieldList><F Value="x"/></FieldList></P2>
  <P3 Value="Old"/>
  <P4 Value="Empty"><FieldList/></P4>
</SearchPanelList></Root>)"_s));
    TgwxFormControl control;
    // Main and Old start with one field each, showing which loaded panels replace their fields and
    // which leave them alone.
    TgwxSearchPanelItem* main = control.SearchPanels().Add();
    main->setSearchPanelName(u"MAIN"_s);
    main->SearchFieldItems().Add()->FieldName = u"sGone"_s;
    TgwxSearchPanelItem* old = control.SearchPanels().Add();
    old->setSearchPanelName(u"Old"_s);
    old->SearchFieldItems().Add()->FieldName = u"sKept"_s;

    // ' main ' is trimmed and matched to MAIN without case, and its field list replaces sGone. P2,
    // with an empty name, and P4, with an empty field list, add nothing. P3 has no FieldList, so
    // Old keeps sKept.
    LoadSearchPanels(document.documentElement(), control.SearchPanels());

    // Still two panels, so the XML added none.
    QCOMPARE(control.SearchPanels().count(), 2);
    QCOMPARE(old->SearchFieldItems().items().value(0)->FieldName, u"sKept"_s);
    const QList<TgwxSearchFieldItem*>& fields = main->SearchFieldItems().items();
    QStringList names;
    for (const TgwxSearchFieldItem* field : fields)
        names << field->FieldName + u':' + QString::number(field->EditType);
    // F4 repeats a.sName in other case and F5 has no name, so both are dropped. The EditType codes
    // ' cn ', CS, d, T and N give 5, 4, 2, 3 and 1, and the unknown X gives 0.
    QCOMPARE(names, (QStringList{u"a.sName:0"_s, u"iLevel:5"_s, u"sKind:4"_s, u"tDate:2"_s,
                                 u"tTime:3"_s, u"iAge:1"_s, u"sOther:0"_s}));
    QCOMPARE(fields[0]->Description(), u"名称"_s);
    // KeyValues is split at the CR LF break, and a field with only KeyValues gets the same list as
    // Items. The reverse holds for sKind, whose Items are split at a bare LF.
    QCOMPARE(fields[1]->ListKeyValues, (QStringList{u"1"_s, u"2"_s}));
    QCOMPARE(fields[1]->ListItems, (QStringList{u"1"_s, u"2"_s}));
    QCOMPARE(fields[2]->ListItems, (QStringList{u"甲"_s, u"乙"_s}));
    QCOMPARE(fields[2]->ListKeyValues, (QStringList{u"甲"_s, u"乙"_s}));
    // The SQL value is trimmed and stored as a one-entry list.
    QCOMPARE(fields[2]->ListSQL, QStringList{u"SELECT sKey, sText FROM k"_s});
    // No loaded field is hidden.
    QVERIFY(std::ranges::all_of(fields, [](const auto* field) { return field->Visible; }));
}

void tst_SearchCondition::panelsInFormFile() {
    // Registering the class first lets FormReader create a TgwxFormControl from the form XML.
    registerFormControlClass();
    QWidget form;
    // Nested object elements become the control's panel and field items. EditType is given by enum
    // name, and DefaultValueSQL as a list of item elements.
    vcl::FormReader(&form).read(R"(<form class="QWidget" name="FrmX">
  <object class="TgwxFormControl" name="fcMain">
    <object class="TgwxSearchPanelItem" name="spMain">
      <property name="SearchPanelName">Main</property>
      <object class="TgwxSearchFieldItem" name="sfName">
        <property name="FieldName">sName</property>
        <property name="Description">名称</property>
      </object>
      <object class="TgwxSearchFieldItem" name="sfAge">
        <property name="FieldName">iAge</property>
        <property name="EditType">seNumeric</property>
        <property name="DefaultValueSQL"><item>18</item></property>
      </object>
    </object>
  </object>
</form>)",
                                "FrmX.xml");
    auto* control = form.findChild<TgwxFormControl*>(u"fcMain"_s);
    QVERIFY(control);
    QCOMPARE(control->SearchPanels().count(), 1);
    TgwxSearchPanelItem* panel = control->SearchPanels().FindItem(u"main"_s);
    QVERIFY(panel);
    // Items read from the form are linked back to the control that holds them.
    QCOMPARE(panel->formControl(), control);
    QCOMPARE(panel->SearchFieldItems().count(), 2);
    const TgwxSearchFieldItem* age = panel->SearchFieldItems().FindItem(u"IAGE"_s);
    QVERIFY(age);
    QCOMPARE(age->EditType, TgwxSearchFieldItem::seNumeric);
    QCOMPARE(age->DefaultValueSQL, QStringList{u"18"_s});
}

QTEST_MAIN(tst_SearchCondition)
#include "tst_searchcondition.moc"
