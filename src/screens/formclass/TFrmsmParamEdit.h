#pragma once

#include "forms/TMainBaseForm.h"

namespace qz::controls {
class TgwxCheckComboBoxEx;
}
namespace qz::data {
class TgwxDataSet;
}

namespace qz::screens::formclass {

// "修改参数列表": the parameters a form class accepts. Opened for a menu entry it also edits the
// value the entry passes for each parameter, chosen from the parameter's list or SQL source.
// "读取参数" asks the host for the parameters the form class itself declares.
class TFrmsmParamEdit : public forms::TMainBaseForm {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TFrmsmParamEdit(QObject* owner = nullptr);

    // Shows the parameters of the class `classKey`; with `entryKey` the values of that menu
    // entry too (entry mode).
    void prepare(const QString& classKey, const QString& entryKey = {});
    bool entryMode() const { return !m_entryKey.isEmpty(); }
    data::TgwxDataSet* parameters() const;
    controls::TgwxCheckComboBoxEx* valueEditor() const;
    void ShowModal();

    // Creates the dialog on `owner` for the keys, activates it, shows it modally and frees it.
    static void open(QObject* owner, const QString& classKey, const QString& entryKey);

public Q_SLOTS:
    void btnAddClick(QObject* Sender);
    void btnSaveClick(QObject* Sender);
    void btnDeleteClick(QObject* Sender);
    void btnReadClick(QObject* Sender);
    void btnCloseClick(QObject* Sender);
    void cdsParametersAfterScroll(qz::data::TgwxDataSet* DataSet);
    void cdsParametersAfterCancel(qz::data::TgwxDataSet* DataSet);
    void cdsParametersAfterSetControlState(qz::data::TgwxDataSet* DataSet);
    // The value editor opens: the parameter's offered values join its items.
    void offerValues();

private:
    void showValue();
    void offerValuesNow();
    QString parameterKey() const;
    void deleteParameter(bool confirm);
    void addListedParameter(const QString& name, const QString& values);

    QString m_classKey;
    QString m_entryKey;
};

} // namespace qz::screens::formclass
