#pragma once

#include <QObject>
#include <csignal>

class QSocketNotifier;

namespace qz::qzhost {

// Turns SIGTERM and SIGINT into a signal of the event loop, so that a session ended from
// outside ends as System → Exit ends it. The handlers only write a byte to a socket; the loop
// reads it. One object at a time; the previous handlers come back when it goes.
class TerminationSignals : public QObject {
    Q_OBJECT

public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

Q_SIGNALS:
    // A signal arrived; `count` says how many since this object was made.
    void requested(int count);

private:
    void readSignal();

    QSocketNotifier* m_notifier = nullptr;
    struct sigaction m_previousTerm {};
    struct sigaction m_previousInt {};
    int m_count = 0;
};

// Ends the session on every request: closes a modal window first, then every window (the main
// window's close asks its screens, as System → Exit does). A second request ends the event loop
// even when a screen stayed open.
void endSessionOnRequest(TerminationSignals& source);

} // namespace qz::qzhost
