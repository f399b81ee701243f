#pragma once

#include "forms/TMainBaseForm.h"

namespace qz::data {
class TgwxDataSet;
}

namespace qz::screens::formclass {

// "窗口类管理": the form classes of the module libraries and the file that holds each. Deleting
// a class marks it unusable and removes its parameters; "参数(&V)..." edits the parameters.
class TFrmsmFormClass : public forms::TMainBaseForm {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TFrmsmFormClass(QObject* owner = nullptr);

    data::TgwxDataSet* formClasses() const;

public Q_SLOTS:
    void btnParamsClick(QObject* Sender);
    void cdsFormClassBeforeDelete(qz::data::TgwxDataSet* DataSet, bool& Accept);
    void cdsFormClassAfterSetControlState(qz::data::TgwxDataSet* DataSet);
};

} // namespace qz::screens::formclass
