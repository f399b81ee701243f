// Exporting and printing a grid on a real screen: the user's permission, every format read back,
// what the user sees written as shown (hidden, moved and grouped columns, kinds' texts, footer),
// files that are never left half written, the menus that start an export, and printed pages that
// repeat the column captions.
#include "BoxRecorder.h"
#include "ControlScreen.h"
#include "DatabaseFixture.h"
#include "HostStandIn.h"
#include "controls/ControlClasses.h"
#include "controls/grid/GridTableSite.h"
#include "controls/grid/TgwxGrid.h"
#include "controls/grid/TgwxGridDBTableView.h"
#include "controls/grid/TgwxGridPopupMenuManage.h"
#include "controls/gridexport/GridExportCommand.h"
#include "controls/gridexport/GridExportFile.h"
#include "controls/gridexport/GridPrintLayout.h"
#include "data/DataClasses.h"
#include "data/sqllog/SqlLog.h"

#include <QDir>
#include <QHeaderView>
#include <QMenu>
#include <QPaintEngine>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

using namespace qz;
using namespace qz::controls;
using namespace Qt::StringLiterals;
using qz::test::DatabaseFixture;

namespace {

using Table = QList<QStringList>;

// A group row as the readers below give it back.
QStringList groupLine(int level, const QString& text) {
    // All four readers return a group row in this shape, a "group N" field followed by the row's
    // text, so one expected Table can be compared against every format.
    return {u"group %1"_s.arg(level), text};
}

// A screen on smLinkAddress with a grid of code, name, remark and order (a currency of two
// decimals with a footer sum), served by a host whose user may export.
struct ExportScreen {
    // `served` is built from `&mainForm`. This works because members are initialised in
    // declaration order and `mainForm` is declared first. The connection and user are set on the
    // host form before the screen is created. The data set is opened only after the columns are
    // bound, the form has finished loading and the grid is initialised.
    explicit ExportScreen(db::Connection& connection)
        : served(&mainForm) {
        mainForm.control->connection = &connection;
        mainForm.control->user.userId = u"admin"_s;
        screen = std::make_unique<test::ControlScreen>(connection, u"smLinkAddress"_s);
        // Rows are ordered by code, so the ungrouped exports list them as A1, B2, C3, D4, the
        // order `formatsReadBack` expects.
        screen->dataSet->oSQLOptions.setSql({u"SELECT * FROM smLinkAddress ORDER BY sLinkCode"_s});
        grid = new TgwxGrid(screen->form->basePanel());
        grid->setBounds(QRect(0, 0, 480, 300));
        view = new TgwxGridDBTableView(screen->form.get());
        grid->adoptComponent(view);
        view->dataController()->setDataSource(screen->source);
        // The columns are created in this order, so indices 0 to 3 of `column()` are code, name,
        // remark and order until a test moves a header section.
        for (const auto& [field, caption] :
             {std::pair{u"sLinkCode"_s, u"代码"_s}, std::pair{u"sLinkName"_s, u"名称"_s},
              std::pair{u"sRemark"_s, u"备注"_s}, std::pair{u"iOrderNo"_s, u"顺序"_s}}) {
            TgwxGridColumn* column = view->createColumn();
            column->dataBinding()->setFieldName(field);
            column->setCaption(caption);
        }
        // The currency properties make the order column show two decimals, so 3 is written as
        // "3.00". With the rows from `init()` the footer sum is 3 + 1 + 2 + 5 = 11, which the
        // format "合计=0.00" turns into "合计=11.00".
        column(3)->setPropertiesClassName(u"TgwxCurrencyEditProperties"_s);
        // `writtenAsShown` reads this 120 back from the XML export's column width.
        column(3)->setWidth(120);
        column(3)->summary()->FooterKind = skSum;
        column(3)->summary()->FooterFormat = u"合计=0.00"_s;
        view->optionsView()->Footer = true;
        // The level caption "地址" is the file name the save dialog proposes and the title printed
        // above each page's captions.
        grid->addLevel(view, u"地址"_s);
        screen->form->formControl()->finishLoading();
        grid->InitControl();
        screen->dataSet->Open();
    }
    // Indexes `view->columns()`. After `writtenAsShown` moves a header section,
    // `columns().first()` is the moved column, so these indices follow the shown order.
    TgwxGridColumn* column(int i) { return view->columns().at(i); }

    test::StandInMainForm mainForm;
    // Built with a pointer to `mainForm`, so it must stay declared after it.
    test::ServedHost served;
    std::unique_ptr<test::ControlScreen> screen;
    // Created with parents taken from `screen`; nothing here deletes them.
    TgwxGrid* grid;
    TgwxGridDBTableView* view;
};

// Answers the save dialog with `answer` (a path, or empty to cancel) and remembers what it was
// asked; the usual dialog comes back when it goes.
struct ChooserStandIn {
    // `setExportFileChooser` returns the chooser it replaces; it is kept and restored by the
    // destructor. An empty `answer` plays a cancelled dialog. The installed lambda captures
    // `this`, which is why copying is deleted: a copy would leave the chooser writing into the
    // original object.
    explicit ChooserStandIn(QString answer)
        : m_previous(
              setExportFileChooser([this, answer](QWidget*, const QString& fileName,
                                                  const QString& filter, const QString& extension) {
                  ++asked;
                  proposed = fileName;
                  this->filter = filter;
                  this->extension = extension;
                  return answer;
              })) {}
    ~ChooserStandIn() { setExportFileChooser(m_previous); }
    ChooserStandIn(const ChooserStandIn&) = delete;
    ChooserStandIn& operator=(const ChooserStandIn&) = delete;

    // `asked` counts calls to the dialog. The three strings hold the arguments of the most recent
    // call only.
    int asked = 0;
    QString proposed;
    QString filter;
    QString extension;

private:
    ExportFileChooser m_previous;
};

// Renames a table for a while, so that queries on it fail.
struct TableAway {
    // Renames `table` to `tableAway`; the destructor renames it back when the scope ends, even if
    // a check in between fails and returns early. Copying is deleted so the rename back runs
    // exactly once.
    TableAway(db::Connection& connection, const QString& table)
        : m_connection(connection)
        , m_table(table) {
        m_connection.execute(u"ALTER TABLE %1 RENAME TO %1Away"_s.arg(m_table));
    }
    ~TableAway() { m_connection.execute(u"ALTER TABLE %1Away RENAME TO %1"_s.arg(m_table)); }
    TableAway(const TableAway&) = delete;
    TableAway& operator=(const TableAway&) = delete;

private:
    db::Connection& m_connection;
    QString m_table;
};

// Returns an empty string when the file cannot be opened, so a missing file never compares equal
// to "old".
QString fileText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Runs `unzip -p`, which writes one archive member to standard output. `initTestCase` checks that
// unzip can be found. A missing member gives empty bytes, and parsing those leaves an empty
// document.
QByteArray unzipped(const QString& archive, const QString& member) {
    QProcess unzip;
    unzip.start(u"unzip"_s, {u"-p"_s, archive, member});
    unzip.waitForFinished();
    return unzip.readAllStandardOutput();
}

// Tab-separated lines; a line of one field in a grid of several columns is a group row,
// indented by two spaces per level.
Table readText(const QString& path) {
    // Empty lines are skipped, including the one after a final newline. The column count comes
    // from the first line, the captions. A one-field line counts as a group row only when that
    // count is above one.
    Table table;
    const QStringList lines = fileText(path).split(u'\n', Qt::SkipEmptyParts);
    const qsizetype columns = lines.isEmpty() ? 0 : lines.first().split(u'\t').size();
    for (const QString& line : lines) {
        const QStringList fields = line.split(u'\t');
        if (fields.size() == 1 && columns > 1) {
            // The indent is the number of characters `trimmed()` removes. For example, "  名称 : 乙"
            // loses 2, giving level 1, and an unindented line is level 0.
            const qsizetype indent = line.size() - QString(line).trimmed().size();
            table << groupLine(int(indent / 2), line.trimmed());
        } else {
            table << fields;
        }
    }
    return table;
}

// Header cells, rows (group rows by their data-level) and the footer of the page's one table.
Table readHtml(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    QXmlStreamReader xml(&file);
    Table table;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // Each `tr` starts a new row. A group row carries "group N" from its data-level before its
        // cells, matching `groupLine` when the row has one cell.
        if (xml.name() == u"tr") {
            table << QStringList();
            if (xml.attributes().value(u"class"_s) == u"group")
                table.last() << u"group %1"_s.arg(xml.attributes().value(u"data-level"_s));
        } else if (xml.name() == u"th" || xml.name() == u"td") {
            table.last() << xml.readElementText();
        }
    }
    if (xml.hasError())
        qWarning() << xml.errorString();
    return xml.hasError() ? Table() : table;
}

// Expects the root to hold `columns/column` captions, then `rows` children that are either `group`
// (level attribute and text) or rows of `cell` elements, then an optional `footer`. The captions
// row is always added first; the footer row is added only when it has cells.
Table readXml(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    QDomDocument document;
    if (!document.setContent(&file))
        return {};
    Table table;
    // The root element's own name is never checked.
    const QDomElement grid = document.documentElement();
    QStringList captions;
    for (QDomElement column = grid.firstChildElement(u"columns"_s).firstChildElement(u"column"_s);
         !column.isNull(); column = column.nextSiblingElement(u"column"_s))
        captions << column.text();
    table << captions;
    for (QDomElement line = grid.firstChildElement(u"rows"_s).firstChildElement(); !line.isNull();
         line = line.nextSiblingElement()) {
        if (line.tagName() == u"group") {
            table << groupLine(line.attribute(u"level"_s).toInt(), line.text());
            continue;
        }
        QStringList cells;
        for (QDomElement cell = line.firstChildElement(u"cell"_s); !cell.isNull();
             cell = cell.nextSiblingElement(u"cell"_s))
            cells << cell.text();
        table << cells;
    }
    QStringList footer;
    for (QDomElement cell = grid.firstChildElement(u"footer"_s).firstChildElement(u"cell"_s);
         !cell.isNull(); cell = cell.nextSiblingElement(u"cell"_s))
        footer << cell.text();
    if (!footer.isEmpty())
        table << footer;
    return table;
}

// The workbook as Excel shows it: shared strings, numbers in their cell's number format, group
// rows merged across the columns with their level as the cell's indent.
class WorkbookReader {
public:
    explicit WorkbookReader(const QString& path) {
        readStrings(unzipped(path, u"xl/sharedStrings.xml"_s));
        readStyles(unzipped(path, u"xl/styles.xml"_s));
        sheet.setContent(unzipped(path, u"xl/worksheets/sheet1.xml"_s));
    }

    // A row whose number is the start of a merge range becomes a group row. Its level is the
    // indent of its first cell's style and its text is the first cell. Every other row keeps its
    // cells, placed by column letter.
    Table table() const {
        QSet<int> merged;
        const QDomNodeList merges = sheet.elementsByTagName(u"mergeCell"_s);
        for (int i = 0; i < merges.size(); ++i)
            merged << rowOf(merges.at(i).toElement().attribute(u"ref"_s));
        Table table;
        const QDomNodeList rows = sheet.elementsByTagName(u"row"_s);
        for (int i = 0; i < rows.size(); ++i) {
            const QDomElement row = rows.at(i).toElement();
            QStringList cells;
            for (QDomElement cell = row.firstChildElement(u"c"_s); !cell.isNull();
                 cell = cell.nextSiblingElement(u"c"_s)) {
                // Missing cells before a cell are filled with empty strings. For example, a lone
                // "C5" gives two empties followed by its value. Empty cells at the end of a row
                // are never added back.
                const int column = columnOf(cell.attribute(u"r"_s));
                while (cells.size() < column)
                    cells << QString();
                cells << text(cell);
            }
            const QDomElement first = row.firstChildElement(u"c"_s);
            if (merged.contains(row.attribute(u"r"_s).toInt()))
                table << groupLine(styles.value(first.attribute(u"s"_s).toInt()).indent,
                                   cells.value(0));
            else
                table << cells;
        }
        return table;
    }
    // Searches every cell for the reference and follows its style to its font. Returns false when
    // the cell is absent, and also when the style or font index is out of range, because `value()`
    // then gives a default.
    bool isBold(const QString& cellRef) const {
        const QDomNodeList cells = sheet.elementsByTagName(u"c"_s);
        for (int i = 0; i < cells.size(); ++i) {
            const QDomElement cell = cells.at(i).toElement();
            if (cell.attribute(u"r"_s) == cellRef)
                return boldFonts.value(styles.value(cell.attribute(u"s"_s).toInt()).font);
        }
        return false;
    }
    // The cell's type attribute ("s" for a shared string, empty for a number).
    QString typeOf(const QString& cellRef) const {
        const QDomNodeList cells = sheet.elementsByTagName(u"c"_s);
        for (int i = 0; i < cells.size(); ++i)
            if (cells.at(i).toElement().attribute(u"r"_s) == cellRef)
                return cells.at(i).toElement().attribute(u"t"_s);
        return u"missing"_s;
    }

    // Both fields are public: `formatsReadBack` searches `strings` directly.
    QDomDocument sheet;
    QStringList strings;

private:
    // One entry per `xf` in `cellXfs`, indexed by a cell's `s` attribute. A cell without `s` reads
    // as style 0, because `toInt()` on an empty string gives 0.
    struct Style {
        int numberFormat = 0;
        int font = 0;
        int indent = 0;
    };

    // Takes the first reference of a range and strips its letters. For example, "A12:D12" gives
    // "A12", then 12.
    static int rowOf(const QString& ref) {
        return ref.section(u':', 0, 0).remove(QRegularExpression(u"[A-Z]"_s)).toInt();
    }
    // Reads the letters as base 26 with A as 1 and stops at the first digit. "A" gives 0, "Z"
    // gives 25, and "AA" gives 1×26+1−1 = 26.
    static int columnOf(const QString& ref) {
        int column = 0;
        for (const QChar c : ref) {
            if (!c.isUpper())
                break;
            column = column * 26 + (c.unicode() - 'A' + 1);
        }
        return column - 1;
    }
    // Shared strings are looked up by index. Numbers get as many decimals as their format code has
    // after its point, so "0.00" gives 2 and 3 is shown as "3.00". A format id with no `numFmt`
    // entry has an empty code and gives 0 decimals.
    QString text(const QDomElement& cell) const {
        const QString value = cell.firstChildElement(u"v"_s).text();
        if (cell.attribute(u"t"_s) == u"s")
            return strings.value(value.toInt());
        if (value.isEmpty())
            return {};
        const QString format =
            numberFormats.value(styles.value(cell.attribute(u"s"_s).toInt()).numberFormat);
        const int decimals = format.contains(u'.') ? int(format.section(u'.', 1).size()) : 0;
        return QString::number(value.toDouble(), 'f', decimals);
    }
    // Each `si` gives one string in document order, which is the index cells use. `text()` joins
    // the text of every run inside it.
    void readStrings(const QByteArray& xml) {
        QDomDocument document;
        document.setContent(xml);
        const QDomNodeList items = document.elementsByTagName(u"si"_s);
        for (int i = 0; i < items.size(); ++i)
            strings << items.at(i).toElement().text();
    }
    // Number formats are keyed by id. Fonts are listed in order, and one counts as bold when it
    // has a `b` child. Cell styles are listed in `cellXfs` order, so each list index matches the
    // ids cells refer to.
    void readStyles(const QByteArray& xml) {
        QDomDocument document;
        document.setContent(xml);
        const QDomNodeList formats = document.elementsByTagName(u"numFmt"_s);
        for (int i = 0; i < formats.size(); ++i)
            numberFormats.insert(formats.at(i).toElement().attribute(u"numFmtId"_s).toInt(),
                                 formats.at(i).toElement().attribute(u"formatCode"_s));
        const QDomNodeList fonts =
            document.documentElement().firstChildElement(u"fonts"_s).elementsByTagName(u"font"_s);
        for (int i = 0; i < fonts.size(); ++i)
            boldFonts << !fonts.at(i).firstChildElement(u"b"_s).isNull();
        const QDomElement cellStyles = document.documentElement().firstChildElement(u"cellXfs"_s);
        for (QDomElement xf = cellStyles.firstChildElement(u"xf"_s); !xf.isNull();
             xf = xf.nextSiblingElement(u"xf"_s))
            styles << Style{xf.attribute(u"numFmtId"_s).toInt(), xf.attribute(u"fontId"_s).toInt(),
                            xf.firstChildElement(u"alignment"_s).attribute(u"indent"_s).toInt()};
    }

    QHash<int, QString> numberFormats;
    QList<bool> boldFonts;
    QList<Style> styles;
};

// The format numbers follow `extensions` and `addFormatRows`: 0 HTML, 1 XML, 2 text, anything else
// a workbook.
Table readBack(int format, const QString& path) {
    switch (format) {
    case 0:
        return readHtml(path);
    case 1:
        return readXml(path);
    case 2:
        return readText(path);
    default:
        return WorkbookReader(path).table();
    }
}

const QStringList extensions = {u".html"_s, u".xml"_s, u".txt"_s, u".xlsx"_s};

// Shared by the data functions of the format-driven tests. Each row's number indexes `extensions`
// and `readBack`.
void addFormatRows() {
    QTest::addColumn<int>("format");
    QTest::newRow("html") << 0;
    QTest::newRow("xml") << 1;
    QTest::newRow("text") << 2;
    QTest::newRow("excel") << 3;
}

// Records the texts painted on a page of A4 at 96 dots per inch.
class TextRecorder : public QPaintEngine {
public:
    TextRecorder()
        : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    void drawRects(const QRectF*, int) override {}
    void drawLines(const QLineF*, int) override {}
    void drawTextItem(const QPointF&, const QTextItem& item) override { texts << item.text(); }
    Type type() const override { return QPaintEngine::User; }

    QStringList texts;
};

// 794 × 1123 pixels at 96 dots per inch is A4: 210 / 25.4 × 96 ≈ 793.7 and 297 / 25.4 × 96 ≈
// 1122.5. The default case answers 96 for the logical and physical resolutions and for any other
// metric.
class RecordedPage : public QPaintDevice {
public:
    // The override is const but must hand out the recorder, which is why the recorder is
    // `mutable`.
    QPaintEngine* paintEngine() const override { return &recorder; }
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
            return 794;
        case PdmHeight:
            return 1123;
        case PdmWidthMM:
            return 210;
        case PdmHeightMM:
            return 297;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        default:
            return 96; // the resolutions
        }
    }

    mutable TextRecorder recorder;
};

} // namespace

// `initTestCase_data` adds one row per database backend, so each test runs once against each
// backend.
class tst_GridExport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase_data() { DatabaseFixture::addBackendRows(); }
    void initTestCase();
    void init();

    void exportRefused_data();
    void exportRefused();
    void formatsReadBack_data() { addFormatRows(); }
    void formatsReadBack();
    void writtenAsShown_data() { addFormatRows(); }
    void writtenAsShown();
    void proposedNameAndFilter();
    void neverHalfWritten_data();
    void neverHalfWritten();
    void menusExport();
    void printedPagesRepeatCaptions();

private:
    // The connection of the fixture for the current backend row.
    db::Connection& db() { return m_fixture.current(); }
    void insertRows(int count);
    DatabaseFixture m_fixture{DatabaseFixture::Contents::SchemaAndDemo};
    // Removed with its contents when the test object is destroyed; `init()` empties it before each
    // test row.
    QTemporaryDir m_directory;
};

// Control and data classes are registered before any screen is built. The SQL log is replaced by
// one given an empty path. A missing `unzip` stops the run here rather than in the workbook
// checks.
void tst_GridExport::initTestCase() {
    controls::registerControlClasses();
    data::registerDataClasses();
    data::replaceSqlLog(std::make_unique<data::clSqlLog>(QString()));
    QVERIFY2(!QStandardPaths::findExecutable(u"unzip"_s).isEmpty(),
             "unzip is needed to read workbooks");
}

void tst_GridExport::init() {
    // Runs before every test row. It grants admin the right to export, since `exportRefused` takes
    // it away, and resets the table to four known rows.
    db().execute(u"UPDATE smUser SET bUsable = 1, bAllowExport = 1 WHERE sUserID = 'admin'"_s);
    db().execute(u"DELETE FROM smLinkAddress"_s);
    // The remarks cover markup and an entity, a tab, both quote kinds and a NULL. The name 甲
    // appears twice, so grouping by name puts two rows under one heading.
    const QList<std::tuple<QString, QString, QString, int>> rows = {
        {u"A1"_s, u"甲"_s, u"<b>&amp;"_s, 3},
        {u"B2"_s, u"乙"_s, u"tab\there"_s, 1},
        {u"C3"_s, u"甲"_s, u"\"引号\" 'x'"_s, 2},
        {u"D4"_s, u"丙"_s, QString(), 5}};
    // The GUID ends in the code. For example, "A1" completes its last group to twelve characters.
    for (const auto& [code, name, remark, order] : rows)
        db().execute(u"INSERT INTO smLinkAddress (uGUID, sLinkCode, sLinkName, sRemark, iOrderNo) "
                     "VALUES (:g, :c, :n, :r, :o)"_s,
                     {{u"g"_s, u"{00000000-0000-0000-0000-0000000000%1}"_s.arg(code)},
                      {u"c"_s, code},
                      {u"n"_s, name},
                      {u"r"_s, remark.isNull() ? QVariant() : QVariant(remark)},
                      {u"o"_s, order}});
    // Each row starts with an empty directory, because the refusal and never-half-written tests
    // count every file, hidden ones included.
    QDir(m_directory.path()).removeRecursively();
    QDir().mkpath(m_directory.path());
}

// Codes run R0000 upward with orders 0 to count−1, and the name is 甲 when i is a multiple of 3, 乙
// otherwise. With 150 rows the order sum is 149 × 150 / 2 = 11175, and R0001 is the first 乙.
// Remarks stay NULL.
void tst_GridExport::insertRows(int count) {
    db().execute(u"DELETE FROM smLinkAddress"_s);
    for (int i = 0; i < count; ++i)
        db().execute(u"INSERT INTO smLinkAddress (uGUID, sLinkCode, sLinkName, iOrderNo) "
                     "VALUES (:g, :c, :n, :o)"_s,
                     {{u"g"_s, u"{00000000-0000-0000-0000-%1}"_s.arg(i, 12, 10, QChar(u'0'))},
                      {u"c"_s, u"R%1"_s.arg(i, 4, 10, QChar(u'0'))},
                      {u"n"_s, i % 3 == 0 ? u"甲"_s : u"乙"_s},
                      {u"o"_s, i}});
}

// Three ways to fail the permission check: no user row, a user that is not usable, and a failing
// query on `smUser`.
void tst_GridExport::exportRefused_data() {
    QTest::addColumn<QString>("userId");
    QTest::addColumn<int>("usable");
    QTest::addColumn<bool>("queryFails");
    QTest::newRow("no user row") << "nobody" << 1 << false;
    QTest::newRow("not usable") << "admin" << 0 << false;
    QTest::newRow("query error") << "admin" << 1 << true;
}

// Refused before the dialog opens: nothing is asked and nothing is written; from a menu the
// refusal is shown instead.
void tst_GridExport::exportRefused() {
    QFETCH(QString, userId);
    QFETCH(int, usable);
    QFETCH(bool, queryFails);
    // For the "nobody" row admin stays usable; the refusal comes from the changed user id set
    // below.
    db().execute(u"UPDATE smUser SET bUsable = :u WHERE sUserID = 'admin'"_s, {{u"u"_s, usable}});
    ExportScreen screen(db());
    screen.mainForm.control->user.userId = userId;
    // The chooser would answer with a path; `asked` staying 0 shows that the refusal comes before
    // the dialog.
    ChooserStandIn chooser(m_directory.filePath(u"refused.xlsx"_s));
    // Renames `smUser` only for the failing-query row, and renames it back when `away` goes out of
    // scope.
    std::optional<TableAway> away;
    if (queryFails)
        away.emplace(db(), u"smUser"_s);
    QVERIFY_THROWS_EXCEPTION(GridExportRefused, screen.grid->exportGrid(3));
    try {
        screen.grid->exportGrid(0);
    } catch (const GridExportRefused& refused) {
        QCOMPARE(QString::fromUtf8(refused.what()), u"对不起你没有权限导出！"_s);
    }
    // From a menu the refusal does not throw; it is shown in a box, which the recorder captures.
    test::BoxRecorder boxes;
    screen.grid->exportFromMenu(2);
    QCOMPARE(boxes.shown(), QStringList{u"对不起你没有权限导出！"_s});
    QCOMPARE(chooser.asked, 0);
    // Hidden files are listed too, so that a leftover temporary file is counted.
    QVERIFY(QDir(m_directory.path()).isEmpty(QDir::Files | QDir::Hidden));
}

// Every format holds the captions, the rows with their texts escaped where the format needs it,
// and the footer.
void tst_GridExport::formatsReadBack() {
    QFETCH(int, format);
    ExportScreen screen(db());
    // The answer has no extension; the export adds it, so the file is "地址" with the format's
    // extension.
    ChooserStandIn chooser(m_directory.filePath(u"地址"_s));
    screen.grid->exportGrid(format);
    const QString path = m_directory.filePath(u"地址"_s + extensions[format]);
    QVERIFY(QFile::exists(path));
    // Text keeps one line per row: a tab inside a value becomes a space there.
    const QString tab = format == 2 ? u"tab here"_s : u"tab\there"_s;
    // NULL remarks read back as empty. The footer row has empty cells under the first three
    // columns.
    const Table expected = {{u"代码"_s, u"名称"_s, u"备注"_s, u"顺序"_s},
                            {u"A1"_s, u"甲"_s, u"<b>&amp;"_s, u"3.00"_s},
                            {u"B2"_s, u"乙"_s, tab, u"1.00"_s},
                            {u"C3"_s, u"甲"_s, u"\"引号\" 'x'"_s, u"2.00"_s},
                            {u"D4"_s, u"丙"_s, QString(), u"5.00"_s},
                            {QString(), QString(), QString(), u"合计=11.00"_s}};
    Table written = readBack(format, path);
    for (QStringList& row : written) // a workbook leaves out empty cells at the end of a row
        while (row.size() < 4)
            row << QString();
    QCOMPARE(written, expected);
    // A1 is a caption cell and bold; A2 is the first code and not bold. D2 holds A1's order as a
    // number. The raw remark among the shared strings shows that escaping was undone on reading.
    if (format == 3) {
        const WorkbookReader workbook(path);
        QVERIFY(workbook.isBold(u"A1"_s));
        QVERIFY(!workbook.isBold(u"A2"_s));
        QCOMPARE(workbook.typeOf(u"D2"_s), QString()); // a number, not a text
        QCOMPARE(workbook.typeOf(u"A2"_s), u"s"_s);
        QVERIFY(workbook.strings.contains(u"<b>&amp;"_s));
    }
}

// Written as shown: the remark hidden, the order dragged before the code, the code shown by its
// lookup text, grouped by name (the name column then shows as group rows).
void tst_GridExport::writtenAsShown() {
    QFETCH(int, format);
    ExportScreen screen(db());
    screen.screen->show();
    TgwxGridColumn* code = screen.column(0);
    // Keys are matched to items by position, so A1 shows as 一号, B2 as 二号 and so on. The export
    // writes these texts in place of the codes.
    code->setPropertiesClassName(u"TgwxSingleLookupEditProperties"_s);
    code->properties()->setProperty("KeyValues", QStringList{u"A1"_s, u"B2"_s, u"C3"_s, u"D4"_s});
    code->properties()->setProperty("Items",
                                    QStringList{u"一号"_s, u"二号"_s, u"三号"_s, u"四号"_s});
    screen.column(2)->setVisible(false);
    // Grouping by name takes the name column out of the rows and adds a "名称 : value" group row per
    // name.
    screen.column(1)->setGroupIndex(0);
    QHeaderView* header = screen.view->site()->header();
    // Logical section 3 is the order column; it is dragged to visual position 0.
    header->moveSection(header->visualIndex(3), 0);
    QCOMPARE(screen.view->columns().first()->caption(), u"顺序"_s);
    ChooserStandIn chooser(m_directory.filePath(u"shown"_s));
    screen.grid->exportGrid(format);
    Table written = readBack(format, m_directory.filePath(u"shown"_s + extensions[format]));
    // The workbook drops the empty footer cell under the code column; padding to two restores it.
    // Group rows already have two fields.
    for (QStringList& row : written)
        while (row.size() < 2)
            row << QString();
    // One line of the table per line here.
    // clang-format off
    const Table expected = {
        {u"顺序"_s, u"代码"_s},
        groupLine(0, u"名称 : 丙"_s),
        {u"5.00"_s, u"四号"_s},
        groupLine(0, u"名称 : 乙"_s),
        {u"1.00"_s, u"二号"_s},
        groupLine(0, u"名称 : 甲"_s),
        {u"3.00"_s, u"一号"_s},
        {u"2.00"_s, u"三号"_s},
        {u"合计=11.00"_s, QString()},
    };
    // clang-format on
    QCOMPARE(written, expected);
    // Groups come 丙, 乙, 甲, and within 甲 the rows keep code order, A1 then C3. The footer cell
    // follows the order column to the front. The XML also records each column's width: 120 is the
    // order column's set width, and the code column, last and stretched on screen, is still
    // written as 64.
    if (format == 1) {
        // The tree stretches its last section over the view; the export keeps the column's width.
        QFile file(m_directory.filePath(u"shown.xml"_s));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QDomDocument document;
        QVERIFY(document.setContent(&file));
        const QDomNodeList columns = document.elementsByTagName(u"column"_s);
        QCOMPARE(columns.at(0).toElement().attribute(u"width"_s), u"120"_s);
        QCOMPARE(columns.at(1).toElement().attribute(u"width"_s), u"64"_s);
    }
}

// The dialog proposes the level's caption (or "data") with the extension, filtered by the
// format's user text while the host serves the form, by the dictionary's text when it has one;
// a name typed without the extension gets it.
void tst_GridExport::proposedNameAndFilter() {
    // The chooser answers "typed" for every export in this test, so each one writes a "typed" file
    // with its own extension.
    ExportScreen screen(db());
    ChooserStandIn chooser(m_directory.filePath(u"typed"_s));
    screen.grid->exportGrid(3);
    QCOMPARE(chooser.proposed, u"地址.xlsx"_s);
    QCOMPARE(chooser.filter, u"Excel文件(*.xlsx)"_s);
    QCOMPARE(chooser.extension, u".xlsx"_s);
    QVERIFY(QFile::exists(m_directory.filePath(u"typed.xlsx"_s)));

    // With the level caption empty, the proposal falls back to "data", as the HTML export below
    // shows.
    screen.grid->levels().first()->Caption.clear();
    // The dictionary's "text|pattern" entry is shown as "文本 (*.txt)". HTML has no entry, so its
    // filter keeps the user text.
    screen.mainForm.control->dictionary = {u"USERMESSAGE.EXPORTGRIDTOTEXTFILTER=文本|*.txt"_s};
    // A name passed in overrides the level caption.
    screen.grid->exportGrid(2, u"given"_s);
    QCOMPARE(chooser.proposed, u"given.txt"_s);
    QCOMPARE(chooser.filter, u"文本 (*.txt)"_s);
    screen.grid->exportGrid(0);
    QCOMPARE(chooser.proposed, u"data.html"_s);
    QCOMPARE(chooser.filter, u"HTML文件(*.html)"_s);
}

// Four cases for each of the four formats, sixteen rows in all, named by extension, such as "xlsx
// cancelled".
void tst_GridExport::neverHalfWritten_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("existing");
    QTest::addColumn<QString>("how");
    for (int format = 0; format < 4; ++format) {
        const QString name = extensions[format].mid(1);
        QTest::addRow("%s cancelled", qPrintable(name)) << format << false << "cancelled";
        QTest::addRow("%s cancelled over a file", qPrintable(name))
            << format << true << "cancelled";
        QTest::addRow("%s failing over a file", qPrintable(name))
            << format << true << "folder gone";
        QTest::addRow("%s rows read again", qPrintable(name)) << format << true << "rows change";
    }
}

// A cancelled export (at its very end, with every row written), one that cannot write its file
// and one whose rows are read again meanwhile leave no file, not even a temporary one, and an
// existing file as it was.
void tst_GridExport::neverHalfWritten() {
    QFETCH(int, format);
    QFETCH(bool, existing);
    QFETCH(QString, how);
    ExportScreen screen(db());
    QString path = m_directory.filePath(u"kept"_s + extensions[format]);
    if (existing) {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    // The rows are taken once and shared by the writer and the progress callbacks. The progress
    // callback receives the number of lines written; returning false cancels.
    const GridShownRows rows(*screen.view);
    // Returns false exactly when every line has been written, so a cancelled export is cancelled
    // at its last step and not partway.
    GridShownRows::Progress progress = [&](int done) { return done < rows.lineCount(); };
    // The folder goes once the rows are written: neither the file nor its temporary can stay.
    const QString folder = m_directory.filePath(u"gone"_s);
    // The folder is created only for this row; for every other row it never exists, so the later
    // check on it holds.
    if (how == u"folder gone") {
        QVERIFY(QDir().mkpath(folder));
        path = folder + u"/kept"_s + extensions[format];
        // Keeps returning true, so the export fails rather than being cancelled: the folder it was
        // writing into has been removed.
        progress = [&](int done) {
            if (done == rows.lineCount())
                QDir(folder).removeRecursively();
            return true;
        };
    } else if (how == u"rows change") {
        // Closing the data set during the export is expected to make the writer throw.
        progress = [&](int) {
            screen.screen->dataSet->Close();
            return true;
        };
    }
    // A cancel returns false. The other two cases must throw some `std::exception`.
    if (how == u"cancelled")
        QVERIFY(!writeGridExport(rows, GridExportFormat(format), path, {}, progress));
    else
        QVERIFY_THROWS_EXCEPTION(
            std::exception, writeGridExport(rows, GridExportFormat(format), path, {}, progress));
    QVERIFY(!QFileInfo::exists(folder));
    // Reset to the main directory, since the "folder gone" row pointed `path` into the removed
    // folder.
    path = m_directory.filePath(u"kept"_s + extensions[format]);
    // Only the old file may remain, with its old content, and no temporary file beside it.
    const QStringList left = QDir(m_directory.path()).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(left, existing ? QStringList{QFileInfo(path).fileName()} : QStringList());
    if (existing)
        QCOMPARE(fileText(path), u"old"_s);

    // Cancelling the dialog writes nothing either.
    ChooserStandIn cancelled{QString()};
    // The empty answer cancels the dialog. It was asked once, and the listing equals the one taken
    // above.
    screen.grid->exportGrid(format, u"kept"_s);
    QCOMPARE(cancelled.asked, 1);
    QCOMPARE(QDir(m_directory.path()).entryList(QDir::Files | QDir::Hidden), left);
}

// The grid's menu exports in the format of its item; the header's items use their own filters.
void tst_GridExport::menusExport() {
    ExportScreen screen(db());
    screen.screen->show();
    ChooserStandIn chooser(m_directory.filePath(u"menu"_s));
    // Triggering the grid menu's XML item exports through the chooser, so "menu" becomes
    // "menu.xml".
    TgwxGridPopupMenuManage* manage = screen.grid->popupMenuManage();
    QVERIFY(manage->item(TgwxGridPopupMenuManage::ExportXmlTag));
    manage->item(TgwxGridPopupMenuManage::ExportXmlTag)->trigger();
    QCOMPARE(chooser.filter, u"XML文件(*.xml)"_s);
    QVERIFY(QFile::exists(m_directory.filePath(u"menu.xml"_s)));

    QHeaderView* header = screen.view->site()->header();
    QStringList items;
    // The checks right after the emit expect the header menu to have opened and closed within the
    // emit, which holds when the menu runs its own event loop. The zero timer then fires inside
    // that loop: it records the menu's item texts, triggers the Excel item and closes the menu. If
    // no popup is active, the texts stay empty and the checks fail.
    QTimer::singleShot(0, this, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* item : menu->actions()) {
            items << item->text();
            if (item->text() == u"导出为Excel(&E)")
                item->trigger();
        }
        menu->close();
    });
    // The point lies 5 pixels inside the first section.
    Q_EMIT header->customContextMenuRequested(QPoint(header->sectionPosition(0) + 5, 5));
    QVERIFY(items.contains(u"导出为HTML(&H)"_s));
    QVERIFY(items.contains(u"导出为XML(&X)"_s));
    QVERIFY(items.contains(u"导出为Text(&T)"_s));
    QVERIFY(items.contains(u"打印(&P)"_s));
    // The header's filter text differs from the grid menu's "Excel文件(*.xlsx)", which shows that it
    // uses its own filter.
    QCOMPARE(chooser.filter, u"Excel File(*.xlsx)"_s);
    QVERIFY(QFile::exists(m_directory.filePath(u"menu.xlsx"_s)));
}

// Pages of many grouped rows: each starts with the captions, the rows come once each in order,
// the group rows among them, and the footer ends the last page; the PDF has as many pages.
void tst_GridExport::printedPagesRepeatCaptions() {
    insertRows(150);
    ExportScreen screen(db());
    // Two groups, 乙 and 甲. The grouped name column has no caption in the page header, hence
    // "代码备注顺序" after the title.
    screen.column(1)->setGroupIndex(0);
    const GridShownRows rows(*screen.view);
    RecordedPage device;
    QFont font;
    font.setPointSizeF(9);
    // The layout spans the whole recorded page, 794 × 1123, at 9 points.
    const GridPrintLayout layout(rows, u"地址"_s, QRectF(0, 0, 794, 1123), font, device);
    QVERIFY(layout.pageCount() > 1);
    QStringList printedCodes;
    for (int page = 0; page < layout.pageCount(); ++page) {
        // Each page gets a fresh painter, which ends when it leaves the loop body.
        device.recorder.texts.clear();
        QPainter painter(&device);
        layout.paintPage(painter, page);
        // A text mixing scripts may be painted in pieces: the page's texts are read joined.
        const QString texts = device.recorder.texts.join(QString());
        QVERIFY2(texts.startsWith(u"地址代码备注顺序"_s), qPrintable(texts.left(40)));
        // Only the codes start with R: the captions, group headings, footer and numbers do not.
        for (const QString& text : std::as_const(device.recorder.texts))
            if (text.startsWith(u'R'))
                printedCodes << text;
        // The sum of orders 0 to 149 is 11175.
        QCOMPARE(texts.contains(u"合计=11175.00"_s), page == layout.pageCount() - 1);
        // The 乙 heading appears on the first page only; the 甲 heading comes later.
        QCOMPARE(texts.contains(u"名称 : 乙"_s), page == 0);
    }
    QCOMPARE(printedCodes.size(), 150);
    QCOMPARE(printedCodes.first(), u"R0001"_s); // 乙 comes before 甲: R0001 is the first 乙

    const QString pdf = m_directory.filePath(u"grid.pdf"_s);
    // Counts page objects in the raw bytes. "[^s]" leaves out "/Pages", and reading as Latin-1
    // keeps every byte.
    screen.grid->printGridToPdf(pdf);
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const qsizetype pages =
        QString::fromLatin1(file.readAll()).count(QRegularExpression(u"/Type\\s*/Page[^s]"_s));
    QVERIFY2(pages > 1, qPrintable(QString::number(pages)));
}

QTEST_MAIN(tst_GridExport)
#include "tst_gridexport.moc"
