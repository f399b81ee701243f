#pragma once

#include "forms/TMainBaseForm.h"

namespace qz::data {
class TgwxDataSet;
}

namespace qz::screens::rights {

// "组件属性设置": the properties a role sets on the controls of one menu entry's form class (and on
// the entry itself). The controls and their properties are on the left; a property dragged onto
// the role's rights on the right becomes a right row (or, for the menu entry itself, a property
// of the entry's right), whose value is picked from the property's value list and saved.
class TfrmsmEditPropertys : public forms::TMainBaseForm {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TfrmsmEditPropertys(QObject* owner = nullptr);

    // The form class and menu entry whose controls are shown, and the role whose rights are set.
    void prepare(const QString& formClassKey, const QString& entryKey, const QString& roleKey);
    // Shows the dialog modally and returns when it closes.
    void ShowModal();

    data::TgwxDataSet* dataSet(const QString& name) const;
    // What a drop of the current property on the right list does.
    void addPropertyRight();

public Q_SLOTS:
    void btnEditClick(QObject* Sender);
    void btnSaveClick(QObject* Sender);
    void btnCancelClick(QObject* Sender);
    void btnDeleteClick(QObject* Sender);
    void btnCloseClick(QObject* Sender);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followRightState();
    void offerPropertyValues();

    QString m_roleKey;
};

} // namespace qz::screens::rights
