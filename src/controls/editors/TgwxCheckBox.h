#pragma once

#include "controls/editors/TgwxDBEditor.h"

class QCheckBox;

namespace qz::controls {

// The plain check box: its own caption, no label, Edit or ReadOnly look; Enter moves on even when
// its own EnableKeyPress is off; the input-method key (229) toggles it.
class TgwxCheckBox : public TgwxCustomEditor {
    Q_OBJECT
    Q_PROPERTY(bool Checked READ checked WRITE setChecked)

public:
    Q_INVOKABLE explicit TgwxCheckBox(QObject* owner = nullptr);

    bool checked() const;
    void setChecked(bool checked);
    QString caption() const override;
    void setCaption(const QString& caption) override;
    QCheckBox* checkBox() const { return m_box; }

protected:
    bool switchesLookOnFocus() const override { return false; }
    bool entersRegardless() const override { return true; }
    bool blocksInputWhenLocked() const override { return true; }
    bool keyAfterEnter(QKeyEvent& event) override;

private:
    QCheckBox* m_box;
};

// The data-aware check box: the field holds ValueChecked or ValueUnchecked (True and False unless
// set); a new row starts unchecked.
class TgwxDBCheckBox : public TgwxDBEditor {
    Q_OBJECT
    Q_PROPERTY(QVariant ValueChecked MEMBER ValueChecked)
    Q_PROPERTY(QVariant ValueUnchecked MEMBER ValueUnchecked)

public:
    Q_INVOKABLE explicit TgwxDBCheckBox(QObject* owner = nullptr);

    QVariant ValueChecked = true;
    QVariant ValueUnchecked = false;

    bool checked() const;
    QString caption() const override;
    void setCaption(const QString& caption) override;
    QCheckBox* checkBox() const { return m_box; }

protected:
    bool switchesLookOnFocus() const override { return false; }
    bool entersRegardless() const override { return true; }
    bool enterOnLast() override { return false; }
    bool takesDefaultShortcut() const override { return false; }
    bool blocksInputWhenLocked() const override { return true; }
    bool keyAfterEnter(QKeyEvent& event) override;
    QString requiredCaption() const override { return caption(); }
    void showValue(const QVariant& value) override;
    QVariant editorValue() const override;

private:
    QCheckBox* m_box;
};

} // namespace qz::controls
