#pragma once

#include "controls/panels/PanelTypes.h"
#include "platform/vcl/TControl.h"

#include <QList>
#include <QPointer>

namespace qz::controls {

// A framed panel: an outer and an inner border of the given styles on the chosen sides with
// BorderWidth between them, an optional grid, and its caption placed by both alignments. Its
// client area, where aligned children go, lies inside the borders. Disabling it disables its
// children and enabling it gives each back the enabled state it had before.
class TgwxCustomPanel : public vcl::TControl {
    Q_OBJECT
    Q_PROPERTY(qz::panels::TAlignment Alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(qz::panels::TAlignmentVertical AlignmentVertical READ alignmentVertical WRITE
                   setAlignmentVertical)
    Q_PROPERTY(qz::panels::TFrameStyleEx BorderOuter READ borderOuter WRITE setBorderOuter)
    Q_PROPERTY(qz::panels::TFrameStyleEx BorderInner READ borderInner WRITE setBorderInner)
    Q_PROPERTY(qz::panels::TSides BorderSides READ borderSides WRITE setBorderSides)
    Q_PROPERTY(QColor BorderColor READ borderColor WRITE setBorderColor)
    Q_PROPERTY(QColor BorderHighlight READ borderHighlight WRITE setBorderHighlight)
    Q_PROPERTY(QColor BorderShadow READ borderShadow WRITE setBorderShadow)
    Q_PROPERTY(int BorderWidth READ borderWidth WRITE setBorderWidth)
    Q_PROPERTY(int BevelWidth READ bevelWidth WRITE setBevelWidth)
    Q_PROPERTY(QColor FlatColor READ flatColor WRITE setFlatColor)
    Q_PROPERTY(int FlatColorAdjustment READ flatColorAdjustment WRITE setFlatColorAdjustment)
    Q_PROPERTY(QObject* FrameController READ frameController WRITE setFrameController)
    Q_PROPERTY(bool ShowGrid READ showGrid WRITE setShowGrid)
    Q_PROPERTY(qz::panels::TgwxGridStyle GridStyle READ gridStyle WRITE setGridStyle)
    Q_PROPERTY(QColor GridColor READ gridColor WRITE setGridColor)
    Q_PROPERTY(int GridXSize READ gridXSize WRITE setGridXSize)
    Q_PROPERTY(int GridYSize READ gridYSize WRITE setGridYSize)
    Q_PROPERTY(bool Locked MEMBER Locked)
    Q_PROPERTY(bool Transparent READ transparent WRITE setTransparent)
    // Old form files still name it; it is read and ignored.
    Q_PROPERTY(qz::panels::TSides FrameSides READ ignoredFrameSides WRITE ignoreFrameSides
                   STORED false DESIGNABLE false)

public:
    bool Locked = false;

    Q_INVOKABLE explicit TgwxCustomPanel(QObject* owner = nullptr);

    panels::TAlignment alignment() const { return m_alignment; }
    void setAlignment(panels::TAlignment alignment);
    panels::TAlignmentVertical alignmentVertical() const { return m_alignmentVertical; }
    void setAlignmentVertical(panels::TAlignmentVertical alignment);
    panels::TFrameStyleEx borderOuter() const { return m_outer; }
    void setBorderOuter(panels::TFrameStyleEx style);
    panels::TFrameStyleEx borderInner() const { return m_inner; }
    void setBorderInner(panels::TFrameStyleEx style);
    panels::TSides borderSides() const { return m_sides; }
    void setBorderSides(panels::TSides sides);
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor& colour);
    QColor borderHighlight() const { return m_highlight; }
    void setBorderHighlight(const QColor& colour);
    QColor borderShadow() const { return m_shadow; }
    void setBorderShadow(const QColor& colour);
    int borderWidth() const { return m_borderWidth; }
    void setBorderWidth(int width);
    int bevelWidth() const { return m_bevelWidth; }
    void setBevelWidth(int width);
    QColor flatColor() const { return m_flatColor; }
    void setFlatColor(const QColor& colour);
    int flatColorAdjustment() const { return m_flatColorAdjustment; }
    void setFlatColorAdjustment(int adjustment);
    QObject* frameController() const { return m_frameController; }
    void setFrameController(QObject* controller);
    bool showGrid() const { return m_showGrid; }
    void setShowGrid(bool show);
    panels::TgwxGridStyle gridStyle() const { return m_gridStyle; }
    void setGridStyle(panels::TgwxGridStyle style);
    QColor gridColor() const { return m_gridColor; }
    void setGridColor(const QColor& colour);
    int gridXSize() const { return m_gridXSize; }
    void setGridXSize(int size);
    int gridYSize() const { return m_gridYSize; }
    void setGridYSize(int size);
    bool transparent() const { return m_transparent; }
    void setTransparent(bool transparent);
    void setCaption(const QString& caption) override;

    // The width a border style takes on each of its sides.
    int frameWidth(panels::TFrameStyleEx style) const;
    // Takes the frame look of the frame controller when its frame is visible.
    Q_INVOKABLE void UpdateFromFrameController();

Q_SIGNALS:
    void OnPaint();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    panels::TSides ignoredFrameSides() const { return panels::AllSides; }
    void ignoreFrameSides(panels::TSides sides) { Q_UNUSED(sides) }
    void frameChanged();
    void enabledChanged();
    // Draws one border and returns the rectangle inside it.
    QRect paintBorder(QPainter& painter, QRect bounds, panels::TFrameStyleEx style) const;
    void paintGrid(QPainter& painter, const QRect& area) const;
    void paintCaption(QPainter& painter, const QRect& area) const;

    panels::TAlignment m_alignment = panels::taCenter;
    panels::TAlignmentVertical m_alignmentVertical = panels::avCenter;
    panels::TFrameStyleEx m_outer = panels::fsRaised;
    panels::TFrameStyleEx m_inner = panels::fsNone;
    panels::TSides m_sides = panels::AllSides;
    QColor m_borderColor;
    QColor m_highlight;
    QColor m_shadow;
    int m_borderWidth = 0;
    int m_bevelWidth = 1;
    QColor m_flatColor;
    int m_flatColorAdjustment = 30;
    QPointer<QObject> m_frameController;
    bool m_showGrid = false;
    panels::TgwxGridStyle m_gridStyle = panels::gsDots;
    QColor m_gridColor;
    int m_gridXSize = 8;
    int m_gridYSize = 8;
    bool m_transparent = false;
    bool m_enabledItself = true;
    // Whether each direct child was enabled when the panel was disabled.
    QList<std::pair<QPointer<QWidget>, bool>> m_childrenEnabled;
};

} // namespace qz::controls
