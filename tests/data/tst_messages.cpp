/*
 * Tests message dispatch between components. A derived message map replaces the base handler for
 * the same number, and a handler can pass a message on to its base map. An OnMsgSending handler,
 * whether connected directly or bound by name, can refuse one message. OnMsgSended fires only
 * after sending completes without an exception. Sending to a null target, or from a child while
 * its owner is being destroyed, delivers nothing. Persistent components keep their owner, and the
 * class list looks classes up by exact class name and enters the form registry only when asked.
 */
#include "data/messages/TRegisteredClasses.h"
#include "data/messages/TgwxMessageComponent.h"
#include "data/messages/TgwxMessagePersistent.h"
#include "platform/rtti/ClassRegistry.h"
#include "platform/rtti/PublishedMethods.h"

#include <QPointer>
#include <QTest>
#include <stdexcept>

using namespace qz::data;
using namespace qz::messages;

namespace qz::test {

// Writes every handler that runs into a log the test owns, so that the log outlives the
// component.
class TBaseReceiver : public TgwxMessageComponent {
    Q_OBJECT
    QZ_MESSAGE_MAP(TBaseReceiver, TgwxMessageComponent, {DSM_APPEND, &TBaseReceiver::DsmAppend},
                   {DSM_SAVE, &TBaseReceiver::DsmSave}, {DSM_CANCEL, &TBaseReceiver::DsmCancel})

public:
    Q_INVOKABLE explicit TBaseReceiver(QObject* owner = nullptr)
        : TgwxMessageComponent(owner) {}

    // Points to a list the test owns, so entries survive the receiver; while it is null, handlers
    // log nothing.
    QStringList* log = nullptr;

protected:
    void note(const QString& entry) {
        if (log)
            *log << entry;
    }

private:
    void DsmAppend(TgwxMessage&) { note("base append"); }
    void DsmSave(TgwxMessage&) { note("base save"); }
    void DsmCancel(TgwxMessage& message) {
        note("base cancel");
        // With the wParam of 21 that the dispatch test sends, this gives the expected result of
        // 42.
        message.result = message.wParam * 2;
    }
};

class TDerivedReceiver : public TBaseReceiver {
    Q_OBJECT
    QZ_MESSAGE_MAP(TDerivedReceiver, TBaseReceiver, {DSM_APPEND, &TDerivedReceiver::DsmAppend},
                   {DSM_SAVE, &TDerivedReceiver::DsmSave},
                   {DSM_DELETE, &TDerivedReceiver::DsmDelete})

public:
    Q_INVOKABLE explicit TDerivedReceiver(QObject* owner = nullptr)
        : TBaseReceiver(owner) {}

private:
    void DsmAppend(TgwxMessage&) { note("derived append"); }
    void DsmSave(TgwxMessage& message) {
        note("derived save");
        // Runs the base class's map for the same message, so the log reads "derived save" and then
        // "base save".
        TBaseReceiver::DispatchByNumber(message);
    }
    // Throws so the test can see the error reach the caller of SendMessage and OnMsgSended stay
    // silent.
    void DsmDelete(TgwxMessage&) { throw std::runtime_error("delete refused"); }
};

// Sends a message to its owner while it is being destroyed.
class TFarewellSender : public TgwxMessageComponent {
    Q_OBJECT

public:
    using TgwxMessageComponent::TgwxMessageComponent;
    ~TFarewellSender() override {
        // Runs while the owner deletes its children; the test expects this message to reach no
        // handler and no OnMsgSending connection.
        sendMessageTo(qobject_cast<TgwxMessageComponent*>(parent()), DSM_CLOSE);
    }
};

class TRelationType : public TgwxMessagePersistent {
    Q_OBJECT
    QZ_MESSAGE_MAP(TRelationType, TgwxMessagePersistent, {DSM_OPEN, &TRelationType::DsmOpen})

public:
    Q_INVOKABLE explicit TRelationType(QObject* owner)
        : TgwxMessagePersistent(owner) {}
    // Counts how many DSM_OPEN messages reached the handler.
    int opened = 0;

private:
    void DsmOpen(TgwxMessage&) { ++opened; }
};

class TSingleRelationType : public TRelationType {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TSingleRelationType(QObject* owner)
        : TRelationType(owner) {}
};

class TMultiRelationType : public TRelationType {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TMultiRelationType(QObject* owner)
        : TRelationType(owner) {}
};

// A form whose handler is bound to OnMsgSending by name, as a form file binds it.
class TTestForm : public QObject {
    Q_OBJECT

public:
    quint32 refused = 0;

private Q_SLOTS:
    // Bound to the receiver's OnMsgSending by name rather than by connect. It refuses only the
    // message whose number is stored in refused.
    void relMsgSending(QObject*, qz::messages::TgwxMessage& Msg, bool& AllowSend) {
        if (Msg.number == refused)
            AllowSend = false;
    }
};

} // namespace qz::test

using namespace qz::test;

class TestMessages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void dispatchesToMostDerivedHandler_data();
    void dispatchesToMostDerivedHandler();
    void handlerErrorReachesSender();
    void refusalHoldsForOneMessageOnly();
    void eventBoundByNameRefuses();
    void noDeliveryWithoutTargetOrDuringDestruction();
    void persistentKeepsOwnerAndDispatches();
    void findsByClassNameOnly_data();
    void findsByClassNameOnly();
    void keepsOnePairPerClass();
    void registersForFormsOnlyWhenAsked();
};

void TestMessages::dispatchesToMostDerivedHandler_data() {
    QTest::addColumn<quint32>("number");
    QTest::addColumn<QStringList>("handled");
    QTest::addColumn<qintptr>("result");
    QTest::newRow("derived replaces base")
        << DSM_APPEND << QStringList{"derived append"} << qintptr(0);
    QTest::newRow("derived passes on to base")
        << DSM_SAVE << QStringList{"derived save", "base save"} << qintptr(0);
    QTest::newRow("base only, with result")
        << DSM_CANCEL << QStringList{"base cancel"} << qintptr(42);
    QTest::newRow("no handler anywhere") << DSM_NEXT << QStringList() << qintptr(0);
}

// Every row sends a wParam of 21. OnMsgSended must fire exactly once even when no map handles the
// number, as with DSM_NEXT.
void TestMessages::dispatchesToMostDerivedHandler() {
    QFETCH(quint32, number);
    QFETCH(QStringList, handled);
    QFETCH(qintptr, result);
    QStringList log;
    TDerivedReceiver receiver;
    receiver.log = &log;
    int sended = 0;
    connect(&receiver, &TgwxMessageComponent::OnMsgSended, [&] { ++sended; });
    QCOMPARE(receiver.SendMessage(number, 21, 0), result);
    QCOMPARE(log, handled);
    QCOMPARE(sended, 1);
}

void TestMessages::handlerErrorReachesSender() {
    TDerivedReceiver receiver;
    int sended = 0;
    connect(&receiver, &TgwxMessageComponent::OnMsgSended, [&] { ++sended; });
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, receiver.SendMessage(DSM_DELETE));
    QCOMPARE(sended, 0);
}

// A refused append runs no handler and no OnMsgSended, and AllowSend reads false until the next
// send resets it. The log therefore ends with the cancel's handler entry and the number that
// OnMsgSended reports for it.
void TestMessages::refusalHoldsForOneMessageOnly() {
    QStringList log;
    TDerivedReceiver receiver;
    receiver.log = &log;
    connect(&receiver, &TgwxMessageComponent::OnMsgSending,
            [&](QObject* sender, TgwxMessage& message, bool& allowSend) {
                QCOMPARE(sender, &receiver);
                QVERIFY(allowSend);
                if (message.number == DSM_APPEND)
                    allowSend = false;
            });
    connect(&receiver, &TgwxMessageComponent::OnMsgSended,
            [&](QObject*, TgwxMessage& message) { log << QString::number(message.number); });
    receiver.SendMessage(DSM_APPEND);
    QVERIFY(!receiver.AllowSend());
    receiver.SendMessage(DSM_CANCEL);
    QVERIFY(receiver.AllowSend());
    QCOMPARE(log, QStringList({"base cancel", "20002"}));
}

void TestMessages::eventBoundByNameRefuses() {
    QStringList log;
    TDerivedReceiver receiver;
    receiver.log = &log;
    TTestForm form;
    form.refused = DSM_SAVE;
    // The refused DSM_SAVE leaves no entry, while the append that follows is handled normally.
    QVERIFY(qz::rtti::bindEvent(&receiver, "OnMsgSending", &form, "relMsgSending"));
    receiver.SendMessage(DSM_SAVE);
    receiver.SendMessage(DSM_APPEND);
    QCOMPARE(log, QStringList{"derived append"});
}

// Deleting the owner also destroys the farewell sender, whose message must produce no log entry.
// Once the owner is gone, the QPointer is null, so the last send is again to a null target and
// returns 0.
void TestMessages::noDeliveryWithoutTargetOrDuringDestruction() {
    QCOMPARE(sendMessageTo(nullptr, DSM_CANCEL, 21), qintptr(0));

    QStringList log;
    auto* owner = new TDerivedReceiver;
    owner->log = &log;
    new TFarewellSender(owner);
    connect(owner, &TgwxMessageComponent::OnMsgSending, [&] { log << "sending"; });
    QPointer<TDerivedReceiver> watched(owner);
    delete owner;
    QVERIFY(log.isEmpty());
    QCOMPARE(sendMessageTo(watched.data(), DSM_CANCEL, 21), qintptr(0));
}

// The first DSM_OPEN is refused and the second is counted, while DSM_CLOSE has no handler, so
// opened ends at 1. Deleting the owner also deletes the relation type as its child.
void TestMessages::persistentKeepsOwnerAndDispatches() {
    auto owner = std::make_unique<TgwxMessageComponent>();
    QPointer<TRelationType> relationType(new TSingleRelationType(owner.get()));
    QCOMPARE(relationType->GetOwner(), owner.get());
    bool refuse = true;
    connect(relationType, &TgwxMessagePersistent::OnMsgSending,
            [&](QObject*, TgwxMessage&, bool& allowSend) { allowSend = !refuse; });
    relationType->SendMessage(DSM_OPEN);
    refuse = false;
    relationType->SendMessage(DSM_OPEN);
    relationType->SendMessage(DSM_CLOSE);
    QCOMPARE(relationType->opened, 1);
    owner.reset();
    QVERIFY(relationType.isNull());
}

// Only the exact, case-sensitive, unqualified class name finds a class; the name passed to
// Register does not.
void TestMessages::findsByClassNameOnly_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<const QMetaObject*>("found");
    const QMetaObject* single = &TSingleRelationType::staticMetaObject;
    QTest::newRow("registered name") << "Single" << static_cast<const QMetaObject*>(nullptr);
    QTest::newRow("class name") << "TSingleRelationType" << single;
    QTest::newRow("class name in other case")
        << "tsinglerelationtype" << static_cast<const QMetaObject*>(nullptr);
    QTest::newRow("qualified C++ name")
        << "qz::test::TSingleRelationType" << static_cast<const QMetaObject*>(nullptr);
    QTest::newRow("other class") << "TMultiRelationType" << &TMultiRelationType::staticMetaObject;
}

void TestMessages::findsByClassNameOnly() {
    QFETCH(QString, text);
    QFETCH(const QMetaObject*, found);
    TRegisteredClasses classes(false);
    classes.Register(&TSingleRelationType::staticMetaObject, "Single");
    classes.Register(&TMultiRelationType::staticMetaObject, "Multi");
    QCOMPARE(classes.FindByClassName(text), found);
}

// Registering Single again keeps its first name and position. Unregistering it shifts Multi to
// index 0, and index 1 then throws std::out_of_range.
void TestMessages::keepsOnePairPerClass() {
    TRegisteredClasses classes(false);
    classes.Register(&TSingleRelationType::staticMetaObject, "Single");
    classes.Register(&TMultiRelationType::staticMetaObject, "Multi");
    classes.Register(&TSingleRelationType::staticMetaObject, "Single again");
    QCOMPARE(classes.Count(), 2);
    QCOMPARE(classes.NameAt(0), QString("Single"));
    QCOMPARE(classes.IndexOfClass(&TMultiRelationType::staticMetaObject), 1);
    classes.Unregister(&TSingleRelationType::staticMetaObject);
    QCOMPARE(classes.ClassAt(0), &TMultiRelationType::staticMetaObject);
    QCOMPARE(classes.IndexOfClass(&TSingleRelationType::staticMetaObject), -1);
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, classes.ClassAt(1));
    classes.Clear();
    QCOMPARE(classes.Count(), 0);
}

// A list built with false leaves the shared registry untouched. A list built with true adds the
// class under its class name, not under the given name, and the registry can then create it with
// the given parent.
void TestMessages::registersForFormsOnlyWhenAsked() {
    const qz::rtti::ClassRegistry& registry = qz::rtti::ClassRegistry::instance();
    TRegisteredClasses local(false);
    local.Register(&TBaseReceiver::staticMetaObject, "Base");
    QVERIFY(!registry.contains("TBaseReceiver"));

    TRegisteredClasses forForms(true);
    forForms.Register(&TDerivedReceiver::staticMetaObject, "Derived");
    QVERIFY(!registry.contains("Derived"));
    QObject owner;
    QObject* created = registry.create("TDerivedReceiver", &owner);
    QVERIFY(qobject_cast<TDerivedReceiver*>(created));
    QCOMPARE(created->parent(), &owner);
}

QTEST_GUILESS_MAIN(TestMessages)
#include "tst_messages.moc"
