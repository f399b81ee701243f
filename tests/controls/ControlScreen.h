#pragma once

// A screen for control tests: a base form with its form control and data center, one dataset
// on a table behind a data source, and helpers that place controls on it.
#include "controls/editors/TgwxDBEditor.h"
#include "data/datacenter/TgwxDataCenter.h"
#include "data/dataset/TgwxDataSet.h"
#include "data/datasource/TDataSource.h"
#include "forms/TMainBaseForm.h"

#include <QTest>
#include <memory>

namespace qz::test {

struct ControlScreen {
    ControlScreen(db::Connection& connection, const QString& table) {
        form = std::make_unique<forms::TMainBaseForm>();
        dataCenter = new data::TgwxDataCenter(form.get());
        dataSet = new data::TgwxDataSet(dataCenter);
        source = new data::TDataSource(form.get());
        source->setDataSet(dataSet);
        dataSet->setRelationDataSource(source);
        dataSet->oSQLOptions.setSql({QStringLiteral("SELECT * FROM %1 ORDER BY uGUID").arg(table)});
        dataSet->oSQLOptions.setTableName(table);
        form->formControl()->setDataCenter(dataCenter);
        dataCenter->SetConnection(&connection);
    }

    // `editor`, created on `parent` (the base panel when null), bound to `field` of the
    // screen's data source (none when `field` is empty), captioned and loaded.
    template <typename Editor>
    Editor* place(const QString& field, const QString& caption, QWidget* parent = nullptr) {
        auto* editor = new Editor(parent ? parent : form->basePanel());
        editor->setObjectName(QStringLiteral("ed") + field);
        if constexpr (std::is_base_of_v<controls::TgwxDBEditor, Editor>) {
            if (!field.isEmpty()) {
                editor->dataBinding()->setDataSource(source);
                editor->dataBinding()->setDataField(field);
            }
        }
        if (editor->editLabel())
            editor->editLabel()->setCaption(caption);
        else
            editor->setCaption(caption);
        editor->setBounds(
            QRect(100, 10 + 30 * int(editor->parentWidget()->children().size()), 150, 21));
        editor->InitControl();
        return editor;
    }

    void broadcast(quint32 number) {
        messages::TgwxMessage message{number, 0, messages::TgwxMessage::objectParam(source), 0};
        dataCenter->Broadcast(message);
    }

    void show() {
        form->resize(500, 400);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    std::unique_ptr<forms::TMainBaseForm> form;
    data::TgwxDataCenter* dataCenter;
    data::TgwxDataSet* dataSet;
    data::TDataSource* source;
};

} // namespace qz::test
