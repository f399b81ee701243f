#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace qz::test {

// A small SMPP 3.4 SMSC on 127.0.0.1 for tests of the SMS gateway. It serves from a thread of its
// own, so a client that blocks the test thread is answered all the same. It records what it
// receives and can be told, before the test connects, to misbehave in a few ways.
class TestSmsc {
public:
    struct Bind {
        QString systemId;
        QString password;
        QString systemType;
        quint8 interfaceVersion = 0;
    };

    struct Submit {
        QString destination;
        quint8 destinationTon = 0;
        quint8 destinationNpi = 0;
        quint8 esmClass = 0;
        quint8 dataCoding = 0;
        QByteArray shortMessage; // as received, user data header included
        bool answered = false;   // false when the SMSC stayed silent or dropped the connection
        quint32 status = 0;      // command_status of the answer
    };

    // A text as the handset would show it: concatenated parts joined, UCS-2 decoded.
    struct Message {
        QString destination;
        QString text;
        int parts = 0;
    };

    // Starts listening on a free port and serving.
    TestSmsc();
    ~TestSmsc();
    TestSmsc(const TestSmsc&) = delete;
    TestSmsc& operator=(const TestSmsc&) = delete;

    quint16 port() const { return m_port; }

    // Behaviours; the default accepts everything.
    // Refuses a bind with ESME_RINVPASWD (0x0E) unless its password is `password`.
    void setExpectedPassword(const QString& password);
    // Answers submit_sm for `number` with ESME_RINVDSTADR (0x0B).
    void setRejectedNumber(const QString& number);
    // Answers submit_sm for `number` with a generic_nack.
    void setNackedNumber(const QString& number);
    // Answers the n-th submit_sm of a connection, then closes that connection.
    void setDropAfterSubmit(int n);
    // Answers the n-th submit_sm of a connection, then nothing more on it; it stays open.
    void setSilentAfterSubmit(int n);
    // Sends an enquire_link ahead of every submit_sm_resp (see enquireLinkResponses()).
    void setEnquireLinkBeforeResponses(bool on);

    // What was received, in order.
    QList<Bind> binds() const;
    QList<Submit> submits() const;
    QList<Message> messages() const;
    int unbinds() const;
    int enquireLinkResponses() const;
    int connections() const;

private:
    struct Behaviour {
        std::optional<QString> expectedPassword;
        QString rejectedNumber;
        QString nackedNumber;
        int dropAfter = 0;
        int silentAfter = 0;
        bool enquireLink = false;
    };
    // A file descriptor, closed with its owner.
    class Fd {
    public:
        explicit Fd(int fd = -1)
            : m_fd(fd) {}
        ~Fd();
        Fd(Fd&& other) noexcept;
        Fd& operator=(Fd&& other) noexcept;
        int get() const { return m_fd; }

    private:
        int m_fd;
    };
    struct Client;
    enum class Next { Keep, Drop };

    void serve();
    void acceptClient(std::vector<Client>& clients);
    Next receive(Client& client);
    Next handle(Client& client, const QByteArray& pdu);
    Next handleBind(Client& client, const QByteArray& pdu);
    Next handleSubmit(Client& client, const QByteArray& pdu);
    bool sendTo(const Client& client, const QByteArray& pdu);
    Behaviour behaviour() const;

    mutable std::mutex m_mutex; // guards what follows up to m_thread
    Behaviour m_behaviour;
    QList<Bind> m_binds;
    QList<Submit> m_submits;
    int m_unbinds = 0;
    int m_enquireLinkResponses = 0;
    int m_connections = 0;

    Fd m_listener;
    Fd m_wakeRead; // a byte on this pipe stops the serving thread
    Fd m_wakeWrite;
    quint16 m_port = 0;
    quint32 m_sequence = 0; // of the requests the SMSC sends itself
    std::thread m_thread;
};

} // namespace qz::test
