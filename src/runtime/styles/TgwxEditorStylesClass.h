#pragma once

#include "runtime/styles/StyleTypes.h"
#include "runtime/styles/TgwxButtonStyles.h"
#include "runtime/styles/TgwxEditStyles.h"
#include "runtime/styles/TgwxGridStyles.h"
#include "runtime/styles/TgwxPageControlStyles.h"
#include "runtime/styles/TgwxPanelStyles.h"
#include "runtime/styles/TgwxSplitterStyles.h"

#include <QDomNode>
#include <QPointer>

namespace qz::styles {

// The style set of one form control: six collections, one per kind of framework control, owned
// by the form control and filled with their built-in defaults, which the host's style XML then
// overrides section by section.
class TgwxEditorStylesClass {
public:
    // Creates the six collections as components of `formControl`.
    explicit TgwxEditorStylesClass(QObject* formControl);

    TgwxButtonStyles* buttonStyles() const { return m_buttons; }
    TgwxEditStyles* editStyles() const { return m_edits; }
    TgwxGridStyles* gridStyles() const { return m_grids; }
    TgwxPageControlStyles* pageControlStyles() const { return m_pageControls; }
    TgwxPanelStyles* panelStyles() const { return m_panels; }
    TgwxSplitterStyles* splitterStyles() const { return m_splitters; }

    // The shared edit style of these keys (the name without case); null when none.
    TgwxEditStyleItem* FindEditStyle(TgwxFormType formType, TgwxEditStyleType styleType,
                                     const QString& name) const;

    // Hands the node's "Editor", "Grid", "Button", "Splitter", "Panel" and "PageControl"
    // children to their collections in that order (a missing child as an empty one). A value
    // that does not convert outside the grid section ends the application with
    // rtti::PropertyError; what was applied before it stays.
    void LoadStyleXML(const QDomNode& node);
    const QDomNode& styleXml() const { return m_node; }

private:
    QPointer<TgwxButtonStyles> m_buttons;
    QPointer<TgwxEditStyles> m_edits;
    QPointer<TgwxGridStyles> m_grids;
    QPointer<TgwxPageControlStyles> m_pageControls;
    QPointer<TgwxPanelStyles> m_panels;
    QPointer<TgwxSplitterStyles> m_splitters;
    QDomNode m_node;
};

} // namespace qz::styles
