/*
 * Holds the six style collections of one form control, created as that control's children and kept
 * in QPointer so each reads null once destroyed. FindEditStyle and LoadStyleXML skip any
 * collection that is gone.
 */
#include "runtime/styles/TgwxEditorStylesClass.h"

namespace qz::styles {

TgwxEditorStylesClass::TgwxEditorStylesClass(QObject* formControl)
    : m_buttons(new TgwxButtonStyles(formControl))
    , m_edits(new TgwxEditStyles(formControl))
    , m_grids(new TgwxGridStyles(formControl))
    , m_pageControls(new TgwxPageControlStyles(formControl))
    , m_panels(new TgwxPanelStyles(formControl))
    , m_splitters(new TgwxSplitterStyles(formControl)) {}

TgwxEditStyleItem* TgwxEditorStylesClass::FindEditStyle(TgwxFormType formType,
                                                        TgwxEditStyleType styleType,
                                                        const QString& name) const {
    return m_edits ? m_edits->find(formType, styleType, name) : nullptr;
}

void TgwxEditorStylesClass::LoadStyleXML(const QDomNode& node) {
    m_node = node;
    const QDomElement root = node.toElement();
    const auto section = [&root](const char* name) {
        // A node that is not an element hands every collection a null element.
        return root.isNull() ? QDomElement() : root.firstChildElement(QLatin1String(name));
    };
    // The order matters: a PropertyError from the Editor section leaves every later section
    // unread.
    if (m_edits)
        m_edits->LoadStyleXML(section("Editor"));
    if (m_grids)
        m_grids->LoadStyleXML(section("Grid"));
    if (m_buttons)
        m_buttons->LoadStyleXML(section("Button"));
    if (m_splitters)
        m_splitters->LoadStyleXML(section("Splitter"));
    if (m_panels)
        m_panels->LoadStyleXML(section("Panel"));
    if (m_pageControls)
        m_pageControls->LoadStyleXML(section("PageControl"));
}

} // namespace qz::styles
