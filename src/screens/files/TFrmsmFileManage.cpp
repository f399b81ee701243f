/*
 * Shows the program file rows of the cdssmFileManage dataset. The file-name button copies a chosen
 * file's name into the row being edited. Upload picks a file, proposing the current row's name,
 * writes its bytes into the matching stored row through ProgramFileStore, and then copies the
 * stored times and user into the list. The package button hands the chosen path to PackageLoader.
 * Upload is enabled only while no row is being edited, and handlers run inside reportingErrors, so
 * thrown errors such as "不能定位到记录！" reach the user there.
 */
#include "screens/files/TFrmsmFileManage.h"

#include "controls/common/OpenFileChooser.h"
#include "data/dataset/TgwxDataSet.h"
#include "platform/db/Connection.h"
#include "platform/vcl/FormReader.h"
#include "runtime/ApplicationMessageBox.h"
#include "runtime/TgwxFormControl.h"
#include "runtime/TgwxFuntionClass.h"
#include "screens/common/ScreenSupport.h"
#include "screens/files/PackageLoader.h"
#include "screens/files/ProgramFileStore.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>
#include <stdexcept>

namespace qz::screens::files {

using namespace Qt::StringLiterals;

TFrmsmFileManage::TFrmsmFileManage(QObject* owner)
    : forms::TMainBaseForm(owner) {
    vcl::FormReader(this).readFile(u":/screens/TFrmsmFileManage.xml"_s);
}

data::TgwxDataSet* TFrmsmFileManage::files() const {
    return child<data::TgwxDataSet>(this, "cdssmFileManage");
}

QString TFrmsmFileManage::fileNameFilter() {
    // The filter for picking a name; the upload filter below is the same without *.bpl.
    return u"BPL files(*.bpl);;DLL files(*.dll);;SO files(*.so);;Exe files(*.exe);;ALL files(*)"_s;
}

QString TFrmsmFileManage::uploadFilter() {
    return u"DLL files(*.dll);;SO files(*.so);;Exe files(*.exe);;ALL files(*)"_s;
}

// The chosen file's name fills the name, description and remark of the row being edited.
void TFrmsmFileManage::edFileNameButtonClick(QObject*, int) {
    reportingErrors(*this, [this] {
        data::TgwxDataSet* set = files();
        if (!set->isEditingRow())
            return;
        const QString path = controls::chooseOpenFile(this, {{}, {}, {}, fileNameFilter()});
        if (path.isEmpty())
            return;
        const QString name = QFileInfo(path).fileName();
        // All three fields get the bare file name, without its folder.
        for (const QString& field : {u"sFileName"_s, u"sFileDescription"_s, u"sRemark"_s})
            set->setFieldValue(field, name);
    });
}

void TFrmsmFileManage::btnUploadClick(QObject*) {
    reportingErrors(*this, [this] {
        data::TgwxDataSet* set = files();
        const bool hasRow = set->active() && !set->isEmpty();
        // With no current row no name is proposed.
        const QString proposed = hasRow ? set->fieldValue(u"sFileName"_s).toString() : QString();
        const QString path =
            controls::chooseOpenFile(this, {{}, QDir::currentPath(), proposed, uploadFilter()});
        if (!path.isEmpty())
            upload(path);
    });
}

// Into the stored row of the same file name when there is one, else into the current row.
void TFrmsmFileManage::upload(const QString& path) {
    data::TgwxDataSet* set = files();
    const QString currentKey =
        set->active() && !set->isEmpty() ? set->fieldValue(u"uGUID"_s).toString() : QString();
    ProgramFileStore store(*formControl()->connection(), formControl()->functions().GetUserID());
    // A stored name match wins over the selection: uploading a file whose name another row holds
    // writes into that row, not the selected one.
    const QString key = store.rowFor(QFileInfo(path).fileName(), currentKey);
    if (key.isEmpty())
        throw std::runtime_error("不能定位到记录！");
    QProgressDialog progress(u"正在上传 %1..."_s.arg(QFileInfo(path).fileName()), u"取消"_s, 0, 100,
                             this);
    progress.setWindowTitle(u"上传文件"_s);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(300);
    ProgramFileStore::Upload stored;
    try {
        // Percent as done*100/total, 100 for an empty file; processing events lets Cancel be
        // pressed, which ends the upload with BlobWriteCancelled and returns without a message.
        stored = store.upload(key, path, [&progress](qint64 done, qint64 total) {
            progress.setValue(total > 0 ? int(done * 100 / total) : 100);
            QApplication::processEvents();
            return !progress.wasCanceled();
        });
    } catch (const db::BlobWriteCancelled&) {
        return;
    }
    progress.close();
    // The list's own saves leave these columns alone: it only shows what was stored.
    if (set->active() && set->Locate(u"uGUID"_s, {key})) {
        set->Edit();
        set->setFieldValue(u"tUploadTime"_s, stored.uploadTime);
        set->setFieldValue(u"tFileTime"_s, stored.fileTime);
        set->setFieldValue(u"sUploadMan"_s, stored.uploadMan);
        set->Post();
    }
    runtime::applicationMessageBox(u"文件上传成功！"_s, u"提示"_s, runtime::mbIconInformation);
}

void TFrmsmFileManage::btnLoadPackageClick(QObject*) {
    reportingErrors(*this, [this] {
        // A cancelled chooser gives an empty path, on which load returns at once.
        const QString path = controls::chooseOpenFile(this, {u"选择更新包文件"_s, {}, {}, {}});
        PackageLoader(this, *formControl()->connection(), formControl()->functions().GetUserID())
            .load(path);
    });
}

// A file is uploaded only into a saved row.
void TFrmsmFileManage::cdssmFileManageAfterSetControlState(data::TgwxDataSet* DataSet) {
    // The button follows the row state each time the dataset updates control state.
    if (auto* upload = child<QWidget>(this, "btnUpload"))
        upload->setEnabled(!DataSet->isEditingRow());
}

} // namespace qz::screens::files
