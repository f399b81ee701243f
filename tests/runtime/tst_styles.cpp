/*
 * Checks the form's style collections for editors, grids, panels, page controls, buttons and
 * splitters: their built-in defaults, how style XML changes them section by section, and what
 * registered controls receive. Collections write controls through Qt properties, so the fake
 * classes below publish only the properties a collection sets. A collection pushes current values
 * to a control on registration and again after each LoadStyleXML, until the control is
 * unregistered or destroyed. On a TgwxFormControl, a conversion error inside the grid section
 * stops only that section, while one elsewhere is thrown out of SetStyleXML.
 */
#include "platform/rtti/PropertyError.h"
#include "runtime/TgwxFormControl.h"
#include "runtime/styles/TgwxButtonStyles.h"
#include "runtime/styles/TgwxEditStyles.h"
#include "runtime/styles/TgwxGridStyles.h"
#include "runtime/styles/TgwxPageControlStyles.h"
#include "runtime/styles/TgwxPanelStyles.h"
#include "runtime/styles/TgwxSplitterStyles.h"

#include <QDomDocument>
#include <QFont>
#include <QtTest>

using namespace qz;
using namespace qz::styles;
using namespace Qt::StringLiterals;

// Controls as the registering collections see them: published properties only.
class FakePanel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QColor Color MEMBER color)
    Q_PROPERTY(QColor FlatColor MEMBER flatColor)

public:
    // Panel styles write these through the Color and FlatColor property names.
    QColor color;
    QColor flatColor;
};

// Publishes Color but no FlatColor, showing that a panel receives only the properties it has.
class FakePlainPanel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QColor Color MEMBER color)

public:
    QColor color;
};

// Reached as the TabColors sub-object, so the style key TabHighlightBar lands on HighlightBar
// here.
class FakeTabColors : public QObject {
    Q_OBJECT
    Q_PROPERTY(QColor HighlightBar MEMBER highlightBar)

public:
    QColor highlightBar;
};

class FakePageControl : public QObject {
    Q_OBJECT
    Q_PROPERTY(QColor Color MEMBER color)
    Q_PROPERTY(bool ParentColor MEMBER parentColor)
    Q_PROPERTY(bool HotTrack MEMBER hotTrack)
    Q_PROPERTY(QObject* TabColors READ tabColors)

public:
    // A read-only property returning the sub-object, through which the property path into the tab
    // colours is followed.
    QObject* tabColors() { return &tabs; }
    QColor color;
    // Both start true, so the report defaults can be seen turning them off at registration.
    bool parentColor = true;
    bool hotTrack = true;
    FakeTabColors tabs;
};

class FakeButton : public QObject {
    Q_OBJECT
    Q_PROPERTY(QFont Font MEMBER font)
    Q_PROPERTY(bool HotTrack MEMBER hotTrack)

public:
    QFont font;
    // Starts false, so the default that turns it on can be seen.
    bool hotTrack = false;
};

class FakeSplitter : public QObject {
    Q_OBJECT
    Q_PROPERTY(QColor Color MEMBER color)
    Q_PROPERTY(QString HotZoneClassName MEMBER hotZone)
    Q_PROPERTY(int HotZoneSizePercent MEMBER sizePercent)

public:
    QColor color;
    QString hotZone;
    // Stays zero until a style sets it, which happens only for a splitter with a hot-zone class.
    int sizePercent = 0;
};

namespace {

QDomElement styleXml(const QString& text) {
    static QDomDocument document; // keeps the nodes alive between the calls of one test
    QString error;
    // Test XML that does not parse aborts the whole run through qFatal.
    if (!document.setContent(text, &error))
        qFatal("bad test XML: %s", qPrintable(error));
    return document.documentElement();
}

} // namespace

// The form's style set: its built-in defaults, the host's style XML section by section, and what
// registered controls receive.
class tst_Styles : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void editDefaults_data();
    void editDefaults();
    void editXmlChangesOnlyItsStyleType();
    void gridDefaultsAndSheets();
    void gridFontSizeSetsAllThreeSizes_data();
    void gridFontSizeSetsAllThreeSizes();
    void gridConversionErrorStopsTheGridSectionOnly();
    void conversionErrorElsewhereReachesTheCaller();
    void panelStylesReachOnlyMatchingPanels();
    void registeredControlsFollowLaterXml();
    void destroyedControlIsNotTouched();
    void pageControlAndButtonPropertyPaths();
    void splitterHotZoneOnlyWhenItHasOne();
};

void tst_Styles::editDefaults_data() {
    QTest::addColumn<TgwxFormType>("formType");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<int>("border");
    QTest::addColumn<int>("edges");
    QTest::addColumn<QColor>("borderColor");
    // An invalid colour stands for no border colour.
    const QColor none;
    QTest::newRow("normal Edit: white, ultra flat")
        << ftNormal << u"Edit"_s << QColor(Qt::white) << int(ebsUltraFlat) << int(AllEdges) << none;
    QTest::newRow("normal Editting: green") << ftNormal << u"Editting"_s << QColor(207, 234, 172)
                                            << int(ebsUltraFlat) << int(AllEdges) << none;
    QTest::newRow("normal ReadOnly") << ftNormal << u"ReadOnly"_s << QColor(228, 240, 191)
                                     << int(ebsUltraFlat) << int(AllEdges) << none;
    // Label states take the palette's Button colour and a single bottom line; the NotNullLabel
    // line is blue.
    QTest::newRow("normal NotNullLabel: blue bottom line")
        << ftNormal << u"NotNullLabel"_s << QApplication::palette().color(QPalette::Button)
        << int(ebsSingle) << int(bBottom) << QColor(Qt::blue);
    QTest::newRow("report Edit: black bottom line")
        << ftReport << u"Edit"_s << QColor(Qt::white) << int(ebsSingle) << int(bBottom)
        << QColor(Qt::black);
    QTest::newRow("report NullLabel: no edges")
        << ftReport << u"NullLabel"_s << QApplication::palette().color(QPalette::Button)
        << int(ebsSingle) << 0 << QApplication::palette().color(QPalette::WindowText);
}

void tst_Styles::editDefaults() {
    QFETCH(TgwxFormType, formType);
    QFETCH(QString, state);
    QFETCH(QColor, background);
    QFETCH(int, border);
    QFETCH(int, edges);
    QFETCH(QColor, borderColor);
    TgwxEditStyles styles;
    // Forty-two items are built in. The same state has the same defaults under each of the three
    // style types checked below.
    QCOMPARE(styles.items().size(), 42);
    for (const TgwxEditStyleType styleType : {stDefault, stWarning, stImport}) {
        // Lower case finds it too.
        const TgwxEditStyleItem* item = styles.find(formType, styleType, state.toLower());
        QVERIFY(item);
        QCOMPARE(item->color, background);
        QCOMPARE(int(item->borderStyle), border);
        QCOMPARE(int(item->edges), edges);
        QCOMPARE(item->borderColor, borderColor);
        QCOMPARE(item->fontName, u"宋体"_s);
        QCOMPARE(item->fontSize, 9);
    }
    // An unknown state gives a null item, not a fallback.
    QVERIFY(!styles.find(formType, stDefault, u"NoSuchState"_s));
}

void tst_Styles::editXmlChangesOnlyItsStyleType() {
    runtime::TgwxFormControl formControl;
    // The spy watches the Normal Warning Edit item, which must remain the same object while the
    // XML is applied.
    QSignalSpy changes(formControl.editorStyles().FindEditStyle(ftNormal, stWarning, u"Edit"_s),
                       &TgwxEditStyleItem::changed);
    // The path Editor, Normal, edit, Warning reaches one item; the lower-case edit still finds the
    // Edit state.
    formControl.SetStyleXML(styleXml(uR"(<Style><Editor><Normal><edit><Warning>
        <Color Value="$0000FFFF"/><Edges Value="[bLeft,bBottom]"/><BorderStyle Value="ebsFlat"/>
        </Warning></edit></Normal></Editor></Style>)"_s));
    const auto& styles = formControl.editorStyles();
    const TgwxEditStyleItem* warning = styles.FindEditStyle(ftNormal, stWarning, u"Edit"_s);
    // $0000FFFF splits after the leading 00 into blue 00, green FF and red FF, giving (255, 255,
    // 0).
    QCOMPARE(warning->color, QColor(255, 255, 0)); // $00BBGGRR
    QCOMPARE(int(warning->edges), int(bLeft | bBottom));
    QCOMPARE(warning->borderStyle, ebsFlat);
    // The item emits changed once, although the XML set three of its keys.
    QCOMPARE(changes.count(), 1);
    // The same state under another style type or form type keeps its default white.
    QCOMPARE(styles.FindEditStyle(ftNormal, stDefault, u"Edit"_s)->color, QColor(Qt::white));
    QCOMPARE(styles.FindEditStyle(ftReport, stWarning, u"Edit"_s)->color, QColor(Qt::white));
}

void tst_Styles::gridDefaultsAndSheets() {
    TgwxGridStyles styles;
    // Grids have 138 built-in items and 12 sheets.
    QCOMPARE(styles.items().size(), 138);
    QCOMPARE(styles.sheets().size(), 12);
    // Style names are trimmed and matched without case.
    QCOMPARE(styles.FindStyle(ftNormal, gstDefault, u" contentEven "_s, fstLarge)->color,
             QColor(197, 220, 245));
    // A report content row has no background colour of its own.
    QVERIFY(!styles.FindStyle(ftReport, gstDefault, u"ContentEven"_s, fstDefault)->color.isValid());
    QCOMPARE(styles.FindStyle(ftReport, gstDefault, u"NotNullHeader"_s, fstMiddle)->textColor,
             QColor(Qt::blue));
    // An empty name finds nothing.
    QVERIFY(!styles.FindStyle(ftNormal, gstDefault, u""_s, fstDefault));

    const TgwxGridStyleSheetItem* banded =
        styles.FindStyleSheet(ftReport, u"BandedTableView"_s, fstLarge, gstDefault);
    QVERIFY(banded);
    QCOMPARE(banded->slotNames().size(), 17);
    // A sheet slot points at the same item FindStyle returns, so a later XML change to that item
    // shows through the sheet.
    QCOMPARE(banded->slot(u"Header"_s),
             styles.FindStyle(ftReport, gstDefault, u"Header"_s, fstLarge));
    // A slot name the sheet lacks gives null.
    QVERIFY(!banded->slot(u"Tab"_s));
    QCOMPARE(
        styles.FindStyleSheet(ftNormal, u"CardView"_s, fstDefault, gstDefault)->slotNames().size(),
        10);
    // No sheets for the middle size.
    QVERIFY(!styles.FindStyleSheet(ftNormal, u"TableView"_s, fstMiddle, gstDefault));
}

void tst_Styles::gridFontSizeSetsAllThreeSizes_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QList<int>>("sizes");
    // A FontSize of 10 sets the default size and the two larger sizes 3 and 6 points above it: 10,
    // 13, 16. Without it, the defaults 9, 12 and 15 remain.
    QTest::newRow("FontSize 10") << uR"(<FontSize Value="10"/>)"_s << QList<int>{10, 13, 16};
    QTest::newRow("no FontSize") << uR"(<Color Value="clRed"/>)"_s << QList<int>{9, 12, 15};
}

void tst_Styles::gridFontSizeSetsAllThreeSizes() {
    QFETCH(QString, keys);
    QFETCH(QList<int>, sizes);
    TgwxGridStyles styles;
    styles.LoadStyleXML(styleXml(u"<Grid><Normal><Header>%1</Header></Normal></Grid>"_s.arg(keys)));
    for (const TgwxFontSizeType size : {fstDefault, fstMiddle, fstLarge}) {
        // sizes is indexed by the enum value, so fstDefault, fstMiddle and fstLarge must be 0, 1
        // and 2. The report headers, untouched by the XML, keep 9 + 3 * size.
        QCOMPARE(styles.FindStyle(ftNormal, gstDefault, u"Header"_s, size)->fontSize, sizes[size]);
        QCOMPARE(styles.FindStyle(ftReport, gstDefault, u"Header"_s, size)->fontSize, 9 + 3 * size);
    }
}

void tst_Styles::gridConversionErrorStopsTheGridSectionOnly() {
    runtime::TgwxFormControl formControl;
    // FontSize big cannot be converted. The Header colour set before it stays, the font size keeps
    // 9, the Footer after it is not applied, and the Panel section after the grid still loads.
    formControl.SetStyleXML(styleXml(uR"(<Style>
        <Grid><Normal>
          <Header><Color Value="clRed"/><FontSize Value="big"/></Header>
          <Footer><Color Value="clRed"/></Footer>
        </Normal></Grid>
        <Panel><Normal><Default><Color Value="clRed"/></Default></Normal></Panel>
        </Style>)"_s));
    auto& styles = formControl.editorStyles();
    const TgwxGridStyles& grids = *styles.gridStyles();
    QCOMPARE(grids.FindStyle(ftNormal, gstDefault, u"Header"_s, fstDefault)->color,
             QColor(Qt::red));
    QCOMPARE(grids.FindStyle(ftNormal, gstDefault, u"Header"_s, fstDefault)->fontSize, 9);
    QVERIFY(!grids.FindStyle(ftNormal, gstDefault, u"Footer"_s, fstDefault)->color.isValid());
    // The sections after the grid still apply.
    QCOMPARE(styles.panelStyles()->item(ftNormal, pstDefault)->value(u"Color"_s).value<QColor>(),
             QColor(Qt::red));
}

void tst_Styles::conversionErrorElsewhereReachesTheCaller() {
    runtime::TgwxFormControl formControl;
    const QDomElement xml = styleXml(uR"(<Style>
        <Editor><Normal><Edit><Default><Color Value="clRed"/></Default></Edit></Normal></Editor>
        <Button><Normal><Default><FontSize Value="nine"/></Default></Normal></Button>
        <Panel><Normal><Default><Color Value="clRed"/></Default></Normal></Panel>
        </Style>)"_s);
    // An error outside the grid section is thrown out of SetStyleXML. The Editor section before it
    // has been applied; the Panel section after it has not and keeps its default.
    QVERIFY_THROWS_EXCEPTION(rtti::PropertyError, formControl.SetStyleXML(xml));
    auto& styles = formControl.editorStyles();
    QCOMPARE(styles.FindEditStyle(ftNormal, stDefault, u"Edit"_s)->color, QColor(Qt::red));
    QCOMPARE(styles.panelStyles()->item(ftNormal, pstDefault)->value(u"Color"_s).value<QColor>(),
             QColor(153, 193, 238));
}

void tst_Styles::panelStylesReachOnlyMatchingPanels() {
    TgwxPanelStyles styles;
    FakePanel normal, reportDefault, reportButton;
    FakePlainPanel plain;
    // Registering pushes the defaults at once. Each control is kept under one form type and one
    // panel style type.
    styles.RegisterControl(&normal, ftNormal, pstButton);
    styles.RegisterControl(&reportDefault, ftReport, pstDefault);
    styles.RegisterControl(&reportButton, ftReport, pstButton);
    styles.RegisterControl(&plain, ftReport, pstButton);
    QCOMPARE(normal.color, QColor(153, 193, 238));
    QCOMPARE(normal.flatColor, QColor(Qt::black));
    QCOMPARE(reportDefault.color, QColor(Qt::white));
    // $000000FF gives red 255, and only the two panels registered under Report and Button take it.
    styles.LoadStyleXML(styleXml(
        uR"(<Panel><Report><Button><Color Value="$000000FF"/></Button></Report></Panel>)"_s));
    QCOMPARE(reportButton.color, QColor(Qt::red));
    QCOMPARE(plain.color, QColor(Qt::red)); // a panel without FlatColor takes Color only
    QCOMPARE(reportDefault.color, QColor(Qt::white));
    QCOMPARE(normal.color, QColor(153, 193, 238));
}

void tst_Styles::registeredControlsFollowLaterXml() {
    TgwxPanelStyles styles;
    FakePanel panel;
    styles.RegisterControl(&panel, ftNormal, pstDefault);
    // A second registration of the same control adds nothing.
    styles.RegisterControl(&panel, ftNormal, pstDefault); // once only
    QCOMPARE(styles.item(ftNormal, pstDefault)->members().size(), 1);
    // After unregistering, the XML below leaves this panel's FlatColor at its default black.
    styles.UnregisterControl(&panel);
    styles.LoadStyleXML(styleXml(
        uR"(<Panel><Normal><Default><FlatColor Value="clRed"/></Default></Normal></Panel>)"_s));
    QCOMPARE(panel.flatColor, QColor(Qt::black));
    // One that registers after the XML gets the values as they are now.
    FakePanel later;
    styles.RegisterControl(&later, ftNormal, pstDefault);
    QCOMPARE(later.flatColor, QColor(Qt::red));
}

void tst_Styles::destroyedControlIsNotTouched() {
    TgwxButtonStyles styles;
    auto* button = new FakeButton;
    styles.RegisterControl(button, ftNormal, bstDefault);
    // Deleting the control takes it out of the members, so the XML load that follows does not
    // write to it.
    delete button;
    styles.LoadStyleXML(styleXml(
        uR"(<Button><Normal><Default><FontSize Value="11"/></Default></Normal></Button>)"_s));
    QVERIFY(styles.item(ftNormal, bstDefault)->members().isEmpty());
}

void tst_Styles::pageControlAndButtonPropertyPaths() {
    TgwxPageControlStyles pages;
    FakePageControl page;
    // The report defaults switch ParentColor and HotTrack off, set Color to white, and reach the
    // tab highlight through TabColors.
    pages.RegisterControl(&page, ftReport, cstDefault);
    QVERIFY(!page.parentColor);
    QCOMPARE(page.color, QColor(Qt::white));
    QCOMPARE(page.tabs.highlightBar, QColor(255, 199, 60));
    QVERIFY(!page.hotTrack);
    // HotTrack 1 reads as true, and TabHighlightBar lands on TabColors' HighlightBar.
    pages.LoadStyleXML(styleXml(uR"(<PageControl><Report><Default>
        <HotTrack Value="1"/><TabHighlightBar Value="clRed"/></Default></Report></PageControl>)"_s));
    QVERIFY(page.hotTrack);
    QCOMPARE(page.tabs.highlightBar, QColor(Qt::red));

    TgwxButtonStyles buttons;
    FakeButton button;
    buttons.RegisterControl(&button, ftNormal, bstDefault);
    // The default font is set whole, family and point size, through the Font property.
    QCOMPARE(button.font.family(), u"宋体"_s);
    QCOMPARE(button.font.pointSize(), 9);
    QVERIFY(button.hotTrack);
    // The key BHotTrack sets the HotTrack property, and FontSize changes only the size within the
    // Font property.
    buttons.LoadStyleXML(styleXml(uR"(<Button><Normal><Default>
        <BHotTrack Value="False"/><FontSize Value="12"/></Default></Normal></Button>)"_s));
    QVERIFY(!button.hotTrack);
    QCOMPARE(button.font.pointSize(), 12);
}

void tst_Styles::splitterHotZoneOnlyWhenItHasOne() {
    TgwxSplitterStyles styles;
    FakeSplitter withZone, without;
    withZone.hotZone = u"Simple"_s;
    styles.RegisterControl(&withZone, ftReport, sstDefalut);
    styles.RegisterControl(&without, ftReport, sstDefalut);
    // Only a splitter that already names a hot-zone class gets DefaultHotZone and a size percent
    // of 30. One with an empty name keeps its empty name and 0.
    QCOMPARE(withZone.hotZone, TgwxSplitterStyles::DefaultHotZone);
    QCOMPARE(withZone.sizePercent, 30);
    QVERIFY(without.hotZone.isEmpty());
    QCOMPARE(without.sizePercent, 0);
    QCOMPARE(without.color, QApplication::palette().color(QPalette::ToolTipBase));
    styles.LoadStyleXML(styleXml(uR"(<Splitter><Report><Default>
        <SizePercent Value="50"/><Color Value="clRed"/></Default></Report></Splitter>)"_s));
    // The key SizePercent sets HotZoneSizePercent, again only on the splitter with a hot zone,
    // while Color reaches both splitters.
    QCOMPARE(withZone.sizePercent, 50);
    QCOMPARE(without.sizePercent, 0);
    QCOMPARE(without.color, QColor(Qt::red));
}

QTEST_MAIN(tst_Styles)
#include "tst_styles.moc"
