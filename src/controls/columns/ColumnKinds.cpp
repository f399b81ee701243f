/*
 * Registers each column kind's properties class together with its in-place editor class, and keeps
 * the list of kinds the designer offers. registerColumnKinds hands every class to
 * rtti::registerClass, and each properties class names its editor there only as a string through
 * inPlaceEditorClassName. columnKindRepository builds the sorted list on its first call and
 * returns that same list afterwards, and columnKindDescription searches it. The list and the
 * registration are written out separately, so a kind added to one has to be added to the other as
 * well.
 */
#include "controls/columns/ColumnKinds.h"

#include "controls/columns/ChoiceColumns.h"
#include "controls/columns/DateTimeColumns.h"
#include "controls/columns/DisplayColumns.h"
#include "controls/columns/LookupColumns.h"
#include "controls/columns/MultiValueColumns.h"
#include "controls/columns/NumberColumns.h"
#include "controls/columns/TextColumns.h"
#include "platform/rtti/ClassRegistry.h"

#include <algorithm>

namespace qz::controls {

namespace {

// The template arguments only keep each kind's properties and editor classes side by side in the
// calls below; nothing here links the two classes to each other.
template <class Properties, class Editor> void registerKind() {
    rtti::registerClass<Properties>();
    rtti::registerClass<Editor>();
}

QList<ColumnKindEntry> sortedRepository() {
    // Each entry pairs a class name with its description. This list, not the registration below,
    // decides which kinds appear in the repository.
    QList<ColumnKindEntry> entries{
        {QStringLiteral("TgwxTextEditProperties"),
         QStringLiteral("ATextEdit|Represents a single line text editor")},
        {QStringLiteral("TgwxMaskEditProperties"),
         QStringLiteral("AMaskEdit|Represents a masked text editor")},
        {QStringLiteral("TgwxMemoProperties"),
         QStringLiteral("AMemo|Represents a multi-line text editor")},
        {QStringLiteral("TgwxButtonEditProperties"),
         QStringLiteral("AButtonEdit|Represents a text editor with buttons")},
        {QStringLiteral("TgwxCalcEditProperties"),
         QStringLiteral("ACalcEdit|Represents a calculator editor")},
        {QStringLiteral("TgwxCurrencyEditProperties"),
         QStringLiteral("ACurrencyEdit|Represents a currency editor")},
        {QStringLiteral("TgwxSpinEditProperties"),
         QStringLiteral("ASpinEdit|Represents a spin editor")},
        {QStringLiteral("TgwxDateEditProperties"),
         QStringLiteral("ADateEdit|Represents a date editor")},
        {QStringLiteral("TgwxTimeEditProperties"),
         QStringLiteral("ATimeEdit|Represents a time editor")},
        {QStringLiteral("TgwxHyperLinkEditProperties"),
         QStringLiteral("AHyperLink|Represents a hyperlink editor")},
        {QStringLiteral("TgwxBlobEditProperties"),
         QStringLiteral("ABlobEdit|Represents a BLOB editor")},
        {QStringLiteral("TgwxCheckBoxProperties"),
         QStringLiteral("ACheckBox|Represents a check box editor")},
        {QStringLiteral("TgwxComboBoxProperties"),
         QStringLiteral("AComboBox|Represents a combo box editor")},
        {QStringLiteral("TgwxImageComboBoxProperties"),
         QStringLiteral("AImageComboBox|Represents an image combo box editor")},
        {QStringLiteral("TgwxColorComboBoxProperties"),
         QStringLiteral("AColorComboBox|Represents a color combo box editor")},
        {QStringLiteral("TgwxFontNameComboBoxProperties"),
         QStringLiteral("AFontNameComboBox|Represents a font name combo box editor")},
        {QStringLiteral("TgwxCheckComboBoxProperties"),
         QStringLiteral("ACheckComboBox|Represents a check combo box editor")},
        {QStringLiteral("TgwxCheckComboBoxExProperties"),
         QStringLiteral("ACheckComboBoxEx|Represents a CheckComboBox")},
        {QStringLiteral("TgwxBitComboBoxProperties"),
         QStringLiteral("ABitComboBox|Represents the bit combo box editor")},
        {QStringLiteral("TgwxFixTextEditProperties"),
         QStringLiteral("AFixTextEdit|Represents a Fix text editor")},
        {QStringLiteral("TgwxLookupEditProperties"), QStringLiteral("ALookupEdit")},
        {QStringLiteral("TgwxSingleLookupEditProperties"),
         QStringLiteral("ASingleLookupEdit|Represents the Single Lookup Edit editor")},
        {QStringLiteral("TgwxLookupComboBoxProperties"),
         QStringLiteral("ALookupComboBox|Represents a lookup combo box editor")},
        {QStringLiteral("TgwxExtLookupComboBoxProperties"),
         QStringLiteral("AExtLookupComboBox|Represents an extended lookup combo box editor")},
        {QStringLiteral("TgwxMRUEditProperties"),
         QStringLiteral("AMRUEdit|Represents a most recently used items editor")},
        {QStringLiteral("TgwxPopupEditProperties"),
         QStringLiteral("APopupEdit|Represents a popup editor")},
        {QStringLiteral("TgwxShellComboBoxProperties"),
         QStringLiteral("AShellComboBox|Represents a shell combo box editor")},
        {QStringLiteral("TgwxImageProperties"),
         QStringLiteral("AImage|Represents an image editor")},
        {QStringLiteral("TgwxLabelProperties"), QStringLiteral("ALabel|Represents a label")},
        {QStringLiteral("TgwxProgressBarProperties"),
         QStringLiteral("AProgressBar|Represents a progress bar")},
        {QStringLiteral("TgwxRadioGroupProperties"),
         QStringLiteral("ARadioGroup|Represents a radio group editor")},
        {QStringLiteral("TgwxTrackBarProperties"),
         QStringLiteral("ATrackBar|Represents a track bar editor")},
    };
    // A case-insensitive comparison folds letters to lower case, so the separator '|', which comes
    // after every letter, decides some pairs. For example, "AImageComboBox|..." sorts before
    // "AImage|...", and "ACheckComboBoxEx|..." sorts before "ACheckComboBox|...". An entry without
    // a '|' part, such as "ALookupEdit", compares by its characters in the same way.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return a.description.compare(b.description, Qt::CaseInsensitive) < 0;
    });
    return entries;
}

} // namespace

// Each call pairs a properties class with the editor class its inPlaceEditorClassName returns, for
// example TgwxCheckBoxProperties with TgwxGridCheckBox. A name changed on one side must be changed
// on the other.
void registerColumnKinds() {
    registerKind<TgwxTextEditProperties, TgwxGridTextEdit>();
    registerKind<TgwxMaskEditProperties, TgwxGridMaskEdit>();
    registerKind<TgwxMemoProperties, TgwxGridMemo>();
    registerKind<TgwxButtonEditProperties, TgwxGridButtonEdit>();
    registerKind<TgwxHyperLinkEditProperties, TgwxGridHyperLinkEdit>();
    registerKind<TgwxMRUEditProperties, TgwxGridMRUEdit>();
    registerKind<TgwxPopupEditProperties, TgwxGridPopupEdit>();
    registerKind<TgwxShellComboBoxProperties, TgwxGridShellComboBox>();
    registerKind<TgwxBlobEditProperties, TgwxGridBlobEdit>();
    registerKind<TgwxCalcEditProperties, TgwxGridCalcEdit>();
    registerKind<TgwxCurrencyEditProperties, TgwxGridCurrencyEdit>();
    registerKind<TgwxSpinEditProperties, TgwxGridSpinEdit>();
    registerKind<TgwxTrackBarProperties, TgwxGridTrackBar>();
    registerKind<TgwxProgressBarProperties, TgwxGridProgressBar>();
    registerKind<TgwxDateEditProperties, TgwxGridDateEdit>();
    registerKind<TgwxTimeEditProperties, TgwxGridTimeEdit>();
    registerKind<TgwxCheckBoxProperties, TgwxGridCheckBox>();
    registerKind<TgwxComboBoxProperties, TgwxGridComboBox>();
    registerKind<TgwxImageComboBoxProperties, TgwxGridImageComboBox>();
    registerKind<TgwxFontNameComboBoxProperties, TgwxGridFontNameComboBox>();
    registerKind<TgwxRadioGroupProperties, TgwxGridRadioGroup>();
    registerKind<TgwxCheckComboBoxProperties, TgwxGridCheckComboBox>();
    registerKind<TgwxCheckComboBoxExProperties, TgwxGridCheckComboBoxEx>();
    registerKind<TgwxBitComboBoxProperties, TgwxGridBitComboBox>();
    registerKind<TgwxFixTextEditProperties, TgwxGridFixTextEdit>();
    registerKind<TgwxLookupEditProperties, TgwxGridLookupEdit>();
    registerKind<TgwxSingleLookupEditProperties, TgwxGridSingleLookupEdit>();
    registerKind<TgwxLookupComboBoxProperties, TgwxGridLookupComboBox>();
    registerKind<TgwxExtLookupComboBoxProperties, TgwxGridExtLookupComboBox>();
    registerKind<TgwxImageProperties, TgwxGridImage>();
    registerKind<TgwxLabelProperties, TgwxGridLabel>();
    // The colour kind edits in the plain colour combo box, registered with the editors.
    rtti::registerClass<TgwxColorComboBoxProperties>();
}

// The list is built on the first call only. A function-local static is initialised once even when
// first calls run concurrently, and the returned reference stays valid for the rest of the
// program.
const QList<ColumnKindEntry>& columnKindRepository() {
    static const QList<ColumnKindEntry> entries = sortedRepository();
    return entries;
}

// Matching is exact and case-sensitive, and each call walks the list from the start.
QString columnKindDescription(const QString& className) {
    for (const ColumnKindEntry& entry : columnKindRepository())
        if (entry.className == className)
            return entry.description;
    return {};
}

} // namespace qz::controls
