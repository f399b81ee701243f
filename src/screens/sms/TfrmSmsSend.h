#pragma once

#include "forms/TMainBaseForm.h"

class QTreeWidget;

namespace qz::controls {
class TgwxMemo;
class TgwxProgressBar;
} // namespace qz::controls

namespace qz::screens::sms {

// "发送手机短信息": one text to the mobile numbers typed into the list, through the SMS gateway
// that the system parameters name; the list shows each number's result.
class TfrmSmsSend : public forms::TMainBaseForm {
    Q_OBJECT

public:
    static constexpr int NumberColumn = 0;
    static constexpr int ResultColumn = 1;

    Q_INVOKABLE explicit TfrmSmsSend(QObject* owner = nullptr);

    QTreeWidget* numbers() const;
    controls::TgwxMemo* content() const;
    controls::TgwxProgressBar* progress() const;
    bool sending() const { return m_sending; }

    static QString failedText();
    static QString sentText();

    // Once shown: the progress bar hidden and one empty row to type into.
    void InitForm() override;

public Q_SLOTS:
    void btnAddClick(QObject* Sender);
    void btnDeleteClick(QObject* Sender);
    void btnSendClick(QObject* Sender);
    void btnCloseClick(QObject* Sender);

protected:
    // The form stays open while a send runs.
    TCloseAction closeActionAfter(TCloseAction fromEvent) override;

private:
    void addRow();
    void commitTypedNumber();
    void send();
    void setBusy(bool busy);

    bool m_sending = false;
};

} // namespace qz::screens::sms
