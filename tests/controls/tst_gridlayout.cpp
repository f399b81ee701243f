// Saved grid layouts and the grid's right-click menu: the settings file's elements and their
// values, the view key behind the element name, saving and reading back, entries that no longer
// fit, the file of a user, of no user and of the program, removing a layout, the menu items and
// which of them show, and the layout items of the header menu.
#include "BoxAnswerer.h"
#include "BoxRecorder.h"
#include "ControlScreen.h"
#include "DatabaseFixture.h"
#include "HostStandIn.h"
#include "controls/ControlClasses.h"
#include "controls/columns/TextColumns.h"
#include "controls/grid/GridLayoutFile.h"
#include "controls/grid/GridLayoutKey.h"
#include "controls/grid/GridTableSite.h"
#include "controls/grid/TgwxGrid.h"
#include "controls/grid/TgwxGridBand.h"
#include "controls/grid/TgwxGridDBBandedTableView.h"
#include "controls/grid/TgwxGridDBTableView.h"
#include "controls/grid/TgwxGridPopupMenuManage.h"
#include "controls/grid/TgwxGridTableView.h"
#include "data/DataClasses.h"
#include "data/sqllog/SqlLog.h"
#include "platform/codec/GbkCodec.h"
#include "platform/messages/TgwxMessage.h"
#include "platform/rtti/ClassRegistry.h"
#include "runtime/ConfigurationPaths.h"
#include "runtime/XmlFile.h"

#include <QCryptographicHash>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QtTest>
#include <functional>

using namespace qz;
using namespace qz::controls;
using namespace Qt::StringLiterals;
using qz::test::DatabaseFixture;
using Manage = TgwxGridPopupMenuManage;

namespace {

// The three fields every screen binds unless told otherwise, in column order, so Column0, Column1
// and Column2 in the saved file are sLinkCode, sLinkName and iOrderNo. The view key sorts them
// instead, giving iOrderNo,sLinkCode,sLinkName.
const QStringList linkFields = {u"sLinkCode"_s, u"sLinkName"_s, u"iOrderNo"_s};

// A screen on smLinkAddress with the grid grdLinks, its data-aware view tvLinks and one column
// per field, loaded as a form file loads it: the form control takes the host last, and then the
// grid builds its menu and reads the saved layouts. `inPanel` puts the grid on a panel of that
// name; `designedMenu` is the grid's designed popup menu. `makeView` makes another kind of view,
// which `arrange` completes before the form loads.
struct LayoutScreen : qz::test::ControlScreen {
    using ViewMaker = std::function<TgwxGridDBTableView*(QObject*)>;
    using Arranger = std::function<void(LayoutScreen&)>;

    // Order matters. The columns and `arrange` come before InitControl and finishLoading, so bands
    // and column places exist when the saved layout is read. A saved entry then replaces what
    // `arrange` set, and whatever a caller changes on the finished screen is what the next
    // saveLayout writes.
    LayoutScreen(db::Connection& connection, const QStringList& fields = linkFields,
                 const QString& inPanel = {}, QMenu* designedMenu = nullptr,
                 const ViewMaker& makeView = {}, const Arranger& arrange = {})
        : ControlScreen(connection, u"smLinkAddress"_s) {
        // Ordering by code makes the rows A1, B2, C3 once the data set is opened.
        dataSet->oSQLOptions.setSql({u"SELECT * FROM smLinkAddress ORDER BY sLinkCode"_s});
        QWidget* parent = form->basePanel();
        // With an empty name the grid sits on the base panel itself. A named panel adds one more
        // parent, which shows up in the view key between FBasePanel and grdLinks.
        if (!inPanel.isEmpty()) {
            auto* panel = new vcl::TControl(form->basePanel());
            panel->setObjectName(inPanel);
            parent = panel;
        }
        grid = new TgwxGrid(parent);
        grid->setObjectName(u"grdLinks"_s);
        grid->setBounds(QRect(0, 0, 480, 300));
        grid->setPopupMenu(designedMenu);
        // The view is owned by the form rather than the grid. adoptComponent attaches it to the
        // grid.
        view = makeView ? makeView(form.get()) : new TgwxGridDBTableView(form.get());
        view->setObjectName(u"tvLinks"_s);
        grid->adoptComponent(view);
        view->dataController()->setDataSource(source);
        // Each field gets a column captioned with the field name. An empty field therefore gives a
        // column with an empty caption, which viewKey fills in afterwards.
        for (const QString& field : fields) {
            TgwxGridColumn* column = view->createColumn();
            column->dataBinding()->setFieldName(field);
            column->setCaption(field);
        }
        // Runs before InitControl so that a banded view's bands and column places are in place
        // before the grid reads its layout.
        if (arrange)
            arrange(*this);
        grid->InitControl();
        form->formControl()->finishLoading();
    }
    // A linear search of the view's columns by key; nullptr when no column has that key.
    TgwxGridColumn* column(const QString& key) {
        for (TgwxGridColumn* each : view->columns())
            if (each->key() == key)
                return each;
        return nullptr;
    }
    // Keys in the view's current column order, so moves made by setIndex, by a read layout or by a
    // header drag all show here.
    QStringList columnKeys() {
        QStringList keys;
        for (const TgwxGridColumn* each : view->columns())
            keys << each->key();
        return keys;
    }
    QTreeView* tree() { return view->site()->treeView(); }
    QHeaderView* header() { return view->site()->header(); }
    Manage* manage() { return grid->popupMenuManage(); }
    QMenu* menu() { return manage()->menu(); }
    // A right click on the rows, as the user gives it.
    void rightClick() {
        // The event goes to the row view's viewport at local (10, 10), with the matching global
        // point. sendEvent delivers it at once, so the menu's state can be checked right after the
        // call.
        QWidget* rows = view->site()->rowView()->viewport();
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10),
                                rows->mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(rows, &event);
    }
    // Every action is included, separators too. This makes the list as long as the menu, and a
    // separator's tag shows in its place.
    QList<int> tags() {
        QList<int> all;
        for (const QAction* item : menu()->actions())
            all << Manage::tagOf(item);
        return all;
    }

    // Raw pointers. The grid belongs to its parent widget and the view to the form, so both live
    // exactly as long as the screen.
    TgwxGrid* grid;
    TgwxGridDBTableView* view;
};

// The screen with a data-aware banded view of `bandCount` bands: the code and the name (on the
// second line) in "链接", the order in "其他"; further bands stay empty.
struct BandedScreen : LayoutScreen {
    // Two bands unless asked otherwise. The third and later bands are captioned "备用" and hold no
    // columns. sLinkName goes to the second line and iOrderNo to band 1, while sLinkCode keeps its
    // default place.
    explicit BandedScreen(db::Connection& connection, int bandCount = 2)
        : LayoutScreen(
              connection, linkFields, {}, nullptr,
              [](QObject* owner) { return new TgwxGridDBBandedTableView(owner); },
              [bandCount](LayoutScreen& screen) {
                  // Bands are added inside `arrange`, so they exist before InitControl and before
                  // the saved bands are compared with them.
                  TgwxGridBands* bands = screen.view->bands();
                  for (int i = 0; i < bandCount; ++i)
                      bands->add()->setCaption(i == 0 ? u"链接"_s : i == 1 ? u"其他"_s : u"备用"_s);
                  screen.column(u"sLinkName"_s)->position()->setProperty("RowIndex", 1);
                  screen.column(u"iOrderNo"_s)->position()->setProperty("BandIndex", 1);
              }) {}
    // The band at that position in the view's band collection.
    TgwxGridBand* band(int index) { return view->bands()->at(index); }
};

// The host of the module while a test runs, with the test's connection and a user.
struct Host {
    Host(db::Connection& connection, const QString& userId) {
        mainForm.control->connection = &connection;
        mainForm.control->user.userId = userId;
    }
    test::StandInMainForm mainForm;
    test::ServedHost served{&mainForm};
};

// Builds the expected element name independently of GridLayoutKey: "N" followed by the lower-case
// hex MD5 of the key's GBK bytes. That is 1 + 32 = 33 characters.
QString md5Name(const QString& key) {
    return u"N"_s +
           QString::fromLatin1(
               QCryptographicHash::hash(codec::toGbk(key), QCryptographicHash::Md5).toHex());
}

// Walks slash-separated names through first child elements. Once a step is missing the element is
// null, and the remaining steps keep it null, so a path that is not there yields a null element
// that callers can test.
QDomElement pathIn(QDomElement element, const QString& path) {
    for (const QString& name : path.split(u'/'))
        element = element.firstChildElement(name);
    return element;
}

// Closes the next pop-up menu, noting its items, while a menu runs its own loop.
class MenuReader {
public:
    // Polls every 10 ms. A menu that runs its own event loop still lets the timer fire, so the
    // first active popup is read and closed from inside that loop. The timer then stops, so only
    // one menu is read. If no popup ever appears, `shown` stays false.
    MenuReader() {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            m_timer.stop();
            // Separators are skipped. Items with the same text fall into one map entry, and the
            // last one read wins.
            for (QAction* item : menu->actions())
                if (!item->isSeparator())
                    m_items.insert(item->text(), item->isEnabled());
            m_shown = true;
            menu->close();
        });
        m_timer.start();
    }
    bool shown() const { return m_shown; }
    const QMap<QString, bool>& items() const { return m_items; }

private:
    QTimer m_timer;
    QMap<QString, bool> m_items;
    bool m_shown = false;
};

} // namespace

class tst_GridLayout : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each backend row reruns the whole test case against that backend's database.
    void initTestCase_data() { DatabaseFixture::addBackendRows(); }
    void initTestCase();
    void init();
    void cleanup();

    void savedFile_data();
    void savedFile();
    void editorAlignment();
    void viewKey_data();
    void viewKey();
    void keyText_data();
    void keyText();
    void roundTrip();
    void applySettingsMessage();
    void renamedFieldStartsAnew();
    void entriesThatNoLongerFit();
    void fileOfTheUser_data();
    void fileOfTheUser();
    void plainViewUsesTheProgramFile();
    void bandedSavedFile_data();
    void bandedSavedFile();
    void bandedRoundTrip();
    void bandCountChanged();
    void layoutStores_data();
    void layoutStores();
    void deleteRemovesTheElement();
    void draggedColumnKeepsItsPlace();
    void menuItems_data();
    void menuItems();
    void designedMenuIsAdopted();
    void exportItems_data();
    void exportItems();
    void groupItemsWhileGrouped();
    void itemActions();
    void headerMenu_data();
    void headerMenu();

private:
    // The connection of the backend row that is running now.
    db::Connection& db() { return m_fixture.current(); }
    // The user's grid settings file as ConfigurationPaths resolves it under the current program
    // folder; admin unless another user is given.
    QString userFile(const QString& user = u"admin"_s) {
        return runtime::ConfigurationPaths::gridSettingsPath(user);
    }
    // The view's element directly under the root of the user's file. It is null when the file or
    // the element is missing.
    QDomElement savedView(const TgwxGridView& view, const QString& user = u"admin"_s) {
        const QDomDocument document = runtime::XmlFile::load(userFile(user));
        return document.documentElement().firstChildElement(GridLayoutKey::elementName(view));
    }
    // Only admin's row is changed. Since the menu reads the permission each time it opens, a
    // change takes effect on the next right click.
    void setExport(int usable, int allow) {
        db().execute(u"UPDATE smUser SET bUsable = :u, bAllowExport = :a WHERE sUserID = 'admin'"_s,
                     {{u"u"_s, usable}, {u"a"_s, allow}});
    }

    // Schema and demo data, so smUser holds the admin row that setExport updates.
    DatabaseFixture m_fixture{DatabaseFixture::Contents::SchemaAndDemo};
    // A fresh folder for each test function, so no layout file survives from one test into the
    // next.
    std::unique_ptr<QTemporaryDir> m_folder;
};

void tst_GridLayout::initTestCase() {
    // The class registry must know the control classes before layoutStores creates views by class
    // name.
    controls::registerControlClasses();
    data::registerDataClasses();
    // The SQL log is replaced with one built on an empty path.
    data::replaceSqlLog(std::make_unique<data::clSqlLog>(QString()));
}

void tst_GridLayout::init() {
    // The program folder is pointed at the new temporary folder before anything resolves a
    // settings path.
    m_folder = std::make_unique<QTemporaryDir>();
    runtime::ConfigurationPaths::setProgramFolder(m_folder->path());
    // The permission is put back to usable and allowed, since exportItems and headerMenu change
    // it.
    setExport(1, 1);
    db().execute(u"DELETE FROM smLinkAddress"_s);
    // Three rows. Two share the name 甲, so grouping by sLinkName gives two groups. The orders 3, 1
    // and 2 give 3 as the maximum that roundTrip expects in its footer.
    for (const auto& [code, name, order] : QList<std::tuple<QString, QString, int>>{
             {u"A1"_s, u"甲"_s, 3}, {u"B2"_s, u"乙"_s, 1}, {u"C3"_s, u"甲"_s, 2}})
        db().execute(u"INSERT INTO smLinkAddress (uGUID, sLinkCode, sLinkName, iOrderNo) "
                     "VALUES (:g, :c, :n, :o)"_s,
                     {{u"g"_s, u"{00000000-0000-0000-0000-0000000000%1}"_s.arg(code)},
                      {u"c"_s, code},
                      {u"n"_s, name},
                      {u"o"_s, order}});
}

void tst_GridLayout::cleanup() {
    // The program folder is cleared before the temporary folder it points at is deleted.
    runtime::ConfigurationPaths::setProgramFolder({});
    m_folder.reset();
}

// All rows check the same saved file, one path below the view element at a time. Booleans are
// written as True/False and enumerations by their names.
void tst_GridLayout::savedFile_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("value");
    QTest::newRow("group-by box") << "Properties/OptionsView/GroupByBox"
                                  << "False";
    QTest::newRow("footer") << "Properties/OptionsView/Footer"
                            << "True";
    QTest::newRow("column key") << "Columns/Column0"
                                << "sLinkCode";
    QTest::newRow("column in place") << "Columns/Column2"
                                     << "iOrderNo";
    QTest::newRow("index") << "Columns/Column2/Index"
                           << "2";
    QTest::newRow("visible") << "Columns/Column1/Visible"
                             << "False";
    QTest::newRow("shown") << "Columns/Column0/Visible"
                           << "True";
    QTest::newRow("group index") << "Columns/Column2/GroupIndex"
                                 << "0";
    QTest::newRow("not grouped") << "Columns/Column0/GroupIndex"
                                 << "-1";
    QTest::newRow("sort order") << "Columns/Column0/SortOrder"
                                << "soDescending";
    QTest::newRow("unsorted") << "Columns/Column1/SortOrder"
                              << "soNone";
    QTest::newRow("width") << "Columns/Column0/Width"
                           << "123";
    QTest::newRow("footer kind") << "Columns/Column2/Summary/FooterKind"
                                 << "skSum";
    QTest::newRow("footer format") << "Columns/Column2/Summary/FooterFormat"
                                   << "合计=0";
    QTest::newRow("group kind") << "Columns/Column2/Summary/GroupKind"
                                << "skCountDistinct";
    QTest::newRow("group format") << "Columns/Column2/Summary/GroupFormat"
                                  << "0个";
    QTest::newRow("group footer kind") << "Columns/Column2/Summary/GroupFooterKind"
                                       << "skAverage";
    // GroupFooterFormat is never set in savedFile, so its element is written with an empty value.
    QTest::newRow("group footer format") << "Columns/Column2/Summary/GroupFooterFormat"
                                         << "";
    QTest::newRow("no summary") << "Columns/Column0/Summary/FooterKind"
                                << "skNone";
}

// Every value sits in the attribute "Value" of the element its path names.
void tst_GridLayout::savedFile() {
    // The same set of changes is made and saved for every row; only the element looked up differs.
    QFETCH(QString, path);
    QFETCH(QString, value);
    Host host(db(), u"admin"_s);
    LayoutScreen screen(db());
    screen.view->optionsView()->GroupByBox = false;
    screen.view->optionsView()->Footer = true;
    screen.column(u"sLinkCode"_s)->setSortOrder(soDescending);
    screen.column(u"sLinkCode"_s)->setWidth(123);
    screen.column(u"sLinkName"_s)->setVisible(false);
    TgwxGridColumnSummary* summary = screen.column(u"iOrderNo"_s)->summary();
    summary->FooterKind = skSum;
    summary->FooterFormat = u"合计=0"_s;
    summary->GroupKind = skCountDistinct;
    summary->GroupFormat = u"0个"_s;
    summary->GroupFooterKind = skAverage;
    screen.column(u"iOrderNo"_s)->setGroupIndex(0);
    screen.view->saveLayout();

    QFile file(userFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The declaration and the GBK bytes of "合计=0" are checked on the raw bytes, before the XML is
    // parsed and decoded.
    QVERIFY(bytes.startsWith(R"(<?xml version="1.0" encoding="GB2312"?>)"));
    QVERIFY(bytes.contains(codec::toGbk(u"合计=0"_s)));
    const QDomDocument document = runtime::XmlFile::load(userFile());
    QCOMPARE(document.documentElement().tagName(), u"root"_s);
    // The root holds exactly one element, because only this one view has been saved.
    QCOMPARE(document.documentElement().childNodes().size(), 1);
    const QDomElement viewElement = savedView(*screen.view);
    QVERIFY(!viewElement.isNull());
    const QDomElement element = pathIn(viewElement, path);
    QVERIFY2(!element.isNull(), qPrintable(path));
    QVERIFY(element.hasAttribute(u"Value"_s));
    QCOMPARE(element.attribute(u"Value"_s), value);
    // The hidden sLinkName column is written too, so there are three Column elements.
    QCOMPARE(pathIn(viewElement, u"Columns"_s).childNodes().size(), 3);
    // Columns that name no editor kind edit text, left aligned.
    QCOMPARE(
        pathIn(viewElement, u"Columns/Column0/Properties/Alignment/Horz"_s).attribute(u"Value"_s),
        u"taLeftJustify"_s);
    // Bands and places in bands are the banded views'.
    QVERIFY(pathIn(viewElement, u"Bands"_s).isNull());
    QVERIFY(pathIn(viewElement, u"Columns/Column0/Position"_s).isNull());
}

// An editor with an alignment has it saved and read back by name.
void tst_GridLayout::editorAlignment() {
    // The inner scope saves and then destroys its screen, so the second screen can only get the
    // alignment from the file.
    Host host(db(), u"admin"_s);
    {
        LayoutScreen screen(db());
        TgwxGridColumn* code = screen.column(u"sLinkCode"_s);
        // Setting the properties class gives the column an editor whose alignment the layout can
        // hold.
        code->setPropertiesClassName(u"TgwxTextEditProperties"_s);
        TgwxEditAlignment* alignment =
            static_cast<TgwxTextEditProperties*>(code->properties())->alignment();
        alignment->Horz = panels::taRightJustify;
        alignment->Vert = taTopJustify;
        screen.view->saveLayout();
        const QDomElement entry = pathIn(savedView(*screen.view), u"Columns/Column0"_s);
        QCOMPARE(pathIn(entry, u"Properties/Alignment/Horz"_s).attribute(u"Value"_s),
                 u"taRightJustify"_s);
        QCOMPARE(pathIn(entry, u"Properties/Alignment/Vert"_s).attribute(u"Value"_s),
                 u"taTopJustify"_s);
    }
    LayoutScreen screen(db());
    TgwxGridColumn* code = screen.column(u"sLinkCode"_s);
    // The class is set only after the screen has loaded, so readLayout is called once more to put
    // the saved alignment into the new editor properties.
    code->setPropertiesClassName(u"TgwxTextEditProperties"_s);
    screen.view->readLayout();
    const TgwxEditAlignment* alignment =
        static_cast<TgwxTextEditProperties*>(code->properties())->alignment();
    QCOMPARE(alignment->Horz, panels::taRightJustify);
    QCOMPARE(alignment->Vert, taTopJustify);
}

// In the second row the keys sRemark and sLinkCode are sorted to sLinkCode,sRemark. In the third,
// the unnamed column's caption 序号 sorts after iOrderNo.
void tst_GridLayout::viewKey_data() {
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("key");
    QTest::newRow("on the base panel")
        << "" << linkFields
        << "TMainBaseForm,FBasePanel,grdLinks,,tvLinks,iOrderNo,sLinkCode,sLinkName";
    QTest::newRow("inside a panel")
        << "pnlList" << QStringList{u"sRemark"_s, u"sLinkCode"_s}
        << "TMainBaseForm,FBasePanel,pnlList,grdLinks,,tvLinks,sLinkCode,sRemark";
    // A column without field or name is known by its caption, whose bytes are GBK.
    QTest::newRow("caption in GBK") << "" << QStringList{u""_s, u"iOrderNo"_s}
                                    << "TMainBaseForm,FBasePanel,grdLinks,,tvLinks,iOrderNo,序号";
}

// The key by hand: view name, the display area (empty), the grid, its parents up to the form's
// class name, put in front; then the sorted column keys.
void tst_GridLayout::viewKey() {
    QFETCH(QString, panel);
    QFETCH(QStringList, fields);
    QFETCH(QString, key);
    Host host(db(), u"admin"_s);
    LayoutScreen screen(db(), fields, panel);
    // Captions are set after the screen is built but before the key is asked for, so the key sees
    // 序号.
    for (TgwxGridColumn* column : screen.view->columns())
        if (column->fieldName().isEmpty())
            column->setCaption(u"序号"_s);
    QCOMPARE(GridLayoutKey::of(*screen.view), key);
    // The element name the code computes must equal the hash built here by hand from the key's
    // text.
    QCOMPARE(GridLayoutKey::elementName(*screen.view), md5Name(key));
    screen.view->saveLayout();
    const QDomDocument document = runtime::XmlFile::load(userFile());
    // The saved file's only element bears that same name.
    QCOMPARE(document.documentElement().firstChildElement().tagName(), md5Name(key));
    QCOMPARE(md5Name(key).size(), 33);
}

// Case is ignored when sorting. Punctuation comes before digits, digits before letters, and
// letters before Chinese text. Items containing a space, a comma or a quote are quoted, with inner
// quotes doubled. A lone empty item is written as "", while an empty item among others becomes an
// empty field, so {b, ""} gives ",b".
void tst_GridLayout::keyText_data() {
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("text");
    QTest::newRow("sorted without case")
        << QStringList{u"sName"_s, u"Code"_s, u"amount"_s} << "amount,Code,sName";
    QTest::newRow("punctuation, digits, letters")
        << QStringList{u"b"_s, u"1a"_s, u"_x"_s, u"名称"_s} << "_x,1a,b,名称";
    QTest::newRow("quoted") << QStringList{u"a b"_s, u"c,d"_s, u"say \"hi\""_s}
                            << R"("a b","c,d","say ""hi""")";
    QTest::newRow("one empty key") << QStringList{u""_s} << R"("")";
    QTest::newRow("an empty key among others") << QStringList{u"b"_s, u""_s} << ",b";
}

void tst_GridLayout::keyText() {
    QFETCH(QStringList, items);
    QFETCH(QString, text);
    QCOMPARE(GridLayoutKey::commaText(GridLayoutKey::sorted(items)), text);
}

// What the user changed comes back on a screen opened afterwards.
void tst_GridLayout::roundTrip() {
    // The first screen is destroyed at the end of its scope, so everything checked afterwards
    // comes from the file.
    Host host(db(), u"admin"_s);
    {
        LayoutScreen screen(db());
        screen.dataSet->Open();
        screen.view->optionsView()->Footer = true;
        screen.view->optionsView()->GroupByBox = false;
        // Resizing header section 0 sets the width of sLinkCode, as the check below confirms.
        screen.header()->resizeSection(0, 140); // the user drags the width
        screen.column(u"sLinkName"_s)->setVisible(false);
        screen.column(u"sLinkCode"_s)->setSortOrder(soDescending);
        screen.column(u"sLinkName"_s)->setGroupIndex(0);
        // Moves iOrderNo to the front, so the saved order is iOrderNo, sLinkCode, sLinkName.
        screen.column(u"iOrderNo"_s)->setIndex(0);
        screen.column(u"iOrderNo"_s)->summary()->FooterKind = skMax;
        screen.column(u"iOrderNo"_s)->summary()->FooterFormat = u"最大0"_s;
        QCOMPARE(screen.column(u"sLinkCode"_s)->width(), 140);
        screen.view->saveLayout();
    }
    LayoutScreen screen(db());
    screen.dataSet->Open();
    QCOMPARE(screen.columnKeys(), (QStringList{u"iOrderNo"_s, u"sLinkCode"_s, u"sLinkName"_s}));
    QVERIFY(screen.view->optionsView()->Footer);
    QVERIFY(!screen.view->optionsView()->GroupByBox);
    QCOMPARE(screen.column(u"sLinkCode"_s)->width(), 140);
    // After the order is restored, sLinkCode is header section 1, and its section carries the
    // saved width as well.
    QCOMPARE(screen.header()->sectionSize(1), 140);
    QVERIFY(!screen.column(u"sLinkName"_s)->visible());
    QCOMPARE(screen.column(u"sLinkCode"_s)->sortOrder(), soDescending);
    QCOMPARE(screen.column(u"sLinkName"_s)->groupIndex(), 0);
    QCOMPARE(screen.column(u"iOrderNo"_s)->summary()->FooterKind, skMax);
    QVERIFY(screen.view->model().isGrouped());
    // The footer is the maximum of the orders 3, 1 and 2, shown with the format 最大0, which gives
    // 最大3.
    QCOMPARE(screen.view->model().footerText(0), u"最大3"_s);
    QVERIFY(screen.view->site()->footer()->isVisibleTo(screen.view->site()));
    QVERIFY(!screen.view->site()->groupByBox()->isVisibleTo(screen.view->site()));
}

// The form control's DSM_APPLYSETTINGS brings the saved layout back too.
void tst_GridLayout::applySettingsMessage() {
    // Width 99 and the original order are saved. The width and the order are then changed, so
    // restoring both shows that the message reads the file again.
    Host host(db(), u"admin"_s);
    LayoutScreen screen(db());
    screen.column(u"sLinkCode"_s)->setWidth(99);
    screen.view->saveLayout();
    screen.column(u"sLinkCode"_s)->setWidth(40);
    screen.column(u"sLinkName"_s)->setIndex(0);
    screen.broadcast(messages::DSM_APPLYSETTINGS);
    QCOMPARE(screen.column(u"sLinkCode"_s)->width(), 99);
    QCOMPARE(screen.columnKeys(), linkFields);
}

// A column bound to another field makes another view key: the old layout is not found, and the
// next save writes a new element beside it.
void tst_GridLayout::renamedFieldStartsAnew() {
    Host host(db(), u"admin"_s);
    QString before;
    {
        LayoutScreen screen(db());
        screen.column(u"sLinkName"_s)->setWidth(150);
        screen.view->saveLayout();
        before = GridLayoutKey::elementName(*screen.view);
    }
    LayoutScreen screen(db(), {u"sLinkCode"_s, u"sRemark"_s, u"iOrderNo"_s});
    // 64 is the width an unsaved column has; the same default shows in entriesThatNoLongerFit.
    QCOMPARE(screen.column(u"sRemark"_s)->width(), 64);
    QVERIFY(GridLayoutKey::elementName(*screen.view) != before);
    screen.view->saveLayout();
    const QDomElement root = runtime::XmlFile::load(userFile()).documentElement();
    // The old element stays untouched beside the new one.
    QCOMPARE(root.childNodes().size(), 2);
    QVERIFY(!root.firstChildElement(before).isNull());
    QVERIFY(!root.firstChildElement(GridLayoutKey::elementName(*screen.view)).isNull());
}

// Entries are found by key without regard to case; an entry whose column is gone is passed
// over, and one whose value does not fit stops there while the next entries still apply.
void tst_GridLayout::entriesThatNoLongerFit() {
    Host host(db(), u"admin"_s);
    LayoutScreen screen(db());
    const QString name = GridLayoutKey::elementName(*screen.view);
    // The configuration folder does not exist yet in a fresh program folder, so it is made before
    // the file is written by hand.
    QDir().mkpath(runtime::ConfigurationPaths::configurationFolder());
    // Column0 names a field the view lacks and carries width 11. Column1 and Column2 use
    // upper-case keys. Column2 has the unreadable width "wide" before its SortOrder. Column3 has
    // an empty Index.
    runtime::XmlFile::writeLines(
        {QLatin1String(runtime::XmlFile::declaration), u"<root><%1><Columns>"_s.arg(name),
         u"<Column0 Value=\"sGone\"><Index Value=\"0\"/><Width Value=\"11\"/></Column0>"_s,
         u"<Column1 Value=\"IORDERNO\"><Index Value=\"1\"/></Column1>"_s,
         u"<Column2 Value=\"SLINKCODE\"><Index Value=\"2\"/><Visible Value=\"False\"/>"
         "<Width Value=\"wide\"/><SortOrder Value=\"soAscending\"/></Column2>"_s,
         u"<Column3 Value=\"sLinkName\"><Index Value=\"\"/><Width Value=\"77\"/>"
         "<GroupIndex Value=\"0\"/></Column3>"_s,
         u"</Columns></%1></root>"_s.arg(name)},
        userFile());
    screen.view->readLayout();
    // Entries matched despite upper-case keys; sLinkCode ends up last in the restored order.
    QCOMPARE(screen.columnKeys(), (QStringList{u"sLinkName"_s, u"iOrderNo"_s, u"sLinkCode"_s}));
    TgwxGridColumn* code = screen.column(u"sLinkCode"_s);
    // Visible comes before the bad width in sLinkCode's entry, so it still applies.
    QVERIFY(!code->visible());
    QCOMPARE(code->width(), 64);
    QCOMPARE(code->sortOrder(), soNone); // after the width that did not fit
    // sLinkName's empty Index does not stop its entry: its width and group index both apply.
    QCOMPARE(screen.column(u"sLinkName"_s)->width(), 77);
    QCOMPARE(screen.column(u"sLinkName"_s)->groupIndex(), 0);
    // The width 11 of the missing column lands on no column.
    QVERIFY(std::ranges::none_of(screen.view->columns(), [](const TgwxGridColumn* column) {
        return column->width() == 11;
    }));
}

// Separators in the user ID are percent-encoded: "/" as %2F and ":" as %3A. An empty user ID and a
// missing host both use default.grid.config.
void tst_GridLayout::fileOfTheUser_data() {
    QTest::addColumn<bool>("served");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("file");
    QTest::newRow("user") << true << "admin"
                          << "admin.grid.config";
    QTest::newRow("user ID with separators") << true << "a/b:c"
                                             << "a%2Fb%3Ac.grid.config";
    QTest::newRow("no user ID") << true << ""
                                << "default.grid.config";
    QTest::newRow("no host") << false << ""
                             << "default.grid.config";
}

void tst_GridLayout::fileOfTheUser() {
    QFETCH(bool, served);
    QFETCH(QString, user);
    QFETCH(QString, file);
    // The host is built only for the rows that have one; otherwise the screen runs without it.
    std::optional<Host> host;
    if (served)
        host.emplace(db(), user);
    LayoutScreen screen(db());
    const QString folder = m_folder->path() + u"/SpecialXMLForForm"_s;
    // The folder is absent before the first save, so saveLayout has to create it.
    QVERIFY(!QFileInfo::exists(folder));
    QCOMPARE(GridLayoutFile(*screen.view).path(), folder + u'/' + file);
    screen.column(u"iOrderNo"_s)->setWidth(33);
    screen.view->saveLayout();
    QVERIFY(QFileInfo::exists(folder + u'/' + file));
    // Exactly one file, named for the user, is written.
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{file});
    // A second screen reads the width back while loading, without an explicit readLayout.
    LayoutScreen again(db());
    QCOMPARE(again.column(u"iOrderNo"_s)->width(), 33);
}

// A plain view's layout goes to the program's own file.
void tst_GridLayout::plainViewUsesTheProgramFile() {
    Host host(db(), u"admin"_s);
    LayoutScreen screen(db());
    // A plain table view owned by the form and added to the grid as a further level, with one
    // captioned column.
    auto* plain = new TgwxGridTableView(screen.form.get());
    plain->setObjectName(u"tvPlain"_s);
    screen.grid->addLevel(plain, u"plain"_s);
    plain->createColumn()->setCaption(u"名称"_s);
    plain->columns().front()->setWidth(71);
    // The file named after the running program, directly in the program folder rather than under
    // SpecialXMLForForm.
    const QString expected = m_folder->path() + u"/tst_gridlayout.grid.config"_s;
    QCOMPARE(GridLayoutFile(*plain).path(), expected);
    plain->saveLayout();
    QVERIFY(QFileInfo::exists(expected));
    // Nothing is written to the user's file for the plain view.
    QVERIFY(!QFileInfo::exists(userFile()));
    plain->columns().front()->setWidth(5);
    // The message is handed straight to the grid's windowProc instead of broadcast through the
    // form, and it restores the plain view's width as well.
    messages::TgwxMessage message{messages::DSM_APPLYSETTINGS, 0, 0, 0};
    screen.grid->windowProc(message);
    QCOMPARE(plain->columns().front()->width(), 71);
}

// Band0 is a top band (BandIndex -1). Band1 is moved under band 0 at ColIndex 2 by
// bandedSavedFile. sLinkName's RowIndex of 1 and iOrderNo's BandIndex of 1 come from BandedScreen;
// Footer was never set, so it is written as False.
void tst_GridLayout::bandedSavedFile_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("value");
    QTest::newRow("band shown") << "Bands/Band0/Visible"
                                << "True";
    QTest::newRow("band hidden") << "Bands/Band1/Visible"
                                 << "False";
    QTest::newRow("top band") << "Bands/Band0/Position/BandIndex"
                              << "-1";
    QTest::newRow("child band") << "Bands/Band1/Position/BandIndex"
                                << "0";
    QTest::newRow("band place") << "Bands/Band1/Position/ColIndex"
                                << "2";
    QTest::newRow("column band") << "Columns/Column2/Position/BandIndex"
                                 << "1";
    QTest::newRow("column place") << "Columns/Column1/Position/ColIndex"
                                  << "3";
    QTest::newRow("column line") << "Columns/Column1/Position/RowIndex"
                                 << "1";
    QTest::newRow("column height") << "Columns/Column0/Position/LineCount"
                                   << "2";
    QTest::newRow("first line") << "Columns/Column0/Position/RowIndex"
                                << "0";
    QTest::newRow("options too") << "Properties/OptionsView/Footer"
                                 << "False";
}

// A banded view writes its bands, by their place, before the columns, and each column's place.
void tst_GridLayout::bandedSavedFile() {
    QFETCH(QString, path);
    QFETCH(QString, value);
    Host host(db(), u"admin"_s);
    BandedScreen screen(db());
    screen.band(1)->setVisible(false);
    screen.band(1)->position()->setProperty("BandIndex", 0);
    screen.band(1)->position()->setProperty("ColIndex", 2);
    screen.column(u"sLinkName"_s)->position()->setProperty("ColIndex", 3);
    screen.column(u"sLinkCode"_s)->position()->setProperty("LineCount", 2);
    // One save per row, with the same changes each time.
    screen.view->saveLayout();
    const QDomElement viewElement = savedView(*screen.view);
    const QDomElement element = pathIn(viewElement, path);
    QVERIFY2(!element.isNull(), qPrintable(path));
    QCOMPARE(element.attribute(u"Value"_s), value);
    // Two Band elements for the two bands.
    QCOMPARE(pathIn(viewElement, u"Bands"_s).childNodes().size(), 2);
    // The element order is Properties first, then Bands, then Columns.
    QCOMPARE(viewElement.firstChildElement().tagName(), u"Properties"_s);
    QCOMPARE(pathIn(viewElement, u"Bands"_s).nextSiblingElement().tagName(), u"Columns"_s);
}

// The bands' visibility and places and the columns' places come back on a screen opened
// afterwards.
void tst_GridLayout::bandedRoundTrip() {
    // Only band 0 is hidden, so band 1 coming back visible shows that each band keeps its own
    // state.
    Host host(db(), u"admin"_s);
    {
        BandedScreen screen(db());
        screen.band(0)->setVisible(false);
        screen.band(0)->position()->setProperty("ColIndex", 1);
        screen.column(u"sLinkName"_s)->position()->setProperty("RowIndex", 0);
        screen.column(u"sLinkName"_s)->position()->setProperty("ColIndex", 4);
        // Each column's place changes in another property, so every one of them is checked after
        // reading.
        screen.column(u"iOrderNo"_s)->position()->setProperty("LineCount", 3);
        screen.column(u"sLinkCode"_s)->position()->setProperty("BandIndex", 1);
        screen.view->saveLayout();
    }
    BandedScreen screen(db());
    QVERIFY(!screen.band(0)->visible());
    QVERIFY(screen.band(1)->visible());
    QCOMPARE(screen.band(0)->position()->ColIndex, 1);
    const TgwxGridColumnPosition* name = screen.column(u"sLinkName"_s)->position();
    QCOMPARE(name->RowIndex, 0);
    QCOMPARE(name->ColIndex, 4);
    QCOMPARE(screen.column(u"iOrderNo"_s)->position()->LineCount, 3);
    QCOMPARE(screen.column(u"sLinkCode"_s)->position()->BandIndex, 1);
}

// Saved bands do not fit a view with another number of bands: the view keeps its bands, and the
// columns come back all the same.
void tst_GridLayout::bandCountChanged() {
    Host host(db(), u"admin"_s);
    {
        BandedScreen screen(db());
        screen.band(1)->setVisible(false);
        screen.column(u"sLinkName"_s)->setWidth(150);
        screen.column(u"sLinkName"_s)->position()->setProperty("RowIndex", 2);
        screen.view->saveLayout();
    }
    // Three bands this time, against two saved. Band 1 stays visible although it was saved hidden.
    BandedScreen screen(db(), 3);
    QVERIFY(screen.band(1)->visible());
    // The columns' width and line are restored even though the bands were passed over.
    QCOMPARE(screen.column(u"sLinkName"_s)->width(), 150);
    QCOMPARE(screen.column(u"sLinkName"_s)->position()->RowIndex, 2);
}

// An empty file means GridLayoutFile gives an empty path and saving writes nothing at all.
void tst_GridLayout::layoutStores_data() {
    QTest::addColumn<QString>("viewClass");
    QTest::addColumn<QString>("file"); // under the program folder; empty: none
    QTest::newRow("data-aware banded") << "TgwxGridDBBandedTableView"
                                       << "SpecialXMLForForm/admin.grid.config";
    QTest::newRow("plain banded") << "TgwxGridBandedTableView"
                                  << "tst_gridlayout.grid.config";
    QTest::newRow("data-aware cards") << "TgwxGridDBCardView"
                                      << "";
    QTest::newRow("plain cards") << "TgwxGridCardView"
                                 << "";
}

// Data-aware banded views keep the user's layout, plain ones the program's; cards keep none.
void tst_GridLayout::layoutStores() {
    QFETCH(QString, viewClass);
    QFETCH(QString, file);
    Host host(db(), u"admin"_s);
    LayoutScreen screen(db());
    // The view is made from its class name through the registry, which initTestCase filled.
    auto* view = qobject_cast<TgwxGridView*>(
        rtti::ClassRegistry::instance().find(viewClass)->create(screen.form.get()));
    QVERIFY(view);
    view->setObjectName(u"vwOther"_s);
    screen.grid->addLevel(view, u"other"_s);
    // Binding to the form control gives the view its form, and the user's file depends on that
    // form.
    view->bindToForm(screen.form->formControl());
    TgwxGridColumn* column = view->createColumn();
    column->setCaption(u"名称"_s);
    column->setWidth(71);
    // The expected full path, or an empty string for views that keep no layout.
    const QString expected = file.isEmpty() ? QString() : m_folder->path() + u'/' + file;
    QCOMPARE(GridLayoutFile(*view).path(), expected);
    view->saveLayout();
    // Only the top-level entry made by this save is expected. For the user's file that is the
    // folder SpecialXMLForForm, taken as the path's first section.
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
             file.isEmpty() ? QStringList{} : QStringList{file.section(u'/', 0, 0)});
    column->setWidth(5);
    view->readLayout();
    // Without a store the width changed after saving stays at 5.
    QCOMPARE(column->width(), file.isEmpty() ? 5 : 71);
}

// The element goes and the file stays; the user is told to open the window again, whether there
// was a layout or not.
void tst_GridLayout::deleteRemovesTheElement() {
    Host host(db(), u"admin"_s);
    LayoutScreen screen(db());
    {
        // BoxAnswerer answers Ok and records the box it saw. Here no file exists yet, and the
        // message is still shown.
        test::BoxAnswerer answer(QMessageBox::Ok);
        screen.view->deleteLayout();
        QCOMPARE(answer.seen().text, u"删除设置后请重新打开窗口!"_s);
        QCOMPARE(answer.seen().caption, u"提示"_s);
        QCOMPARE(answer.seen().icon, QMessageBox::Information);
    }
    // Removing a layout from a missing file creates no file.
    QVERIFY(!QFileInfo::exists(userFile()));
    screen.view->saveLayout();
    QVERIFY(!savedView(*screen.view).isNull());
    // From here on, the texts of all boxes shown are recorded.
    test::BoxRecorder boxes;
    screen.view->deleteLayout();
    QCOMPARE(boxes.shown(), QStringList{u"删除设置后请重新打开窗口!"_s});
    // The view's element is removed, while the file and its root remain.
    QVERIFY(savedView(*screen.view).isNull());
    QCOMPARE(runtime::XmlFile::load(userFile()).documentElement().tagName(), u"root"_s);
}

// A column dragged in the header takes its new place among the columns.
void tst_GridLayout::draggedColumnKeepsItsPlace() {
    Host host(db(), u"admin"_s);
    LayoutScreen screen(db());
    screen.dataSet->Open();
    QHeaderView* header = screen.header();
    // Moves visual section 2 to the front. The view then reorders its columns instead of leaving
    // the header moved, so visual and logical indexes match again.
    header->moveSection(2, 0);
    QCOMPARE(screen.columnKeys(), (QStringList{u"iOrderNo"_s, u"sLinkCode"_s, u"sLinkName"_s}));
    for (int section = 0; section < 3; ++section)
        QCOMPARE(header->visualIndex(section), section);
    // The model itself now gives iOrderNo as its first column.
    QCOMPARE(screen.view->model().headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
             u"iOrderNo"_s);
    QCOMPARE(screen.column(u"iOrderNo"_s)->index(), 0);
}

void tst_GridLayout::menuItems_data() {
    QTest::addColumn<bool>("served");
    QTest::addColumn<QStringList>("dictionary");
    QTest::addColumn<QList<int>>("tags");
    QTest::addColumn<QStringList>("captions");
    // Tags in menu order. `texts` holds the caption of the item with the tag at the same position.
    const QList<int> all = {10007, 10000, 10001, 10003, 10004, 10005, 10006, 10008, 10009, 10010};
    const QStringList texts = {u"保存设置(&S)"_s,    u"展开(&P)"_s,       u"收拢(&C)"_s,
                               u"导出为Excel(&E)"_s, u"导出为HTML(&H)"_s, u"导出为Text(&T)"_s,
                               u"导出为XML(&X)"_s,   u"打印(&P)"_s,       u"选择批处理模板(&B)"_s,
                               u"应用批处理(&A)"_s};
    QTest::newRow("attached to the host") << true << QStringList() << all << texts;
    QStringList renamed = texts;
    // The dictionary entry, written KEY=text, replaces only the first caption; the other captions
    // stay as they are.
    renamed[0] = u"保存布局"_s;
    QTest::newRow("texts from the dictionary")
        << true << QStringList{u"USERMESSAGE.SAVEGRIDSETTING=保存布局"_s} << all << renamed;
    // Without a host the grid builds no items.
    QTest::newRow("no host") << false << QStringList() << QList<int>() << QStringList();
}

void tst_GridLayout::menuItems() {
    QFETCH(bool, served);
    QFETCH(QStringList, dictionary);
    QFETCH(QList<int>, tags);
    QFETCH(QStringList, captions);
    std::optional<Host> host;
    if (served) {
        host.emplace(db(), u"admin"_s);
        host->mainForm.control->dictionary = dictionary;
    }
    LayoutScreen screen(db());
    QVERIFY(screen.menu());
    // The menu belongs to the base form, not to the grid.
    QCOMPARE(screen.menu()->parent(), static_cast<QObject*>(screen.form.get())); // the base form's
    QCOMPARE(screen.tags(), tags);
    QStringList texts;
    for (const QAction* item : screen.menu()->actions())
        texts << item->text();
    QCOMPARE(texts, captions);
    // Built again, the menu keeps one item per tag.
    screen.grid->InitControl();
    QCOMPARE(screen.tags(), tags);
    screen.rightClick();
    // With no items the right click shows no menu, so the menu is visible only with a host.
    QCOMPARE(screen.menu()->isVisible(), served);
    screen.menu()->close();
}

// A designed menu keeps its own items, gets a separator and the framework's items, and is no
// longer the grid's.
void tst_GridLayout::designedMenuIsAdopted() {
    Host host(db(), u"admin"_s);
    // The designed menu is owned here, so adopting it does not hand it over for deletion.
    const auto designed = std::make_unique<QMenu>();
    designed->addAction(u"刷新"_s);
    LayoutScreen screen(db(), linkFields, {}, designed.get());
    QCOMPARE(screen.menu(), designed.get());
    // Once adopted, the menu is the popup menu manager's, and the grid's own popupMenu property is
    // empty.
    QVERIFY(!screen.grid->popupMenu());
    // The designed item has tag 0 and the added separator 10002, followed by the framework's items
    // in the same order as in menuItems.
    QCOMPARE(screen.tags(), (QList<int>{0, 10002, 10007, 10000, 10001, 10003, 10004, 10005, 10006,
                                        10008, 10009, 10010}));
    QVERIFY(designed->actions().at(1)->isSeparator());
}

void tst_GridLayout::exportItems_data() {
    QTest::addColumn<int>("usable");
    QTest::addColumn<int>("allow");
    QTest::addColumn<bool>("shown");
    QTest::newRow("may export") << 1 << 1 << true;
    QTest::newRow("may not export") << 1 << 0 << false;
    QTest::newRow("user not usable") << 0 << 1 << false;
}

// The export and print items follow the user's permission each time the menu opens.
void tst_GridLayout::exportItems() {
    QFETCH(int, usable);
    QFETCH(int, allow);
    QFETCH(bool, shown);
    Host host(db(), u"admin"_s);
    LayoutScreen screen(db());
    // The permission changes after the screen is built, so it is read only when the menu opens.
    setExport(usable, allow);
    screen.rightClick();
    QVERIFY(screen.menu()->isVisible());
    // These five items are shown or hidden together. 10007 stays visible in every row, and 10009
    // and 10010 stay disabled in every row.
    for (const int tag : {10003, 10004, 10005, 10006, 10008})
        QCOMPARE(screen.manage()->item(tag)->isVisible(), shown);
    QVERIFY(screen.manage()->item(10007)->isVisible());
    QVERIFY(!screen.manage()->item(10009)->isEnabled());
    QVERIFY(!screen.manage()->item(10010)->isEnabled());
    screen.menu()->close();
}

// The group items (and a designed menu's separator) show only while the view is grouped; they
// open and close the groups.
void tst_GridLayout::groupItemsWhileGrouped() {
    Host host(db(), u"admin"_s);
    const auto designed = std::make_unique<QMenu>();
    designed->addAction(u"刷新"_s);
    LayoutScreen screen(db(), linkFields, {}, designed.get());
    screen.dataSet->Open();
    int popups = 0;
    // Counts popups whose sender is the grid. One right click per round gives three in all.
    connect(screen.manage(), &Manage::OnPopup, this, [&popups, &screen](QObject* sender) {
        if (sender == screen.grid)
            ++popups;
    });
    for (const bool grouped : {false, true, false}) {
        // A group index of -1 ends the grouping, and 0 groups by sLinkName.
        screen.column(u"sLinkName"_s)->setGroupIndex(grouped ? 0 : -1);
        screen.rightClick();
        // 10002 is the separator added to the designed menu, so it follows the grouping too.
        for (const int tag : {10000, 10001, 10002})
            QCOMPARE(screen.manage()->item(tag)->isVisible(), grouped);
        QVERIFY(screen.manage()->item(10007)->isVisible());
        screen.menu()->close();
    }
    QCOMPARE(popups, 3);
    // Grouping by sLinkName again; row 0 of the model is then the first group, and it starts out
    // expanded.
    screen.column(u"sLinkName"_s)->setGroupIndex(0);
    const QModelIndex group = screen.view->model().index(0, 0);
    QVERIFY(screen.tree()->isExpanded(group));
    // 10001 collapses the group and 10000 expands it again.
    screen.manage()->item(10001)->trigger();
    QVERIFY(!screen.tree()->isExpanded(group));
    screen.manage()->item(10000)->trigger();
    QVERIFY(screen.tree()->isExpanded(group));
}

// Saving is the menu's own; exporting and printing are asked for by signals.
void tst_GridLayout::itemActions() {
    Host host(db(), u"admin"_s);
    LayoutScreen screen(db());
    screen.column(u"sLinkCode"_s)->setWidth(88);
    // Triggering 10007 writes the layout at once, with the new width 88 in the first column's
    // entry.
    screen.manage()->item(10007)->trigger();
    QCOMPARE(pathIn(savedView(*screen.view), u"Columns/Column0/Width"_s).attribute(u"Value"_s),
             u"88"_s);
    // Only the requests are counted here: the grid's own answers would open their dialogs.
    QObject::disconnect(screen.manage(), nullptr, screen.grid, nullptr);
    QList<int> formats;
    // Each export request carries its format number.
    connect(screen.manage(), &Manage::exportRequested, this, [&formats](int f) { formats << f; });
    int prints = 0;
    connect(screen.manage(), &Manage::printRequested, this, [&prints] { ++prints; });
    // The four export items and the print item are triggered in tag order.
    for (const int tag : {10003, 10004, 10005, 10006, 10008})
        screen.manage()->item(tag)->trigger();
    // Tags 10003, 10004, 10005 and 10006 ask for formats 3, 0, 2 and 1; 10008 asks to print once.
    QCOMPARE(formats, (QList<int>{3, 0, 2, 1}));
    QCOMPARE(prints, 1);
}

void tst_GridLayout::headerMenu_data() {
    QTest::addColumn<bool>("showMenu");
    QTest::addColumn<int>("allow");
    QTest::addColumn<bool>("deleteEnabled");
    QTest::newRow("may export") << true << 1 << true;
    QTest::newRow("may not export") << true << 0 << false;
    QTest::newRow("no header menu") << false << 1 << false;
}

// The header menu saves, reads and removes the layout; removing needs the export permission.
void tst_GridLayout::headerMenu() {
    QFETCH(bool, showMenu);
    QFETCH(int, allow);
    QFETCH(bool, deleteEnabled);
    Host host(db(), u"admin"_s);
    LayoutScreen screen(db());
    // With ShowDefaultPopupMenu off, the header shows no menu at all.
    screen.grid->ShowDefaultPopupMenu = showMenu;
    // The permission is set before the menu opens, and the delete item follows it when it does.
    setExport(1, allow);
    // The screen is shown, since a popup needs a visible window to attach to.
    screen.show();
    // The reader starts before the signal, because the emit does not return while the menu runs
    // its own loop.
    MenuReader reader;
    QHeaderView* header = screen.header();
    // The signal is emitted directly, as the header would emit it on a right click at (5, 5).
    Q_EMIT header->customContextMenuRequested(QPoint(5, 5));
    QCOMPARE(reader.shown(), showMenu);
    if (!showMenu)
        return;
    // Saving and reading are enabled whatever the permission.
    for (const QString& text : {u"保存设置(&S)"_s, u"读取设置(&R)"_s})
        QVERIFY2(reader.items().value(text), qPrintable(text));
    // The delete item is always there; only whether it is enabled changes.
    QVERIFY(reader.items().contains(u"删除设置(&D)"_s));
    QCOMPARE(reader.items().value(u"删除设置(&D)"_s), deleteEnabled);
}

QTEST_MAIN(tst_GridLayout)
#include "tst_gridlayout.moc"
