#pragma once

#include "platform/vcl/TForm.h"

// A screen of the test module: it publishes parameters of each kind and behaves towards the host
// as the framework's screens do: it reads the host's dictionary through the host object, shows
// a message through it, answers the host's messages and reports its end.
class TQzHostTestScreen : public qz::vcl::TForm {
    Q_OBJECT
    Q_PROPERTY(QString Greeting MEMBER m_greeting)
    Q_PROPERTY(int Level MEMBER m_level)
    Q_PROPERTY(bool IsSystem MEMBER m_isSystem)
    Q_PROPERTY(bool Started READ started)
    Q_PROPERTY(int DictionaryApplied READ dictionaryApplied)
    Q_PROPERTY(int DesignerRequests READ designerRequests)
    Q_PROPERTY(int LastHotKey READ lastHotKey)
    // As a screen whose user keeps unsaved changes: closing is refused.
    Q_PROPERTY(bool RefuseClose MEMBER m_refuseClose)
    // As a screen whose hot-key handling fails.
    Q_PROPERTY(bool FailHotKey MEMBER m_failHotKey)

public:
    Q_INVOKABLE explicit TQzHostTestScreen(QObject* owner = nullptr);
    ~TQzHostTestScreen() override;

    Q_INVOKABLE void InitForm();
    // Broadcasts message 20028 through a data center of this screen, as the framework's datasets
    // do; returns the message's result.
    Q_INVOKABLE qintptr BroadcastToHostMainForm(qintptr wParam, qintptr lParam);

    bool started() const { return m_started; }
    int dictionaryApplied() const { return m_dictionaryApplied; }
    int designerRequests() const { return m_designerRequests; }
    int lastHotKey() const { return m_lastHotKey; }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void applyDictionary();

    QString m_greeting;
    int m_level = 0;
    bool m_isSystem = false;
    bool m_started = false;
    int m_dictionaryApplied = 0;
    int m_designerRequests = 0;
    int m_lastHotKey = 0;
    bool m_refuseClose = false;
    bool m_failHotKey = false;
};
