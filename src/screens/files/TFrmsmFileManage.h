#pragma once

#include "forms/TMainBaseForm.h"

namespace qz::data {
class TgwxDataSet;
}

namespace qz::screens::files {

// "系统文件管理": the program files that clients fetch from the database. The list never loads
// the files' bytes; "上传文件(&F)" stores a file's bytes in its row, "加载升级包" applies an
// update package (scripts, program files, history).
class TFrmsmFileManage : public forms::TMainBaseForm {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TFrmsmFileManage(QObject* owner = nullptr);

    data::TgwxDataSet* files() const;

    // The filters of the two open dialogs.
    static QString fileNameFilter();
    static QString uploadFilter();

public Q_SLOTS:
    void edFileNameButtonClick(QObject* Sender, int AButtonIndex);
    void btnUploadClick(QObject* Sender);
    void btnLoadPackageClick(QObject* Sender);
    void cdssmFileManageAfterSetControlState(qz::data::TgwxDataSet* DataSet);

private:
    void upload(const QString& path);
};

} // namespace qz::screens::files
