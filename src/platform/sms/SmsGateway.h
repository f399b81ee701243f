#pragma once

#include <QString>

namespace qz::sms {

// The five operations the SMS screens drive a gateway with. A session is always
// SkOpen, SkLogin, any number of SkSingleSend, then SkLogout and SkClose; callers make the last two
// calls even when SkOpen failed, so both must do nothing harmful for a handle <= 0.
class ISmsGateway {
public:
    virtual ~ISmsGateway() = default;

    // Connects to the gateway; a handle > 0 means the connection is open.
    virtual int SkOpen(const QString& host, int port) = 0;
    // 0 means logged in.
    virtual int SkLogin(int handle, const QString& login, const QString& password) = 0;
    // 0 means the gateway accepted the whole text for `mobile`.
    virtual int SkSingleSend(int handle, const QString& mobile, const QString& text) = 0;
    // Results of these two are ignored by callers.
    virtual int SkLogout(int handle) = 0;
    virtual int SkClose(int handle) = 0;
};

} // namespace qz::sms
