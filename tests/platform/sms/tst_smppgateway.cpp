// The SMS gateway against a test SMSC on a loopback port: binds, sends, refusals, a dropped or
// silent server, and long Chinese texts in concatenated parts.
#include "TestSmsc.h"
#include "platform/sms/SmppGateway.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTest>

using qz::sms::SmppGateway;
using qz::test::TestSmsc;
using namespace Qt::StringLiterals;

namespace {

const QString login = u"qzuser"_s;
const QString password = u"Pw#9sEcr"_s;
const QString loopback = u"127.0.0.1"_s;

QString chinese(int count) {
    const QString sample = u"短信网关测试中文内容，欢迎使用系统管理平台！"_s;
    QString text;
    while (text.size() < count)
        text += sample;
    return text.left(count);
}

// A gateway logged in to `smsc`; the handle it uses.
int loggedIn(SmppGateway& gateway, const TestSmsc& smsc) {
    const int handle = gateway.SkOpen(loopback, smsc.port());
    return handle > 0 && gateway.SkLogin(handle, login, password) == 0 ? handle : 0;
}

} // namespace

class tst_SmppGateway : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sendsWhatItIsGiven();
    void refusedLoginKeepsThePasswordHidden();
    void oneNumberRejected();
    void stoppedServerFailsTheRestAtOnce_data();
    void stoppedServerFailsTheRestAtOnce();
    void longChineseTextInParts();
    void partsByLength_data();
    void partsByLength();
    void closedPortAndBadHandles();
    void badNumbers();
};

// Bind as transmitter with the login, ASCII in the default alphabet, Chinese as UCS-2, unbind.
void tst_SmppGateway::sendsWhatItIsGiven() {
    TestSmsc smsc;
    SmppGateway gateway;
    const int handle = gateway.SkOpen(loopback, smsc.port());
    QCOMPARE(handle, 1);
    QCOMPARE(gateway.SkLogin(handle, login, password), 0);
    QCOMPARE(gateway.SkSingleSend(handle, u"13800138000"_s, u"hello"_s), 0);
    QCOMPARE(gateway.SkSingleSend(handle, u"13900139000"_s, u"你好"_s), 0);
    QCOMPARE(gateway.SkLogout(handle), 0);
    QCOMPARE(gateway.SkClose(handle), 0);
    const QList<TestSmsc::Bind> binds = smsc.binds();
    QCOMPARE(binds.size(), 1);
    QCOMPARE(binds[0].systemId, login);
    QCOMPARE(binds[0].password, password);
    QCOMPARE(binds[0].interfaceVersion, quint8(0x34));
    const QList<TestSmsc::Submit> submits = smsc.submits();
    QCOMPARE(submits.size(), 2);
    QCOMPARE(submits[0].destination, u"13800138000"_s);
    QCOMPARE(submits[0].dataCoding, quint8(0));
    QCOMPARE(submits[0].shortMessage, QByteArray("hello"));
    QCOMPARE(submits[1].dataCoding, quint8(8));
    QCOMPARE(submits[1].shortMessage, QByteArray("\x4f\x60\x59\x7d", 4));
    QCOMPARE(smsc.unbinds(), 1);
}

// A wrong password is refused by the server; neither the error text nor the library's own
// message buffer keeps the password, and nothing is sent afterwards.
void tst_SmppGateway::refusedLoginKeepsThePasswordHidden() {
    TestSmsc smsc;
    smsc.setExpectedPassword(u"right"_s);
    SmppGateway gateway;
    const int handle = gateway.SkOpen(loopback, smsc.port());
    QCOMPARE(gateway.SkLogin(handle, login, password), 0x0E);
    QVERIFY(!gateway.lastError().isEmpty());
    QVERIFY(gateway.SkSingleSend(handle, u"13800138000"_s, u"x"_s) != 0);
    gateway.SkLogout(handle);
    gateway.SkClose(handle);
    QVERIFY(!gateway.lastError().contains(password));
    QCOMPARE(smsc.submits().size(), 0);
    SmppGateway same;
    const int second = same.SkOpen(loopback, smsc.port());
    QCOMPARE(same.SkLogin(second, u"Zq7same"_s, u"Zq7same"_s), 0x0E);
    QVERIFY(!same.lastError().contains(u"Zq7same"_s));
}

void tst_SmppGateway::oneNumberRejected() {
    TestSmsc smsc;
    smsc.setRejectedNumber(u"13900139000"_s);
    SmppGateway gateway;
    const int handle = loggedIn(gateway, smsc);
    QVERIFY(handle > 0);
    QCOMPARE(gateway.SkSingleSend(handle, u"13800138000"_s, u"a"_s), 0);
    QCOMPARE(gateway.SkSingleSend(handle, u"13900139000"_s, u"b"_s), 0x0B);
    QVERIFY(gateway.lastError().contains(u"13900139000"_s));
    QCOMPARE(gateway.SkSingleSend(handle, u"13700137000"_s, u"c"_s), 0);
    QCOMPARE(smsc.messages().size(), 2);
}

void tst_SmppGateway::stoppedServerFailsTheRestAtOnce_data() {
    QTest::addColumn<bool>("silent"); // else the connection drops
    QTest::newRow("connection dropped after the second number") << false;
    QTest::newRow("no answer after the second number") << true;
}

// After the server drops the connection or stops answering, the next send fails within the
// response timeout and every later one at once.
void tst_SmppGateway::stoppedServerFailsTheRestAtOnce() {
    QFETCH(bool, silent);
    constexpr int responseTimeout = 500;
    TestSmsc smsc;
    if (silent)
        smsc.setSilentAfterSubmit(2);
    else
        smsc.setDropAfterSubmit(2);
    SmppGateway gateway(SmppGateway::defaultConnectTimeoutMs, responseTimeout);
    const int handle = loggedIn(gateway, smsc);
    QVERIFY(handle > 0);
    QCOMPARE(gateway.SkSingleSend(handle, u"13800000001"_s, u"a"_s), 0);
    QCOMPARE(gateway.SkSingleSend(handle, u"13800000002"_s, u"b"_s), 0);
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(gateway.SkSingleSend(handle, u"13800000003"_s, u"c"_s),
             int(silent ? SmppGateway::TimedOut : SmppGateway::ConnectionLost));
    QVERIFY(timer.elapsed() < responseTimeout + 2000);
    timer.restart();
    for (int number = 4; number <= 50; ++number)
        QVERIFY(gateway.SkSingleSend(handle, u"1380000%1"_s.arg(1000 + number), u"d"_s) != 0);
    gateway.SkLogout(handle);
    gateway.SkClose(handle);
    QVERIFY(timer.elapsed() < 2000);
    // A silent server still received the third number; a dropped connection did not.
    QCOMPARE(smsc.submits().size(), silent ? 3 : 2);
}

// 200 Chinese characters go as three UCS-2 parts of at most 67 characters with the
// concatenation header; they reassemble to the text, and the next text has a new reference.
void tst_SmppGateway::longChineseTextInParts() {
    TestSmsc smsc;
    SmppGateway gateway;
    const int handle = loggedIn(gateway, smsc);
    const QString text = chinese(200);
    QCOMPARE(gateway.SkSingleSend(handle, u"13800138000"_s, text), 0);
    QCOMPARE(gateway.SkSingleSend(handle, u"13900139000"_s, text), 0);
    const QList<TestSmsc::Submit> submits = smsc.submits();
    QCOMPARE(submits.size(), 6);
    for (int part = 0; part < 3; ++part) {
        const QByteArray& bytes = submits[part].shortMessage;
        QCOMPARE(submits[part].esmClass, quint8(0x40));
        QCOMPARE(submits[part].dataCoding, quint8(8));
        QVERIFY(bytes.size() <= 140);
        QCOMPARE(bytes.left(3), QByteArray("\x05\x00\x03", 3));
        QCOMPARE(quint8(bytes[4]), quint8(3));
        QCOMPARE(quint8(bytes[5]), quint8(part + 1));
    }
    QCOMPARE(submits[0].shortMessage[3], submits[2].shortMessage[3]);
    QVERIFY(submits[0].shortMessage[3] != submits[3].shortMessage[3]);
    const QList<TestSmsc::Message> messages = smsc.messages();
    QCOMPARE(messages.size(), 2);
    QCOMPARE(messages[0].text, text);
    QCOMPARE(messages[0].parts, 3);
    QCOMPARE(messages[1].text, text);
}

void tst_SmppGateway::partsByLength_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("parts");
    QTest::newRow("160 ASCII") << QString(160, u'x') << 1;
    QTest::newRow("161 ASCII") << QString(161, u'x') << 2;
    QTest::newRow("70 Chinese") << chinese(70) << 1;
    QTest::newRow("71 Chinese") << chinese(71) << 2;
    QTest::newRow("empty") << QString() << 1;
}

void tst_SmppGateway::partsByLength() {
    QFETCH(QString, text);
    QFETCH(int, parts);
    TestSmsc smsc;
    SmppGateway gateway;
    QCOMPARE(gateway.SkSingleSend(loggedIn(gateway, smsc), u"13800138000"_s, text), 0);
    QCOMPARE(smsc.submits().size(), parts);
    QCOMPARE(smsc.messages().value(0).text, text);
}

// Nothing listens: the open fails and says why; logout and close with any handle are harmless
// and keep that reason for the screen.
void tst_SmppGateway::closedPortAndBadHandles() {
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    probe.close();
    SmppGateway gateway;
    const int handle = gateway.SkOpen(loopback, port);
    QVERIFY(handle <= 0);
    const QString error = gateway.lastError();
    QVERIFY(!error.isEmpty());
    gateway.SkLogout(handle);
    gateway.SkClose(handle);
    QVERIFY(gateway.SkLogin(handle, login, password) != 0);
    QVERIFY(gateway.SkSingleSend(handle, u"13800138000"_s, u"x"_s) != 0);
    QCOMPARE(gateway.lastError(), error);
    QVERIFY(gateway.SkOpen(QString(), 1) <= 0);
}

void tst_SmppGateway::badNumbers() {
    TestSmsc smsc;
    SmppGateway gateway;
    const int handle = loggedIn(gateway, smsc);
    QCOMPARE(gateway.SkSingleSend(handle, QString(), u"x"_s), int(SmppGateway::InvalidArgument));
    QCOMPARE(gateway.SkSingleSend(handle, u"138abc"_s, u"x"_s), int(SmppGateway::InvalidArgument));
    QCOMPARE(gateway.SkSingleSend(handle, u" +8613800138000 "_s, u"x"_s), 0);
    QCOMPARE(smsc.submits().size(), 1);
    QCOMPARE(smsc.submits()[0].destination, u"8613800138000"_s);
}

QTEST_GUILESS_MAIN(tst_SmppGateway)
#include "tst_smppgateway.moc"
