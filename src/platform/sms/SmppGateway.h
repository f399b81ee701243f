#pragma once

#include "platform/sms/SmsGateway.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <mutex>

class QDeadlineTimer;
class QTcpSocket;

namespace qz::sms {

// The built-in gateway: an SMPP 3.4 transmitter session over TCP. Every call blocks the calling
// thread for a bounded time and needs no event loop; all calls come from one thread. One
// connection at a time; its handle is 1.
//
// Once a response has timed out or the connection has dropped, the session is dead: every later
// send fails at once, so that sending to a list of numbers ends within a bounded time.
class SmppGateway : public ISmsGateway {
public:
    // Failures of the gateway itself. A refusal by the SMSC returns its command_status instead
    // (always > 0), e.g. 0x0E for a wrong password or 0x0B for a bad destination number.
    enum Failure : int {
        NotOpen = -1,         // no open connection for this handle, or the session is dead
        InvalidArgument = -2, // a value SMPP cannot carry (too long, not a number, ...)
        WrongState = -3,      // not logged in, or logged in already
        TimedOut = -4,        // no response within the response timeout
        ConnectionLost = -5,  // the connection closed or failed
        ProtocolError = -6,   // the SMSC sent something we cannot read, or a generic_nack
    };

    static constexpr int defaultConnectTimeoutMs = 5000;
    static constexpr int defaultResponseTimeoutMs = 10000;
    static constexpr int openHandle = 1;

    explicit SmppGateway(int connectTimeoutMs = defaultConnectTimeoutMs,
                         int responseTimeoutMs = defaultResponseTimeoutMs);
    ~SmppGateway() override;
    SmppGateway(const SmppGateway&) = delete;
    SmppGateway& operator=(const SmppGateway&) = delete;

    int SkOpen(const QString& host, int port) override;
    int SkLogin(int handle, const QString& login, const QString& password) override;
    int SkSingleSend(int handle, const QString& mobile, const QString& text) override;
    int SkLogout(int handle) override;
    int SkClose(int handle) override;

    // The last failure in words for the user; never contains the password.
    QString lastError() const { return m_lastError; }

    // libsmpp34 writes every field it packs or unpacks, passwords included, into one process-wide
    // text buffer. Everything in this process that calls the library holds this lock meanwhile.
    static std::mutex& libraryMutex();

private:
    bool isOpen(int handle) const;
    int fail(int code, const QString& message);
    int notOpen();
    int die(int code, const QString& message);
    int submitPart(const QByteArray& destination, quint8 ton, quint8 dataCoding, quint8 esmClass,
                   const QByteArray& shortMessage);
    int exchange(const QByteArray& pdu, quint32 sequence, quint32 responseId, QByteArray& response);
    int writePdu(const QByteArray& pdu, const QDeadlineTimer& deadline);
    int readPdu(const QDeadlineTimer& deadline, QByteArray& pdu);
    int answerRequest(const QByteArray& request, const QDeadlineTimer& deadline);
    quint32 nextSequence();

    const int m_connectTimeoutMs;
    const int m_responseTimeoutMs;
    std::unique_ptr<QTcpSocket> m_socket;
    QByteArray m_inbox; // bytes received and not yet taken as whole PDUs
    QString m_peer;     // host:port, for messages
    QString m_openFailure;
    bool m_bound = false;
    bool m_dead = false;
    QString m_deathCause;
    quint32 m_sequence = 0;
    quint8 m_concatReference = 0;
    QString m_lastError;
};

} // namespace qz::sms
