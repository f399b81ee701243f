/*
 * Keeps named search-condition schemes in the user configuration's DOM. panelNode walks from the
 * form-set node down to the panel's element, creating the path when asked. schemeOf finds a scheme
 * by caption, and Save, Load, List and Delete read or rewrite its Record children. Save and Delete
 * write the file back through SaveUserConfig after changing the tree.
 */
#include "runtime/search/SearchSchemes.h"

#include "runtime/TgwxFormControl.h"

#include <QRegularExpression>
#include <stdexcept>

namespace qz::runtime {

namespace {

const QString captionName = QStringLiteral("Caption");
const QString valueName = QStringLiteral("Value");

// A null value writes an empty Value attribute; anything else is written as searchValueText
// renders it.
void addCell(QDomElement& record, const QString& name, const QVariant& value) {
    QDomElement cell = record.ownerDocument().createElement(name);
    cell.setAttribute(valueName, value.isNull() ? QString() : searchValueText(value));
    record.appendChild(cell);
}

// A name the path is made of must be an XML element name, or the saved file would not read.
void requireElementName(const QString& name) {
    // A letter or underscore comes first, then letters, digits, underscores, dots or hyphens:
    // "Panel1" passes, while "1Panel" and "My Panel" throw std::runtime_error naming the text.
    static const QRegularExpression elementName(QStringLiteral("^[\\p{L}_][\\p{L}\\p{N}_.\\-]*$"));
    if (!elementName.match(name).hasMatch())
        throw std::runtime_error(
            QStringLiteral("“%1”不能用作配置文件中的元素名").arg(name).toStdString());
}

QVariant cellOf(const QDomElement& record, const QString& name) {
    const QDomElement cell = TgwxFuntionClass::FindOrAddNode(record, name, false);
    // A missing cell or Value attribute reads as a null QVariant; a present one comes back as its
    // text.
    if (cell.isNull() || !cell.hasAttribute(valueName))
        return {};
    return cell.attribute(valueName);
}

} // namespace

SearchSchemes::SearchSchemes(TgwxFormControl& formControl, const QString& panelName)
    : m_formControl(formControl)
    , m_panelName(panelName) {}

QDomElement SearchSchemes::panelNode(bool create) const {
    QDomElement node = m_formControl.configManage().GetFormSetNode();
    const QString formName = m_formControl.FormName();
    // The walk goes through FormName twice, then SearchPanel, then the panel name. Names are
    // checked only when creating, and a null node at any step ends the walk with a null element.
    for (const QString& name : {formName, formName, QStringLiteral("SearchPanel"), m_panelName}) {
        if (node.isNull())
            return {};
        if (create)
            requireElementName(name);
        node = TgwxFuntionClass::FindOrAddNode(node, name, create);
    }
    return node;
}

QDomElement SearchSchemes::schemeOf(const QDomElement& panel, const QString& caption) {
    for (QDomElement child = panel.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        // Any child with a matching Caption counts, whatever its tag, and the first match in file
        // order wins.
        if (child.hasAttribute(captionName) &&
            child.attribute(captionName).compare(caption, Qt::CaseInsensitive) == 0)
            return child;
    }
    return {};
}

QStringList SearchSchemes::List() const {
    QStringList captions;
    const QDomElement panel = panelNode(true);
    for (QDomElement child = panel.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        // Unlike schemeOf, this lists only "style" elements, matched in any case.
        if (child.tagName().compare(u"style", Qt::CaseInsensitive) == 0 &&
            child.hasAttribute(captionName))
            captions << child.attribute(captionName);
    }
    return captions;
}

void SearchSchemes::Save(const QString& caption, const QList<SearchConditionRow>& rows) const {
    QDomElement panel = panelNode(true);
    if (panel.isNull())
        return;
    QDomElement scheme = schemeOf(panel, caption);
    if (scheme.isNull()) {
        scheme = panel.ownerDocument().createElement(QStringLiteral("style"));
        scheme.setAttribute(captionName, caption);
        panel.appendChild(scheme);
    }
    // An existing scheme keeps its caption spelling: saving "daily" over "Daily" leaves "Daily"
    // and replaces all of its children with the new Records.
    while (!scheme.firstChild().isNull())
        scheme.removeChild(scheme.firstChild());
    for (const SearchConditionRow& row : rows) {
        QDomElement record = panel.ownerDocument().createElement(QStringLiteral("Record"));
        addCell(record, QStringLiteral("Link"), row.link);
        addCell(record, QStringLiteral("Field"), row.field);
        addCell(record, QStringLiteral("Relation"), row.relation);
        addCell(record, QStringLiteral("FieldValue"), row.value);
        scheme.appendChild(record);
    }
    m_formControl.configManage().SaveUserConfig();
}

std::optional<QList<SearchConditionRow>> SearchSchemes::Load(const QString& caption) const {
    // Lookup never creates the path, so loading an unknown caption leaves the tree unchanged.
    const QDomElement scheme = schemeOf(panelNode(false), caption);
    if (scheme.isNull())
        return std::nullopt;
    QList<SearchConditionRow> rows;
    for (QDomElement child = scheme.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        // The row is added before the tag check, so a child that is not a Record still yields a
        // row with every cell null.
        SearchConditionRow& row = rows.emplace_back();
        if (child.tagName().compare(u"Record", Qt::CaseInsensitive) != 0)
            continue;
        row.link = cellOf(child, QStringLiteral("Link"));
        row.field = cellOf(child, QStringLiteral("Field"));
        row.relation = cellOf(child, QStringLiteral("Relation"));
        row.value = cellOf(child, QStringLiteral("FieldValue"));
    }
    return rows;
}

bool SearchSchemes::Delete(const QString& caption) const {
    QDomElement scheme = schemeOf(panelNode(true), caption);
    if (scheme.isNull())
        return false;
    scheme.parentNode().removeChild(scheme);
    m_formControl.configManage().SaveUserConfig();
    return true;
}

} // namespace qz::runtime
