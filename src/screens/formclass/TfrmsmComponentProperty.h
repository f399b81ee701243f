#pragma once

#include "forms/TMainBaseForm.h"

namespace qz::data {
class TgwxDataSet;
}

namespace qz::screens::formclass {

// "组件属性管理": the controls of each form class that rights may govern (smControl rows of type
// "FormControl") and the properties rights may set on each (smControlProperty).
class TfrmsmComponentProperty : public forms::TMainBaseForm {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TfrmsmComponentProperty(QObject* owner = nullptr);

    data::TgwxDataSet* dataSet(const char* name) const;
    // The controls of the current class, and the properties anew.
    void loadControls();

public Q_SLOTS:
    void cdsFormClassAfterScroll(qz::data::TgwxDataSet* DataSet);
    void cdssmControlBeforePost(qz::data::TgwxDataSet* DataSet, bool& Accept);

private:
    void followClasses();

    bool m_followsClasses = false;
};

} // namespace qz::screens::formclass
