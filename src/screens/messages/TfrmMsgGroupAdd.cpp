/*
 * Edits one group row through a dialog. The constructor copies the row's name, code, remark and
 * icon bytes into widgets, and accept writes them back and posts. The icon is kept as raw BMP
 * bytes in m_imageBytes; only a file that decodes as BMP replaces it, and showImage previews it.
 * reject cancels a pending edit or insert, so the dataset changes only through a successful save.
 */
#include "screens/messages/TfrmMsgGroupAdd.h"

#include "controls/common/OpenFileChooser.h"
#include "data/dataset/DataSetSupport.h"
#include "data/dataset/TgwxDataSet.h"
#include "runtime/ApplicationMessageBox.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qz::screens::messages {

using namespace Qt::StringLiterals;

TfrmMsgGroupAdd::TfrmMsgGroupAdd(const QString& caption, data::TgwxDataSet& groups, QWidget* parent)
    : QDialog(parent)
    , m_groups(groups)
    , m_name(new QLineEdit(this))
    , m_code(new QLineEdit(this))
    , m_remark(new QLineEdit(this))
    , m_image(new QLabel(this)) {
    setObjectName(u"frmMsgGroupAdd"_s);
    setWindowTitle(caption);
    m_name->setObjectName(u"edGroupName"_s);
    m_code->setObjectName(u"edGroupID"_s);
    m_remark->setObjectName(u"edRemark"_s);
    m_name->setText(groups.fieldValue(u"sGroupName"_s).toString());
    m_code->setText(groups.fieldValue(u"sGroupID"_s).toString());
    m_remark->setText(groups.fieldValue(u"sRemark"_s).toString());
    // The stored bytes are kept as they are. If they do not decode as BMP the preview stays blank,
    // but a save writes them back unchanged.
    m_imageBytes = groups.fieldValue(u"fImage"_s).toByteArray();
    m_image->setMinimumSize(48, 48);
    m_image->setFrameShape(QFrame::StyledPanel);
    m_image->setAlignment(Qt::AlignCenter);
    showImage();
    auto* browse = new QPushButton(u"选择..."_s, this);
    browse->setObjectName(u"btnImage"_s);
    connect(browse, &QPushButton::clicked, this, &TfrmMsgGroupAdd::chooseImage);
    auto* imageRow = new QHBoxLayout;
    imageRow->addWidget(m_image);
    imageRow->addWidget(browse, 0, Qt::AlignBottom);
    imageRow->addStretch();
    auto* form = new QFormLayout;
    form->addRow(u"消息组名称"_s, m_name);
    form->addRow(u"消息组代码"_s, m_code);
    form->addRow(u"备注"_s, m_remark);
    form->addRow(u"显示图标(Bmp格式)"_s, imageRow);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(u"保存"_s, QDialogButtonBox::AcceptRole)->setObjectName(u"btnSave"_s);
    buttons->addButton(u"取消"_s, QDialogButtonBox::RejectRole)->setObjectName(u"btnCancel"_s);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    setMinimumWidth(360);
}

bool TfrmMsgGroupAdd::loadImage(const QString& path) {
    QFile file(path);
    QByteArray bytes;
    // An unreadable file leaves bytes empty, which then fails the BMP check, so an unreadable file
    // and a non-BMP file get the same message.
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    if (QImage::fromData(bytes, "BMP").isNull()) {
        runtime::applicationMessageBox(u"%1 不是BMP格式的图片。"_s.arg(path), u"提示"_s,
                                       runtime::mbIconWarning);
        return false;
    }
    // A refused file keeps the previous icon, because m_imageBytes is replaced only here.
    m_imageBytes = bytes;
    showImage();
    return true;
}

void TfrmMsgGroupAdd::showImage() {
    const QImage image = QImage::fromData(m_imageBytes, "BMP");
    m_image->setPixmap(
        image.isNull() ? QPixmap() : QPixmap::fromImage(image.scaled(48, 48, Qt::KeepAspectRatio)));
}

void TfrmMsgGroupAdd::chooseImage() {
    const QString path =
        controls::chooseOpenFile(this, {u"显示图标"_s, {}, {}, u"BMP files(*.bmp)"_s});
    // An empty path loads nothing.
    if (!path.isEmpty())
        loadImage(path);
}

// The row takes the dialog's values and is saved; a refused save keeps the dialog open.
void TfrmMsgGroupAdd::accept() {
    try {
        // A row being inserted is already in edit state; only a browsed row needs Edit first.
        if (!m_groups.isEditingRow())
            m_groups.Edit();
        m_groups.setFieldValue(u"sGroupName"_s, m_name->text());
        m_groups.setFieldValue(u"sGroupID"_s, m_code->text());
        m_groups.setFieldValue(u"sRemark"_s, m_remark->text());
        // Empty bytes are stored as a null value, not as an empty blob.
        m_groups.setFieldValue(u"fImage"_s,
                               m_imageBytes.isEmpty() ? QVariant() : QVariant(m_imageBytes));
        m_groups.Post();
    } catch (const data::DataSetAbort&) {
        return;
    } catch (const std::exception& error) {
        runtime::applicationMessageBox(QString::fromUtf8(error.what()), u"提示"_s,
                                       runtime::mbIconWarning);
        return;
    }
    QDialog::accept();
}

void TfrmMsgGroupAdd::reject() {
    // Only a pending edit or insert is cancelled; a row that is not being edited is left as it is.
    if (m_groups.isEditingRow())
        m_groups.Cancel();
    QDialog::reject();
}

} // namespace qz::screens::messages
