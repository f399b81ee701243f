#pragma once

#include "platform/vcl/TComponent.h"
#include "runtime/styles/StyleTypes.h"

#include <QColor>
#include <QDomElement>
#include <QHash>
#include <QList>
#include <QString>

namespace qz::styles {

// One grid style (background, text colour, font) of one form type, grid style type and font
// size. Views reach it through a style sheet and follow `changed`.
class TgwxGridStyleItem : public QObject {
    Q_OBJECT

public:
    TgwxGridStyleItem(TgwxFormType formType, TgwxGridStyleType styleType, TgwxFontSizeType sizeType,
                      QString name, QObject* parent);

    TgwxFormType formType() const { return m_formType; }
    TgwxGridStyleType styleType() const { return m_styleType; }
    TgwxFontSizeType sizeType() const { return m_sizeType; }
    const QString& name() const { return m_name; }

    QColor color; // background; invalid: the grid's own
    QColor textColor;
    QString fontName = QStringLiteral("宋体");
    int fontSize = 9;

    void notifyChanged() { Q_EMIT changed(); }

Q_SIGNALS:
    void changed();

private:
    TgwxFormType m_formType;
    TgwxGridStyleType m_styleType;
    TgwxFontSizeType m_sizeType;
    QString m_name;
};

// A grid style sheet: the view's slots (Content, Header, ...) pointing at grid style items of the
// same form type, style type and size.
class TgwxGridStyleSheetItem : public QObject {
    Q_OBJECT

public:
    TgwxGridStyleSheetItem(TgwxFormType formType, TgwxGridStyleType styleType,
                           TgwxFontSizeType sizeType, QString name, QObject* parent);

    TgwxFormType formType() const { return m_formType; }
    TgwxGridStyleType styleType() const { return m_styleType; }
    TgwxFontSizeType sizeType() const { return m_sizeType; }
    const QString& name() const { return m_name; }
    // The style in slot `slot` ("Content", "Header", ...); null for a slot the sheet leaves empty.
    TgwxGridStyleItem* slot(const QString& slot) const { return m_slots.value(slot); }
    QStringList slotNames() const { return m_slots.keys(); }
    void setSlot(const QString& slot, TgwxGridStyleItem* style) { m_slots.insert(slot, style); }

private:
    TgwxFormType m_formType;
    TgwxGridStyleType m_styleType;
    TgwxFontSizeType m_sizeType;
    QString m_name;
    QHash<QString, TgwxGridStyleItem*> m_slots;
};

// The grid styles of a form: 23 style names at three font sizes for each form type, and the
// sheets that the table, banded table and card views take.
class TgwxGridStyles : public vcl::TComponent {
    Q_OBJECT

public:
    // Each font size type is this many points above the one before it.
    static constexpr int FontSizeStep = 3;
    static const QStringList& styleNames();

    explicit TgwxGridStyles(QObject* owner = nullptr);

    // Null for an empty name or no match; the name is trimmed and compared without case.
    TgwxGridStyleItem* FindStyle(TgwxFormType formType, TgwxGridStyleType styleType,
                                 const QString& name, TgwxFontSizeType sizeType) const;
    TgwxGridStyleSheetItem* FindStyleSheet(TgwxFormType formType, const QString& name,
                                           TgwxFontSizeType sizeType,
                                           TgwxGridStyleType styleType) const;
    const QList<TgwxGridStyleItem*>& items() const { return m_items; }
    const QList<TgwxGridStyleSheetItem*>& sheets() const { return m_sheets; }

    // The "Grid" section. A value that does not convert ends the section silently; the values
    // applied before it stay.
    void LoadStyleXML(const QDomElement& node);
    const QDomElement& styleXml() const { return m_node; }

private:
    void addSheets(TgwxFormType formType, TgwxFontSizeType sizeType);
    void loadFormType(const QDomElement& part, TgwxFormType formType);
    void loadStyle(const QDomElement& element, TgwxFormType formType);

    QList<TgwxGridStyleItem*> m_items;
    QList<TgwxGridStyleSheetItem*> m_sheets;
    QDomElement m_node;
};

} // namespace qz::styles
