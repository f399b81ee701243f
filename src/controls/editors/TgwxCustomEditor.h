#pragma once

#include "controls/common/ControlTypes.h"
#include "controls/common/FormControlLink.h"
#include "controls/common/IgwxControl.h"
#include "controls/editors/TgwxBoundLabel.h"
#include "data/datacenter/IMessageWindow.h"
#include "platform/vcl/TControl.h"
#include "runtime/styles/TgwxEditStyles.h"

#include <QPointer>

class QKeyEvent;

namespace qz::controls {

// The layer that every framework editor adds to its Qt editor: the form control found along the
// owner chain, the look of the form's edit styles by state ("Edit", "Editting" while focused,
// "ReadOnly"), the caption label, Enter to the next control, input clean-up and hints. A kind
// embeds its Qt widget and answers the few questions below about it.
class TgwxCustomEditor : public vcl::TControl, public IgwxControl, public data::IMessageWindow {
    Q_OBJECT
    Q_PROPERTY(bool EnableKeyPress MEMBER EnableKeyPress)
    Q_PROPERTY(bool EnableStyleController MEMBER EnableStyleController)
    Q_PROPERTY(qz::styles::TgwxEditStyleType StyleType MEMBER StyleType)
    Q_PROPERTY(bool ReadOnly READ readOnly WRITE setReadOnly)
    Q_PROPERTY(bool ShowHint MEMBER ShowHint)
    Q_PROPERTY(qz::controls::TcxEditEchoMode EchoMode READ echoMode WRITE setEchoMode)
    Q_PROPERTY(qz::controls::TgwxBoundLabel* EditLabel READ editLabel)
    Q_PROPERTY(qz::controls::TLabelPosition LabelPosition READ labelPosition WRITE setLabelPosition)
    Q_PROPERTY(int LabelSpacing READ labelSpacing WRITE setLabelSpacing)
    Q_PROPERTY(int LabelWidth READ labelWidth WRITE setLabelWidth)
    Q_PROPERTY(qz::controls::TgwxLabelStyle LableStyle READ lableStyle WRITE setLableStyle)

public:
    bool EnableKeyPress = true;
    bool EnableStyleController = true;
    styles::TgwxEditStyleType StyleType = styles::stDefault;
    bool ShowHint = false;

    TgwxBoundLabel* editLabel() const { return m_label; }
    TLabelPosition labelPosition() const;
    void setLabelPosition(TLabelPosition position);
    int labelSpacing() const;
    void setLabelSpacing(int spacing);
    int labelWidth() const;
    void setLabelWidth(int width);
    TgwxLabelStyle lableStyle() const;
    void setLableStyle(TgwxLabelStyle style);
    TcxEditEchoMode echoMode() const { return m_echoMode; }
    void setEchoMode(TcxEditEchoMode mode);

    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);
    // Whether the user can change the value now.
    virtual bool canModify() const { return !m_readOnly; }
    // The state whose look the editor shows: "Edit", "Editting" or "ReadOnly"; empty when it
    // keeps its own look.
    QString lookState() const;
    const styles::TgwxEditStyleItem* currentStyle() const { return m_current; }
    const FormControlLink& formLink() const { return m_link; }
    runtime::TgwxFormControl* formControl() const { return m_link.formControl(); }
    // Whether the style set decides the look: the own flag and the form control's.
    bool styleControllerInForce() const;

    // IgwxControl
    void InitControl() override;
    void ApplyRights(int flag) override;
    QString GetBaseFormName() const override { return m_link.baseFormName(); }
    QObject* GetOwnerForm() const override { return m_link.owningForm(); }
    QDomElement GetConfigNode() const override;
    // IMessageWindow: the plain editors take no messages.
    void windowProc(messages::TgwxMessage& message) override { Q_UNUSED(message) }

    // Leading and trailing blanks and control characters removed, each CR and LF a blank.
    static QString cleanInput(const QString& text);

protected:
    // `withLabel`: whether the kind carries a caption label.
    TgwxCustomEditor(QObject* owner, bool withLabel);
    ~TgwxCustomEditor() override;

    // The kind's Qt editor: embedded, and watched for focus, keys and mouse moves.
    void embedEditor(QWidget* editor);
    virtual void applyReadOnly(bool readOnly) { Q_UNUSED(readOnly) }
    virtual void applyEchoMode(TcxEditEchoMode mode) { Q_UNUSED(mode) }
    virtual bool droppedDown() const { return false; }

public:
    // The text the editor shows now (its hint).
    virtual QString displayText() const { return caption(); }

protected:
    // Whether the editor swallows the user's input while it cannot modify: kinds whose Qt
    // widget has no read-only mode of its own (combo boxes, check boxes, sliders, ...).
    virtual bool blocksInputWhenLocked() const { return false; }
    // Whether the kind shows "Editting" while focused (else only Edit or ReadOnly).
    virtual bool switchesLookOnFocus() const { return true; }
    // Whether a read-only editor of this kind shows "ReadOnly" (else it keeps "Edit").
    virtual bool showsReadOnlyLook() const { return true; }
    // Whether the kind shows any look of the style set at all (labels keep their own).
    virtual bool appliesStyles() const { return true; }
    // The edges the frame is drawn on: the style's, or all four for kinds that always frame.
    virtual styles::TEdgeBorders frameEdges(const styles::TgwxEditStyleItem& style) const {
        return style.edges;
    }
    // Whether `event` is the Enter that moves on.
    virtual bool isEnterKey(const QKeyEvent& event) const;
    // Whether Enter moves on even when the editor's own EnableKeyPress is False.
    virtual bool entersRegardless() const { return false; }
    // Enter with LastEdit: true when the kind sent DSM_ENTERONLAST instead of moving on.
    virtual bool enterOnLast() { return false; }
    // Keys after the Enter handling (the default-value shortcut of the data-aware editors);
    // true when the key was used up.
    virtual bool keyAfterEnter(QKeyEvent& event) {
        Q_UNUSED(event)
        return false;
    }
    // Runs after the common binding; the data-aware layer hooks in here.
    virtual void bindLoaded() {}

    void Loaded() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void boundsChanged() override { followLabel(); }
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void applyLook(const styles::TgwxEditStyleItem* style);

private:
    void takeStyles();
    void focusChanged(bool focused);
    bool handleEnter(QKeyEvent& event);
    bool refusesInput(const QEvent& event) const;
    void followLabel();

    FormControlLink m_link;
    QPointer<TgwxBoundLabel> m_label;
    QPointer<QWidget> m_editor;
    QPointer<styles::TgwxEditStyleItem> m_editStyle;
    QPointer<styles::TgwxEditStyleItem> m_edittingStyle;
    QPointer<styles::TgwxEditStyleItem> m_readOnlyStyle;
    QPointer<styles::TgwxEditStyleItem> m_current;
    bool m_readOnly = false;
    bool m_tookStyles = false;
    TcxEditEchoMode m_echoMode = eemNormal;
};

} // namespace qz::controls
