// The SMS screen on both backends, sending through the built-in SMPP client to a test SMSC.
#include "BoxRecorder.h"
#include "DatabaseFixture.h"
#include "HostStandIn.h"
#include "TestSmsc.h"
#include "controls/editors/TgwxMemo.h"
#include "controls/editors/TgwxProgressBar.h"
#include "module/ModuleStart.h"
#include "platform/db/Connection.h"
#include "platform/sms/SmppGateway.h"
#include "screens/sms/SmsSending.h"
#include "screens/sms/TfrmSmsSend.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

using namespace qz;
using namespace qz::screens::sms;
using namespace Qt::StringLiterals;
using test::DatabaseFixture;
using test::TestSmsc;

namespace {

// How the test SMSC behaves in a case.
enum class Smsc {
    Accepting,
    NotListening,
    WrongPassword,
    RejectsSecond,
    DropsAfterSecond,
    SilentAfterFirst
};

// The short waits the tests give the built-in client.
constexpr int connectTimeoutMs = 2000;
// Both waits go to every SmppGateway the screen creates; send() allows at most 10 × (2000 + 400) =
// 24000 ms per click.
constexpr int responseTimeoutMs = 400;

} // namespace

// Registers Smsc with the meta-type system so that it can be a QTest data column in send_data and
// be read back with QFETCH.
Q_DECLARE_METATYPE(Smsc)

class tst_SmsSend : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each test function runs once per backend row, and db() picks the connection for the running
    // row.
    void initTestCase_data() { DatabaseFixture::addBackendRows(); }
    void initTestCase();
    void init();
    void cleanup();

    void send_data();
    void send();
    void settingsAndText_data();
    void settingsAndText();
    void plausibleNumbers_data();
    void plausibleNumbers();
    void rowsAreAddedAndDeleted();
    void numbersStillBeingTypedAreSent();

private:
    db::Connection& db() { return m_fixture.current(); }
    void setParameter(const QString& code, const QString& value);
    void openScreen();
    void setNumbers(const QStringList& numbers);
    QStringList results() const;
    QStringList clickSend();

    // Declared first, so it is destroyed after the SMSC, the host and the screen that use its
    // database.
    DatabaseFixture m_fixture{DatabaseFixture::Contents::Schema};
    std::unique_ptr<TestSmsc> m_smsc;
    std::unique_ptr<test::ServedMainForm> m_host;
    std::unique_ptr<TfrmSmsSend> m_screen;
};

void tst_SmsSend::initTestCase() {
    module::startModule();
    // Installed once for the whole program; each send then gets a gateway with the short waits
    // above.
    setSmsGatewayFactory(
        [] { return std::make_unique<qz::sms::SmppGateway>(connectTimeoutMs, responseTimeoutMs); });
}

void tst_SmsSend::init() {
    // A fresh SMSC per test; its port is written to smSMSPort just below, so no case sees the
    // state of an earlier one.
    m_smsc = std::make_unique<TestSmsc>();
    // Clears every parameter left by the previous row, such as the closed port of NotListening or
    // a missing host, before the four defaults are written.
    db().execute(u"DELETE FROM smParameter"_s);
    setParameter(u"smSMSHost"_s, u"127.0.0.1"_s);
    setParameter(u"smSMSPort"_s, QString::number(m_smsc->port()));
    setParameter(u"smSMSUser"_s, u"qzsm"_s);
    setParameter(u"smSMSPass"_s, u"s3cret"_s);
}

void tst_SmsSend::cleanup() {
    // The screen goes before the host it reaches its connection through, and both before the SMSC.
    m_screen.reset();
    m_host.reset();
    m_smsc.reset();
}

// Deleting first keeps at most one row per code; a null QString leaves the row missing, while an
// empty but non-null one is stored as an empty value.
void tst_SmsSend::setParameter(const QString& code, const QString& value) {
    db().execute(u"DELETE FROM smParameter WHERE sParameterNo = :c"_s, {{"c", code}});
    if (!value.isNull())
        db().execute(u"INSERT INTO smParameter (sParameterNo, sParameterValue) VALUES (:c, :v)"_s,
                     {{"c", code}, {"v", value}});
}

void tst_SmsSend::openScreen() {
    // The served host must exist before the screen so that the screen reaches the fixture's
    // connection and the admin user through it.
    m_host = std::make_unique<test::ServedMainForm>(db(), u"admin"_s);
    m_screen = std::make_unique<TfrmSmsSend>();
    m_screen->show();
    m_screen->InitForm();
    QVERIFY(QTest::qWaitForWindowExposed(m_screen.get()));
}

// The list holds exactly these numbers, each with the result "x" from an earlier send.
void tst_SmsSend::setNumbers(const QStringList& numbers) {
    // Any rows the screen created itself are replaced; the "x" result lets a test tell whether a
    // send overwrote a row.
    QTreeWidget* list = m_screen->numbers();
    list->clear();
    for (const QString& number : numbers) {
        auto* row = new QTreeWidgetItem(list, {number, u"x"_s});
        // Editable like the rows the screen adds, so the list behaves as it does for a user.
        row->setFlags(row->flags() | Qt::ItemIsEditable);
    }
}

QStringList tst_SmsSend::results() const {
    QStringList texts;
    QTreeWidget* list = m_screen->numbers();
    // Results are read in row order, one per top-level row.
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        texts << list->topLevelItem(row)->text(TfrmSmsSend::ResultColumn);
    return texts;
}

QStringList tst_SmsSend::clickSend() {
    // The recorder lives only for the click; every box is answered with Ok and recorded before
    // btnSendClick returns, so an empty list proves no box appeared.
    test::BoxRecorder boxes(QMessageBox::Ok);
    m_screen->btnSendClick(nullptr);
    return boxes.shown();
}

void tst_SmsSend::send_data() {
    QTest::addColumn<Smsc>("smsc");
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<QStringList>("results");
    QTest::addColumn<QStringList>("delivered");
    // Counts submits received, including one the SMSC left unanswered.
    QTest::addColumn<int>("tried");   // submit_sm the SMSC received
    QTest::addColumn<QString>("box"); // a text the one box shown holds; none when empty
    const QString ok = TfrmSmsSend::sentText();
    const QString failed = TfrmSmsSend::failedText();
    // The blanks around the first number must be trimmed before it is sent.
    const QStringList four{u" 13800000001 "_s, u"13800000002"_s, u"13800000003"_s,
                           u"13800000004"_s};
    QTest::newRow("all accepted, blanks trimmed")
        << Smsc::Accepting << four << QStringList{ok, ok, ok, ok}
        << QStringList{u"13800000001"_s, u"13800000002"_s, u"13800000003"_s, u"13800000004"_s} << 4
        << QString();
    // Ten digits, twelve digits, a leading 2, a letter and an empty row all fail without a submit,
    // so only the sixth number is tried.
    QTest::newRow("implausible numbers never reach the gateway")
        << Smsc::Accepting
        << QStringList{u"1380000000"_s, u"138000000012"_s, u"23800000001"_s, u"1380000000a"_s,
                       u""_s,           u"13800000009"_s}
        << QStringList{failed, failed, failed, failed, failed, ok} << QStringList{u"13800000009"_s}
        << 1 << QString();
    // All four are tried; the rejected second number fails alone and the other three are
    // delivered.
    QTest::newRow("one number rejected by the SMSC")
        << Smsc::RejectsSecond << four << QStringList{ok, failed, ok, ok}
        << QStringList{u"13800000001"_s, u"13800000003"_s, u"13800000004"_s} << 4 << QString();
    // Two submits reach the SMSC; rows 3 and 4 fail and the box names row 3.
    QTest::newRow("connection dropped after the second number")
        << Smsc::DropsAfterSecond << four << QStringList{ok, ok, failed, failed}
        << QStringList{u"13800000001"_s, u"13800000002"_s} << 2 << u"第 3 行时断开了连接"_s;
    // Two submits arrive but only the first is answered; rows 2 to 4 fail and the box names row 2
    // and the two after it.
    QTest::newRow("no answer after the first number")
        << Smsc::SilentAfterFirst << four << QStringList{ok, failed, failed, failed}
        << QStringList{u"13800000001"_s} << 2 << u"第 2 行时没有在限定时间内应答。其后的 2 行"_s;
    // With no login, no submit is made and every row keeps its earlier "x".
    QTest::newRow("login refused: results kept")
        << Smsc::WrongPassword << four << QStringList{u"x"_s, u"x"_s, u"x"_s, u"x"_s}
        << QStringList{} << 0 << u"拒绝了用户 qzsm 的登录"_s;
    QTest::newRow("gateway not listening: results kept")
        << Smsc::NotListening << four << QStringList{u"x"_s, u"x"_s, u"x"_s, u"x"_s}
        << QStringList{} << 0 << u"连接短信网关 127.0.0.1:"_s;
}

// Every row gets its own result, the gateway sees only plausible numbers, and a gateway that
// stops answering ends the send at once with a message that says so.
void tst_SmsSend::send() {
    QFETCH(Smsc, smsc);
    QFETCH(QStringList, numbers);
    QFETCH(QStringList, results);
    QFETCH(QStringList, delivered);
    QFETCH(int, tried);
    QFETCH(QString, box);
    switch (smsc) {
    case Smsc::Accepting:
        break;
    case Smsc::NotListening: {
        // m_smsc keeps running on its own port, so a connection to it would show up at the check
        // further down.
        const quint16 closed = TestSmsc().port(); // listened on a moment ago, free now
        setParameter(u"smSMSPort"_s, QString::number(closed));
        break;
    }
    case Smsc::WrongPassword:
        m_smsc->setExpectedPassword(u"other"_s);
        break;
    case Smsc::RejectsSecond:
        m_smsc->setRejectedNumber(u"13800000002"_s);
        break;
    case Smsc::DropsAfterSecond:
        m_smsc->setDropAfterSubmit(2);
        break;
    case Smsc::SilentAfterFirst:
        m_smsc->setSilentAfterSubmit(1);
        break;
    }
    openScreen();
    setNumbers(numbers);
    // The surrounding spaces are expected to be trimmed: each received message is compared with
    // the inner text.
    m_screen->content()->setText(u"  今晚系统维护，请提前保存。  "_s);
    QElapsedTimer clock;
    clock.start();
    const QStringList boxes = clickSend();
    // Bounds the whole send, e.g. 24000 ms with the waits above, so an unanswered SMSC cannot
    // stall it.
    QVERIFY(clock.elapsed() < 10 * (connectTimeoutMs + responseTimeoutMs)); // never a hang
    QCOMPARE(this->results(), results);
    // Once the SMSC stopped answering, no further number was tried.
    QCOMPARE(m_smsc->submits().size(), tried);
    QStringList received;
    for (const TestSmsc::Message& message : m_smsc->messages()) {
        received << message.destination;
        QCOMPARE(message.text, u"今晚系统维护，请提前保存。"_s);
    }
    QCOMPARE(received, delivered);
    // At most one box per send; when one is expected it must contain the row's text and must not
    // reveal the configured password.
    QCOMPARE(boxes.size(), box.isEmpty() ? 0 : 1);
    if (!box.isEmpty()) {
        QVERIFY2(boxes.first().contains(box), qPrintable(boxes.first()));
        QVERIFY(!boxes.first().contains(u"s3cret"_s));
    }
    // Every case but NotListening expects exactly one bind, so all numbers share one login made
    // with the stored password.
    if (smsc == Smsc::NotListening) {
        QCOMPARE(m_smsc->connections(), 0);
    } else {
        QCOMPARE(m_smsc->binds().size(), 1);
        QCOMPARE(m_smsc->binds().first().password, u"s3cret"_s);
    }
    // QTRY because the unbind may reach the SMSC only after the click has returned.
    if (smsc == Smsc::Accepting || smsc == Smsc::RejectsSecond)
        QTRY_COMPARE(m_smsc->unbinds(), 1); // logged out at the end
    // The screen must be idle again and the send button enabled, whatever the outcome.
    QVERIFY(!m_screen->sending());
    QVERIFY(m_screen->findChild<QWidget*>(u"btnSend"_s)->isEnabled());
    const controls::TgwxProgressBar* bar = m_screen->progress();
    QVERIFY(bar->isVisible());
    // The bar counts every row, implausible and failed ones too, except when the send stopped
    // before the first number.
    if (smsc != Smsc::WrongPassword && smsc != Smsc::NotListening)
        QCOMPARE(bar->position(), numbers.size());
}

void tst_SmsSend::settingsAndText_data() {
    QTest::addColumn<QString>("parameter");
    // Null leaves the parameter row out entirely through setParameter.
    QTest::addColumn<QString>("value"); // null: the row is missing
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("box");
    // A text of spaces only counts as empty, with the host still set.
    QTest::newRow("empty text") << u"smSMSHost"_s << u"127.0.0.1"_s << u"   "_s
                                << u"发送信息为空"_s;
    // A missing host and port 0 give no box at all, while a missing or non-numeric port does.
    QTest::newRow("missing host: silent") << u"smSMSHost"_s << QString() << u"hi"_s << QString();
    QTest::newRow("port 0: silent") << u"smSMSPort"_s << u"0"_s << u"hi"_s << QString();
    QTest::newRow("missing port") << u"smSMSPort"_s << QString() << u"hi"_s
                                  << u"sms参数设置错误！"_s;
    QTest::newRow("port not a number")
        << u"smSMSPort"_s << u"27x5"_s << u"hi"_s << u"sms参数设置错误！"_s;
}

// Nothing is sent, and the rows keep their results.
void tst_SmsSend::settingsAndText() {
    QFETCH(QString, parameter);
    QFETCH(QString, value);
    QFETCH(QString, text);
    QFETCH(QString, box);
    setParameter(parameter, value);
    openScreen();
    setNumbers({u"13800000001"_s});
    m_screen->content()->setText(text);
    // A null box means no box may appear.
    QCOMPARE(clickSend(), box.isNull() ? QStringList() : QStringList{box});
    QCOMPARE(results(), QStringList{u"x"_s});
    // No connection proves the checks happen before the gateway is contacted.
    QCOMPARE(m_smsc->connections(), 0);
}

void tst_SmsSend::plausibleNumbers_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("plausible");
    // Plausible means exactly eleven ASCII digits starting with 1; a full-width digit and a plus
    // sign both fail.
    QTest::newRow("mobile") << "13912345678" << true;
    QTest::newRow("ten digits") << "1391234567" << false;
    QTest::newRow("twelve digits") << "139123456789" << false;
    QTest::newRow("not starting with 1") << "03912345678" << false;
    QTest::newRow("letter") << "1391234567O" << false;
    QTest::newRow("full-width digit") << u"1391234567８"_s << false;
    QTest::newRow("plus sign") << "+8613912345" << false;
}

void tst_SmsSend::plausibleNumbers() {
    QFETCH(QString, number);
    QFETCH(bool, plausible);
    QCOMPARE(isPlausibleMobile(number), plausible);
}

// The screen opens with one empty row; rows are added, typed into and deleted from the keyboard.
void tst_SmsSend::rowsAreAddedAndDeleted() {
    openScreen();
    QTreeWidget* list = m_screen->numbers();
    // The screen starts with one empty row, and the progress bar stays hidden until a send.
    QCOMPARE(list->topLevelItemCount(), 1);
    QVERIFY(!m_screen->progress()->isVisible());
    m_screen->btnAddClick(nullptr);
    QCOMPARE(list->topLevelItemCount(), 2);
    // The added row becomes current and gets an open editor; QTRY waits for focus to reach that
    // editor inside the list's viewport.
    QCOMPARE(list->currentItem(), list->topLevelItem(1));
    QTRY_VERIFY(QApplication::focusWidget() != nullptr &&
                QApplication::focusWidget()->parent() == list->viewport());
    QTest::keyClicks(QApplication::focusWidget(), u"13800000007"_s);
    // Return commits the typed number to the row.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(list->topLevelItem(1)->text(TfrmSmsSend::NumberColumn), u"13800000007"_s);
    list->setCurrentItem(list->topLevelItem(0));
    // Deleting the current first row leaves only the row typed into.
    m_screen->btnDeleteClick(nullptr);
    QCOMPARE(list->topLevelItemCount(), 1);
    QCOMPARE(list->topLevelItem(0)->text(TfrmSmsSend::NumberColumn), u"13800000007"_s);
}

// Send is clicked while a number is still open for typing, after another row was added.
void tst_SmsSend::numbersStillBeingTypedAreSent() {
    openScreen();
    QTreeWidget* list = m_screen->numbers();
    // Waits until focus sits in a line editor inside the list's viewport, then types without
    // committing with Return.
    const auto typeInto = [list](const QString& number) {
        QLineEdit* editor = nullptr;
        QTRY_VERIFY(QApplication::focusWidget() &&
                    (editor = qobject_cast<QLineEdit*>(QApplication::focusWidget())) &&
                    editor->parent() == list->viewport());
        QTest::keyClicks(editor, number);
    };
    // Typed into the editor of the empty row the screen opens with.
    typeInto(u"13800000005"_s);
    m_screen->btnAddClick(nullptr);
    typeInto(u"13800000006"_s);
    m_screen->content()->setText(u"hello"_s);
    // The second number is still in its open editor at the click; both numbers are expected to be
    // sent in row order with no box.
    QCOMPARE(clickSend(), QStringList());
    QCOMPARE(results(), (QStringList{TfrmSmsSend::sentText(), TfrmSmsSend::sentText()}));
    QStringList received;
    for (const TestSmsc::Message& message : m_smsc->messages())
        received << message.destination;
    QCOMPARE(received, (QStringList{u"13800000005"_s, u"13800000006"_s}));
}

// The moc include after it is needed because tst_SmsSend, a Q_OBJECT class, is declared in this
// file.
QTEST_MAIN(tst_SmsSend)
#include "tst_smssend.moc"
