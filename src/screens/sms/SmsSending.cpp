#include "screens/sms/SmsSending.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/sms/SmppGateway.h"

#include <algorithm>
#include <stdexcept>

namespace qz::screens::sms {

using namespace Qt::StringLiterals;
using qz::sms::ISmsGateway;
using qz::sms::SmppGateway;

namespace {

const QString settingsError = u"sms参数设置错误！"_s;

QString parameter(db::Connection& connection, const QString& code) {
    db::Result result = connection.query(u"SELECT TOP 1 sParameterValue FROM smParameter "
                                         "with(nolock) Where sParameterNo = :sParameterNo"_s,
                                         {{u"sParameterNo"_s, code}});
    return result.next() ? result.value(0).toString() : QString();
}

SmsGatewayFactory& factory() {
    static SmsGatewayFactory instance;
    return instance;
}

// Logs out and closes whatever SkOpen returned, also a failed handle.
class GatewaySession {
public:
    GatewaySession(ISmsGateway& gateway, const SmsSettings& settings)
        : m_gateway(gateway)
        , m_handle(gateway.SkOpen(settings.host, settings.port)) {}
    ~GatewaySession() {
        m_gateway.SkLogout(m_handle);
        m_gateway.SkClose(m_handle);
    }
    GatewaySession(const GatewaySession&) = delete;
    GatewaySession& operator=(const GatewaySession&) = delete;

    int handle() const { return m_handle; }

private:
    ISmsGateway& m_gateway;
    const int m_handle;
};

// A gateway that gave one of these will not answer again in this session.
bool gatewayStopped(int result) {
    return result == SmppGateway::TimedOut || result == SmppGateway::ConnectionLost ||
           result == SmppGateway::NotOpen;
}

QString failureWords(int failure) {
    switch (failure) {
    case SmppGateway::TimedOut:
        return u"没有在限定时间内应答"_s;
    case SmppGateway::ConnectionLost:
        return u"断开了连接"_s;
    case SmppGateway::NotOpen:
        return u"不再可用"_s;
    default:
        return u"出错（%1）"_s.arg(failure);
    }
}

void sendRow(ISmsGateway& gateway, int handle, const QString& text, const SmsRows& rows, int row,
             SmsSendOutcome& outcome) {
    const QString number = rows.number(row).trimmed();
    if (!isPlausibleMobile(number))
        return;
    const int result = gateway.SkSingleSend(handle, number, text);
    if (result == 0) {
        rows.result(row, true);
        ++outcome.accepted;
    } else if (gatewayStopped(result)) {
        outcome.failure = result;
        outcome.stoppedAtRow = row;
    }
}

} // namespace

SmsSettings readSmsSettings(db::Connection& connection) {
    SmsSettings settings;
    QString port;
    try {
        settings.host = parameter(connection, u"smSMSHost"_s).trimmed();
        port = parameter(connection, u"smSMSPort"_s).trimmed();
        settings.login = parameter(connection, u"smSMSUser"_s);
        settings.password = parameter(connection, u"smSMSPass"_s);
    } catch (const db::DbError&) {
        throw std::runtime_error(settingsError.toStdString());
    }
    bool isNumber = false;
    settings.port = port.toInt(&isNumber, 10);
    if (!isNumber || settings.port < 0 || settings.port > 65535)
        throw std::runtime_error(settingsError.toStdString());
    return settings;
}

bool isPlausibleMobile(const QString& number) {
    if (number.size() != 11 || number.front() != u'1')
        return false;
    return std::all_of(number.begin(), number.end(),
                       [](QChar c) { return c >= u'0' && c <= u'9'; });
}

void setSmsGatewayFactory(SmsGatewayFactory newFactory) {
    factory() = std::move(newFactory);
}

std::unique_ptr<ISmsGateway> makeSmsGateway() {
    if (factory())
        return factory()();
    return std::make_unique<SmppGateway>();
}

SmsSendOutcome sendToRows(ISmsGateway& gateway, const SmsSettings& settings, const QString& text,
                          const SmsRows& rows) {
    SmsSendOutcome outcome;
    if (!settings.configured())
        return outcome;
    const GatewaySession session(gateway, settings);
    outcome.stage = SmsSendOutcome::Stage::OpenFailed;
    if (session.handle() <= 0)
        return outcome;
    outcome.stage = SmsSendOutcome::Stage::LoginFailed;
    outcome.failure = gateway.SkLogin(session.handle(), settings.login, settings.password);
    if (outcome.failure != 0)
        return outcome;
    outcome.stage = SmsSendOutcome::Stage::Sent;
    for (int row = 0; row < rows.count; ++row) {
        rows.beforeRow(row);
        rows.result(row, false);
        if (outcome.stoppedAtRow >= 0)
            ++outcome.rowsNotTried;
        else
            sendRow(gateway, session.handle(), text, rows, row, outcome);
        rows.afterRow(row);
    }
    return outcome;
}

QString outcomeMessage(const SmsSendOutcome& outcome, const SmsSettings& settings) {
    using Stage = SmsSendOutcome::Stage;
    const QString gateway = u"%1:%2"_s.arg(settings.host).arg(settings.port);
    switch (outcome.stage) {
    case Stage::NotConfigured:
        return {};
    case Stage::OpenFailed:
        return u"连接短信网关 %1 失败，没有发送。"_s.arg(gateway);
    case Stage::LoginFailed:
        return u"短信网关 %1 拒绝了用户 %2 的登录（%3），没有发送。"_s.arg(gateway, settings.login)
            .arg(outcome.failure);
    case Stage::Sent:
        break;
    }
    if (outcome.stoppedAtRow < 0)
        return {};
    return u"短信网关 %1 在发送第 %2 行时%3。其后的 %4 行没有发送，标为“发送失败”。"_s.arg(gateway)
        .arg(outcome.stoppedAtRow + 1)
        .arg(failureWords(outcome.failure))
        .arg(outcome.rowsNotTried);
}

} // namespace qz::screens::sms
