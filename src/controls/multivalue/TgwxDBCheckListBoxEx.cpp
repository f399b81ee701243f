#include "controls/multivalue/TgwxDBCheckListBoxEx.h"

#include <QListWidget>
#include <QMetaMethod>
#include <QRegularExpression>
#include <QScopeGuard>

namespace qz::controls {

namespace {

constexpr int CodeRole = Qt::UserRole;

// The lines of a text as a string list takes them: a final line break ends the last line.
QStringList linesOf(const QString& text) {
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineBreak);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QListWidgetItem* makeItem(const TgwxCheckListBoxExItem& from) {
    auto* item = new QListWidgetItem(from.text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(from.checked ? Qt::Checked : Qt::Unchecked);
    item->setData(CodeRole, from.code);
    return item;
}

} // namespace

TgwxDBCheckListBoxEx::TgwxDBCheckListBoxEx(QObject* owner)
    : TgwxDBEditor(owner, true)
    , m_list(new QListWidget) {
    embedEditor(m_list);
    resize(121, 97);
    connect(m_list, &QListWidget::itemChanged, this, &TgwxDBCheckListBoxEx::itemChanged);
}

void TgwxDBCheckListBoxEx::setDelimiter(const QString& delimiter) {
    m_delimiter = delimiter;
    showFieldStates();
}

QList<TgwxCheckListBoxExItem> TgwxDBCheckListBoxEx::items() const {
    QList<TgwxCheckListBoxExItem> items;
    for (int row = 0; row < m_list->count(); ++row) {
        const QListWidgetItem* item = m_list->item(row);
        items.append(
            {item->text(), item->checkState() == Qt::Checked, item->data(CodeRole).toString()});
    }
    return items;
}

void TgwxDBCheckListBoxEx::setItems(const QList<TgwxCheckListBoxExItem>& items) {
    {
        m_filling = true;
        const auto filled = qScopeGuard([this] { m_filling = false; });
        m_list->clear();
        for (const TgwxCheckListBoxExItem& item : items)
            m_list->addItem(makeItem(item));
    }
    showFieldStates();
}

// With a field in a row, its value decides the states; otherwise the items keep their own.
void TgwxDBCheckListBoxEx::showFieldStates() {
    if (dataBinding()->field())
        showFieldValue();
}

void TgwxDBCheckListBoxEx::addItem(const QString& text, const QString& code, bool checked) {
    QList<TgwxCheckListBoxExItem> present = items();
    present.append({text, checked, code});
    setItems(present);
}

QStringList TgwxDBCheckListBoxEx::itemTexts() const {
    QStringList texts;
    for (const TgwxCheckListBoxExItem& item : items())
        texts << item.text;
    return texts;
}

// The codes stay with the items by position: texts written after the codes keep them.
void TgwxDBCheckListBoxEx::setItemTexts(const QStringList& texts) {
    const QStringList present = codes();
    QList<TgwxCheckListBoxExItem> items;
    for (qsizetype i = 0; i < texts.size(); ++i)
        items.append({texts[i], false, present.value(i)});
    setItems(items);
}

QStringList TgwxDBCheckListBoxEx::codes() const {
    QStringList codes;
    for (const TgwxCheckListBoxExItem& item : items())
        codes << item.code;
    return codes;
}

// Codes beyond the last text make items of their own, showing their code.
void TgwxDBCheckListBoxEx::setCodes(const QStringList& codes) {
    QList<TgwxCheckListBoxExItem> present = items();
    for (qsizetype i = 0; i < codes.size(); ++i) {
        if (i < present.size())
            present[i].code = codes[i];
        else
            present.append({codes[i], false, codes[i]});
    }
    for (qsizetype i = codes.size(); i < present.size(); ++i)
        present[i].code.clear();
    setItems(present);
}

QList<bool> TgwxDBCheckListBoxEx::statesOfValue(const QStringList& codes, const QVariant& value,
                                                const QString& delimiter) {
    QString text = value.isNull() ? QString() : value.toString();
    if (!delimiter.isEmpty())
        text.replace(delimiter, QStringLiteral("\n"));
    const QStringList lines = linesOf(text);
    QList<bool> states;
    for (const QString& code : codes)
        states << lines.contains(code, Qt::CaseInsensitive);
    return states;
}

QString TgwxDBCheckListBoxEx::valueOfStates(const QStringList& codes, const QList<bool>& states,
                                            const QString& delimiter) {
    // Nothing checked is an empty text, which a field keeps apart from null.
    QString value = QStringLiteral("");
    for (qsizetype i = 0; i < codes.size() && i < states.size(); ++i) {
        if (!states[i])
            continue;
        if (value.trimmed().isEmpty())
            value = codes[i];
        else
            value += delimiter + codes[i];
    }
    return value;
}

QList<bool> TgwxDBCheckListBoxEx::states() const {
    QList<bool> states;
    for (int row = 0; row < m_list->count(); ++row)
        states << (m_list->item(row)->checkState() == Qt::Checked);
    return states;
}

void TgwxDBCheckListBoxEx::setStates(const QList<bool>& states) {
    m_filling = true;
    const auto filled = qScopeGuard([this] { m_filling = false; });
    for (int row = 0; row < m_list->count(); ++row)
        m_list->item(row)->setCheckState(states.value(row) ? Qt::Checked : Qt::Unchecked);
}

void TgwxDBCheckListBoxEx::itemChanged() {
    if (!m_filling)
        userChangedValue();
}

QString TgwxDBCheckListBoxEx::displayText() const {
    return m_list->currentItem() ? m_list->currentItem()->text() : QString();
}

// Neither a required mark nor saved settings concern a check list box.
void TgwxDBCheckListBoxEx::windowProc(messages::TgwxMessage& message) {
    if (message.number == messages::DSM_OPEN || message.number == messages::DSM_APPLYSETTINGS)
        return;
    TgwxDBEditor::windowProc(message);
}

bool TgwxDBCheckListBoxEx::isEnterKey(const QKeyEvent& event) const {
    Q_UNUSED(event)
    return false;
}

// It keeps no colours of its own design while the style set is in force, and fills its items
// from the query when it has none.
void TgwxDBCheckListBoxEx::bindLoaded() {
    TgwxDBEditor::bindLoaded();
    if (formControl() && styleControllerInForce()) {
        m_list->setPalette(QPalette());
        setPalette(QPalette());
    }
    loadItemsAtBinding(
        formControl(), this, m_source, [this] { return m_list->count() == 0; },
        [this](const KeyedItems& read) {
            QList<TgwxCheckListBoxExItem> items;
            for (qsizetype i = 0; i < read.keys.size(); ++i)
                items.append({read.captions[i], false, read.keys[i]});
            setItems(items);
        });
}

void TgwxDBCheckListBoxEx::showValue(const QVariant& value) {
    if (!isSignalConnected(
            QMetaMethod::fromSignal(&TgwxDBCheckListBoxEx::OnEditValueToCheckStates))) {
        setStates(statesOfValue(codes(), value, m_delimiter));
        return;
    }
    QList<bool> states(m_list->count(), false);
    Q_EMIT OnEditValueToCheckStates(this, value, states);
    setStates(states);
}

QVariant TgwxDBCheckListBoxEx::editorValue() const {
    if (!isSignalConnected(
            QMetaMethod::fromSignal(&TgwxDBCheckListBoxEx::OnCheckStatesToEditValue)))
        return valueOfStates(codes(), states(), m_delimiter);
    QVariant value = QStringLiteral("");
    // The designer's handler takes the editor as it is; asking for the value changes nothing.
    auto* self = const_cast<TgwxDBCheckListBoxEx*>(this);
    Q_EMIT self->OnCheckStatesToEditValue(self, states(), value);
    return value;
}

} // namespace qz::controls
