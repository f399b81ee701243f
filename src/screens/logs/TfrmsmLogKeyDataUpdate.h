#pragma once

#include "forms/TMainBaseForm.h"
#include "screens/logs/KeyDataFilter.h"

namespace qz::data {
class TgwxDataSet;
}

namespace qz::screens::logs {

// "重要操作日志": the changes of key data, filtered by user, content and time; selected rows or
// the whole log are deleted.
class TfrmsmLogKeyDataUpdate : public forms::TMainBaseForm {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TfrmsmLogKeyDataUpdate(QObject* owner = nullptr);

    data::TgwxDataSet* list() const;
    // The filter the controls set now.
    KeyDataFilter filter() const;

    // Once shown: yesterday to today, every usable user, and an empty list.
    void InitForm() override;

public Q_SLOTS:
    void btnQueryClick(QObject* Sender);
    void btnDeleteClick(QObject* Sender);
    void btnCloseClick(QObject* Sender);
    void cbkClick(QObject* Sender);
    void cdsMainAfterOpen(qz::data::TgwxDataSet* DataSet);

private:
    void load(const KeyDataCondition& condition);
    void deleteAll();
    void deleteSelected();
    void followTicks();
};

} // namespace qz::screens::logs
