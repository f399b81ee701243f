/*
 * Serves the host's form requests. loadForm records the host's identity and main window, then
 * creates the named class through the class registry with the main form as parent. It gives the
 * form the host's icon, the assignment list's values and the module font, and applies the property
 * rights of its class. It then shows the form as modal, modeless or MDI child and calls its
 * published InitForm. An exception from creating, applying rights or showing is reported in a
 * message box and ends with the form deleted and null returned.
 */
#include "module/FormLoader.h"

#include "hostapi/ModuleHostState.h"
#include "module/ControlPropertyRights.h"
#include "module/FormParameters.h"
#include "platform/common/AssignmentList.h"
#include "platform/rtti/ClassRegistry.h"
#include "platform/vcl/ModalLoop.h"
#include "platform/vcl/TForm.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QMetaMethod>
#include <QScreen>

namespace qz::module {

namespace {

using host::HostApplication;
using host::ModuleHostState;

void reportLoadFailure(const std::exception& error) {
    // The box is parented to the main form that loadForm adopted, and it shows the exception's
    // text decoded as UTF-8.
    QMessageBox::critical(ModuleHostState::instance().mainForm(),
                          QApplication::applicationDisplayName(), QString::fromUtf8(error.what()));
}

// The search runs from the highest method index down, so a most-derived declaration is found
// before a same-named one of a base class. Only public methods with exactly `parameters` arguments
// match. When none matches, an invalid QMetaMethod comes back, which every caller checks with
// isValid().
QMetaMethod publishedMethod(const QObject* object, const char* name, int parameters) {
    const QMetaObject* meta = object->metaObject();
    for (int i = meta->methodCount() - 1; i >= 0; --i) {
        const QMetaMethod method = meta->method(i);
        if (method.name() == name && method.parameterCount() == parameters &&
            method.access() == QMetaMethod::Public)
            return method;
    }
    return {};
}

// The application's own window icon is preferred. Without one, the icon the system gives the
// host's executable is used. With no executable path, the result is a null icon.
QIcon hostIcon(const HostApplication& host) {
    if (!QApplication::windowIcon().isNull())
        return QApplication::windowIcon();
    if (host.executablePath.isEmpty())
        return {};
    return QFileIconProvider().icon(QFileInfo(host.executablePath));
}

// Published properties are set directly. Any other item goes to a public two-argument
// SetDynamicParameters when the form has one, and is dropped otherwise. An item without '=' parses
// to an empty name, which is never a published property, so it reaches SetDynamicParameters with
// an empty name and value.
void applyAssignments(QWidget* form, const QString& assignments) {
    const QMetaMethod setDynamic = publishedMethod(form, "SetDynamicParameters", 2);
    for (const common::Assignment& assignment : common::parseAssignmentList(assignments)) {
        if (isPublishedProperty(form, assignment.name)) {
            assignParameter(form, assignment.name, assignment.value);
        } else if (setDynamic.isValid()) {
            setDynamic.invoke(form, Qt::DirectConnection, Q_ARG(QString, assignment.name),
                              Q_ARG(QString, assignment.value));
        }
    }
}

// The module's texts are set in 宋体 (SimSun), which Linux systems do not have by that name:
// stand an installed Song/Ming face in for it.
void substituteSongFaces() {
    // The function-local static runs the substitution once per process, before the first font asks
    // for the face.
    static const bool done = [] {
        const QStringList songFaces{
            QStringLiteral("AR PL UMing CN"), QStringLiteral("AR PL UMing TW"),
            QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC")};
        for (const QString& name : {QStringLiteral("宋体"), QStringLiteral("SimSun"),
                                    QStringLiteral("新宋体"), QStringLiteral("NSimSun")})
            QFont::insertSubstitutions(name, songFaces);
        return true;
    }();
    Q_UNUSED(done)
}

// The size is a fixed 12 pixels, and every style flag is cleared explicitly so none is carried
// over from the default font.
QFont moduleFont() {
    substituteSongFaces();
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(12);
    font.setBold(false);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

// Only TForm subclasses have a form style; other widgets are left as they are.
void setFormStyle(QWidget* form, vcl::TFormStyle style) {
    if (auto* plain = qobject_cast<vcl::TForm*>(form))
        plain->setFormStyle(style);
}

// A form shown in its own window must not keep an MDI style, whether it is a child or a frame.
void leaveMdi(QWidget* form) {
    if (auto* plain = qobject_cast<vcl::TForm*>(form)) {
        if (plain->formStyle() == vcl::fsMDIChild || plain->formStyle() == vcl::fsMDIForm)
            plain->setFormStyle(vcl::fsNormal);
    }
}

void runInitForm(QWidget* form) {
    const QMetaMethod initForm = publishedMethod(form, "InitForm", 0);
    if (initForm.isValid())
        initForm.invoke(form, Qt::DirectConnection);
}

// Shows the form modally and returns when it is closed or hidden.
void showModal(QWidget* form) {
    // Qt ignores a modality change on a visible window, so the form is hidden first. Its window
    // state is cleared so it is centred at its normal size.
    leaveMdi(form);
    form->hide();
    form->setWindowState(Qt::WindowNoState);
    form->setWindowModality(Qt::ApplicationModal);
    if (const QScreen* screen = form->screen())
        form->move(screen->availableGeometry().center() - form->rect().center());
    // InitForm runs before the modal loop, because runModal returns only once the form is closed
    // or hidden.
    runInitForm(form);
    vcl::runModal(form);
}

// A window of its own opens over the middle of the host's main window (or of the screen), not
// at its designed place, which would put it over the host's menu bar.
void centreOverHost(QWidget* form) {
    // Moving to (host centre − form rect centre) sets the top-left corner. For example, a host
    // frame centred at (800,450) and a 400×300 form (rect centre (199,149)) put the form at
    // (601,301).
    const QWidget* mainForm = ModuleHostState::instance().mainForm();
    if (mainForm && mainForm->isVisible())
        form->move(mainForm->frameGeometry().center() - form->rect().center());
    else if (const QScreen* screen = form->screen())
        form->move(screen->availableGeometry().center() - form->rect().center());
}

void showModeless(QWidget* form) {
    leaveMdi(form);
    centreOverHost(form);
    form->show();
    runInitForm(form);
}

// The child gets a sizeable border with system menu, minimise and maximise buttons, and is added
// to the first QMdiArea among the main form's descendants. WA_DeleteOnClose frees the sub-window,
// and the form with it, when the user closes it. Without an area, the form is shown maximised on
// its own.
void showMdiChild(QWidget* form) {
    if (auto* plain = qobject_cast<vcl::TForm*>(form)) {
        plain->setBorderIcons(
            vcl::TBorderIcons(vcl::biSystemMenu | vcl::biMinimize | vcl::biMaximize));
        plain->setBorderStyle(vcl::bsSizeable);
    }
    setFormStyle(form, vcl::fsMDIChild);
    QWidget* mainForm = ModuleHostState::instance().mainForm();
    QMdiArea* area = mainForm ? mainForm->findChild<QMdiArea*>() : nullptr;
    if (area) {
        QMdiSubWindow* window = area->addSubWindow(form);
        window->setAttribute(Qt::WA_DeleteOnClose);
        // A form hidden while it was built stays hidden inside a shown sub-window.
        form->show();
        window->showMaximized();
    } else {
        form->showMaximized();
    }
    runInitForm(form);
}

} // namespace

// 1 is modal and 2 is modeless; every other value, including 0 and negatives, is an MDI child.
DisplayMode displayModeFrom(int mode) {
    switch (mode) {
    case 1:
        return DisplayMode::Modal;
    case 2:
        return DisplayMode::Modeless;
    default:
        return DisplayMode::MdiChild;
    }
}

QWidget* loadForm(const HostApplication& host, const QString& className, const QString& assignments,
                  int displayMode) {
    // The host is adopted before the class name is checked, so even a call with an empty name
    // records the host's identity and main form.
    ModuleHostState::instance().adopt(host.identity, host.mainForm);
    if (className.isEmpty())
        return nullptr;
    // A form whose file cannot be read fails in its constructor; the failure is the user's to
    // see, and must not leave the module through its C entry points.
    QObject* created = nullptr;
    try {
        created = rtti::ClassRegistry::instance().create(className,
                                                         ModuleHostState::instance().mainForm());
    } catch (const std::exception& error) {
        reportLoadFailure(error);
        return nullptr;
    }
    // The registry may create a non-widget object; it is freed here and the call yields null.
    auto* form = qobject_cast<QWidget*>(created);
    if (!form) {
        delete created;
        return nullptr;
    }
    // The host's icon replaces a missing icon, and also one that is only the application's icon
    // (same cache key).
    if (form->windowIcon().isNull() ||
        form->windowIcon().cacheKey() == QApplication::windowIcon().cacheKey())
        form->setWindowIcon(hostIcon(host));
    applyAssignments(form, assignments);
    form->setFont(moduleFont());
    // The restrictions the user's roles set come before the user sees the screen; a screen whose
    // restrictions cannot be read is not shown.
    try {
        applyControlPropertyRights(form, className);
    } catch (const std::exception& error) {
        reportLoadFailure(error);
        delete form;
        return nullptr;
    }
    // The modal branch deletes the form itself once the loop returns. The modeless and MDI
    // branches hand the live form to the caller.
    try {
        switch (displayModeFrom(displayMode)) {
        case DisplayMode::Modal:
            showModal(form);
            delete form;
            return nullptr;
        case DisplayMode::Modeless:
            showModeless(form);
            return form;
        case DisplayMode::MdiChild:
            showMdiChild(form);
            return form;
        }
    } catch (const std::exception& error) {
        reportLoadFailure(error);
    }
    // A form already placed in an MDI sub-window is deleted with that sub-window, so no empty
    // frame is left in the area.
    if (auto* window = qobject_cast<QMdiSubWindow*>(form->parentWidget()))
        delete window;
    else
        delete form;
    return nullptr;
}

// Yields null for an empty or unregistered name. A registered class with no parameter lines yields
// an empty string, not null.
std::optional<QString> formClassParameters(const QString& className) {
    if (className.isEmpty())
        return std::nullopt;
    const rtti::ClassRegistry::Entry* entry = rtti::ClassRegistry::instance().find(className);
    if (!entry)
        return std::nullopt;
    return common::joinCommaText(parameterLines(*entry->metaObject));
}

void finalizeModule() {
    ModuleHostState::instance().restore();
}

} // namespace qz::module
