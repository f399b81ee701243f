/*
 * Declares each text kind as a pair: a properties class holding the settings as Qt properties and
 * naming its in-place editor by class-name string, and that editor, an InPlaceEditor over the
 * matching data-aware control. Seven kinds take an Alignment; the shell and blob kinds do not. The
 * MRU list reaches its editor through prepareInPlaceEditor, and the pop-up editor has its own
 * PopupControl property.
 */
#pragma once

#include "controls/columns/ColumnProperties.h"
#include "controls/columns/InPlaceEditor.h"
#include "controls/editors/TgwxComboBox.h"
#include "controls/editors/TgwxDBBlobEdit.h"
#include "controls/editors/TgwxDBButtonEdit.h"
#include "controls/editors/TgwxDBMaskEdit.h"
#include "controls/editors/TgwxDBTextEdit.h"
#include "controls/editors/TgwxMemo.h"

// The column kinds whose values are texts: one-line text (the kind of every column that names
// none), masked text, memo, text with a button, hyperlink, most recently used texts, text with a
// pop-up control, folder path, and blobs. Each properties class names its in-place editor,
// declared beside it.
namespace qz::controls {

// There is no cellData override, so cells show what the aligned base gives.
class TgwxTextEditProperties : public AlignedColumnProperties<QObject> {
    Q_OBJECT
    Q_INTERFACES(qz::controls::IgwxColumnProperties qz::controls::IColumnKind)
    Q_PROPERTY(QVariant DefaultValue READ defaultValue WRITE setDefaultValue)
    Q_PROPERTY(qz::styles::TgwxEditStyleType StyleType READ styleType WRITE setStyleType)
    Q_PROPERTY(QObject* Alignment READ alignment)
    Q_PROPERTY(int MaxLength MEMBER MaxLength)

public:
    Q_INVOKABLE explicit TgwxTextEditProperties(QObject* owner = nullptr)
        : AlignedColumnProperties(owner) {}
    int MaxLength = 0;
    // Must be the class name of the editor declared right below.
    QString inPlaceEditorClassName() const override { return QStringLiteral("TgwxGridTextEdit"); }
};

// A string value from the editor goes through cleanInput before it is returned.
class TgwxGridTextEdit : public InPlaceEditor<TgwxDBTextEdit, true> {
    Q_OBJECT
    Q_PROPERTY(QObject* GridView READ gridView WRITE setGridView)

public:
    Q_INVOKABLE explicit TgwxGridTextEdit(QObject* owner = nullptr)
        : InPlaceEditor(owner) {}
};

// Adds EditMask and MaxLength to the aligned base. Cells are not masked here; they show the base's
// data.
class TgwxMaskEditProperties : public AlignedColumnProperties<QObject> {
    Q_OBJECT
    Q_INTERFACES(qz::controls::IgwxColumnProperties qz::controls::IColumnKind)
    Q_PROPERTY(QVariant DefaultValue READ defaultValue WRITE setDefaultValue)
    Q_PROPERTY(qz::styles::TgwxEditStyleType StyleType READ styleType WRITE setStyleType)
    Q_PROPERTY(QObject* Alignment READ alignment)
    Q_PROPERTY(QString EditMask MEMBER EditMask)
    Q_PROPERTY(int MaxLength MEMBER MaxLength)

public:
    Q_INVOKABLE explicit TgwxMaskEditProperties(QObject* owner = nullptr)
        : AlignedColumnProperties(owner) {}
    QString EditMask;
    int MaxLength = 0;
    QString inPlaceEditorClassName() const override { return QStringLiteral("TgwxGridMaskEdit"); }
};

// Cleans string values like the plain text editor.
class TgwxGridMaskEdit : public InPlaceEditor<TgwxDBMaskEdit, true> {
    Q_OBJECT
    Q_PROPERTY(QObject* GridView READ gridView WRITE setGridView)

public:
    Q_INVOKABLE explicit TgwxGridMaskEdit(QObject* owner = nullptr)
        : InPlaceEditor(owner) {}
};

// A memo cell shows its text on one line.
class TgwxMemoProperties : public AlignedColumnProperties<QObject> {
    Q_OBJECT
    Q_INTERFACES(qz::controls::IgwxColumnProperties qz::controls::IColumnKind)
    Q_PROPERTY(QVariant DefaultValue READ defaultValue WRITE setDefaultValue)
    Q_PROPERTY(qz::styles::TgwxEditStyleType StyleType READ styleType WRITE setStyleType)
    Q_PROPERTY(QObject* Alignment READ alignment)

public:
    Q_INVOKABLE explicit TgwxMemoProperties(QObject* owner = nullptr)
        : AlignedColumnProperties(owner) {}
    QString inPlaceEditorClassName() const override { return QStringLiteral("TgwxGridMemo"); }
    // Collapses only the display text; other roles still come from the aligned base.
    QVariant cellData(const QVariant& value, int role) const override;
};

// Leaves CleansInput at false, so a memo's text, line breaks included, reaches the field as typed.
class TgwxGridMemo : public InPlaceEditor<TgwxDBMemo> {
    Q_OBJECT
    Q_PROPERTY(QObject* GridView READ gridView WRITE setGridView)

public:
    Q_INVOKABLE explicit TgwxGridMemo(QObject* owner = nullptr)
        : InPlaceEditor(owner) {}
};

// Besides its settings, re-emits its in-place editors' button clicks as its own OnButtonClick.
class TgwxButtonEditProperties : public AlignedColumnProperties<QObject> {
    Q_OBJECT
    Q_INTERFACES(qz::controls::IgwxColumnProperties qz::controls::IColumnKind)
    Q_PROPERTY(QVariant DefaultValue READ defaultValue WRITE setDefaultValue)
    Q_PROPERTY(qz::styles::TgwxEditStyleType StyleType READ styleType WRITE setStyleType)
    Q_PROPERTY(QObject* Alignment READ alignment)
    Q_PROPERTY(int MaxLength MEMBER MaxLength)

public:
    Q_INVOKABLE explicit TgwxButtonEditProperties(QObject* owner = nullptr)
        : AlignedColumnProperties(owner) {}
    int MaxLength = 0;
    QString inPlaceEditorClassName() const override { return QStringLiteral("TgwxGridButtonEdit"); }
    // The in-place editor's button clicks reach the column's OnButtonClick.
    void prepareInPlaceEditor(QObject& editor) const override;

Q_SIGNALS:
    // Wired signal to signal, so Sender and AButtonIndex are whatever the editor emitted.
    void OnButtonClick(QObject* Sender, int AButtonIndex);
};

// Its clicks reach the column only once prepareInPlaceEditor has run on it.
class TgwxGridButtonEdit : public InPlaceEditor<TgwxDBButtonEdit, true> {
    Q_OBJECT
    Q_PROPERTY(QObject* GridView READ gridView WRITE setGridView)

public:
    Q_INVOKABLE explicit TgwxGridButtonEdit(QObject* owner = nullptr)
        : InPlaceEditor(owner) {}
};

// A hyperlink cell looks like a link.
class TgwxHyperLinkEditProperties : public AlignedColumnProperties<QObject> {
    Q_OBJECT
    Q_INTERFACES(qz::controls::IgwxColumnProperties qz::controls::IColumnKind)
    Q_PROPERTY(QVariant DefaultValue READ defaultValue WRITE setDefaultValue)
    Q_PROPERTY(qz::styles::TgwxEditStyleType StyleType READ styleType WRITE setStyleType)
    Q_PROPERTY(QObject* Alignment READ alignment)

public:
    Q_INVOKABLE explicit TgwxHyperLinkEditProperties(QObject* owner = nullptr)
        : AlignedColumnProperties(owner) {}
    QString inPlaceEditorClassName() const override {
        return QStringLiteral("TgwxGridHyperLinkEdit");
    }
    // Sets only the foreground and font roles; display text and alignment come from the base.
    QVariant cellData(const QVariant& value, int role) const override;
};

// Cleans string values before they reach the field.
class TgwxGridHyperLinkEdit : public InPlaceEditor<TgwxDBHyperLinkEdit, true> {
    Q_OBJECT
    Q_PROPERTY(QObject* GridView READ gridView WRITE setGridView)

public:
    Q_INVOKABLE explicit TgwxGridHyperLinkEdit(QObject* owner = nullptr)
        : InPlaceEditor(owner) {}
};

// The most recently used texts: the editor offers LookupItems, the texts last taken first; at
// most MaxItemCount of them are kept (0: no limit).
class TgwxMRUEditProperties : public AlignedColumnProperties<QObject> {
    Q_OBJECT
    Q_INTERFACES(qz::controls::IgwxColumnProperties qz::controls::IColumnKind)
    Q_PROPERTY(QVariant DefaultValue READ defaultValue WRITE setDefaultValue)
    Q_PROPERTY(qz::styles::TgwxEditStyleType StyleType READ styleType WRITE setStyleType)
    Q_PROPERTY(QObject* Alignment READ alignment)
    Q_PROPERTY(QStringList LookupItems READ lookupItems WRITE setLookupItems)
    Q_PROPERTY(int MaxItemCount READ maxItemCount WRITE setMaxItemCount)

public:
    Q_INVOKABLE explicit TgwxMRUEditProperties(QObject* owner = nullptr)
        : AlignedColumnProperties(owner) {}
    // Most recent first; after any change, no more than a positive MaxItemCount.
    const QStringList& lookupItems() const { return m_items; }
    void setLookupItems(const QStringList& items);
    int maxItemCount() const { return m_maxCount; }
    void setMaxItemCount(int count);
    // Puts `text` first among the items (a blank text is no item).
    void remember(const QString& text);

    QString inPlaceEditorClassName() const override { return QStringLiteral("TgwxGridMRUEdit"); }
    // Gives the editor the items and arranges for its last text to be remembered when it is
    // destroyed.
    void prepareInPlaceEditor(QObject& editor) const override;

private:
    // Cuts m_items to m_maxCount when that count is above 0.
    void trim();

    // Most recent first; a remembered text appears once.
    QStringList m_items;
    // Never negative; 0 means no limit.
    int m_maxCount = 0;
};

// Its constructor sets lsEditList. String values are cleaned before they reach the field.
class TgwxGridMRUEdit : public InPlaceEditor<TgwxDBComboBox, true> {
    Q_OBJECT
    Q_PROPERTY(QObject* GridView READ gridView WRITE setGridView)

public:
    Q_INVOKABLE explicit TgwxGridMRUEdit(QObject* owner = nullptr);
};

// A text whose button shows PopupControl (a control of the form) below the cell.
class TgwxPopupEditProperties : public AlignedColumnProperties<QObject> {
    Q_OBJECT
    Q_INTERFACES(qz::controls::IgwxColumnProperties qz::controls::IColumnKind)
    Q_PROPERTY(QVariant DefaultValue READ defaultValue WRITE setDefaultValue)
    Q_PROPERTY(qz::styles::TgwxEditStyleType StyleType READ styleType WRITE setStyleType)
    Q_PROPERTY(QObject* Alignment READ alignment)
    Q_PROPERTY(QObject* PopupControl READ popupControl WRITE setPopupControl)

public:
    Q_INVOKABLE explicit TgwxPopupEditProperties(QObject* owner = nullptr)
        : AlignedColumnProperties(owner) {}
    // Reads null once the control has been deleted.
    QObject* popupControl() const { return m_popup; }
    void setPopupControl(QObject* control) { m_popup = control; }
    QString inPlaceEditorClassName() const override { return QStringLiteral("TgwxGridPopupEdit"); }

private:
    QPointer<QObject> m_popup;
};

// A button edit whose button opens its own PopupControl; string values are cleaned.
class TgwxGridPopupEdit : public InPlaceEditor<TgwxDBButtonEdit, true> {
    Q_OBJECT
    Q_PROPERTY(QObject* GridView READ gridView WRITE setGridView)
    Q_PROPERTY(QObject* PopupControl READ popupControl WRITE setPopupControl)

public:
    // Connects the button click to showPopup.
    Q_INVOKABLE explicit TgwxGridPopupEdit(QObject* owner = nullptr);
    QObject* popupControl() const { return m_popup; }
    // If this holds no widget, the button does nothing.
    void setPopupControl(QObject* control) { m_popup = control; }
    // Shows the pop-up control below the editor until the user clicks elsewhere; it goes back
    // where it was when the pop-up closes.
    void showPopup();

private:
    // Guarded, so a deleted control reads as null and showPopup returns early.
    QPointer<QObject> m_popup;
};

// A folder path; the button asks for a folder.
class TgwxShellComboBoxProperties : public ColumnProperties<QObject> {
    Q_OBJECT
    Q_INTERFACES(qz::controls::IgwxColumnProperties qz::controls::IColumnKind)
    Q_PROPERTY(qz::styles::TgwxEditStyleType StyleType READ styleType WRITE setStyleType)

public:
    // The shell kind publishes only StyleType: no alignment and no default value.
    Q_INVOKABLE explicit TgwxShellComboBoxProperties(QObject* owner = nullptr)
        : ColumnProperties(owner) {}
    QString inPlaceEditorClassName() const override {
        return QStringLiteral("TgwxGridShellComboBox");
    }
};

// A button edit whose button runs chooseFolder; string values are cleaned.
class TgwxGridShellComboBox : public InPlaceEditor<TgwxDBButtonEdit, true> {
    Q_OBJECT
    Q_PROPERTY(QObject* GridView READ gridView WRITE setGridView)

public:
    // Connects the button click to chooseFolder.
    Q_INVOKABLE explicit TgwxGridShellComboBox(QObject* owner = nullptr);
    // Asks for a folder, starting at the one the value names; the chosen one becomes the value.
    void chooseFolder();
};

// Blobs: a text blob shows its text on one line, other contents "(BLOB)".
class TgwxBlobEditProperties : public ColumnProperties<QObject> {
    Q_OBJECT
    Q_INTERFACES(qz::controls::IgwxColumnProperties qz::controls::IColumnKind)
    Q_PROPERTY(QVariant DefaultValue READ defaultValue WRITE setDefaultValue)
    Q_PROPERTY(qz::styles::TgwxEditStyleType StyleType READ styleType WRITE setStyleType)

public:
    // Not aligned, and its cellData gives nothing for roles other than display.
    Q_INVOKABLE explicit TgwxBlobEditProperties(QObject* owner = nullptr)
        : ColumnProperties(owner) {}
    QString inPlaceEditorClassName() const override { return QStringLiteral("TgwxGridBlobEdit"); }
    // Null values and other roles give an invalid QVariant.
    QVariant cellData(const QVariant& value, int role) const override;
};

// Leaves CleansInput at false, so blob contents reach the field as the editor gives them.
class TgwxGridBlobEdit : public InPlaceEditor<TgwxDBBlobEdit> {
    Q_OBJECT
    Q_PROPERTY(QObject* GridView READ gridView WRITE setGridView)

public:
    Q_INVOKABLE explicit TgwxGridBlobEdit(QObject* owner = nullptr)
        : InPlaceEditor(owner) {}
};

} // namespace qz::controls
