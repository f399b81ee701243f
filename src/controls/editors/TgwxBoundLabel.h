#pragma once

#include "controls/common/ControlTypes.h"
#include "controls/common/FormControlLink.h"
#include "platform/vcl/TControl.h"
#include "runtime/styles/TgwxEditStyles.h"

#include <QPointer>

namespace qz::controls {

// The caption label of an editor: it sits beside its editor (Position, Spacing), shows whether
// the editor's field is required (CanNull False: the NotNullLabel look, else NullLabel) and
// follows its editor's parent, visibility and enabled state. The editor creates it, names it
// "SubLabel" and frees it.
class TgwxBoundLabel : public vcl::TControl {
    Q_OBJECT
    Q_PROPERTY(qz::controls::TLabelPosition Position READ position WRITE setPosition)
    Q_PROPERTY(int Spacing READ spacing WRITE setSpacing)
    Q_PROPERTY(bool CanNull READ canNull WRITE setCanNull)
    Q_PROPERTY(qz::controls::TgwxLabelStyle LabelStyle READ labelStyle WRITE setLabelStyle)
    Q_PROPERTY(bool AutoSize READ autoSize WRITE setAutoSize)
    Q_PROPERTY(bool Transparent READ transparent WRITE setTransparent)

public:
    static constexpr int DefaultWidth = 76;
    static constexpr int DefaultHeight = 20;

    // `editor` owns the label and is its focus control.
    Q_INVOKABLE explicit TgwxBoundLabel(QObject* editor = nullptr);

    QWidget* editor() const { return m_editor; }
    TLabelPosition position() const { return m_position; }
    void setPosition(TLabelPosition position);
    int spacing() const { return m_spacing; }
    void setSpacing(int spacing);
    bool canNull() const { return m_canNull; }
    // Swaps the NullLabel and NotNullLabel looks when the value changes.
    void setCanNull(bool canNull);
    TgwxLabelStyle labelStyle() const { return m_labelStyle; }
    void setLabelStyle(TgwxLabelStyle style);
    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool autoSize);
    bool transparent() const { return m_transparent; }
    void setTransparent(bool transparent);
    void setCaption(const QString& caption) override;
    // Clicking the label focuses its editor; the label itself never takes the focus.
    bool inTabOrder() const override { return false; }

    // The label's binding once its editor has loaded: height 20, and with a form control the
    // NotNullLabel and NullLabel looks of the form's style set.
    void bindToForm(const FormControlLink& link);
    // The look in force: NullLabel or NotNullLabel, null without a form control.
    const styles::TgwxEditStyleItem* currentStyle() const;
    // Places the label beside its editor's bounds.
    void placeBeside(const QRect& editorBounds);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void followStyle();
    void fitText();
    styles::TEdgeBorders ownEdges() const;

    QPointer<QWidget> m_editor;
    TLabelPosition m_position = lpLeft;
    int m_spacing = 0;
    bool m_canNull = true;
    TgwxLabelStyle m_labelStyle = lsUnder;
    bool m_autoSize = false;
    bool m_transparent = true;
    bool m_placing = false;
    QPointer<styles::TgwxEditStyleItem> m_notNullStyle;
    QPointer<styles::TgwxEditStyleItem> m_nullStyle;
};

} // namespace qz::controls
