/*
 * Holds a frame look of colours, styles, sides and visibility, and pushes each change to the
 * controls linked to it. Every setter stores its value and calls NotifyControls with a change
 * code. Notifications are held back while loading and while the update count is above 0, and one
 * AllChanged follows each. A control offering UpdateFromFrameController is told to re-read
 * everything. Any other control gets only the changed property, copied by name through the Qt
 * property system using changedProperty.
 */
#include "controls/panels/TgwxFrameController.h"

#include "platform/rtti/ColorText.h"

#include <QMetaMethod>

namespace qz::controls {

using namespace panels;

namespace {

QColor systemColour(const char* name) {
    return rtti::colorFromText(QString::fromLatin1(name));
}

// The property each change code names (code 0: all of them).
const char* const changedProperty[] = {
    nullptr,           "Color",       "FocusColor", "DisabledColor", "ParentColor",
    "FlatButtonColor", "FlatButtons", "FrameColor", "FrameHotColor", "FrameHotTrack",
    "FrameHotStyle",   "FrameSides",  "FrameStyle", "FrameVisible",  "FramingPreference"};

} // namespace

TgwxFrameController::TgwxFrameController(QObject* owner)
    : vcl::TComponent(owner)
    , m_color(systemColour("clWindow"))
    , m_disabledColor(systemColour("clBtnFace"))
    , m_flatButtonColor(systemColour("clBtnFace"))
    , m_focusColor(systemColour("clWindow"))
    , m_frameColor(systemColour("clBtnShadow"))
    , m_frameHotColor(systemColour("clBtnShadow")) {}

// A focus colour that went with the colour keeps going with it.
void TgwxFrameController::setColor(const QColor& colour) {
    // Example: with colour and focus colour both white, setting grey makes both grey. A different
    // focus colour is kept.
    if (m_focusColor == m_color)
        m_focusColor = colour;
    m_color = colour;
    // Setting a colour turns ParentColor off.
    m_parentColor = false;
    NotifyControls(ColorChanged);
}

void TgwxFrameController::setDisabledColor(const QColor& colour) {
    m_disabledColor = colour;
    NotifyControls(DisabledColorChanged);
}

void TgwxFrameController::setFlatButtonColor(const QColor& colour) {
    m_flatButtonColor = colour;
    NotifyControls(FlatButtonColorChanged);
}

void TgwxFrameController::setFlatButtons(bool flat) {
    m_flatButtons = flat;
    NotifyControls(FlatButtonsChanged);
}

void TgwxFrameController::setFocusColor(const QColor& colour) {
    m_focusColor = colour;
    NotifyControls(FocusColorChanged);
}

void TgwxFrameController::setFrameColor(const QColor& colour) {
    m_frameColor = colour;
    NotifyControls(FrameColorChanged);
}

void TgwxFrameController::setFrameHotColor(const QColor& colour) {
    m_frameHotColor = colour;
    NotifyControls(FrameHotColorChanged);
}

void TgwxFrameController::setFrameHotStyle(TFrameStyleEx style) {
    m_frameHotStyle = style;
    NotifyControls(FrameHotStyleChanged);
}

// Hot tracking needs a visible frame all round.
void TgwxFrameController::setFrameHotTrack(bool track) {
    m_frameHotTrack = track;
    if (track) {
        m_frameVisible = true;
        // While loading, the sides stay as read from the form file.
        if (!isLoading())
            m_frameSides = AllSides;
    }
    NotifyControls(FrameHotTrackChanged);
}

void TgwxFrameController::setFrameSides(TSides sides) {
    m_frameSides = sides;
    NotifyControls(FrameSidesChanged);
}

void TgwxFrameController::setFrameStyle(TFrameStyleEx style) {
    m_frameStyle = style;
    NotifyControls(FrameStyleChanged);
}

void TgwxFrameController::setFrameVisible(bool visible) {
    m_frameVisible = visible;
    NotifyControls(FrameVisibleChanged);
}

void TgwxFrameController::setFramingPreference(TFramingPreference preference) {
    m_preference = preference;
    NotifyControls(FramingPreferenceChanged);
}

void TgwxFrameController::setParentColor(bool parent) {
    m_parentColor = parent;
    NotifyControls(ParentColorChanged);
    // Turning ParentColor off re-sends Color, which updateControl withholds while ParentColor is
    // on.
    if (!parent)
        NotifyControls(ColorChanged);
}

// Old form files: a flat frame was a hot-tracked status frame, lowered under the mouse.
void TgwxFrameController::setFrameFlat(bool flat) {
    // Each setter notifies on its own, so a flat frame sends three notifications.
    setFrameHotTrack(flat);
    if (flat) {
        setFrameStyle(fsStatus);
        setFrameHotStyle(fsLowered);
    }
}

QList<QObject*> TgwxFrameController::linkedControls() const {
    QList<QObject*> controls;
    for (const QPointer<QObject>& control : m_linked)
        if (control)
            controls << control;
    return controls;
}

void TgwxFrameController::linkControl(QObject* control) {
    // Null and duplicate controls are ignored.
    if (control && !m_linked.contains(control))
        m_linked << control;
}

void TgwxFrameController::unlinkControl(QObject* control) {
    m_linked.removeAll(control);
}

void TgwxFrameController::EndUpdate() {
    // An unmatched EndUpdate does nothing. AllChanged goes out only when the outermost update
    // ends.
    if (m_updates > 0 && --m_updates == 0)
        NotifyControls(AllChanged);
}

void TgwxFrameController::Assign(const TgwxFrameController& source) {
    // The fields are copied directly, without their setters, and the closing EndUpdate sends one
    // AllChanged unless an outer update is still open.
    BeginUpdate();
    m_color = source.m_color;
    m_disabledColor = source.m_disabledColor;
    m_flatButtonColor = source.m_flatButtonColor;
    m_flatButtons = source.m_flatButtons;
    m_focusColor = source.m_focusColor;
    m_frameColor = source.m_frameColor;
    m_frameHotColor = source.m_frameHotColor;
    m_frameHotStyle = source.m_frameHotStyle;
    m_frameHotTrack = source.m_frameHotTrack;
    m_frameSides = source.m_frameSides;
    m_frameStyle = source.m_frameStyle;
    m_frameVisible = source.m_frameVisible;
    m_preference = source.m_preference;
    m_parentColor = source.m_parentColor;
    EndUpdate();
}

void TgwxFrameController::Loaded() {
    vcl::TComponent::Loaded();
    // Loading held back every notification, so all properties are sent once loading ends.
    NotifyControls(AllChanged);
}

void TgwxFrameController::NotifyControls(Change change) {
    if (m_updates > 0 || isLoading())
        return;
    for (QObject* control : linkedControls())
        updateControl(control, change);
}

// A control that updates from a controller does so as a whole; any other gets the property.
void TgwxFrameController::updateControl(QObject* control, Change change) const {
    const QMetaObject* meta = control->metaObject();
    // Only the signature without arguments counts.
    if (meta->indexOfMethod("UpdateFromFrameController()") >= 0) {
        QMetaObject::invokeMethod(control, "UpdateFromFrameController", Qt::DirectConnection);
        return;
    }
    const auto give = [&](Change one) {
        const char* name = changedProperty[one];
        // While ParentColor is on, the controller's colour is not pushed.
        if (one == ColorChanged && m_parentColor)
            return;
        if (meta->indexOfProperty(name) >= 0)
            control->setProperty(name, property(name));
    };
    if (change != AllChanged) {
        give(change);
        return;
    }
    // Walks every code from ColorChanged to FramingPreferenceChanged, skipping code 0, which has
    // no name.
    for (int one = ColorChanged; one <= FramingPreferenceChanged; ++one)
        give(Change(one));
}

} // namespace qz::controls
