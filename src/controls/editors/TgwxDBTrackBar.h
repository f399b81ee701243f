#pragma once

#include "controls/editors/TgwxDBEditor.h"

class QSlider;

namespace qz::controls {

// The data-aware track bar: a slider over its field's number. It always shows the Edit look
// framed on all four edges, carries no required mark, and refuses input while it cannot modify.
class TgwxDBTrackBar : public TgwxDBEditor {
    Q_OBJECT
    Q_PROPERTY(int Min READ minimum WRITE setMinimum)
    Q_PROPERTY(int Max READ maximum WRITE setMaximum)
    Q_PROPERTY(int Position READ position)
    Q_PROPERTY(int Frequency READ frequency WRITE setFrequency)

public:
    Q_INVOKABLE explicit TgwxDBTrackBar(QObject* owner = nullptr);

    int minimum() const;
    void setMinimum(int value);
    int maximum() const;
    void setMaximum(int value);
    int position() const;
    int frequency() const;
    void setFrequency(int ticks);
    QSlider* slider() const { return m_slider; }
    void windowProc(messages::TgwxMessage& message) override;

protected:
    bool switchesLookOnFocus() const override { return false; }
    bool showsReadOnlyLook() const override { return false; }
    bool blocksInputWhenLocked() const override { return true; }
    styles::TEdgeBorders frameEdges(const styles::TgwxEditStyleItem& style) const override;
    QString displayText() const override;
    void showValue(const QVariant& value) override;
    QVariant editorValue() const override;

private:
    QSlider* m_slider;
};

} // namespace qz::controls
