#pragma once

#include "forms/TMainBaseForm.h"
#include "screens/logs/LogFilter.h"

#include <optional>

namespace qz::controls {
class TgwxComboBox;
class TgwxDateEdit;
} // namespace qz::controls
namespace qz::data {
class TgwxDataSet;
}

namespace qz::screens::logs {

// The login and use log screens: the newest rows of one user or all users in a date range, and
// a delete of every row that matches, remembered from the last query.
class LogListForm : public forms::TMainBaseForm {
    Q_OBJECT

public:
    data::TgwxDataSet* list() const;
    controls::TgwxComboBox* userBox() const;
    controls::TgwxDateEdit* fromEdit() const;
    controls::TgwxDateEdit* toEdit() const;
    // The delete the last query leaves; none after a failed query.
    const std::optional<LogQuery>& rememberedPurge() const { return m_purge; }

    // Once shown: every user in the box, all selected, and the first query.
    void InitForm() override;

public Q_SLOTS:
    void btnQueryClick(QObject* Sender);
    void btnDeleteClick(QObject* Sender);
    void btnCloseClick(QObject* Sender);

protected:
    LogListForm(const LogTable& log, QObject* owner);

private:
    void query();
    void purge();
    void reopen();

    const LogTable& m_log;
    std::optional<LogQuery> m_purge;
};

// "系统登陆日志"
class TfrmLoginLog : public LogListForm {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TfrmLoginLog(QObject* owner = nullptr);
};

// "系统使用日志"
class TfrmUseLog : public LogListForm {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TfrmUseLog(QObject* owner = nullptr);
};

} // namespace qz::screens::logs
