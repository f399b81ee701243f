#pragma once

#include "platform/vcl/TComponent.h"
#include "runtime/styles/StyleTypes.h"

#include <QColor>
#include <QDomElement>
#include <QList>
#include <QString>
#include <optional>

namespace qz::styles {

// One edit style: the look of an editor or a caption label in one state. Editors and labels keep
// a reference to the entry they took and follow its `changed` signal, so that a later change of
// the entry shows on every control that uses it. Invalid colours mean the control's own default.
class TgwxEditStyleItem : public QObject {
    Q_OBJECT

public:
    TgwxEditStyleItem(TgwxFormType formType, TgwxEditStyleType styleType, QString name,
                      QObject* parent);

    TgwxFormType formType() const { return m_formType; }
    TgwxEditStyleType styleType() const { return m_styleType; }
    const QString& name() const { return m_name; }

    QColor color;
    QString fontName = QStringLiteral("宋体");
    int fontSize = 9;
    QColor fontColor;
    TEditBorderStyle borderStyle = ebsUltraFlat;
    QColor borderColor;
    TEdgeBorders edges = AllEdges;
    // Left to the editor's own default when unset.
    std::optional<bool> hotTrack;
    std::optional<bool> shadow;
    std::optional<TEditButtonTransparency> buttonTransparency;
    bool transparentBorder = false;

    // Reads the keys present under `element`; a value that does not convert throws
    // rtti::PropertyError, the values read before it stay.
    void load(const QDomElement& element);

Q_SIGNALS:
    void changed();

private:
    TgwxFormType m_formType;
    TgwxEditStyleType m_styleType;
    QString m_name;
};

// The edit styles of a form: the seven state names for each edit style type and form type.
class TgwxEditStyles : public vcl::TComponent {
    Q_OBJECT

public:
    static const QStringList& stateNames();

    explicit TgwxEditStyles(QObject* owner = nullptr);

    // The first item with these keys (the name without regard to case); null when none.
    TgwxEditStyleItem* find(TgwxFormType formType, TgwxEditStyleType styleType,
                            const QString& name) const;
    const QList<TgwxEditStyleItem*>& items() const { return m_items; }

    // The "Editor" section: under "Normal" and "Report", an element per state with "Default",
    // "Warning" and "Import" children. Throws rtti::PropertyError for a value that does not
    // convert.
    void LoadStyleXML(const QDomElement& node);
    const QDomElement& styleXml() const { return m_node; }

private:
    void addDefaults(TgwxFormType formType, TgwxEditStyleType styleType);
    void loadFormType(const QDomElement& part, TgwxFormType formType);

    QList<TgwxEditStyleItem*> m_items;
    QDomElement m_node;
};

} // namespace qz::styles
