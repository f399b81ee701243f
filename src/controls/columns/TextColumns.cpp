/*
 * Implements the text kinds' cell display and their editors' behaviour. Memo and text-blob cells
 * collapse to one line, and hyperlinks take the link colour and an underline. Button clicks are
 * forwarded to the column, and the MRU list lives on the properties object and is fed by each
 * closing editor. The pop-up and folder kinds react to their editor's button. PopupFrame and
 * oneLine are helpers used only within this file.
 */
#include "controls/columns/TextColumns.h"

#include "controls/common/ColumnPlaceholders.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFont>
#include <QFrame>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPalette>
#include <QVBoxLayout>
#include <memory>

namespace qz::controls {

namespace {

// A text on one line: each line break a blank.
QString oneLine(QString text) {
    // "\r\n" is replaced first so a Windows line break becomes one blank, not two: "a\r\nb" gives
    // "a b".
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

// Holds a control of the form below an editor while it is popped up, and hands it back where it
// was when the pop-up closes.
class PopupFrame : public QFrame {
public:
    // Stores the control's parent, geometry and visibility before the layout takes it over, so
    // hideEvent can restore all three.
    PopupFrame(QWidget& control, QWidget* editor)
        : QFrame(editor, Qt::Popup)
        , m_control(&control)
        , m_home(control.parentWidget())
        , m_homeBounds(control.geometry())
        , m_wasVisible(control.isVisible()) {
        // The frame deletes itself when closed; hideEvent runs first and takes the control back
        // out.
        setAttribute(Qt::WA_DeleteOnClose);
        setFrameShape(QFrame::Box);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(1, 1, 1, 1);
        // The size is read before addWidget, since the layout may change it.
        const QSize wanted = control.size();
        layout->addWidget(&control);
        control.show();
        // At least as wide as the editor, plus 2 for the 1-pixel margins: a 120-wide editor and a
        // 200x80 control give 202x82.
        resize(std::max(editor->width(), wanted.width()) + 2, wanted.height() + 2);
    }

protected:
    void hideEvent(QHideEvent* event) override {
        QFrame::hideEvent(event);
        // The control may have been deleted while it was shown; the QPointer is null then.
        if (!m_control)
            return;
        m_control->setParent(m_home);
        m_control->setGeometry(m_homeBounds);
        // The control stays hidden if it was hidden before or its former parent no longer exists.
        m_control->setVisible(m_wasVisible && m_home);
    }

private:
    QPointer<QWidget> m_control;
    QPointer<QWidget> m_home;
    QRect m_homeBounds;
    bool m_wasVisible;
};

} // namespace

QVariant TgwxMemoProperties::cellData(const QVariant& value, int role) const {
    // Null values and other roles go to the base, so alignment still applies.
    if (role == Qt::DisplayRole && !value.isNull())
        return oneLine(value.toString());
    return AlignedColumnProperties::cellData(value, role);
}

void TgwxButtonEditProperties::prepareInPlaceEditor(QObject& editor) const {
    AlignedColumnProperties::prepareInPlaceEditor(editor);
    // The column's signal is wired to each prepared editor. An editor of another class gets no
    // connection.
    if (auto* buttonEdit = qobject_cast<TgwxDBButtonEdit*>(&editor))
        connect(buttonEdit, &TgwxDBButtonEdit::OnButtonClick, this,
                &TgwxButtonEditProperties::OnButtonClick);
}

QVariant TgwxHyperLinkEditProperties::cellData(const QVariant& value, int role) const {
    switch (role) {
    case Qt::ForegroundRole:
        // Takes the link colour from the application palette, not from the view's palette.
        return QGuiApplication::palette().color(QPalette::Link);
    case Qt::FontRole: {
        // The application's default font with underline; no other font setting is carried over.
        QFont font;
        font.setUnderline(true);
        return font;
    }
    default:
        return AlignedColumnProperties::cellData(value, role);
    }
}

void TgwxMRUEditProperties::setLookupItems(const QStringList& items) {
    // Items are kept as given, then cut to MaxItemCount.
    m_items = items;
    trim();
}

void TgwxMRUEditProperties::setMaxItemCount(int count) {
    // Negative counts are stored as 0, which means no limit.
    m_maxCount = std::max(count, 0);
    trim();
}

void TgwxMRUEditProperties::remember(const QString& text) {
    const QString item = text.trimmed();
    if (item.isEmpty())
        return;
    // Removing an existing copy first keeps the text unique: with {b, a}, remembering " a " gives
    // {a, b}.
    m_items.removeAll(item);
    m_items.prepend(item);
    trim();
}

void TgwxMRUEditProperties::trim() {
    // Keeps the first m_maxCount items, the most recent: max 2 turns {c, b, a} into {c, b}.
    if (m_maxCount > 0 && m_items.size() > m_maxCount)
        m_items.resize(m_maxCount);
}

// The editor offers the items; the text it holds when it closes is remembered first.
void TgwxMRUEditProperties::prepareInPlaceEditor(QObject& editor) const {
    auto* combo = qobject_cast<TgwxDBComboBox*>(&editor);
    if (!combo)
        return;
    // Each prepared editor gets the current list, so a text remembered from an earlier editor
    // shows first.
    combo->setItems(m_items);
    // remember changes m_items, hence the const_cast. Both connections end when this object is
    // destroyed.
    auto* self = const_cast<TgwxMRUEditProperties*>(this);
    // Shared between the two lambdas so the last text lives until the editor is destroyed.
    auto lastText = std::make_shared<QString>();
    connect(combo->comboBox(), &QComboBox::currentTextChanged, self,
            [lastText](const QString& text) { *lastText = text; });
    // Remembers the combo box's last current text once the editor is gone.
    connect(combo, &QObject::destroyed, self, [self, lastText] { self->remember(*lastText); });
}

TgwxGridMRUEdit::TgwxGridMRUEdit(QObject* owner)
    : InPlaceEditor(owner) {
    // Set in the constructor, so every grid MRU editor starts with lsEditList.
    setDropDownListStyle(lsEditList);
}

TgwxGridPopupEdit::TgwxGridPopupEdit(QObject* owner)
    : InPlaceEditor(owner) {
    // Each button click opens the pop-up.
    connect(this, &TgwxDBButtonEdit::OnButtonClick, this, &TgwxGridPopupEdit::showPopup);
}

void TgwxGridPopupEdit::showPopup() {
    // Nothing opens if there is no control or it is not a widget.
    auto* control = qobject_cast<QWidget*>(m_popup.data());
    if (!control)
        return;
    // The frame is a child of this editor and deletes itself on close.
    auto* frame = new PopupFrame(*control, this);
    // Placed just under the editor, in global coordinates, since a popup is a top-level window.
    frame->move(mapToGlobal(QPoint(0, height())));
    frame->show();
}

TgwxGridShellComboBox::TgwxGridShellComboBox(QObject* owner)
    : InPlaceEditor(owner) {
    connect(this, &TgwxDBButtonEdit::OnButtonClick, this, &TgwxGridShellComboBox::chooseFolder);
}

void TgwxGridShellComboBox::chooseFolder() {
    // Starts at the editor's current text, or at an empty path if there is no line edit.
    const QString folder =
        QFileDialog::getExistingDirectory(this, QString(), lineEdit() ? lineEdit()->text() : "");
    // A cancelled dialog gives an empty folder and leaves the text alone.
    if (folder.isEmpty() || !lineEdit())
        return;
    lineEdit()->setText(QDir::toNativeSeparators(folder));
    // setText does not emit textEdited, so it is emitted here to make the chosen path count as a
    // user edit.
    Q_EMIT lineEdit()->textEdited(lineEdit()->text());
}

QVariant TgwxBlobEditProperties::cellData(const QVariant& value, int role) const {
    if (role != Qt::DisplayRole || value.isNull())
        return {};
    // Byte arrays are not decoded; any other type is shown as its text, on one line.
    if (value.typeId() == QMetaType::QByteArray)
        return QStringLiteral("(BLOB)");
    return oneLine(value.toString());
}

} // namespace qz::controls
