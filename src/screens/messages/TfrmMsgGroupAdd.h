#pragma once

#include <QByteArray>
#include <QDialog>

class QLabel;
class QLineEdit;

namespace qz::data {
class TgwxDataSet;
}

namespace qz::screens::messages {

// The group dialog ("增加消息组" / "修改消息组"): name, code, remark and the BMP icon of the
// group row being inserted or edited. "保存" posts the row and closes with OK; "取消" (or
// closing the dialog) cancels the row.
class TfrmMsgGroupAdd : public QDialog {
    Q_OBJECT

public:
    TfrmMsgGroupAdd(const QString& caption, data::TgwxDataSet& groups, QWidget* parent = nullptr);

    QLineEdit* nameEdit() const { return m_name; }
    QLineEdit* codeEdit() const { return m_code; }
    QLineEdit* remarkEdit() const { return m_remark; }
    // Reads a BMP file as the icon; false (and a message) when it is no BMP picture.
    bool loadImage(const QString& path);

    void accept() override;
    void reject() override;

private:
    void showImage();
    void chooseImage();

    data::TgwxDataSet& m_groups;
    QLineEdit* m_name;
    QLineEdit* m_code;
    QLineEdit* m_remark;
    QLabel* m_image;
    QByteArray m_imageBytes;
};

} // namespace qz::screens::messages
