/*
 * Fake SMPP server on a loopback port for gateway tests, served by one background thread. The
 * constructor opens the listener, a wake pipe and the thread; the destructor writes to the pipe to
 * end the poll loop and joins. Bytes from each client are buffered, split into PDUs by their
 * length prefix and dispatched by command id. The bind and submit handlers record what arrived
 * under m_mutex and answer as the Behaviour set by the test says. Tests read copies of the
 * recorded binds and submits, or messages rebuilt from them, through the locked getters.
 */
#include "TestSmsc.h"

#include "platform/sms/SmppGateway.h"

#include <QMap>
#include <QPair>
#include <QtEndian>
#include <arpa/inet.h>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

// clang-format off
extern "C" {
#include <smpp34.h>
#include <smpp34_structs.h>
#include <smpp34_params.h>
}
// clang-format on

namespace qz::test {

namespace {

// SMPP header: length, command id, status and sequence, 4 big-endian bytes each.
constexpr qsizetype headerSize = 16;
// A declared length above this, or below headerSize, closes the connection in receive().
constexpr quint32 maxPduSize = 64 * 1024;
constexpr int packBufferSize = 1024;
constexpr quint8 dataCodingUcs2 = 8;

struct PduHeader {
    quint32 id = 0;
    quint32 sequence = 0;
};

// Needs at least headerSize bytes; receive() only passes PDUs whose length is at least that.
// Command id sits at offset 4, sequence at 12.
PduHeader headerOf(const QByteArray& pdu) {
    const auto* bytes = reinterpret_cast<const uchar*>(pdu.constData());
    return {qFromBigEndian<quint32>(bytes + 4), qFromBigEndian<quint32>(bytes + 12)};
}

// The gateway under test calls libsmpp34 from the test thread at the same time; the library's
// error text is global, so both sides take the same lock (and clear the text: it holds passwords).
template <typename Pdu> QByteArray pack(quint32 type, Pdu& pdu) {
    // An answer longer than this makes smpp34_pack fail, which throws below.
    std::array<uint8_t, packBufferSize> buffer{};
    int length = 0;
    const std::lock_guard lock(sms::SmppGateway::libraryMutex());
    const int result = smpp34_pack(type, buffer.data(), int(buffer.size()), &length, &pdu);
    std::memset(smpp34_strerror, 0, sizeof smpp34_strerror);
    if (result != 0)
        throw std::logic_error("TestSmsc: libsmpp34 cannot pack its own answer");
    return QByteArray(reinterpret_cast<const char*>(buffer.data()), length);
}

template <typename Pdu> bool unpack(quint32 type, Pdu& pdu, const QByteArray& bytes) {
    const std::lock_guard lock(sms::SmppGateway::libraryMutex());
    const int result = smpp34_unpack(
        type, &pdu, reinterpret_cast<const uint8_t*>(bytes.constData()), int(bytes.size()));
    std::memset(smpp34_strerror, 0, sizeof smpp34_strerror);
    destroy_tlv(pdu.tlv); // allocated by the library, also when it failed halfway
    pdu.tlv = nullptr;
    return result == 0;
}

// The fields are fixed-size C strings; qstrnlen stops at N, so a field with no terminator is still
// read only to its end.
template <std::size_t N> QString fromCString(const uint8_t (&field)[N]) {
    const auto* text = reinterpret_cast<const char*>(field);
    return QString::fromLatin1(text, qsizetype(qstrnlen(text, N)));
}

QByteArray headerOnly(quint32 id, quint32 status, quint32 sequence) {
    generic_nack_t pdu{}; // every header-only PDU has this layout
    pdu.command_id = id;
    pdu.command_status = status;
    pdu.sequence_number = sequence;
    return pack(id, pdu);
}

struct Segment {
    QByteArray payload;
    int reference = 0;
    int total = 1;
    int index = 1;
};

// Reads the concatenation element (8- or 16-bit reference) out of a user data header.
Segment segmentOf(const TestSmsc::Submit& submit) {
    const QByteArray& bytes = submit.shortMessage;
    // Without the UDH indicator the whole message is one part: total 1, index 1.
    Segment segment{bytes};
    if (!(submit.esmClass & SMPP34_UDHI_IND) || bytes.isEmpty())
        return segment;
    // The first byte gives the header length. For 05 00 03 2A 02 01, end is 6, the payload starts
    // at byte 6, and element 00 gives reference 0x2A, total 2, index 1.
    const int end = 1 + quint8(bytes[0]);
    if (end > bytes.size())
        return segment;
    segment.payload = bytes.mid(end);
    const auto byteAt = [&bytes](int at) { return int(quint8(bytes[at])); };
    // Walks the information elements; one running past the header stops the walk. If several
    // concatenation elements appear, the last one wins.
    for (int at = 1; at + 2 <= end;) {
        const int id = byteAt(at);
        const int length = byteAt(at + 1);
        const int value = at + 2;
        if (value + length > end)
            break;
        if (id == 0x00 && length == 3)
            segment = {segment.payload, byteAt(value), byteAt(value + 1), byteAt(value + 2)};
        else if (id == 0x08 && length == 4)
            segment = {segment.payload, byteAt(value) << 8 | byteAt(value + 1), byteAt(value + 2),
                       byteAt(value + 3)};
        at = value + length;
    }
    return segment;
}

// UCS-2 is read as big-endian pairs; an odd trailing byte is dropped. Any other coding is taken as
// Latin-1.
QString decoded(const QByteArray& bytes, quint8 dataCoding) {
    if (dataCoding != dataCodingUcs2)
        return QString::fromLatin1(bytes);
    QString text;
    for (qsizetype at = 0; at + 1 < bytes.size(); at += 2)
        text.append(QChar(char16_t(quint8(bytes[at]) << 8 | quint8(bytes[at + 1]))));
    return text;
}

[[noreturn]] void failed(const char* what) {
    throw std::runtime_error(std::string("TestSmsc: ") + what + ": " + std::strerror(errno));
}

} // namespace

// inbox holds bytes that do not yet make a whole PDU. submits counts this connection's submits; it
// numbers the message ids and is compared with the drop and silent thresholds.
struct TestSmsc::Client {
    Fd fd;
    QByteArray inbox;
    bool bound = false;
    bool silent = false;
    int submits = 0;
};

TestSmsc::Fd::~Fd() {
    if (m_fd >= 0)
        ::close(m_fd);
}

// Fd owns one descriptor, with -1 for none; moving hands it over and leaves the source at -1, so
// it is closed once.
TestSmsc::Fd::Fd(Fd&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)) {}

TestSmsc::Fd& TestSmsc::Fd::operator=(Fd&& other) noexcept {
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

TestSmsc::TestSmsc() {
    int ends[2];
    // Anything readable on this pipe makes serve() return; the destructor uses it to stop the
    // thread.
    if (::pipe2(ends, O_CLOEXEC) != 0)
        failed("pipe");
    m_wakeRead = Fd(ends[0]);
    m_wakeWrite = Fd(ends[1]);
    m_listener = Fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (m_listener.get() < 0)
        failed("socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // With port 0 the kernel picks a free port; getsockname reads it back into m_port.
    address.sin_port = 0; // any free port
    socklen_t size = sizeof address;
    if (::bind(m_listener.get(), reinterpret_cast<const sockaddr*>(&address), size) != 0 ||
        ::listen(m_listener.get(), 8) != 0 ||
        ::getsockname(m_listener.get(), reinterpret_cast<sockaddr*>(&address), &size) != 0)
        failed("listen");
    m_port = ntohs(address.sin_port);
    // Started last, once every member that serve() touches is set up.
    m_thread = std::thread([this] { serve(); });
}

TestSmsc::~TestSmsc() {
    const char stop = 0;
    // When serve() returns, its client vector goes out of scope and their Fd destructors close the
    // connections.
    [[maybe_unused]] const ssize_t written = ::write(m_wakeWrite.get(), &stop, 1);
    if (m_thread.joinable())
        m_thread.join();
}

void TestSmsc::setExpectedPassword(const QString& password) {
    // Setters lock because the serving thread reads the rules through behaviour().
    const std::lock_guard lock(m_mutex);
    m_behaviour.expectedPassword = password;
}

void TestSmsc::setRejectedNumber(const QString& number) {
    const std::lock_guard lock(m_mutex);
    m_behaviour.rejectedNumber = number;
}

void TestSmsc::setNackedNumber(const QString& number) {
    const std::lock_guard lock(m_mutex);
    m_behaviour.nackedNumber = number;
}

void TestSmsc::setDropAfterSubmit(int n) {
    const std::lock_guard lock(m_mutex);
    m_behaviour.dropAfter = n;
}

void TestSmsc::setSilentAfterSubmit(int n) {
    const std::lock_guard lock(m_mutex);
    m_behaviour.silentAfter = n;
}

void TestSmsc::setEnquireLinkBeforeResponses(bool on) {
    const std::lock_guard lock(m_mutex);
    m_behaviour.enquireLink = on;
}

QList<TestSmsc::Bind> TestSmsc::binds() const {
    const std::lock_guard lock(m_mutex);
    return m_binds;
}

QList<TestSmsc::Submit> TestSmsc::submits() const {
    const std::lock_guard lock(m_mutex);
    return m_submits;
}

// Only what the SMSC accepted counts: a text with a refused part would not reach the handset.
QList<TestSmsc::Message> TestSmsc::messages() const {
    struct Joining {
        int total = 0;
        quint8 dataCoding = 0;
        QMap<int, QByteArray> parts; // by index, so joined in order
    };
    QList<Message> complete;
    // Keyed by destination and reference, so texts to different numbers that share a reference
    // stay apart. Parts go in by index, so a repeated index overwrites and is not counted twice.
    // Texts still missing parts are left out of the result.
    QMap<QPair<QString, int>, Joining> joining;
    // submits() returns a locked copy, so m_mutex is not held while joining.
    for (const Submit& submit : submits()) {
        if (!submit.answered || submit.status != ESME_ROK)
            continue;
        const Segment segment = segmentOf(submit);
        if (segment.total <= 1) {
            // The last field is the number of parts.
            complete.append({submit.destination, decoded(segment.payload, submit.dataCoding), 1});
            continue;
        }
        const QPair<QString, int> key{submit.destination, segment.reference};
        Joining& message = joining[key];
        message.total = segment.total;
        message.dataCoding = submit.dataCoding;
        message.parts.insert(segment.index, segment.payload);
        if (message.parts.size() < message.total)
            continue;
        QByteArray joined;
        for (const QByteArray& part : std::as_const(message.parts))
            joined += part;
        complete.append({submit.destination, decoded(joined, message.dataCoding), message.total});
        joining.remove(key);
    }
    return complete;
}

int TestSmsc::unbinds() const {
    const std::lock_guard lock(m_mutex);
    return m_unbinds;
}

int TestSmsc::enquireLinkResponses() const {
    const std::lock_guard lock(m_mutex);
    return m_enquireLinkResponses;
}

int TestSmsc::connections() const {
    const std::lock_guard lock(m_mutex);
    return m_connections;
}

TestSmsc::Behaviour TestSmsc::behaviour() const {
    const std::lock_guard lock(m_mutex);
    return m_behaviour;
}

void TestSmsc::serve() {
    std::vector<Client> clients;
    for (;;) {
        // Rebuilt on every pass because clients come and go. Slot 0 is the wake pipe, slot 1 the
        // listener, and slot index + 2 is clients[index].
        std::vector<pollfd> polled{{m_wakeRead.get(), POLLIN, 0}, {m_listener.get(), POLLIN, 0}};
        for (const Client& client : clients)
            polled.push_back({client.fd.get(), POLLIN, 0});
        // EINTR retries; any other poll failure ends serving.
        if (::poll(polled.data(), polled.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (polled[0].revents != 0)
            return;
        // From the back, so that dropping a client leaves the indices of the others alone.
        for (std::size_t index = clients.size(); index-- > 0;) {
            // Any event, hang-up and error included, goes to receive(), where a recv result of 0
            // or less drops the client.
            if (polled[index + 2].revents != 0 && receive(clients[index]) == Next::Drop)
                clients.erase(clients.begin() + std::ptrdiff_t(index));
        }
        // Accepted after the client pass, so a new client never gets paired with this round's poll
        // slots.
        if (polled[1].revents & POLLIN)
            acceptClient(clients);
    }
}

void TestSmsc::acceptClient(std::vector<Client>& clients) {
    // A failed accept is ignored and the loop goes on.
    Fd fd(::accept4(m_listener.get(), nullptr, nullptr, SOCK_CLOEXEC));
    if (fd.get() < 0)
        return;
    Client& client = clients.emplace_back();
    client.fd = std::move(fd);
    const std::lock_guard lock(m_mutex);
    ++m_connections;
}

// One recv per wake-up, then every whole PDU in the inbox is handled. For example, 20 buffered
// bytes starting with length 16: the 16-byte PDU is handled and 4 bytes stay behind as the next
// length prefix, waiting for the rest.
TestSmsc::Next TestSmsc::receive(Client& client) {
    std::array<char, 4096> buffer{};
    const ssize_t got = ::recv(client.fd.get(), buffer.data(), buffer.size(), 0);
    if (got <= 0)
        return Next::Drop;
    client.inbox.append(buffer.data(), got);
    while (client.inbox.size() >= 4) {
        const auto length = qFromBigEndian<quint32>(client.inbox.constData());
        // A length outside 16 bytes to 64 KiB cannot be framed, so the connection is dropped.
        if (length < headerSize || length > maxPduSize)
            return Next::Drop;
        if (client.inbox.size() < qsizetype(length))
            break;
        const QByteArray pdu = client.inbox.left(length);
        client.inbox.remove(0, length);
        if (handle(client, pdu) == Next::Drop)
            return Next::Drop;
    }
    return Next::Keep;
}

TestSmsc::Next TestSmsc::handle(Client& client, const QByteArray& pdu) {
    const PduHeader header = headerOf(pdu);
    if (header.id == SUBMIT_SM)
        return handleSubmit(client, pdu); // recorded even when silent
    // Counted and never answered.
    if (header.id == ENQUIRE_LINK_RESP) {
        const std::lock_guard lock(m_mutex);
        ++m_enquireLinkResponses;
        return Next::Keep;
    }
    // Counted even on a silent connection; the answer comes from the switch below.
    if (header.id == UNBIND) {
        const std::lock_guard lock(m_mutex);
        ++m_unbinds;
    }
    // A silent connection answers nothing else, and a generic_nack from the client never gets an
    // answer.
    if (client.silent || header.id == GENERIC_NACK)
        return Next::Keep;
    switch (header.id) {
    case BIND_TRANSMITTER:
        return handleBind(client, pdu);
    case UNBIND:
        client.bound = false;
        return sendTo(client, headerOnly(UNBIND_RESP, ESME_ROK, header.sequence)) ? Next::Keep
                                                                                  : Next::Drop;
    case ENQUIRE_LINK:
        return sendTo(client, headerOnly(ENQUIRE_LINK_RESP, ESME_ROK, header.sequence))
                   ? Next::Keep
                   : Next::Drop;
    // Any other command gets a generic_nack with ESME_RINVCMDID.
    default:
        return sendTo(client, headerOnly(GENERIC_NACK, ESME_RINVCMDID, header.sequence))
                   ? Next::Keep
                   : Next::Drop;
    }
}

TestSmsc::Next TestSmsc::handleBind(Client& client, const QByteArray& pdu) {
    const PduHeader header = headerOf(pdu);
    bind_transmitter_t bind{};
    int result = -1;
    {
        const std::lock_guard lock(sms::SmppGateway::libraryMutex());
        result = smpp34_unpack(BIND_TRANSMITTER, &bind,
                               reinterpret_cast<const uint8_t*>(pdu.constData()), int(pdu.size()));
        std::memset(smpp34_strerror, 0, sizeof smpp34_strerror);
    }
    // A bind libsmpp34 cannot unpack gets a generic_nack with ESME_RINVMSGLEN and is not recorded.
    if (result != 0)
        return sendTo(client, headerOnly(GENERIC_NACK, ESME_RINVMSGLEN, header.sequence))
                   ? Next::Keep
                   : Next::Drop;
    const Bind received{fromCString(bind.system_id), fromCString(bind.password),
                        fromCString(bind.system_type), bind.interface_version};
    const Behaviour rules = behaviour();
    quint32 status = ESME_ROK;
    // An already bound connection is refused first; the password is checked only when an expected
    // one is set. The bind is recorded whether or not it is accepted.
    if (client.bound)
        status = ESME_RALYBND;
    else if (rules.expectedPassword && *rules.expectedPassword != received.password)
        status = ESME_RINVPASWD;
    {
        const std::lock_guard lock(m_mutex);
        m_binds.append(received);
    }
    // bound follows this answer's status.
    client.bound = status == ESME_ROK;
    bind_transmitter_resp_t answer{};
    answer.command_id = BIND_TRANSMITTER_RESP;
    answer.command_status = status;
    answer.sequence_number = header.sequence;
    std::strcpy(reinterpret_cast<char*>(answer.system_id), "TestSmsc");
    return sendTo(client, pack(BIND_TRANSMITTER_RESP, answer)) ? Next::Keep : Next::Drop;
}

TestSmsc::Next TestSmsc::handleSubmit(Client& client, const QByteArray& pdu) {
    const PduHeader header = headerOf(pdu);
    submit_sm_t submit{};
    if (!unpack(SUBMIT_SM, submit, pdu)) {
        if (client.silent)
            return Next::Keep;
        return sendTo(client, headerOnly(GENERIC_NACK, ESME_RINVMSGLEN, header.sequence))
                   ? Next::Keep
                   : Next::Drop;
    }
    Submit received{
        fromCString(submit.destination_addr),
        submit.dest_addr_ton,
        submit.dest_addr_npi,
        submit.esm_class,
        submit.data_coding,
        QByteArray(reinterpret_cast<const char*>(submit.short_message), submit.sm_length)};
    ++client.submits;
    const Behaviour rules = behaviour();
    // Status precedence: unbound, then rejected number, then nacked number. An empty number turns
    // its rule off.
    const bool nacked = !rules.nackedNumber.isEmpty() && received.destination == rules.nackedNumber;
    if (!client.bound)
        received.status = ESME_RINVBNDSTS;
    else if (!rules.rejectedNumber.isEmpty() && received.destination == rules.rejectedNumber)
        received.status = ESME_RINVDSTADR;
    else if (nacked)
        received.status = ESME_RSYSERR;
    // Submits on a silent connection are kept with answered false, so messages() leaves them out.
    received.answered = !client.silent;
    {
        // Recorded before answering: once the client has its answer, the test may look.
        const std::lock_guard lock(m_mutex);
        m_submits.append(received);
    }
    if (client.silent)
        return Next::Keep;

    // The server's own sequence counter is pre-incremented, so the first enquire_link it sends
    // carries 1.
    if (rules.enquireLink && !sendTo(client, headerOnly(ENQUIRE_LINK, ESME_ROK, ++m_sequence)))
        return Next::Drop;
    QByteArray answer;
    if (nacked) {
        // A nacked number gets a generic_nack with ESME_RSYSERR instead of a submit_sm_resp.
        answer = headerOnly(GENERIC_NACK, received.status, header.sequence);
    } else {
        submit_sm_resp_t accepted{};
        accepted.command_id = SUBMIT_SM_RESP;
        accepted.command_status = received.status;
        accepted.sequence_number = header.sequence;
        // The message id is this connection's submit count in decimal: the third submit gets "3".
        const QByteArray messageId = QByteArray::number(client.submits);
        std::memcpy(accepted.message_id, messageId.constData(), std::size_t(messageId.size()));
        answer = pack(SUBMIT_SM_RESP, accepted);
    }
    // Compared after answering: with dropAfter 2, the second submit is answered and then the
    // connection closes.
    if (!sendTo(client, answer) || rules.dropAfter == client.submits)
        return Next::Drop;
    // With silentAfter n, the n-th submit is still answered; everything after it only gets
    // recorded.
    if (rules.silentAfter == client.submits)
        client.silent = true;
    return Next::Keep;
}

bool TestSmsc::sendTo(const Client& client, const QByteArray& pdu) {
    // Loops until the whole PDU is written, retrying on EINTR. MSG_NOSIGNAL makes a write to a
    // closed peer fail here instead of raising SIGPIPE, and the caller then drops the client.
    for (qsizetype sent = 0; sent < pdu.size();) {
        const ssize_t wrote = ::send(client.fd.get(), pdu.constData() + sent,
                                     std::size_t(pdu.size() - sent), MSG_NOSIGNAL);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        sent += wrote;
    }
    return true;
}

} // namespace qz::test
