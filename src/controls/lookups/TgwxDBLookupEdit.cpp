#include "controls/lookups/TgwxDBLookupEdit.h"

#include <QComboBox>
#include <functional>

namespace qz::controls {

namespace {

// A combo box whose drop-down is the lookup pop-up; it holds one item, the shown text, so that
// typed characters find nothing to change.
class LookupDropDown : public QComboBox {
public:
    explicit LookupDropDown(std::function<void()> dropDown)
        : m_dropDown(std::move(dropDown)) {
        setFrame(false);
        addItem(QString());
    }

    void showPopup() override { m_dropDown(); }

private:
    std::function<void()> m_dropDown;
};

} // namespace

TgwxDBLookupEdit::TgwxDBLookupEdit(QObject* owner)
    : TgwxDBEditor(owner, true)
    , m_properties(new TgwxEditLookupEditProperties(this))
    , m_combo(new LookupDropDown([this] { dropDown(); })) {
    embedEditor(m_combo);
    resize(145, 21);
}

bool TgwxDBLookupEdit::dropDown() {
    if (!canModify())
        return false;
    return m_properties->popUp(*this);
}

void TgwxDBLookupEdit::setLookupValue(const QVariant& value) {
    m_value = value;
    showText(m_properties->displayTextOf(value));
}

QString TgwxDBLookupEdit::displayText() const {
    return m_combo->itemText(0);
}

void TgwxDBLookupEdit::showValue(const QVariant& value) {
    m_value = value;
    showText(m_properties->displayTextOf(value));
}

void TgwxDBLookupEdit::showText(const QString& text) {
    m_combo->setItemText(0, text);
    m_combo->setToolTip(text);
}

// The binding comes first, so that the lookup query can be completed with the edited record; the
// definition is found once the form control has reached the host.
void TgwxDBLookupEdit::bindLoaded() {
    TgwxDBEditor::bindLoaded();
    runtime::TgwxFormControl* control = formControl();
    if (!control)
        return;
    control->whenLoaded(this, [this, control] {
        m_properties->setFormControl(control, this);
        showFieldValue();
    });
}

} // namespace qz::controls
