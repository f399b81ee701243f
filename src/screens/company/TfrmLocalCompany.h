#pragma once

#include "forms/TMainBaseForm.h"

namespace qz::data {
class TgwxDataSet;
}

namespace qz::screens::company {

// "本公司资料维护": the companies the installation serves, one of them the default. Short and
// Chinese names are unique; a company code in use elsewhere is pointed out.
class TfrmLocalCompany : public forms::TMainBaseForm {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TfrmLocalCompany(QObject* owner = nullptr);

    data::TgwxDataSet* companies() const;

    // Checks the code of the company being edited against the others, as leaving its editor
    // does; false (and a message, the focus back on the code) when another company has it.
    bool checkCode();

public Q_SLOTS:
    void cdsMainAfterInsert(qz::data::TgwxDataSet* DataSet);
    void cdsMainBeforePost(qz::data::TgwxDataSet* DataSet, bool& Accept);
    void btnDeleteClick(QObject* Sender);
    void btnDefaultClick(QObject* Sender);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool refuseDuplicate(data::TgwxDataSet& set, const QString& field, const QString& messageKey,
                         const char* editor);
    void focusEditor(const char* name);
};

} // namespace qz::screens::company
