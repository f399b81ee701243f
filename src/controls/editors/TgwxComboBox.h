/*
 * Declares the plain and data-aware combo-box editors, which share their behaviour through a
 * ComboBoxKind member working on the QComboBox each editor holds. Items, DropDownListStyle and
 * text forward to the kind. Each editor overrides the editor-base hooks: droppedDown lets the base
 * leave Enter to the open list, displayText feeds the hint, and blocksInputWhenLocked makes the
 * base swallow value-changing input while the editor cannot modify. The kind is built from the
 * widget pointer, so it depends on the member order below.
 */
#pragma once

#include "controls/editors/TgwxDBEditor.h"

class QComboBox;

namespace qz::controls {

// What the plain and data-aware combo boxes share: the list of Items and whether text may be
// typed (DropDownListStyle); Enter belongs to the list while it is dropped down.
class ComboBoxKind {
public:
    // The kind keeps the pointer without taking ownership; the widget must outlive it, which holds
    // while the owning editor embeds it.
    explicit ComboBoxKind(QComboBox* combo)
        : m_combo(combo) {}
    QStringList items() const;
    void setItems(const QStringList& items);
    TcxEditDropDownListStyle dropDownListStyle() const { return m_style; }
    void setDropDownListStyle(TcxEditDropDownListStyle style);
    bool droppedDown() const;
    QString text() const;
    // Shows `text`: the item of that text, or the typed text of an editable list.
    void showText(const QString& text);

private:
    QComboBox* m_combo;
    // Starts as an editable list, matching the editable box makeComboBox creates;
    // setDropDownListStyle keeps the flag and the box's editability in step.
    TcxEditDropDownListStyle m_style = lsEditList;
};

class TgwxComboBox : public TgwxCustomEditor {
    Q_OBJECT
    Q_PROPERTY(QString Text READ text WRITE setText)
    Q_PROPERTY(QStringList Items READ items WRITE setItems)
    Q_PROPERTY(qz::controls::TcxEditDropDownListStyle DropDownListStyle READ dropDownListStyle WRITE
                   setDropDownListStyle)

public:
    Q_INVOKABLE explicit TgwxComboBox(QObject* owner = nullptr);

    // Cleaned of surrounding blanks and line breaks on a framework form.
    QString text() const;
    void setText(const QString& text) { m_kind.showText(text); }
    QStringList items() const { return m_kind.items(); }
    void setItems(const QStringList& items) { m_kind.setItems(items); }
    TcxEditDropDownListStyle dropDownListStyle() const { return m_kind.dropDownListStyle(); }
    void setDropDownListStyle(TcxEditDropDownListStyle style) {
        m_kind.setDropDownListStyle(style);
    }
    QComboBox* comboBox() const { return m_combo; }

protected:
    bool droppedDown() const override { return m_kind.droppedDown(); }
    QString displayText() const override { return m_kind.text(); }
    bool blocksInputWhenLocked() const override { return true; }

private:
    QComboBox* m_combo;
    // Declared after m_combo so its constructor receives the widget already created; with the
    // order swapped it would get an uninitialised pointer.
    ComboBoxKind m_kind;
};

class TgwxDBComboBox : public TgwxDBEditor {
    Q_OBJECT
    Q_PROPERTY(QStringList Items READ items WRITE setItems)
    Q_PROPERTY(qz::controls::TcxEditDropDownListStyle DropDownListStyle READ dropDownListStyle WRITE
                   setDropDownListStyle)

public:
    Q_INVOKABLE explicit TgwxDBComboBox(QObject* owner = nullptr);

    // The raw current text, without the clean-up that editorValue applies on a form.
    QString text() const { return m_kind.text(); }
    QStringList items() const { return m_kind.items(); }
    void setItems(const QStringList& items) { m_kind.setItems(items); }
    TcxEditDropDownListStyle dropDownListStyle() const { return m_kind.dropDownListStyle(); }
    void setDropDownListStyle(TcxEditDropDownListStyle style) {
        m_kind.setDropDownListStyle(style);
    }
    QComboBox* comboBox() const { return m_combo; }

protected:
    bool droppedDown() const override { return m_kind.droppedDown(); }
    QString displayText() const override { return m_kind.text(); }
    bool blocksInputWhenLocked() const override { return true; }
    void showValue(const QVariant& value) override;
    QVariant editorValue() const override;

private:
    QComboBox* m_combo;
    // Declared after m_combo for the same reason as in the plain editor: the kind is built from
    // the already created widget.
    ComboBoxKind m_kind;
};

} // namespace qz::controls
