/*
 * Builds and loads the grid styles. The constructor creates one item for each of the 23 style
 * names at three font sizes on both form types, 138 in all. It then creates sheets for the table,
 * banded table and card views, mapping slot names onto those items. Sheets share items, so a
 * loaded value shows in every slot that points at it. LoadStyleXML applies each named element
 * under "Normal" or "Report" to all three sizes of that name, keeping their size offsets, and
 * swallows a conversion error for the whole section.
 */
#include "runtime/styles/TgwxGridStyles.h"

#include "platform/rtti/PropertyError.h"
#include "runtime/styles/StyleXmlValues.h"

#include <QScopeGuard>

namespace qz::styles {

namespace {

// The table view's slots; the banded view adds two band slots to these.
const QStringList& tableViewSlots() {
    static const QStringList names = {QStringLiteral("Background"),
                                      QStringLiteral("Content"),
                                      QStringLiteral("ContentEven"),
                                      QStringLiteral("ContentOdd"),
                                      QStringLiteral("FilterBox"),
                                      QStringLiteral("Inactive"),
                                      QStringLiteral("IncSearch"),
                                      QStringLiteral("Selection"),
                                      QStringLiteral("Footer"),
                                      QStringLiteral("Group"),
                                      QStringLiteral("GroupByBox"),
                                      QStringLiteral("Header"),
                                      QStringLiteral("NewItemRowInfoText"),
                                      QStringLiteral("Indicator"),
                                      QStringLiteral("Preview")};
    return names;
}

// Sheet names are compared exactly, case included; any other name, CardView here, falls to the
// card slot list.
QStringList slotsOfSheet(const QString& sheet) {
    if (sheet == QStringLiteral("TableView"))
        return tableViewSlots();
    if (sheet == QStringLiteral("BandedTableView"))
        return tableViewSlots() +
               QStringList{QStringLiteral("BandBackground"), QStringLiteral("BandHeader")};
    return {QStringLiteral("Background"),  QStringLiteral("Content"),
            QStringLiteral("ContentEven"), QStringLiteral("ContentOdd"),
            QStringLiteral("Inactive"),    QStringLiteral("IncSearch"),
            QStringLiteral("Selection"),   QStringLiteral("CaptionRow"),
            QStringLiteral("CardBorder"),  QStringLiteral("RowCaption")};
}

} // namespace

TgwxGridStyleItem::TgwxGridStyleItem(TgwxFormType formType, TgwxGridStyleType styleType,
                                     TgwxFontSizeType sizeType, QString name, QObject* parent)
    : QObject(parent)
    , fontSize(9 + TgwxGridStyles::FontSizeStep * int(sizeType))
    , m_formType(formType)
    , m_styleType(styleType)
    , m_sizeType(sizeType)
    , m_name(std::move(name)) {
    // Only normal forms get this even-row background; on report forms it stays invalid, leaving
    // the grid's own colour.
    if (m_name == QStringLiteral("ContentEven") && formType == ftNormal)
        color = QColor(197, 220, 245);
    // The header text is blue for every form type and size.
    if (m_name == QStringLiteral("NotNullHeader"))
        textColor = QColor(Qt::blue);
}

// Starts with no slots; addSheets fills them once the items exist.
TgwxGridStyleSheetItem::TgwxGridStyleSheetItem(TgwxFormType formType, TgwxGridStyleType styleType,
                                               TgwxFontSizeType sizeType, QString name,
                                               QObject* parent)
    : QObject(parent)
    , m_formType(formType)
    , m_styleType(styleType)
    , m_sizeType(sizeType)
    , m_name(std::move(name)) {}

// Every slot name of every sheet appears in this list, so each sheet slot resolves to an existing
// item.
const QStringList& TgwxGridStyles::styleNames() {
    static const QStringList names = {QStringLiteral("Background"),
                                      QStringLiteral("Content"),
                                      QStringLiteral("ContentEven"),
                                      QStringLiteral("ContentOdd"),
                                      QStringLiteral("Inactive"),
                                      QStringLiteral("IncSearch"),
                                      QStringLiteral("Selection"),
                                      QStringLiteral("CaptionRow"),
                                      QStringLiteral("CardBorder"),
                                      QStringLiteral("RowCaption"),
                                      QStringLiteral("FilterBox"),
                                      QStringLiteral("Footer"),
                                      QStringLiteral("Group"),
                                      QStringLiteral("GroupByBox"),
                                      QStringLiteral("Header"),
                                      QStringLiteral("Indicator"),
                                      QStringLiteral("NewItemRowInfoText"),
                                      QStringLiteral("Preview"),
                                      QStringLiteral("BandBackground"),
                                      QStringLiteral("BandHeader"),
                                      QStringLiteral("Tab"),
                                      QStringLiteral("TabsBackground"),
                                      QStringLiteral("NotNullHeader")};
    return names;
}

TgwxGridStyles::TgwxGridStyles(QObject* owner)
    : vcl::TComponent(owner) {
    // Items are appended form type first, then size, then name: 2 × 3 × 23 = 138.
    for (const TgwxFormType formType : {ftNormal, ftReport}) {
        for (const TgwxFontSizeType sizeType : {fstDefault, fstMiddle, fstLarge}) {
            for (const QString& name : styleNames())
                m_items.append(new TgwxGridStyleItem(formType, gstDefault, sizeType, name, this));
        }
    }
    // No sheets for the middle size: a view of that size keeps the grid's own look.
    addSheets(ftNormal, fstDefault);
    addSheets(ftReport, fstDefault);
    addSheets(ftNormal, fstLarge);
    addSheets(ftReport, fstLarge);
}

// Must run after all items are created, since each slot is resolved through FindStyle; the
// constructor calls it last for that reason.
void TgwxGridStyles::addSheets(TgwxFormType formType, TgwxFontSizeType sizeType) {
    for (const QString& sheetName : {QStringLiteral("TableView"), QStringLiteral("BandedTableView"),
                                     QStringLiteral("CardView")}) {
        // Sheets are parented to the collection and are only ever of gstDefault, so FindStyleSheet
        // with another style type finds none.
        auto* sheet = new TgwxGridStyleSheetItem(formType, gstDefault, sizeType, sheetName, this);
        for (const QString& slot : slotsOfSheet(sheetName))
            sheet->setSlot(slot, FindStyle(formType, gstDefault, slot, sizeType));
        m_sheets.append(sheet);
    }
}

TgwxGridStyleItem* TgwxGridStyles::FindStyle(TgwxFormType formType, TgwxGridStyleType styleType,
                                             const QString& name, TgwxFontSizeType sizeType) const {
    const QString wanted = name.trimmed();
    if (wanted.isEmpty())
        return nullptr;
    for (TgwxGridStyleItem* item : m_items) {
        if (item->formType() == formType && item->styleType() == styleType &&
            item->sizeType() == sizeType && item->name().compare(wanted, Qt::CaseInsensitive) == 0)
            return item;
    }
    return nullptr;
}

// The style type comes last here, unlike in FindStyle; the search works the same way.
TgwxGridStyleSheetItem* TgwxGridStyles::FindStyleSheet(TgwxFormType formType, const QString& name,
                                                       TgwxFontSizeType sizeType,
                                                       TgwxGridStyleType styleType) const {
    const QString wanted = name.trimmed();
    if (wanted.isEmpty())
        return nullptr;
    for (TgwxGridStyleSheetItem* sheet : m_sheets) {
        if (sheet->formType() == formType && sheet->styleType() == styleType &&
            sheet->sizeType() == sizeType &&
            sheet->name().compare(wanted, Qt::CaseInsensitive) == 0)
            return sheet;
    }
    return nullptr;
}

void TgwxGridStyles::LoadStyleXML(const QDomElement& node) {
    // Kept even when null, so styleXml() shows the last section handed in.
    m_node = node;
    if (node.isNull())
        return;
    // One try covers both parts, so a bad value under Normal also skips the whole Report part.
    try {
        loadFormType(node.firstChildElement(QStringLiteral("Normal")), ftNormal);
        loadFormType(node.firstChildElement(QStringLiteral("Report")), ftReport);
    } catch (const rtti::PropertyError&) {
        // A value that does not convert ends the grid section; what was applied stays.
    }
}

void TgwxGridStyles::loadFormType(const QDomElement& part, TgwxFormType formType) {
    // Each child is a style named by its tag, with its keys directly under it.
    for (QDomElement element = part.firstChildElement(); !element.isNull();
         element = element.nextSiblingElement())
        loadStyle(element, formType);
}

// The keys are read and applied one after the other, so that a value that does not convert
// leaves the ones before it applied.
void TgwxGridStyles::loadStyle(const QDomElement& element, TgwxFormType formType) {
    QList<TgwxGridStyleItem*> sizes;
    // The tag is looked up once per size, collecting up to three items of that name.
    for (const TgwxFontSizeType sizeType : {fstDefault, fstMiddle, fstLarge}) {
        if (TgwxGridStyleItem* item = FindStyle(formType, gstDefault, element.tagName(), sizeType))
            sizes.append(item);
    }
    // An unknown tag matches nothing and returns before the guard, so no signal is sent.
    if (sizes.isEmpty())
        return;
    // Views learn of what was applied, also when a later key does not convert.
    const auto notify = qScopeGuard([&sizes] {
        for (TgwxGridStyleItem* item : sizes)
            item->notifyChanged();
    });
    const StyleKeyReader keys(element);
    // Each key, when present, is copied into every collected size.
    if (const auto color = keys.color(QStringLiteral("Color"))) {
        for (TgwxGridStyleItem* item : sizes)
            item->color = *color;
    }
    if (const auto textColor = keys.color(QStringLiteral("TextColor"))) {
        for (TgwxGridStyleItem* item : sizes)
            item->textColor = *textColor;
    }
    if (const auto fontName = keys.text(QStringLiteral("FontName"))) {
        for (TgwxGridStyleItem* item : sizes)
            item->fontName = *fontName;
    }
    if (const auto fontSize = keys.integer(QStringLiteral("FontSize"))) {
        // The XML size replaces the base 9 and keeps each size's offset: with size values 0, 1 and
        // 2, a FontSize of 10 gives 10, 13 and 16.
        for (TgwxGridStyleItem* item : sizes)
            item->fontSize = *fontSize + FontSizeStep * int(item->sizeType());
    }
}

} // namespace qz::styles
