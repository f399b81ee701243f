#pragma once

#include "platform/sms/SmsGateway.h"

#include <QString>
#include <functional>
#include <memory>

namespace qz::db {
class Connection;
}

namespace qz::screens::sms {

// Where the gateway is and how to log in, from the system parameters smSMSHost, smSMSPort,
// smSMSUser and smSMSPass.
struct SmsSettings {
    QString host;
    int port = 0;
    QString login;
    QString password;

    // A gateway without host or port is not configured: nothing is sent and nothing is said.
    bool configured() const { return port != 0 && !host.isEmpty(); }
};

// The four parameters, read with bound codes. Throws std::runtime_error("sms参数设置错误！")
// when a read fails or the port is not a decimal number. A missing row reads as empty.
SmsSettings readSmsSettings(db::Connection& connection);

// Whether `number` (already trimmed) can be a mobile number: 11 digits, the first a 1. Other
// numbers are never handed to the gateway.
bool isPlausibleMobile(const QString& number);

// Makes the gateway a send talks to; by default the built-in SMPP client.
using SmsGatewayFactory = std::function<std::unique_ptr<qz::sms::ISmsGateway>()>;
// Replaces the factory (an empty one restores the built-in client).
void setSmsGatewayFactory(SmsGatewayFactory factory);
std::unique_ptr<qz::sms::ISmsGateway> makeSmsGateway();

// What one send to a list needs from the screen, row by row.
struct SmsRows {
    int count = 0;
    std::function<QString(int row)> number;
    // Before each row; the screen keeps answering here.
    std::function<void(int row)> beforeRow;
    // The row's result: true when the gateway accepted the text.
    std::function<void(int row, bool sent)> result;
    // After each row, tried or not.
    std::function<void(int row)> afterRow;
};

// How a send ended.
struct SmsSendOutcome {
    enum class Stage { NotConfigured, OpenFailed, LoginFailed, Sent };
    Stage stage = Stage::NotConfigured;
    int failure = 0;       // the gateway's result that ended the send early, 0 when none
    int stoppedAtRow = -1; // the row at which the gateway stopped answering, -1 when it did not
    int rowsNotTried = 0;  // rows after it, marked failed without a try
    int accepted = 0;      // rows the gateway accepted
};

// One gateway session for a list: open, login, one send per plausible number, and whatever
// happens logout and close. Once the gateway stops answering (a timeout or a dropped
// connection), the remaining rows fail at once instead of each waiting in turn.
SmsSendOutcome sendToRows(qz::sms::ISmsGateway& gateway, const SmsSettings& settings,
                          const QString& text, const SmsRows& rows);

// The words for what went wrong with the gateway; empty when the send went through.
QString outcomeMessage(const SmsSendOutcome& outcome, const SmsSettings& settings);

} // namespace qz::screens::sms
