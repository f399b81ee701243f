/*
 * Tests the runtime type layer that exposes QObject properties, methods and signals by name and as
 * text. TTestObject declares one property of each kind the layer classifies, and inherits two more
 * from TBaseObject, one of which differs from a derived property only in letter case. The tests
 * cover listing, classifying and finding properties, converting property text both ways, refusing
 * bad text while keeping the old value, and reading system colours from the palette fixed in
 * initTestCase. They also invoke methods with text arguments, bind signals to TReceiver slots by
 * name, and register and create classes in the process-wide ClassRegistry.
 */
#include "platform/rtti/ClassRegistry.h"
#include "platform/rtti/ColorText.h"
#include "platform/rtti/PropertyError.h"
#include "platform/rtti/PublishedMethods.h"
#include "platform/rtti/Rtti.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>
#include <QTest>
#include <stdexcept>

using namespace qz::rtti;

namespace qz::test {

// The lower-case enabled property clashes only in case with TTestObject's Enabled; the lookup
// tests expect "ENABLED" to find Enabled and "enabled" to find this one.
class TBaseObject : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER tag)
    Q_PROPERTY(bool enabled MEMBER lowerEnabled)

public:
    using QObject::QObject;
    int tag = 0;
    bool lowerEnabled = false;
};

// Anchors goes through accessors rather than MEMBER, and UserID has only a READ, so it is not
// writable. The invokable constructor lets ClassRegistry::create build the class from its
// metaobject with an owner.
class TTestObject : public TBaseObject {
    Q_OBJECT
    Q_PROPERTY(bool Enabled MEMBER enabled)
    Q_PROPERTY(DisplayMode Mode MEMBER mode)
    Q_PROPERTY(Anchors Anchors READ anchors WRITE setAnchors)
    Q_PROPERTY(int Width MEMBER width)
    Q_PROPERTY(double Ratio MEMBER ratio)
    Q_PROPERTY(qlonglong Total MEMBER total)
    Q_PROPERTY(QString Caption MEMBER caption)
    Q_PROPERTY(QChar PasswordChar MEMBER passwordChar)
    Q_PROPERTY(QColor Color MEMBER color)
    Q_PROPERTY(Qt::CursorShape Cursor MEMBER cursor)
    Q_PROPERTY(QStringList Lines MEMBER lines)
    Q_PROPERTY(QString UserID READ userId)
    Q_PROPERTY(QObject* DataSource MEMBER dataSource)
    Q_PROPERTY(QDate Day MEMBER day)
    Q_PROPERTY(QDateTime Moment MEMBER moment)

public:
    // Q_ENUM records the value names, so "dmEdit", "DMEDIT" and the ordinal "1" all set dmEdit,
    // while "2" is refused because no value has it.
    enum DisplayMode { dmGrid, dmEdit };
    Q_ENUM(DisplayMode)
    enum Anchor { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
    // The set values are bits 1, 2, 4 and 8. Set text is written in this bit order, so
    // "[akTop,akLeft]" reads back as "[akLeft,akTop]", and "5" (1 + 4) gives "[akLeft,akRight]".
    Q_DECLARE_FLAGS(Anchors, Anchor)
    Q_FLAG(Anchors)

    Q_INVOKABLE explicit TTestObject(QObject* owner = nullptr)
        : TBaseObject(owner) {}

    Anchors anchors() const { return anchorSet; }
    void setAnchors(Anchors value) { anchorSet = value; }
    // There is no setter, so setting UserID to "guest" must raise PropertyError.
    QString userId() const { return QStringLiteral("admin"); }

    // invokePublishedMethod converts each text argument to the parameter type first, and the enum
    // comes back as its ordinal: "3", "dmEdit", "True" gives "3/1/true".
    Q_INVOKABLE QString Describe(int count, qz::test::TTestObject::DisplayMode shown, bool flag) {
        return QStringLiteral("%1/%2/%3").arg(count).arg(int(shown)).arg(flag ? "true" : "false");
    }
    // methodExceptionReachesCaller expects this std::runtime_error to reach the caller rather than
    // be turned into a PropertyError.
    Q_INVOKABLE void Fail() { throw std::runtime_error("failed inside"); }

public Q_SLOTS:
    // A slot with no return value, so invoking it yields an invalid QVariant.
    void Reset() { width = 0; }

Q_SIGNALS:
    // publishedEvents lists this signal and not widthChanged, and handlers bound to it must take
    // the same single QObject* parameter.
    void OnChanged(QObject* Sender);
    // Not reported as an event, so binding a handler to it is refused.
    void widthChanged();

public:
    bool enabled = false;
    DisplayMode mode = dmGrid;
    // Default-constructed flags are empty, so a fresh object reads back as "[]".
    Anchors anchorSet;
    int width = 0;
    double ratio = 0;
    qlonglong total = 0;
    QString caption;
    // Takes exactly one character; "ab" is refused.
    QChar passwordChar;
    QColor color;
    Qt::CursorShape cursor = Qt::ArrowCursor;
    QStringList lines;
    // Classed as Class, so it cannot be set from text such as "DsMain".
    QObject* dataSource = nullptr;
    QDate day;
    QDateTime moment;
};

// The handler slots are private, yet bindEvent still reaches them by name.
class TReceiver : public QObject {
    Q_OBJECT

public:
    int changes = 0;
    QObject* lastSender = nullptr;

private Q_SLOTS:
    // Counts calls and keeps the last sender so the test can see that an emitted OnChanged arrived
    // with its argument.
    void frmChanged(QObject* sender) {
        ++changes;
        lastSender = sender;
    }
    // Its int parameter does not match OnChanged's QObject*, so binding it must be refused.
    void frmWrongSignature(int) {}
};

} // namespace qz::test

using qz::test::TReceiver;
using qz::test::TTestObject;

// Registers PropertyKind as a metatype so QTest::addColumn and QFETCH can carry it in data rows.
Q_DECLARE_METATYPE(PropertyKind)

class TestRtti : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void listsPropertiesInheritedFirst();
    void classifiesProperties_data();
    void classifiesProperties();
    void findsPropertyWithoutCase();
    void convertsTextBothWays_data();
    void convertsTextBothWays();
    void refusesBadText_data();
    void refusesBadText();
    void readsSystemColours();
    void invokesMethodWithTextArguments_data();
    void invokesMethodWithTextArguments();
    void refusesBadMethodCalls_data();
    void refusesBadMethodCalls();
    void methodExceptionReachesCaller();
    void bindsEventByName();
    void refusesUnsuitableEventBinding_data();
    void refusesUnsuitableEventBinding();
    void registersAndCreatesClasses();
};

// Fixes the Button and Base colours so system-colour checks do not depend on the platform theme.
// readsSystemColours expects clBtnFace to come out as E0E0E0 and clWindow as white.
void TestRtti::initTestCase() {
    QPalette palette = QGuiApplication::palette();
    palette.setColor(QPalette::Button, QColor(0xE0, 0xE0, 0xE0));
    palette.setColor(QPalette::Base, Qt::white);
    QGuiApplication::setPalette(palette);
}

// Properties come from the base class first, then in declaration order; QObject's own objectName
// is not listed.
void TestRtti::listsPropertiesInheritedFirst() {
    QStringList names;
    for (const PropertyInfo& property : publishedProperties(&TTestObject::staticMetaObject))
        names << property.name;
    QCOMPARE(names, QStringList({"Tag", "enabled", "Enabled", "Mode", "Anchors", "Width", "Ratio",
                                 "Total", "Caption", "PasswordChar", "Color", "Cursor", "Lines",
                                 "UserID", "DataSource", "Day", "Moment"}));
}

// Booleans list False and True as value names. QColor and Qt::CursorShape are classed as Integer
// under the type names TColor and TCursor, and QStringList as Class named TStrings.
void TestRtti::classifiesProperties_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<PropertyKind>("kind");
    QTest::addColumn<QString>("typeName");
    QTest::addColumn<QStringList>("valueNames");
    QTest::newRow("Boolean") << "Enabled" << PropertyKind::Boolean << "Boolean"
                             << QStringList{"False", "True"};
    QTest::newRow("enumeration") << "Mode" << PropertyKind::Enumeration << "DisplayMode"
                                 << QStringList{"dmGrid", "dmEdit"};
    QTest::newRow("set") << "Anchors" << PropertyKind::Set << "Anchors"
                         << QStringList{"akLeft", "akTop", "akRight", "akBottom"};
    QTest::newRow("integer") << "Width" << PropertyKind::Integer << "int" << QStringList();
    QTest::newRow("float") << "Ratio" << PropertyKind::Float << "double" << QStringList();
    QTest::newRow("64-bit") << "Total" << PropertyKind::Int64 << "qlonglong" << QStringList();
    QTest::newRow("string") << "Caption" << PropertyKind::String << "QString" << QStringList();
    QTest::newRow("char") << "PasswordChar" << PropertyKind::Char << "QChar" << QStringList();
    QTest::newRow("colour") << "Color" << PropertyKind::Integer << "TColor" << QStringList();
    QTest::newRow("cursor") << "Cursor" << PropertyKind::Integer << "TCursor" << QStringList();
    QTest::newRow("string list") << "Lines" << PropertyKind::Class << "TStrings" << QStringList();
    QTest::newRow("object") << "DataSource" << PropertyKind::Class << "QObject*" << QStringList();
}

void TestRtti::classifiesProperties() {
    QFETCH(QString, name);
    QFETCH(PropertyKind, kind);
    QFETCH(QString, typeName);
    QFETCH(QStringList, valueNames);
    const auto property = findProperty(&TTestObject::staticMetaObject, name);
    // findProperty yields nothing for unknown names, so its result is checked before it is
    // dereferenced.
    QVERIFY(property);
    QCOMPARE(property->kind, kind);
    QCOMPARE(property->typeName, typeName);
    QCOMPARE(property->valueNames, valueNames);
}

void TestRtti::findsPropertyWithoutCase() {
    const QMetaObject* metaObject = &TTestObject::staticMetaObject;
    QCOMPARE(findProperty(metaObject, "caption")->name, QString("Caption"));
    QCOMPARE(findProperty(metaObject, "ENABLED")->name, QString("Enabled"));
    QCOMPARE(findProperty(metaObject, "enabled")->name, QString("enabled"));
    // objectName belongs to QObject and is not published, so it is not found even though the
    // object has it.
    QVERIFY(!findProperty(metaObject, "objectName"));
    QVERIFY(!findProperty(metaObject, "NoSuchProperty"));
    QVERIFY(!findProperty(metaObject, "UserID")->writable);
}

// readBack is the canonical text the getter produces, which can differ from the text set: a
// date-time with a blank reads back in ISO form with T and milliseconds, and an empty date reads
// back empty.
void TestRtti::convertsTextBothWays_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("readBack");
    QTest::newRow("enum name") << "Mode"
                               << "dmEdit"
                               << "dmEdit";
    QTest::newRow("date") << "Day"
                          << "2026-12-16"
                          << "2026-12-16";
    QTest::newRow("date and time with a blank") << "Moment"
                                                << "2008-01-05 10:30:00"
                                                << "2008-01-05T10:30:00.000";
    QTest::newRow("no date") << "Day"
                             << ""
                             << "";
    QTest::newRow("enum name in other case") << "Mode"
                                             << "DMEDIT"
                                             << "dmEdit";
    QTest::newRow("enum ordinal") << "Mode"
                                  << "1"
                                  << "dmEdit";
    QTest::newRow("Boolean True") << "Enabled"
                                  << "True"
                                  << "True";
    QTest::newRow("Boolean lower case") << "Enabled"
                                        << "false"
                                        << "False";
    QTest::newRow("Boolean ordinal 1") << "Enabled"
                                       << "1"
                                       << "True";
    QTest::newRow("Boolean ordinal 0") << "Enabled"
                                       << "0"
                                       << "False";
    QTest::newRow("set") << "Anchors"
                         << "[akTop,akLeft]"
                         << "[akLeft,akTop]";
    QTest::newRow("set with blanks") << "Anchors"
                                     << "[ akRight , akBottom ]"
                                     << "[akRight,akBottom]";
    QTest::newRow("empty set") << "Anchors"
                               << "[]"
                               << "[]";
    QTest::newRow("set without brackets") << "Anchors"
                                          << "akBottom"
                                          << "[akBottom]";
    QTest::newRow("set as number") << "Anchors"
                                   << "5"
                                   << "[akLeft,akRight]";
    QTest::newRow("integer") << "Width"
                             << "-12"
                             << "-12";
    // A leading $ marks hexadecimal, so $1F is 31.
    QTest::newRow("hexadecimal integer") << "Width"
                                         << "$1F"
                                         << "31";
    QTest::newRow("64-bit integer") << "Total"
                                    << "9000000000"
                                    << "9000000000";
    QTest::newRow("float") << "Ratio"
                           << "1.5"
                           << "1.5";
    QTest::newRow("float without point") << "Ratio"
                                         << "2"
                                         << "2";
    QTest::newRow("float with exponent") << "Ratio"
                                         << "1e3"
                                         << "1000";
    QTest::newRow("string keeps blanks") << "Caption"
                                         << " Hello World "
                                         << " Hello World ";
    QTest::newRow("char") << "PasswordChar"
                          << "*"
                          << "*";
    QTest::newRow("colour name") << "Color"
                                 << "clRed"
                                 << "clRed";
    QTest::newRow("colour name in other case") << "Color"
                                               << "clskyblue"
                                               << "clSkyBlue";
    // Colour numbers hold red in the low byte, so $000000FF is pure red and reads back as clRed.
    QTest::newRow("colour as $00BBGGRR") << "Color"
                                         << "$000000FF"
                                         << "clRed";
    // 65280 is 0xFF00, full green only, which has the name clLime.
    QTest::newRow("colour as decimal") << "Color"
                                       << "65280"
                                       << "clLime";
    QTest::newRow("colour without name") << "Color"
                                         << "$00123456"
                                         << "$00123456";
    QTest::newRow("clNone") << "Color"
                            << "clNone"
                            << "clNone";
    QTest::newRow("clDefault") << "Color"
                               << "clDefault"
                               << "clDefault";
    QTest::newRow("cursor name") << "Cursor"
                                 << "crHourGlass"
                                 << "crHourGlass";
    // Cursor numbers that have a name read back as that name.
    QTest::newRow("cursor number") << "Cursor"
                                   << "-21"
                                   << "crHandPoint";
    // Names that share a shape read back as one name, so crSQLWait and crArrow print as
    // crHourGlass and crDefault.
    QTest::newRow("cursor sharing a shape") << "Cursor"
                                            << "crSQLWait"
                                            << "crHourGlass";
    QTest::newRow("crArrow reads as crDefault") << "Cursor"
                                                << "crArrow"
                                                << "crDefault";
    QTest::newRow("string list") << "Lines"
                                 << "a\r\nb\r\n"
                                 << "a\r\nb\r\n";
    // Lines are read back joined with CR LF, each ending in one, whatever line breaks the input
    // used.
    QTest::newRow("string list with LF") << "Lines"
                                         << "a\nb"
                                         << "a\r\nb\r\n";
    QTest::newRow("property name without case") << "caption"
                                                << "x"
                                                << "x";
}

void TestRtti::convertsTextBothWays() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, readBack);
    // A fresh object per row keeps one row's value from leaking into the next.
    TTestObject object;
    setPropertyText(&object, name, text);
    QCOMPARE(propertyText(&object, name), readBack);
}

void TestRtti::refusesBadText_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("enum ordinal without a value") << "Mode"
                                                  << "2";
    QTest::newRow("impossible date") << "Day"
                                     << "2026-02-30";
    QTest::newRow("unknown enum name") << "Mode"
                                       << "dmTree";
    QTest::newRow("Boolean yes") << "Enabled"
                                 << "yes";
    QTest::newRow("Boolean ordinal 2") << "Enabled"
                                       << "2";
    QTest::newRow("Boolean empty") << "Enabled"
                                   << "";
    QTest::newRow("set with unknown member") << "Anchors"
                                             << "[akLeft,akMiddle]";
    QTest::newRow("set with empty member") << "Anchors"
                                           << "[akLeft,]";
    QTest::newRow("set number with unknown bit") << "Anchors"
                                                 << "16";
    QTest::newRow("integer with letters") << "Width"
                                          << "12abc";
    // 4294967296 is 2^32 and does not fit in an int.
    QTest::newRow("integer out of range") << "Width"
                                          << "4294967296";
    QTest::newRow("integer with point") << "Width"
                                        << "1.5";
    QTest::newRow("float with comma") << "Ratio"
                                      << "1,5";
    QTest::newRow("float NaN") << "Ratio"
                               << "nan";
    QTest::newRow("char of two") << "PasswordChar"
                                 << "ab";
    QTest::newRow("unknown colour") << "Color"
                                    << "clNotAColour";
    // Rejected because no system colour has this number.
    QTest::newRow("unknown system colour") << "Color"
                                           << "$FF0000AA";
    QTest::newRow("unknown cursor") << "Cursor"
                                    << "crFoo";
    // 5 is not a known cursor number, so it is refused even though it is a valid integer.
    QTest::newRow("unknown cursor number") << "Cursor"
                                           << "5";
    QTest::newRow("object from text") << "DataSource"
                                      << "DsMain";
    QTest::newRow("read-only") << "UserID"
                               << "guest";
}

void TestRtti::refusesBadText() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    TTestObject object;
    // The value is read before the attempt so the last check can prove that a refused text leaves
    // the property untouched.
    const QString before = propertyText(&object, name);
    try {
        setPropertyText(&object, name, text);
        QFAIL("the text was accepted");
    } catch (const PropertyError& error) {
        // PropertyError carries the property name as given and the rejected text, which lets a
        // caller report both.
        QCOMPARE(error.member(), name);
        QCOMPARE(error.text(), text);
    }
    QCOMPARE(propertyText(&object, name), before);
}

void TestRtti::readsSystemColours() {
    TTestObject object;
    setPropertyText(&object, "Color", "clBtnFace");
    QCOMPARE(object.color, QColor(0xE0, 0xE0, 0xE0));
    QCOMPARE(propertyText(&object, "Color"), QString("clBtnFace"));
    // Setting the colour by number must resolve to the same palette colour as setting it by name.
    setPropertyText(&object, "Color", "-16777201"); // $FF00000F, the number of clBtnFace
    QCOMPARE(object.color, QColor(0xE0, 0xE0, 0xE0));
    setPropertyText(&object, "Color", "clWindow"); // white here: a standard name comes first
    QCOMPARE(propertyText(&object, "Color"), QString("clWhite"));
    // colorToValue packs red into the low byte and blue into the high byte: 12, 34, 56 becomes
    // 0x563412.
    QCOMPARE(colorToValue(QColor(0x12, 0x34, 0x56)), 0x563412);
}

void TestRtti::invokesMethodWithTextArguments_data() {
    QTest::addColumn<QString>("method");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QVariant>("result");
    QTest::newRow("converted arguments")
        << "Describe" << QStringList{"3", "dmEdit", "True"} << QVariant("3/1/true");
    // Method names match regardless of case, $10 is 16, and the ordinal "0" is dmGrid.
    QTest::newRow("name without case")
        << "describe" << QStringList{"$10", "0", "false"} << QVariant("16/0/false");
    QTest::newRow("slot without result") << "Reset" << QStringList() << QVariant();
}

void TestRtti::invokesMethodWithTextArguments() {
    QFETCH(QString, method);
    QFETCH(QStringList, arguments);
    QFETCH(QVariant, result);
    TTestObject object;
    // The width starts nonzero so that the effect of Reset can be seen.
    object.width = 5;
    QCOMPARE(invokePublishedMethod(&object, method, arguments), result);
    if (method == "Reset")
        QCOMPARE(object.width, 0);
}

// The member names the method and, for a conversion failure, the declared parameter, as in
// "Describe.count". A wrong argument count, unknown methods, QObject's own slots and signals are
// refused with the method name alone.
void TestRtti::refusesBadMethodCalls_data() {
    QTest::addColumn<QString>("method");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("member");
    QTest::newRow("argument not converted")
        << "Describe" << QStringList{"three", "dmEdit", "True"} << "Describe.count";
    QTest::newRow("Boolean argument yes")
        << "Describe" << QStringList{"3", "dmEdit", "yes"} << "Describe.flag";
    QTest::newRow("wrong argument count") << "Describe" << QStringList{"3"} << "Describe";
    QTest::newRow("unknown method") << "Explode" << QStringList() << "Explode";
    QTest::newRow("QObject's own slot") << "deleteLater" << QStringList() << "deleteLater";
    QTest::newRow("signal") << "OnChanged" << QStringList{"x"} << "OnChanged";
}

void TestRtti::refusesBadMethodCalls() {
    QFETCH(QString, method);
    QFETCH(QStringList, arguments);
    QFETCH(QString, member);
    TTestObject object;
    try {
        invokePublishedMethod(&object, method, arguments);
        QFAIL("the call was made");
    } catch (const PropertyError& error) {
        QCOMPARE(error.member(), member);
    }
}

void TestRtti::methodExceptionReachesCaller() {
    TTestObject object;
    // The exception escapes as std::runtime_error, so callers see the method's own failure.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, invokePublishedMethod(&object, "Fail"));
}

void TestRtti::bindsEventByName() {
    TTestObject sender;
    TReceiver receiver;
    QStringList events;
    for (const QMetaMethod& event : publishedEvents(sender.metaObject()))
        events << QString::fromLatin1(event.name());
    QCOMPARE(events, QStringList{"OnChanged"});
    // The event and handler names are both matched regardless of case.
    QVERIFY(bindEvent(&sender, "onchanged", &receiver, "FRMCHANGED"));
    emit sender.OnChanged(&sender);
    // A single emit must produce exactly one call, so the binding made one connection.
    QCOMPARE(receiver.changes, 1);
    QCOMPARE(receiver.lastSender, &sender);
}

void TestRtti::refusesUnsuitableEventBinding_data() {
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("handler");
    QTest::newRow("unknown event") << "OnClick"
                                   << "frmChanged";
    QTest::newRow("signal that is no event") << "widthChanged"
                                             << "frmChanged";
    QTest::newRow("unknown handler") << "OnChanged"
                                     << "frmMissing";
    QTest::newRow("handler with other parameters") << "OnChanged"
                                                   << "frmWrongSignature";
}

void TestRtti::refusesUnsuitableEventBinding() {
    QFETCH(QString, event);
    QFETCH(QString, handler);
    TTestObject sender;
    TReceiver receiver;
    // Each unsuitable pairing raises PropertyError rather than returning false.
    QVERIFY_THROWS_EXCEPTION(PropertyError, bindEvent(&sender, event, &receiver, handler));
}

void TestRtti::registersAndCreatesClasses() {
    ClassRegistry& registry = ClassRegistry::instance();
    // className gives the unqualified class name, without the qz::test namespace.
    QCOMPARE(className(&TTestObject::staticMetaObject), QString("TTestObject"));
    QVERIFY(registerClass<TTestObject>());
    // A name already taken is refused even for another metaobject, and the first registration
    // stays in place.
    QVERIFY(!registry.registerClass("TTestObject", &TReceiver::staticMetaObject));
    QCOMPARE(registry.find("TTestObject")->metaObject, &TTestObject::staticMetaObject);
    // Registry lookups are case-sensitive, unlike property lookups.
    QVERIFY(!registry.find("ttestobject"));
    // One metaobject may be registered under a second name.
    QVERIFY(registry.registerClass("TByConstructor", &TTestObject::staticMetaObject));
    // The registry is shared by the whole process, so only the entries from TTestObject onward are
    // compared; they must follow in registration order.
    QCOMPARE(registry.classNames().mid(registry.classNames().indexOf("TTestObject")),
             QStringList({"TTestObject", "TByConstructor"}));

    QObject owner;
    for (const QString name : {"TTestObject", "TByConstructor"}) {
        QObject* created = registry.create(name, &owner);
        QVERIFY(qobject_cast<TTestObject*>(created));
        // create passes the owner on, so the created object belongs to the owner and is deleted
        // with it.
        QCOMPARE(created->parent(), &owner);
    }
    // An unknown name gives nullptr rather than an exception.
    QCOMPARE(registry.create("TUnknown", &owner), nullptr);
    QVERIFY(registry.unregisterClass("TByConstructor"));
    QVERIFY(!registry.contains("TByConstructor"));
}

// The test needs a GUI application object, because initTestCase sets the QGuiApplication palette.
QTEST_MAIN(TestRtti)
#include "tst_rtti.moc"
