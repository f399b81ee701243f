/*
 * Saves and restores a grid view's layout: its footer and group-box options, its bands and its
 * columns. Each layout is one element of a shared XML settings file, named by
 * GridLayoutKey::elementName, so several views can live in the same file. path() picks the file
 * from the view's layout store. save() loads or starts the document, rewrites this view's element
 * and writes the file back. read() applies the element inside beginUpdate/endUpdate, and a failing
 * entry does not stop the rest. remove() drops the element and asks the user to reopen the window.
 */
#include "controls/grid/GridLayoutFile.h"

#include "controls/grid/GridLayoutKey.h"
#include "controls/grid/TgwxGridBand.h"
#include "controls/grid/TgwxGridColumn.h"
#include "controls/grid/TgwxGridView.h"
#include "platform/rtti/Rtti.h"
#include "platform/vcl/FormFileError.h"
#include "runtime/ApplicationMessageBox.h"
#include "runtime/ConfigurationPaths.h"
#include "runtime/PropertyElements.h"
#include "runtime/TgwxFormControl.h"
#include "runtime/TgwxFuntionClass.h"
#include "runtime/XmlFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaEnum>
#include <QScopeGuard>

namespace qz::controls {

namespace {

using runtime::TgwxFuntionClass;

// The attribute that holds every stored value, and also the column key on each column entry that
// read() looks columns up by.
const QString valueAttribute = QStringLiteral("Value");

QString booleanText(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// Needs an enum registered with Qt's meta-object system; a value with no key gives an empty text.
template <typename Enum> QString enumText(Enum value) {
    return QString::fromLatin1(QMetaEnum::fromType<Enum>().valueToKey(value));
}

// The element `name` under `parent` (made when missing) holding `value`.
void writeValue(const QDomElement& parent, const QString& name, const QString& value) {
    TgwxFuntionClass::FindOrAddNode(parent, name, true).setAttribute(valueAttribute, value);
}

// Walks to, or makes, a nested element without setting a value, for building paths such as
// Properties/OptionsView.
QDomElement child(const QDomElement& parent, const QString& name) {
    return TgwxFuntionClass::FindOrAddNode(parent, name, true);
}

// The alignment object of a column's editor properties, when they have one.
QObject* editorAlignment(const TgwxGridColumn& column) {
    // Reads the editor properties' "Alignment" property through rtti. The result is null when the
    // column has no properties, the property is missing, or its value is not a QObject.
    const QObject* properties = column.properties();
    if (!properties)
        return nullptr;
    const auto alignment =
        rtti::findProperty(properties->metaObject(), QStringLiteral("Alignment"));
    return alignment ? alignment->meta.read(properties).value<QObject*>() : nullptr;
}

// Counts only direct child elements, not text or comment nodes; applyBands compares this count
// with the view's band count.
int elementCount(const QDomElement& parent) {
    int count = 0;
    for (QDomElement each = parent.firstChildElement(); !each.isNull();
         each = each.nextSiblingElement())
        ++count;
    return count;
}

// Removes every child node so that entries from an earlier save with more bands or columns do not
// linger under the rewritten list.
void clearChildren(QDomElement& element) {
    while (!element.firstChild().isNull())
        element.removeChild(element.firstChild());
}

// Keys match without regard to case; with duplicate keys the first column in view order wins, and
// no match gives null.
TgwxGridColumn* columnWithKey(const TgwxGridView& view, const QString& key) {
    for (TgwxGridColumn* column : view.columns())
        if (column->key().compare(key, Qt::CaseInsensitive) == 0)
            return column;
    return nullptr;
}

} // namespace

GridLayoutFile::GridLayoutFile(TgwxGridView& view)
    : m_view(view) {}

// An empty path makes save() and read() do nothing. Program gives one file for every user. User
// gives a file per user ID, and an empty ID when the view has no form control.
QString GridLayoutFile::path() const {
    switch (m_view.layoutStore()) {
    case TgwxGridView::LayoutStore::None:
        return {};
    case TgwxGridView::LayoutStore::Program:
        return runtime::ConfigurationPaths::programGridSettingsPath();
    case TgwxGridView::LayoutStore::User:
        break;
    }
    runtime::TgwxFormControl* control = m_view.formControl();
    return runtime::ConfigurationPaths::gridSettingsPath(control ? control->functions().GetUserID()
                                                                 : QString());
}

// Falls back to a new document with a bare "root" element when the file is missing, fails to load
// or has no document element, so saving over such a file starts it afresh.
QDomDocument GridLayoutFile::loadedOrNew(const QString& path) const {
    if (QFile::exists(path)) {
        try {
            QDomDocument document = runtime::XmlFile::load(path);
            if (!document.documentElement().isNull())
                return document;
        } catch (const std::exception&) {
            // a file that does not load is replaced
        }
    }
    QDomDocument document;
    document.appendChild(document.createElement(QStringLiteral("root")));
    return document;
}

// The folder is made just before the write so a first save into a new configuration folder
// succeeds. Failures of XmlFile::save are not caught here and reach the caller.
void GridLayoutFile::save() const {
    const QString path = this->path();
    if (path.isEmpty())
        return;
    QDomDocument document = loadedOrNew(path);
    QDomElement viewElement = child(document.documentElement(), GridLayoutKey::elementName(m_view));
    writeOptions(viewElement);
    writeBands(viewElement);
    writeColumns(viewElement);
    QDir().mkpath(QFileInfo(path).absolutePath());
    runtime::XmlFile::save(document, path);
}

// Only GroupByBox and Footer are written, though read() applies the whole Properties element.
void GridLayoutFile::writeOptions(QDomElement& viewElement) const {
    const QDomElement options =
        child(child(viewElement, QStringLiteral("Properties")), QStringLiteral("OptionsView"));
    const TgwxGridViewOptions* shown = m_view.optionsView();
    writeValue(options, QStringLiteral("GroupByBox"), booleanText(shown->GroupByBox));
    writeValue(options, QStringLiteral("Footer"), booleanText(shown->Footer));
}

// The bands of a banded view, by their place among the bands.
void GridLayoutFile::writeBands(QDomElement& viewElement) const {
    const TgwxGridBands* bands = m_view.bands();
    if (!bands)
        return;
    QDomElement written = child(viewElement, QStringLiteral("Bands"));
    clearChildren(written);
    for (int place = 0; place < bands->count(); ++place) {
        const TgwxGridBand* band = bands->at(place);
        const QDomElement entry = child(written, QStringLiteral("Band%1").arg(place));
        writeValue(entry, QStringLiteral("Visible"), booleanText(band->visible()));
        const QDomElement position = child(entry, QStringLiteral("Position"));
        writeValue(position, QStringLiteral("BandIndex"),
                   QString::number(band->position()->BandIndex));
        writeValue(position, QStringLiteral("ColIndex"),
                   QString::number(band->position()->ColIndex));
    }
}

// The number in each entry name is the column's place in columns(), which may differ from the
// saved Index; for example, the second listed column with index 4 is written as Column1 holding
// Index 4.
void GridLayoutFile::writeColumns(QDomElement& viewElement) const {
    QDomElement columns = child(viewElement, QStringLiteral("Columns"));
    clearChildren(columns);
    const QList<TgwxGridColumn*>& all = m_view.columns();
    for (int position = 0; position < all.size(); ++position)
        writeColumn(columns, *all[position], position);
}

void GridLayoutFile::writeColumn(QDomElement& columns, const TgwxGridColumn& column,
                                 int position) const {
    QDomElement entry = child(columns, QStringLiteral("Column%1").arg(position));
    entry.setAttribute(valueAttribute, column.key());
    writeValue(entry, QStringLiteral("Index"), QString::number(column.index()));
    writeValue(entry, QStringLiteral("Visible"), booleanText(column.visible()));
    writeValue(entry, QStringLiteral("GroupIndex"), QString::number(column.groupIndex()));
    writeValue(entry, QStringLiteral("SortOrder"), enumText(column.sortOrder()));
    // The width follows the user's resizing of the header (TgwxGridView).
    writeValue(entry, QStringLiteral("Width"), QString::number(column.width()));
    // A Position element with band, column, line count and row index is written only for banded
    // views.
    if (m_view.bands()) {
        const QDomElement place = child(entry, QStringLiteral("Position"));
        const TgwxGridColumnPosition& position = *column.position();
        writeValue(place, QStringLiteral("BandIndex"), QString::number(position.BandIndex));
        writeValue(place, QStringLiteral("ColIndex"), QString::number(position.ColIndex));
        writeValue(place, QStringLiteral("LineCount"), QString::number(position.LineCount));
        writeValue(place, QStringLiteral("RowIndex"), QString::number(position.RowIndex));
    }
    const QDomElement summary = child(entry, QStringLiteral("Summary"));
    const TgwxGridColumnSummary* sums = column.summary();
    writeValue(summary, QStringLiteral("FooterFormat"), sums->FooterFormat);
    writeValue(summary, QStringLiteral("GroupFooterFormat"), sums->GroupFooterFormat);
    writeValue(summary, QStringLiteral("GroupFormat"), sums->GroupFormat);
    writeValue(summary, QStringLiteral("FooterKind"), enumText(sums->FooterKind));
    writeValue(summary, QStringLiteral("GroupFooterKind"), enumText(sums->GroupFooterKind));
    writeValue(summary, QStringLiteral("GroupKind"), enumText(sums->GroupKind));
    if (const QObject* alignment = editorAlignment(column)) {
        const QDomElement written =
            child(child(entry, QStringLiteral("Properties")), QStringLiteral("Alignment"));
        // Writes only those of Horz and Vert that the alignment object actually has.
        for (const QString& name : {QStringLiteral("Horz"), QStringLiteral("Vert")})
            if (rtti::findProperty(alignment->metaObject(), name))
                writeValue(written, name, rtti::propertyText(alignment, name));
    }
}

// Returns false when there is no path, no file, an unloadable file or no element for this view. It
// returns true once the element is found, even if some entries then failed to apply.
bool GridLayoutFile::read() const {
    const QString path = this->path();
    if (path.isEmpty() || !QFile::exists(path))
        return false;
    QDomDocument document;
    try {
        document = runtime::XmlFile::load(path);
    } catch (const std::exception&) {
        return false; // as if there were none
    }
    const QDomElement viewElement =
        document.documentElement().firstChildElement(GridLayoutKey::elementName(m_view));
    if (viewElement.isNull())
        return false;
    m_view.beginUpdate();
    // The guard pairs endUpdate with beginUpdate on every way out of the function.
    const auto done = qScopeGuard([this] { m_view.endUpdate(); });
    const runtime::PropertyElements properties(runtime::PropertyElements::Rules::UserSettings,
                                               path);
    try {
        // Options are applied first and separately; an exception here is caught so the bands and
        // columns are still applied.
        properties.apply(&m_view, viewElement.firstChildElement(QStringLiteral("Properties")));
    } catch (const std::exception&) {
        // the view keeps what it had of the options; the columns still apply
    }
    applyBands(viewElement.firstChildElement(QStringLiteral("Bands")), properties);
    const QDomElement columns = viewElement.firstChildElement(QStringLiteral("Columns"));
    for (QDomElement entry = columns.firstChildElement(); !entry.isNull();
         entry = entry.nextSiblingElement())
        applyColumn(entry, properties);
    return true;
}

// Saved bands fit only as many bands as they were saved from; otherwise the view keeps its own.
void GridLayoutFile::applyBands(const QDomElement& saved,
                                const runtime::PropertyElements& properties) const {
    TgwxGridBands* bands = m_view.bands();
    // Example: a file saved with 3 bands and a view that now has 4 gives 3 != 4, so no band is
    // touched and the view's own bands stay.
    if (!bands || saved.isNull() || elementCount(saved) != bands->count())
        return;
    for (int place = 0; place < bands->count(); ++place) {
        try {
            // Each band is applied on its own, so one failing entry leaves the bands before and
            // after it applied.
            properties.apply(bands->at(place),
                             saved.firstChildElement(QStringLiteral("Band%1").arg(place)));
        } catch (const std::exception&) {
            // what this entry set so far stays; the next band is applied all the same
        }
    }
}

// The column's place comes first, so that the entries, applied in their order, rebuild the
// order of the columns.
void GridLayoutFile::applyColumn(const QDomElement& entry,
                                 const runtime::PropertyElements& properties) const {
    // An entry whose key matches no column is skipped without error.
    TgwxGridColumn* column = columnWithKey(m_view, entry.attribute(valueAttribute));
    if (!column)
        return; // the column is gone
    try {
        // Index is set before the other properties, with an empty text taken as "0". Because
        // entries run in saved order, each column is moved in turn into its saved place.
        const QDomElement index = entry.firstChildElement(QStringLiteral("Index"));
        if (!index.isNull()) {
            const QString text = index.attribute(valueAttribute);
            rtti::setPropertyText(column, QStringLiteral("Index"),
                                  text.isEmpty() ? QStringLiteral("0") : text);
        }
        // Applies the whole entry, including Index again, under the UserSettings rules.
        properties.apply(column, entry);
    } catch (const std::exception&) {
        // what this entry set so far stays; the next entry is applied all the same
    }
}

// Only FormFileError is caught when loading; other exceptions from loading or saving reach the
// caller, and then the message is not shown.
void GridLayoutFile::remove() const {
    const QString path = this->path();
    if (!path.isEmpty() && QFile::exists(path)) {
        try {
            QDomDocument document = runtime::XmlFile::load(path);
            const QDomElement viewElement =
                document.documentElement().firstChildElement(GridLayoutKey::elementName(m_view));
            if (!viewElement.isNull())
                document.documentElement().removeChild(viewElement);
            runtime::XmlFile::save(document, path);
        } catch (const vcl::FormFileError&) {
            // a file that does not load holds no layout to remove
        }
    }
    // Shown after any removal that did not throw, including when there was no path, no file or no
    // element for this view.
    runtime::applicationMessageBox(QStringLiteral("删除设置后请重新打开窗口!"),
                                   QStringLiteral("提示"),
                                   runtime::mbOK | runtime::mbIconInformation);
}

// The exception text is read as UTF-8 and shown in a warning box; the header menu uses this for
// failed layout actions.
void showLayoutFailure(const std::exception& error) {
    runtime::applicationMessageBox(QString::fromUtf8(error.what()), QStringLiteral("提示"),
                                   runtime::mbOK | runtime::mbIconWarning);
}

} // namespace qz::controls
