#include "platform/sms/SmppGateway.h"

#include <QDeadlineTimer>
#include <QLoggingCategory>
#include <QStringView>
#include <QTcpSocket>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstring>
#include <optional>

// libsmpp34 is a C library without extern "C" in its headers; they need <stdint.h> first and
// define short macros (Reserved, PUTLOG, SMALL_BUFF), so they come after everything else.
// clang-format off
extern "C" {
#include <smpp34.h>
#include <smpp34_structs.h>
#include <smpp34_params.h>
}
// clang-format on

namespace qz::sms {

namespace {

Q_LOGGING_CATEGORY(smsLog, "qz.platform.sms")

constexpr qsizetype headerSize = 16;
// Far above anything a transmitter session receives: a larger length means the stream is lost.
constexpr quint32 maxPduSize = 64 * 1024;
// A submit_sm with a full 254-byte short_message and no optional parameters stays under 400.
constexpr int packBufferSize = 1024;
// SMPP C-octet strings, without their terminating NUL.
constexpr qsizetype systemIdMax = 15;
constexpr qsizetype passwordMax = 8;
constexpr qsizetype addressMax = 20;

constexpr quint8 dataCodingDefault = 0;
constexpr quint8 dataCodingUcs2 = 8;
constexpr qsizetype asciiSingleMax = 160;
constexpr qsizetype asciiPartMax = 153;
constexpr qsizetype ucs2SingleMax = 70;
constexpr qsizetype ucs2PartMax = 67;
constexpr qsizetype maxSegments = 255; // the header counts segments in one byte
constexpr quint32 maxSequence = 0x7FFFFFFF;
constexpr quint32 responseBit = 0x80000000; // set in the command_id of every response
constexpr int closeTimeoutMs = 1000;

struct PduHeader {
    quint32 length = 0;
    quint32 id = 0;
    quint32 status = 0;
    quint32 sequence = 0;
};

// The header is read here rather than by libsmpp34: the library refuses the body-less error
// responses SMPP allows (a bind_transmitter_resp with a non-zero status has no system_id).
PduHeader headerOf(const QByteArray& pdu) {
    const auto* bytes = reinterpret_cast<const uchar*>(pdu.constData());
    return {qFromBigEndian<quint32>(bytes), qFromBigEndian<quint32>(bytes + 4),
            qFromBigEndian<quint32>(bytes + 8), qFromBigEndian<quint32>(bytes + 12)};
}

// libsmpp34 describes every field of the last PDU it packed or unpacked, the password of a bind
// included, in the global smpp34_strerror. It is cleared before the lock is given up.
void clearLibraryText() {
    std::memset(smpp34_strerror, 0, sizeof smpp34_strerror);
}

// Packs with libsmpp34, which computes command_length itself; empty when the library refuses.
template <typename Pdu> QByteArray pack(quint32 type, Pdu& pdu) {
    std::array<uint8_t, packBufferSize> buffer{};
    int length = 0;
    int result = -1;
    {
        const std::lock_guard lock(SmppGateway::libraryMutex());
        result = smpp34_pack(type, buffer.data(), int(buffer.size()), &length, &pdu);
        clearLibraryText();
    }
    QByteArray bytes;
    if (result == 0)
        bytes = QByteArray(reinterpret_cast<const char*>(buffer.data()), length);
    buffer.fill(0);
    return bytes;
}

template <typename Pdu> bool unpack(quint32 type, Pdu& pdu, const QByteArray& bytes) {
    const std::lock_guard lock(SmppGateway::libraryMutex());
    const int result = smpp34_unpack(
        type, &pdu, reinterpret_cast<const uint8_t*>(bytes.constData()), int(bytes.size()));
    clearLibraryText();
    return result == 0;
}

// smpp34_unpack allocates the optional parameters it meets, also when it fails halfway.
class OptionalParameters {
public:
    explicit OptionalParameters(tlv_t*& head)
        : m_head(head) {}
    ~OptionalParameters() {
        destroy_tlv(m_head);
        m_head = nullptr;
    }
    OptionalParameters(const OptionalParameters&) = delete;
    OptionalParameters& operator=(const OptionalParameters&) = delete;

private:
    tlv_t*& m_head;
};

template <std::size_t N> void copyCString(uint8_t (&field)[N], const QByteArray& text) {
    const std::size_t size = std::min<std::size_t>(std::size_t(text.size()), N - 1);
    std::memcpy(field, text.constData(), size);
    field[size] = 0;
}

template <std::size_t N> QString fromCString(const uint8_t (&field)[N]) {
    const auto* text = reinterpret_cast<const char*>(field);
    return QString::fromLatin1(text, qsizetype(qstrnlen(text, N)));
}

QString statusText(quint32 status) {
    QString text;
    switch (status) {
    case ESME_RINVPASWD:
        text = QStringLiteral("密码错误");
        break;
    case ESME_RINVSYSID:
        text = QStringLiteral("登录名无效");
        break;
    case ESME_RBINDFAIL:
        text = QStringLiteral("登录失败");
        break;
    case ESME_RALYBND:
        text = QStringLiteral("已经登录");
        break;
    case ESME_RINVBNDSTS:
        text = QStringLiteral("登录状态不允许此操作");
        break;
    case ESME_RINVDSTADR:
        text = QStringLiteral("目标号码无效");
        break;
    case ESME_RINVDSTTON:
    case ESME_RINVDSTNPI:
        text = QStringLiteral("目标号码类型无效");
        break;
    case ESME_RINVMSGLEN:
        text = QStringLiteral("短信长度无效");
        break;
    case ESME_RMSGQFUL:
        text = QStringLiteral("网关队列已满");
        break;
    case ESME_RTHROTTLED:
        text = QStringLiteral("发送过于频繁");
        break;
    case ESME_RSYSERR:
        text = QStringLiteral("网关系统错误");
        break;
    default:
        text = QStringLiteral("错误");
        break;
    }
    return QStringLiteral("%1（状态码 0x%2）").arg(text).arg(status, 2, 16, QLatin1Char('0'));
}

// A refusal returns the SMSC's status; the few statuses that would not fit an int positively
// must not pass for one of our own (negative) failures.
int refusal(quint32 status) {
    return status <= quint32(INT_MAX) ? int(status) : int(SmppGateway::ProtocolError);
}

struct Address {
    QByteArray digits;
    quint8 ton = TON_Unknown;
};

// Digits only; a leading '+' marks an international number. Unknown type otherwise, so the SMSC
// reads "13800138000" and "8613800138000" by its own numbering rules.
std::optional<Address> addressOf(const QString& mobile) {
    QString number = mobile.trimmed();
    Address address;
    if (number.startsWith(u'+')) {
        address.ton = TON_International;
        number.remove(0, 1);
    }
    const bool digitsOnly =
        std::all_of(number.cbegin(), number.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (number.isEmpty() || number.size() > addressMax || !digitsOnly)
        return std::nullopt;
    address.digits = number.toLatin1();
    return address;
}

struct EncodedText {
    quint8 dataCoding = dataCodingDefault;
    QList<QByteArray> parts; // the text of each short message, without a user data header
};

bool isAscii(const QString& text) {
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

QByteArray ucs2BigEndian(QStringView units) {
    QByteArray bytes;
    bytes.reserve(units.size() * 2);
    for (const QChar unit : units) {
        bytes.append(char(unit.unicode() >> 8));
        bytes.append(char(unit.unicode() & 0xFF));
    }
    return bytes;
}

QList<QByteArray> asciiParts(const QString& text) {
    const QByteArray bytes = text.toLatin1();
    if (bytes.size() <= asciiSingleMax)
        return {bytes};
    QList<QByteArray> parts;
    for (qsizetype at = 0; at < bytes.size(); at += asciiPartMax)
        parts.append(bytes.mid(at, asciiPartMax));
    return parts;
}

// A part never ends between the two halves of a surrogate pair: the handset could not join them.
QList<QByteArray> ucs2Parts(const QString& text) {
    if (text.size() <= ucs2SingleMax)
        return {ucs2BigEndian(text)};
    QList<QByteArray> parts;
    for (qsizetype at = 0; at < text.size();) {
        qsizetype size = std::min(ucs2PartMax, text.size() - at);
        if (at + size < text.size() && text.at(at + size - 1).isHighSurrogate())
            --size;
        parts.append(ucs2BigEndian(QStringView(text).mid(at, size)));
        at += size;
    }
    return parts;
}

// Pure ASCII goes in the default alphabet (160 characters a message), anything else as UCS-2
// (70). Longer texts are cut into parts that leave room for the 6-byte concatenation header.
EncodedText encodeText(const QString& text) {
    if (isAscii(text))
        return {dataCodingDefault, asciiParts(text)};
    return {dataCodingUcs2, ucs2Parts(text)};
}

// User data header: length 5, element 00 (concatenated short messages, 8-bit reference), 3 bytes.
QByteArray concatenationHeader(quint8 reference, quint8 total, quint8 index) {
    const char header[] = {0x05, 0x00, 0x03, char(reference), char(total), char(index)};
    return QByteArray(header, sizeof header);
}

int orDefault(int timeoutMs, int fallbackMs) {
    // A negative timeout would mean "wait forever" to Qt; every wait here must end.
    return timeoutMs > 0 ? timeoutMs : fallbackMs;
}

} // namespace

SmppGateway::SmppGateway(int connectTimeoutMs, int responseTimeoutMs)
    : m_connectTimeoutMs(orDefault(connectTimeoutMs, defaultConnectTimeoutMs))
    , m_responseTimeoutMs(orDefault(responseTimeoutMs, defaultResponseTimeoutMs)) {}

SmppGateway::~SmppGateway() {
    SkClose(openHandle);
}

std::mutex& SmppGateway::libraryMutex() {
    static std::mutex mutex;
    return mutex;
}

int SmppGateway::SkOpen(const QString& host, int port) {
    SkClose(openHandle); // one connection at a time: a new one replaces the old
    const QString name = host.trimmed();
    if (name.isEmpty() || port <= 0 || port > 65535)
        return fail(InvalidArgument, QStringLiteral("短信网关地址无效：%1:%2").arg(host).arg(port));
    m_peer = QStringLiteral("%1:%2").arg(name).arg(port);
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(name, quint16(port));
    if (!socket->waitForConnected(m_connectTimeoutMs)) {
        const QString reason = socket->error() == QAbstractSocket::SocketTimeoutError
                                   ? QStringLiteral("%1 毫秒内未连上").arg(m_connectTimeoutMs)
                                   : socket->errorString();
        m_openFailure = QStringLiteral("无法连接短信网关 %1：%2").arg(m_peer, reason);
        return fail(NotOpen, m_openFailure);
    }
    m_openFailure.clear();
    m_socket = std::move(socket);
    qCInfo(smsLog).noquote() << "connected to" << m_peer;
    return openHandle;
}

int SmppGateway::SkLogin(int handle, const QString& login, const QString& password) {
    if (!isOpen(handle))
        return notOpen();
    if (m_bound)
        return fail(WrongState, QStringLiteral("已经登录短信网关"));
    const QByteArray systemId = login.toUtf8();
    if (systemId.isEmpty() || systemId.size() > systemIdMax || systemId.contains('\0'))
        return fail(InvalidArgument,
                    QStringLiteral("短信网关登录名无效（1 到 %1 个字节）").arg(systemIdMax));
    QByteArray secret = password.toUtf8();
    // libsmpp34 would silently cut a longer password; say so instead of failing as "wrong".
    if (secret.size() > passwordMax || secret.contains('\0')) {
        secret.fill('\0');
        return fail(InvalidArgument,
                    QStringLiteral("短信网关密码过长（最多 %1 个字节）").arg(passwordMax));
    }

    bind_transmitter_t bind{};
    bind.command_id = BIND_TRANSMITTER;
    bind.sequence_number = nextSequence();
    copyCString(bind.system_id, systemId);
    copyCString(bind.password, secret);
    bind.interface_version = SMPP_VERSION;
    QByteArray pdu = pack(BIND_TRANSMITTER, bind);
    std::fill(std::begin(bind.password), std::end(bind.password), uint8_t(0));
    secret.fill('\0');
    if (pdu.isEmpty())
        return fail(ProtocolError, QStringLiteral("无法编码 bind_transmitter"));

    QByteArray response;
    const int result = exchange(pdu, bind.sequence_number, BIND_TRANSMITTER_RESP, response);
    pdu.fill('\0');
    if (result != 0)
        return result;
    const PduHeader header = headerOf(response);
    // The login name stays out of messages and logs: it may well be the password too.
    if (header.status != ESME_ROK)
        return fail(refusal(header.status),
                    QStringLiteral("短信网关拒绝登录：%1").arg(statusText(header.status)));
    m_bound = true;
    bind_transmitter_resp_t accepted{};
    const OptionalParameters parameters(accepted.tlv);
    if (unpack(BIND_TRANSMITTER_RESP, accepted, response))
        qCInfo(smsLog).noquote() << "bound to" << fromCString(accepted.system_id);
    return 0;
}

int SmppGateway::SkSingleSend(int handle, const QString& mobile, const QString& text) {
    if (!isOpen(handle))
        return notOpen();
    if (!m_bound)
        return fail(WrongState, QStringLiteral("尚未登录短信网关"));
    const std::optional<Address> address = addressOf(mobile);
    if (!address)
        return fail(InvalidArgument, QStringLiteral("手机号码无效：%1").arg(mobile));
    const EncodedText encoded = encodeText(text);
    if (encoded.parts.size() > maxSegments)
        return fail(InvalidArgument, QStringLiteral("短信过长（最多 %1 条）").arg(maxSegments));
    if (encoded.parts.size() == 1)
        return submitPart(address->digits, address->ton, encoded.dataCoding, 0,
                          encoded.parts.front());

    const quint8 reference = ++m_concatReference;
    const auto total = quint8(encoded.parts.size());
    for (qsizetype index = 0; index < encoded.parts.size(); ++index) {
        const QByteArray message =
            concatenationHeader(reference, total, quint8(index + 1)) + encoded.parts.at(index);
        const int result =
            submitPart(address->digits, address->ton, encoded.dataCoding, SMPP34_UDHI_IND, message);
        if (result != 0)
            return result; // the handset cannot show a message with parts missing anyway
    }
    return 0;
}

int SmppGateway::SkLogout(int handle) {
    // Callers log out after any failure, so nothing here may overwrite lastError() needlessly.
    if (!isOpen(handle))
        return NotOpen;
    if (!m_bound)
        return WrongState;
    m_bound = false;
    unbind_t unbind{};
    unbind.command_id = UNBIND;
    unbind.sequence_number = nextSequence();
    const QByteArray pdu = pack(UNBIND, unbind);
    if (pdu.isEmpty())
        return fail(ProtocolError, QStringLiteral("无法编码 unbind"));
    QByteArray response;
    return exchange(pdu, unbind.sequence_number, UNBIND_RESP, response);
}

int SmppGateway::SkClose(int handle) {
    if (handle != openHandle || !m_socket)
        return NotOpen;
    m_socket->disconnectFromHost();
    if (m_socket->state() != QAbstractSocket::UnconnectedState)
        m_socket->waitForDisconnected(std::min(closeTimeoutMs, m_responseTimeoutMs));
    m_socket.reset(); // aborts whatever is left
    m_inbox.clear();
    m_bound = false;
    m_dead = false;
    m_deathCause.clear();
    return 0;
}

bool SmppGateway::isOpen(int handle) const {
    return handle == openHandle && m_socket && !m_dead;
}

int SmppGateway::fail(int code, const QString& message) {
    m_lastError = message;
    qCInfo(smsLog).noquote() << message;
    return code;
}

// Not logged: after the connection died, every remaining number of a list lands here. The
// message keeps the original cause, which is what the user needs to see.
int SmppGateway::notOpen() {
    if (m_dead)
        m_lastError = QStringLiteral("与短信网关的连接已失效，未发送：%1").arg(m_deathCause);
    else if (!m_socket && !m_openFailure.isEmpty())
        m_lastError = m_openFailure;
    else
        m_lastError = QStringLiteral("短信网关未连接");
    return NotOpen;
}

// A response that never came or a broken stream leaves the session in an unknown state; it is
// given up so that later calls fail at once instead of waiting again.
int SmppGateway::die(int code, const QString& message) {
    m_dead = true;
    m_bound = false;
    m_deathCause = message;
    m_inbox.clear();
    if (m_socket)
        m_socket->abort();
    qCWarning(smsLog).noquote() << message;
    m_lastError = message;
    return code;
}

int SmppGateway::submitPart(const QByteArray& destination, quint8 ton, quint8 dataCoding,
                            quint8 esmClass, const QByteArray& shortMessage) {
    submit_sm_t submit{};
    Q_ASSERT(std::size_t(shortMessage.size()) < sizeof submit.short_message);
    submit.command_id = SUBMIT_SM;
    submit.sequence_number = nextSequence();
    submit.dest_addr_ton = ton;
    submit.dest_addr_npi = NPI_ISDN_E163_E164;
    copyCString(submit.destination_addr, destination);
    submit.esm_class = esmClass;
    submit.data_coding = dataCoding;
    // short_message is raw bytes: the library takes sm_length of them, NULs included.
    submit.sm_length = uint8_t(shortMessage.size());
    std::memcpy(submit.short_message, shortMessage.constData(), std::size_t(shortMessage.size()));
    const QByteArray pdu = pack(SUBMIT_SM, submit);
    if (pdu.isEmpty())
        return fail(ProtocolError, QStringLiteral("无法编码 submit_sm"));

    QByteArray response;
    if (const int result = exchange(pdu, submit.sequence_number, SUBMIT_SM_RESP, response);
        result != 0)
        return result;
    const PduHeader header = headerOf(response);
    if (header.status != ESME_ROK)
        return fail(refusal(header.status),
                    QStringLiteral("短信网关拒绝发送到 %1：%2")
                        .arg(QString::fromLatin1(destination), statusText(header.status)));
    submit_sm_resp_t accepted{};
    if (unpack(SUBMIT_SM_RESP, accepted, response))
        qCDebug(smsLog).noquote() << "accepted as" << fromCString(accepted.message_id);
    return 0;
}

// Sends a request and waits for its response, answering what the SMSC asks meanwhile. All of it,
// writing included, must end within the response timeout.
int SmppGateway::exchange(const QByteArray& pdu, quint32 sequence, quint32 responseId,
                          QByteArray& response) {
    const QDeadlineTimer deadline(m_responseTimeoutMs, Qt::PreciseTimer);
    if (const int result = writePdu(pdu, deadline); result != 0)
        return result;
    for (;;) {
        QByteArray received;
        if (const int result = readPdu(deadline, received); result != 0)
            return result;
        const PduHeader header = headerOf(received);
        if (header.id == GENERIC_NACK && (header.sequence == sequence || header.sequence == 0))
            return fail(ProtocolError, QStringLiteral("短信网关不接受该请求（generic_nack）：%1")
                                           .arg(statusText(header.status)));
        if (header.sequence == sequence && header.id == responseId) {
            response = received;
            return 0;
        }
        if ((header.id & responseBit) == 0) {
            if (const int result = answerRequest(received, deadline); result != 0)
                return result;
        } else if (header.sequence == sequence) {
            return die(ProtocolError, QStringLiteral("短信网关 %1 的应答不对应请求（0x%2）")
                                          .arg(m_peer)
                                          .arg(header.id, 8, 16, QLatin1Char('0')));
        } else {
            // A response to an earlier request that failed on our side; nothing waits for it.
            qCDebug(smsLog) << "ignoring response" << Qt::hex << header.id << "to" << Qt::dec
                            << header.sequence;
        }
    }
}

int SmppGateway::writePdu(const QByteArray& pdu, const QDeadlineTimer& deadline) {
    if (m_socket->write(pdu) != pdu.size())
        return die(
            ConnectionLost,
            QStringLiteral("无法向短信网关 %1 发送：%2").arg(m_peer, m_socket->errorString()));
    while (m_socket->bytesToWrite() > 0) {
        const qint64 remaining = deadline.remainingTime();
        if (remaining <= 0)
            return die(TimedOut, QStringLiteral("短信网关 %1 在 %2 毫秒内没有接收数据")
                                     .arg(m_peer)
                                     .arg(m_responseTimeoutMs));
        if (!m_socket->waitForBytesWritten(int(remaining)) &&
            m_socket->error() != QAbstractSocket::SocketTimeoutError)
            return die(ConnectionLost, QStringLiteral("与短信网关 %1 的连接已断开：%2")
                                           .arg(m_peer, m_socket->errorString()));
    }
    return 0;
}

// Takes the next whole PDU off the connection, waiting for its bytes until the deadline.
int SmppGateway::readPdu(const QDeadlineTimer& deadline, QByteArray& pdu) {
    bool broken = false;
    for (;;) {
        m_inbox += m_socket->readAll(); // what arrived before a close still counts
        if (m_inbox.size() >= 4) {
            const auto length = qFromBigEndian<quint32>(m_inbox.constData());
            if (length < headerSize || length > maxPduSize)
                return die(ProtocolError,
                           QStringLiteral("短信网关 %1 发来无法识别的数据").arg(m_peer));
            if (m_inbox.size() >= qsizetype(length)) {
                pdu = m_inbox.left(length);
                m_inbox.remove(0, length);
                return 0;
            }
        }
        if (broken || m_socket->state() != QAbstractSocket::ConnectedState)
            return die(ConnectionLost, QStringLiteral("与短信网关 %1 的连接已断开：%2")
                                           .arg(m_peer, m_socket->errorString()));
        const qint64 remaining = deadline.remainingTime();
        if (remaining <= 0)
            return die(TimedOut, QStringLiteral("短信网关 %1 在 %2 毫秒内没有应答")
                                     .arg(m_peer)
                                     .arg(m_responseTimeoutMs));
        broken = !m_socket->waitForReadyRead(int(remaining)) &&
                 m_socket->error() != QAbstractSocket::SocketTimeoutError;
    }
}

// Between our request and its response the SMSC may check that we are alive (enquire_link) or
// end the session (unbind); anything else is not for a transmitter and gets a generic_nack.
int SmppGateway::answerRequest(const QByteArray& request, const QDeadlineTimer& deadline) {
    const PduHeader header = headerOf(request);
    QByteArray reply;
    if (header.id == ENQUIRE_LINK) {
        enquire_link_resp_t alive{};
        alive.command_id = ENQUIRE_LINK_RESP;
        alive.sequence_number = header.sequence;
        reply = pack(ENQUIRE_LINK_RESP, alive);
    } else if (header.id == UNBIND) {
        unbind_resp_t done{};
        done.command_id = UNBIND_RESP;
        done.sequence_number = header.sequence;
        reply = pack(UNBIND_RESP, done);
    } else {
        generic_nack_t nack{};
        nack.command_id = GENERIC_NACK;
        nack.command_status = ESME_RINVCMDID;
        nack.sequence_number = header.sequence;
        reply = pack(GENERIC_NACK, nack);
    }
    if (reply.isEmpty())
        return die(ProtocolError, QStringLiteral("无法编码对短信网关请求的应答"));
    if (const int result = writePdu(reply, deadline); result != 0)
        return result;
    if (header.id == UNBIND)
        return die(ConnectionLost, QStringLiteral("短信网关 %1 结束了会话（unbind）").arg(m_peer));
    return 0;
}

quint32 SmppGateway::nextSequence() {
    m_sequence = m_sequence >= maxSequence ? 1 : m_sequence + 1;
    return m_sequence;
}

} // namespace qz::sms
