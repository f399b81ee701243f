#include "screens/sms/TfrmSmsSend.h"

#include "controls/editors/TgwxMemo.h"
#include "controls/editors/TgwxProgressBar.h"
#include "controls/editors/TgwxTreeList.h"
#include "platform/vcl/FormReader.h"
#include "runtime/ApplicationMessageBox.h"
#include "screens/common/ScreenSupport.h"
#include "screens/sms/SmsSending.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QStyledItemDelegate>
#include <QTreeWidget>

namespace qz::screens::sms {

using namespace Qt::StringLiterals;

namespace {

// Only the numbers are typed; the results are the screen's.
class NumberOnlyDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        if (index.column() != TfrmSmsSend::NumberColumn)
            return nullptr;
        return QStyledItemDelegate::createEditor(parent, option, index);
    }
};

} // namespace

TfrmSmsSend::TfrmSmsSend(QObject* owner)
    : forms::TMainBaseForm(owner) {
    vcl::FormReader(this).readFile(u":/screens/TfrmSmsSend.xml"_s);
    QTreeWidget* list = numbers();
    list->setColumnCount(2);
    list->setHeaderLabels({u"发送手机"_s, u"发送结果"_s});
    list->setRootIsDecorated(false);
    list->setColumnWidth(NumberColumn, 160);
    list->setItemDelegate(new NumberOnlyDelegate(list));
    list->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
}

QTreeWidget* TfrmSmsSend::numbers() const {
    return child<controls::TgwxTreeList>(this, "gwxTreeList1")->treeWidget();
}

controls::TgwxMemo* TfrmSmsSend::content() const {
    return child<controls::TgwxMemo>(this, "moContent");
}

controls::TgwxProgressBar* TfrmSmsSend::progress() const {
    return child<controls::TgwxProgressBar>(this, "pbSend");
}

QString TfrmSmsSend::failedText() {
    return u"发送失败"_s;
}

QString TfrmSmsSend::sentText() {
    return u"发送成功"_s;
}

void TfrmSmsSend::InitForm() {
    forms::TMainBaseForm::InitForm();
    progress()->setVisible(false);
    addRow();
}

void TfrmSmsSend::btnAddClick(QObject*) {
    addRow();
}

void TfrmSmsSend::btnDeleteClick(QObject*) {
    commitTypedNumber();
    delete numbers()->currentItem();
}

void TfrmSmsSend::btnSendClick(QObject*) {
    if (m_sending)
        return;
    commitTypedNumber();
    reportingErrors(*this, [this] { send(); });
}

void TfrmSmsSend::btnCloseClick(QObject*) {
    close();
}

forms::TgwxForm::TCloseAction TfrmSmsSend::closeActionAfter(TCloseAction fromEvent) {
    return m_sending ? caNone : forms::TMainBaseForm::closeActionAfter(fromEvent);
}

// A new row, current and open for typing its number.
void TfrmSmsSend::addRow() {
    commitTypedNumber();
    QTreeWidget* list = numbers();
    auto* row = new QTreeWidgetItem(list);
    row->setFlags(row->flags() | Qt::ItemIsEditable);
    list->setCurrentItem(row, NumberColumn);
    if (list->isVisible()) {
        list->setFocus();
        list->editItem(row, NumberColumn);
    }
}

void TfrmSmsSend::send() {
    // The list and the buttons rest from the first moment: events are handled meanwhile.
    setBusy(true);
    const auto idle = qScopeGuard([this] { setBusy(false); });
    controls::TgwxProgressBar* bar = progress();
    bar->setPosition(0);
    bar->setVisible(true);
    QApplication::processEvents();
    const QString text = content()->text().trimmed();
    if (text.isEmpty()) {
        runtime::applicationMessageBox(u"发送信息为空"_s, u"提示"_s, runtime::mbIconWarning);
        return;
    }
    const SmsSettings settings = readSmsSettings(*formControl()->connection());
    if (!settings.configured())
        return;
    QTreeWidget* list = numbers();
    SmsRows rows;
    rows.count = list->topLevelItemCount();
    rows.number = [list](int row) { return list->topLevelItem(row)->text(NumberColumn); };
    rows.beforeRow = [](int) { QApplication::processEvents(); };
    rows.result = [list](int row, bool sent) {
        list->topLevelItem(row)->setText(ResultColumn, sent ? sentText() : failedText());
    };
    rows.afterRow = [bar](int row) { bar->setPosition(row); };
    if (rows.count > 0) {
        bar->setMinimum(0);
        bar->setMaximum(rows.count);
    }
    const std::unique_ptr<qz::sms::ISmsGateway> gateway = makeSmsGateway();
    const SmsSendOutcome outcome = sendToRows(*gateway, settings, text, rows);
    if (outcome.stage == SmsSendOutcome::Stage::Sent)
        bar->setPosition(bar->maximum());
    if (const QString problem = outcomeMessage(outcome, settings); !problem.isEmpty())
        runtime::applicationMessageBox(problem, u"提示"_s, runtime::mbIconWarning);
}

// A number still being typed counts as typed. The open editor is the view's only visible line
// edit.
void TfrmSmsSend::commitTypedNumber() {
    QTreeWidget* list = numbers();
    QAbstractItemDelegate* delegate = list->itemDelegate();
    for (QLineEdit* editor : list->viewport()->findChildren<QLineEdit*>()) {
        if (!editor->isVisible()) // closed, waiting to be deleted
            continue;
        Q_EMIT delegate->commitData(editor);
        Q_EMIT delegate->closeEditor(editor);
    }
}

// While a send runs the list and the buttons rest; the form stays open.
void TfrmSmsSend::setBusy(bool busy) {
    m_sending = busy;
    numbers()->setEnabled(!busy);
    for (const char* name : {"btnSend", "btnDelete", "btnAdd", "btnClose"})
        if (auto* button = child<QWidget>(this, name))
            button->setEnabled(!busy);
}

} // namespace qz::screens::sms
