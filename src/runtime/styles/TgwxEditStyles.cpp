/*
 * Builds and loads the edit styles. For each of the two form types and three edit style types, the
 * constructor adds one item per state name, 42 in all, each parented to the collection and given
 * its built-in look by setDefaults. LoadStyleXML walks the "Normal" and "Report" parts and finds
 * the item for each state element and style-type column. That item's load then reads the keys and
 * emits changed, so the controls holding it update.
 */
#include "runtime/styles/TgwxEditStyles.h"

#include "platform/rtti/ColorText.h"
#include "runtime/styles/StyleXmlValues.h"

#include <QHash>
#include <QScopeGuard>

namespace qz::styles {

namespace {

QColor rgb(int red, int green, int blue) {
    return QColor(red, green, blue);
}

// Resolved by the same parser the XML colours go through, so a named default equals what the XML
// would give for that name.
QColor named(const char* name) {
    return rtti::colorFromText(QLatin1String(name));
}

bool isLabelState(const QString& name) {
    return name.endsWith(QStringLiteral("Label"));
}

// The built-in values of one state on one form type.
void setDefaults(TgwxEditStyleItem& item) {
    const QString& name = item.name();
    // Built once on first call. The lookup is case-sensitive, and a name that is not listed gets
    // two invalid colours.
    static const QHash<QString, std::pair<QColor, QColor>> colours = {
        {QStringLiteral("Edit"), {named("clWhite"), named("clWindowText")}},
        {QStringLiteral("Editting"), {rgb(207, 234, 172), named("clWindowText")}},
        {QStringLiteral("Browse"), {named("clWhite"), named("clBlue")}},
        {QStringLiteral("ShowMessage"), {named("clInfoBk"), named("clBlue")}},
        {QStringLiteral("ReadOnly"), {rgb(228, 240, 191), named("clBlue")}},
        {QStringLiteral("NotNullLabel"), {named("clBtnFace"), named("clBlue")}},
        {QStringLiteral("NullLabel"), {named("clBtnFace"), named("clWindowText")}},
    };
    item.color = colours.value(name).first;
    item.fontColor = colours.value(name).second;
    // Report forms draw editors as a black single bottom rule without hot tracking, with buttons
    // hidden unless selected.
    if (item.formType() == ftReport) {
        item.borderStyle = ebsSingle;
        item.edges = bBottom;
        item.borderColor = named("clBlack");
        item.hotTrack = false;
        item.buttonTransparency = ebtHideUnselected;
    }
    // Applied after the report block so it overrides those edges. A label gets a bottom edge on
    // normal forms and none on report forms, with the border in the font colour, e.g. clBlue for
    // NotNullLabel.
    if (isLabelState(name)) {
        item.borderStyle = ebsSingle;
        item.borderColor = item.fontColor;
        item.edges = item.formType() == ftReport ? TEdgeBorders() : TEdgeBorders(bBottom);
    }
}

} // namespace

TgwxEditStyleItem::TgwxEditStyleItem(TgwxFormType formType, TgwxEditStyleType styleType,
                                     QString name, QObject* parent)
    : QObject(parent)
    , m_formType(formType)
    , m_styleType(styleType)
    , m_name(std::move(name)) {
    // Runs after the members are initialised, since the defaults depend on name() and formType().
    setDefaults(*this);
}

void TgwxEditStyleItem::load(const QDomElement& element) {
    // Controls learn of what was applied, also when a later key does not convert.
    const auto notify = qScopeGuard([this] { Q_EMIT changed(); });
    const StyleKeyReader keys(element);
    // Keys are applied in this order. A bad FontSize therefore leaves the border, edges, colours
    // and font name changed, but not hot track, shadow or button transparency. Booleans here take
    // only True or False.
    if (const auto value = keys.color(QStringLiteral("BorderColor")))
        borderColor = *value;
    if (const auto value = keys.borderStyle(QStringLiteral("BorderStyle")))
        borderStyle = *value;
    if (const auto value = keys.edges(QStringLiteral("Edges")))
        edges = *value;
    if (const auto value = keys.color(QStringLiteral("Color")))
        color = *value;
    if (const auto value = keys.color(QStringLiteral("FontColor")))
        fontColor = *value;
    if (const auto value = keys.text(QStringLiteral("FontName")))
        fontName = *value;
    if (const auto value = keys.integer(QStringLiteral("FontSize")))
        fontSize = *value;
    if (const auto value = keys.boolean(QStringLiteral("HotTrack"), false))
        hotTrack = *value;
    if (const auto value = keys.boolean(QStringLiteral("Shadow"), false))
        shadow = *value;
    if (const auto value = keys.buttonTransparency(QStringLiteral("ButtonTransparency")))
        buttonTransparency = *value;
}

const QStringList& TgwxEditStyles::stateNames() {
    static const QStringList names = {QStringLiteral("Edit"),     QStringLiteral("Editting"),
                                      QStringLiteral("Browse"),   QStringLiteral("ShowMessage"),
                                      QStringLiteral("ReadOnly"), QStringLiteral("NotNullLabel"),
                                      QStringLiteral("NullLabel")};
    return names;
}

TgwxEditStyles::TgwxEditStyles(QObject* owner)
    : vcl::TComponent(owner) {
    for (const TgwxFormType formType : {ftNormal, ftReport}) {
        // Items are appended form type first, then style type, then state, giving 2 × 3 × 7 = 42.
        for (const TgwxEditStyleType styleType : {stDefault, stWarning, stImport})
            addDefaults(formType, styleType);
    }
}

void TgwxEditStyles::addDefaults(TgwxFormType formType, TgwxEditStyleType styleType) {
    for (const QString& name : stateNames())
        m_items.append(new TgwxEditStyleItem(formType, styleType, name, this));
}

TgwxEditStyleItem* TgwxEditStyles::find(TgwxFormType formType, TgwxEditStyleType styleType,
                                        const QString& name) const {
    // Each key triple is added once at construction, so at most one item can match.
    for (TgwxEditStyleItem* item : m_items) {
        if (item->formType() == formType && item->styleType() == styleType &&
            item->name().compare(name, Qt::CaseInsensitive) == 0)
            return item;
    }
    return nullptr;
}

void TgwxEditStyles::LoadStyleXML(const QDomElement& node) {
    // Kept even when null, so styleXml() shows the last section handed in.
    m_node = node;
    if (node.isNull())
        return;
    // Only the first "Normal" and first "Report" children are read; a missing one is a null
    // element whose loop does nothing.
    loadFormType(node.firstChildElement(QStringLiteral("Normal")), ftNormal);
    loadFormType(node.firstChildElement(QStringLiteral("Report")), ftReport);
}

void TgwxEditStyles::loadFormType(const QDomElement& part, TgwxFormType formType) {
    static const std::pair<const char*, TgwxEditStyleType> columns[] = {
        {"Default", stDefault}, {"Warning", stWarning}, {"Import", stImport}};
    // Each child is a state named by its tag and matched to an item without regard to case. An
    // unknown state finds no item and is skipped. The column names "Default", "Warning" and
    // "Import" must match exactly.
    for (QDomElement state = part.firstChildElement(); !state.isNull();
         state = state.nextSiblingElement()) {
        for (const auto& [column, styleType] : columns) {
            const QDomElement values = state.firstChildElement(QLatin1String(column));
            TgwxEditStyleItem* item = find(formType, styleType, state.tagName());
            // A PropertyError from load is not caught here, so it stops the remaining states and
            // the whole Report part.
            if (!values.isNull() && item)
                item->load(values);
        }
    }
}

} // namespace qz::styles
