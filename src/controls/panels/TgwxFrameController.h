#pragma once

#include "controls/panels/PanelTypes.h"
#include "controls/panels/TgwxRegIniFile.h"
#include "platform/vcl/TComponent.h"

#include <QColor>
#include <QList>
#include <QPointer>

namespace qz::controls {

// One frame look for many controls: the panels linked to it update themselves from it as a
// whole (UpdateFromFrameController), any other linked control gets the changed property set by
// name. Changes wait while an update is open and go out as one when the last update ends.
class TgwxFrameController : public vcl::TComponent {
    Q_OBJECT
    Q_PROPERTY(QColor Color READ color WRITE setColor)
    Q_PROPERTY(QColor DisabledColor READ disabledColor WRITE setDisabledColor)
    Q_PROPERTY(QColor FlatButtonColor READ flatButtonColor WRITE setFlatButtonColor)
    Q_PROPERTY(bool FlatButtons READ flatButtons WRITE setFlatButtons)
    Q_PROPERTY(QColor FocusColor READ focusColor WRITE setFocusColor)
    Q_PROPERTY(QColor FrameColor READ frameColor WRITE setFrameColor)
    Q_PROPERTY(QColor FrameHotColor READ frameHotColor WRITE setFrameHotColor)
    Q_PROPERTY(qz::panels::TFrameStyleEx FrameHotStyle READ frameHotStyle WRITE setFrameHotStyle)
    Q_PROPERTY(bool FrameHotTrack READ frameHotTrack WRITE setFrameHotTrack)
    Q_PROPERTY(qz::panels::TSides FrameSides READ frameSides WRITE setFrameSides)
    Q_PROPERTY(qz::panels::TFrameStyleEx FrameStyle READ frameStyle WRITE setFrameStyle)
    Q_PROPERTY(bool FrameVisible READ frameVisible WRITE setFrameVisible)
    Q_PROPERTY(qz::panels::TFramingPreference FramingPreference READ framingPreference WRITE
                   setFramingPreference)
    Q_PROPERTY(bool ParentColor READ parentColor WRITE setParentColor)
    Q_PROPERTY(qz::controls::TgwxRegIniFile* RegIniFile READ regIniFile WRITE setRegIniFile)
    // Old form files still name these.
    Q_PROPERTY(bool FrameFlat READ frameHotTrack WRITE setFrameFlat STORED false DESIGNABLE false)
    Q_PROPERTY(qz::panels::TFrameStyleEx FrameFocusStyle READ frameHotStyle WRITE setFrameHotStyle
                   STORED false DESIGNABLE false)
    Q_PROPERTY(
        QString FrameFlatStyle READ ignoredText WRITE ignoreText STORED false DESIGNABLE false)

public:
    // The change codes the linked controls are told: 0 all, then one per property.
    enum Change {
        AllChanged,
        ColorChanged,
        FocusColorChanged,
        DisabledColorChanged,
        ParentColorChanged,
        FlatButtonColorChanged,
        FlatButtonsChanged,
        FrameColorChanged,
        FrameHotColorChanged,
        FrameHotTrackChanged,
        FrameHotStyleChanged,
        FrameSidesChanged,
        FrameStyleChanged,
        FrameVisibleChanged,
        FramingPreferenceChanged
    };

    Q_INVOKABLE explicit TgwxFrameController(QObject* owner = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor& colour);
    QColor disabledColor() const { return m_disabledColor; }
    void setDisabledColor(const QColor& colour);
    QColor flatButtonColor() const { return m_flatButtonColor; }
    void setFlatButtonColor(const QColor& colour);
    bool flatButtons() const { return m_flatButtons; }
    void setFlatButtons(bool flat);
    QColor focusColor() const { return m_focusColor; }
    void setFocusColor(const QColor& colour);
    QColor frameColor() const { return m_frameColor; }
    void setFrameColor(const QColor& colour);
    QColor frameHotColor() const { return m_frameHotColor; }
    void setFrameHotColor(const QColor& colour);
    panels::TFrameStyleEx frameHotStyle() const { return m_frameHotStyle; }
    void setFrameHotStyle(panels::TFrameStyleEx style);
    bool frameHotTrack() const { return m_frameHotTrack; }
    void setFrameHotTrack(bool track);
    panels::TSides frameSides() const { return m_frameSides; }
    void setFrameSides(panels::TSides sides);
    panels::TFrameStyleEx frameStyle() const { return m_frameStyle; }
    void setFrameStyle(panels::TFrameStyleEx style);
    bool frameVisible() const { return m_frameVisible; }
    void setFrameVisible(bool visible);
    panels::TFramingPreference framingPreference() const { return m_preference; }
    void setFramingPreference(panels::TFramingPreference preference);
    bool parentColor() const { return m_parentColor; }
    void setParentColor(bool parent);
    TgwxRegIniFile* regIniFile() const { return m_regIniFile; }
    void setRegIniFile(TgwxRegIniFile* store) { m_regIniFile = store; }

    // The controls that take their frame from this controller.
    QList<QObject*> linkedControls() const;
    void linkControl(QObject* control);
    void unlinkControl(QObject* control);
    void BeginUpdate() { ++m_updates; }
    // Ending the last update tells every linked control of every property.
    void EndUpdate();
    // Copies every property of `source` inside one update.
    void Assign(const TgwxFrameController& source);
    // Tells the linked controls of `change`; nothing while an update is open.
    void NotifyControls(Change change);

protected:
    void Loaded() override;

private:
    void setFrameFlat(bool flat);
    QString ignoredText() const { return {}; }
    void ignoreText(const QString& text) { Q_UNUSED(text) }
    void updateControl(QObject* control, Change change) const;

    QColor m_color;
    QColor m_disabledColor;
    QColor m_flatButtonColor;
    bool m_flatButtons = true;
    QColor m_focusColor;
    QColor m_frameColor;
    QColor m_frameHotColor;
    panels::TFrameStyleEx m_frameHotStyle = panels::fsFlatBold;
    bool m_frameHotTrack = false;
    panels::TSides m_frameSides = panels::AllSides;
    panels::TFrameStyleEx m_frameStyle = panels::fsFlat;
    bool m_frameVisible = false;
    panels::TFramingPreference m_preference = panels::fpXPThemes;
    bool m_parentColor = false;
    QPointer<TgwxRegIniFile> m_regIniFile;
    QList<QPointer<QObject>> m_linked;
    int m_updates = 0;
};

} // namespace qz::controls
