/*
 * Makes each framework control, editor, grid part, lookup, tab, panel and helper class known to
 * the runtime class registry by its type. Each class is registered with rtti::registerClass. The
 * search panel dialog and the grid's column kinds are registered by their own functions, called
 * from within the list. The list is grouped by kind, and a class left out here cannot be created
 * by name through the registry.
 */
#include "controls/ControlClasses.h"

#include "controls/buttons/TgwxButton.h"
#include "controls/buttons/TgwxButtonPanel.h"
#include "controls/buttons/TgwxDBButton.h"
#include "controls/columns/ColumnKinds.h"
#include "controls/editors/TgwxBoundLabel.h"
#include "controls/editors/TgwxCheckBox.h"
#include "controls/editors/TgwxColorComboBox.h"
#include "controls/editors/TgwxComboBox.h"
#include "controls/editors/TgwxDBBlobEdit.h"
#include "controls/editors/TgwxDBButtonEdit.h"
#include "controls/editors/TgwxDBCalcEdit.h"
#include "controls/editors/TgwxDBCurrencyEdit.h"
#include "controls/editors/TgwxDBDateTimeEdit.h"
#include "controls/editors/TgwxDBFontNameComboBox.h"
#include "controls/editors/TgwxDBImage.h"
#include "controls/editors/TgwxDBImageComboBox.h"
#include "controls/editors/TgwxDBMaskEdit.h"
#include "controls/editors/TgwxDBRadioGroup.h"
#include "controls/editors/TgwxDBTextEdit.h"
#include "controls/editors/TgwxDBTimeEdit.h"
#include "controls/editors/TgwxDBTrackBar.h"
#include "controls/editors/TgwxDateEdit.h"
#include "controls/editors/TgwxLabel.h"
#include "controls/editors/TgwxListBox.h"
#include "controls/editors/TgwxListView.h"
#include "controls/editors/TgwxMemo.h"
#include "controls/editors/TgwxProgressBar.h"
#include "controls/editors/TgwxSpinEdit.h"
#include "controls/editors/TgwxTextEdit.h"
#include "controls/editors/TgwxTreeList.h"
#include "controls/editors/TgwxTreeView.h"
#include "controls/editors/TgwxTreeViewEdit.h"
#include "controls/grid/TgwxGrid.h"
#include "controls/grid/TgwxGridBand.h"
#include "controls/grid/TgwxGridBandedTableView.h"
#include "controls/grid/TgwxGridCardView.h"
#include "controls/grid/TgwxGridDBBandedTableView.h"
#include "controls/grid/TgwxGridDBCardView.h"
#include "controls/grid/TgwxGridDBTableView.h"
#include "controls/grid/TgwxGridTableView.h"
#include "controls/lookups/LookupPanelControls.h"
#include "controls/lookups/TgwxDBLookup.h"
#include "controls/lookups/TgwxDBLookupEdit.h"
#include "controls/lookups/TgwxSingleLookupEdit.h"
#include "controls/multivalue/TgwxCheckComboBoxEx.h"
#include "controls/multivalue/TgwxDBBitComboBox.h"
#include "controls/multivalue/TgwxDBCheckListBoxEx.h"
#include "controls/multivalue/TgwxDBFixTextEdit.h"
#include "controls/multivalue/TgwxEditBitComboBoxProperties.h"
#include "controls/multivalue/TgwxEditCheckComboBoxExProperties.h"
#include "controls/multivalue/TgwxEditFixTextEditProperties.h"
#include "controls/panels/TgwxCustomPanel.h"
#include "controls/panels/TgwxDBPanel.h"
#include "controls/panels/TgwxFrameController.h"
#include "controls/panels/TgwxMiniButton.h"
#include "controls/panels/TgwxPanel.h"
#include "controls/panels/TgwxRegIniFile.h"
#include "controls/panels/TgwxTitleBar.h"
#include "controls/search/TfrmgwxSearchPanel.h"
#include "controls/tabs/TgwxPageControl.h"
#include "controls/tabs/TgwxTabControl.h"
#include "controls/trees/TgwxDBTreeView.h"
#include "platform/rtti/ClassRegistry.h"

namespace qz::controls {

void registerControlClasses() {
    // Registers the search panel dialog through its own function, ahead of the controls.
    registerSearchPanelDialog();
    // Each registerClass call names the class by type alone; no instance is created here.
    rtti::registerClass<TgwxTitleBar>();
    rtti::registerClass<TgwxButton>();
    rtti::registerClass<TgwxDBButton>();
    rtti::registerClass<TgwxButtonPanel>();
    rtti::registerClass<TgwxMiniButton>();
    rtti::registerClass<TgwxBoundLabel>();
    rtti::registerClass<TgwxTextEdit>();
    // Plain and data-bound variants, such as TgwxTextEdit and TgwxDBTextEdit, are separate
    // classes, and each needs its own entry.
    rtti::registerClass<TgwxDBTextEdit>();
    // Value editors.
    rtti::registerClass<TgwxMemo>();
    rtti::registerClass<TgwxDBMemo>();
    rtti::registerClass<TgwxComboBox>();
    rtti::registerClass<TgwxDBComboBox>();
    rtti::registerClass<TgwxCheckBox>();
    rtti::registerClass<TgwxDBCheckBox>();
    rtti::registerClass<TgwxDateEdit>();
    rtti::registerClass<TgwxDBDateEdit>();
    rtti::registerClass<TgwxDBTimeEdit>();
    rtti::registerClass<TgwxDBDateTimeEdit>();
    rtti::registerClass<TgwxSpinEdit>();
    rtti::registerClass<TgwxDBSpinEdit>();
    rtti::registerClass<TgwxDBCurrencyEdit>();
    rtti::registerClass<TgwxDBCalcEdit>();
    rtti::registerClass<TgwxDBMaskEdit>();
    rtti::registerClass<TgwxDBButtonEdit>();
    rtti::registerClass<TgwxDBHyperLinkEdit>();
    // Display and choice editors, tree and list kinds, panels.
    rtti::registerClass<TgwxLabel>();
    rtti::registerClass<TgwxDBLabel>();
    rtti::registerClass<TgwxProgressBar>();
    rtti::registerClass<TgwxDBProgressBar>();
    rtti::registerClass<TgwxDBTrackBar>();
    rtti::registerClass<TgwxDBRadioGroup>();
    rtti::registerClass<TgwxListBox>();
    rtti::registerClass<TgwxColorComboBox>();
    rtti::registerClass<TgwxDBColorComboBox>();
    rtti::registerClass<TgwxDBFontNameComboBox>();
    rtti::registerClass<TgwxDBImageComboBox>();
    rtti::registerClass<TgwxDBBlobEdit>();
    rtti::registerClass<TgwxDBImage>();
    // Multi-value editors and the properties they share with grid columns.
    rtti::registerClass<TgwxDBBitComboBox>();
    // A properties class is registered next to the editor it belongs to.
    rtti::registerClass<TgwxEditBitComboBoxProperties>();
    rtti::registerClass<TgwxCheckComboBoxEx>();
    rtti::registerClass<TgwxDBCheckComboBoxEx>();
    rtti::registerClass<TgwxEditCheckComboBoxExProperties>();
    rtti::registerClass<TgwxDBCheckListBoxEx>();
    rtti::registerClass<TgwxDBFixTextEdit>();
    rtti::registerClass<TgwxEditFixTextEditProperties>();
    rtti::registerClass<TgwxTreeViewEdit>();
    rtti::registerClass<TgwxTreeView>();
    rtti::registerClass<TgwxDBTreeView>();
    rtti::registerClass<TgwxListView>();
    rtti::registerClass<TgwxTreeList>();
    // The grid, its levels, views and columns.
    rtti::registerClass<TgwxGrid>();
    rtti::registerClass<TgwxGridLevel>();
    rtti::registerClass<TgwxGridTableView>();
    rtti::registerClass<TgwxGridDBTableView>();
    rtti::registerClass<TgwxGridBandedTableView>();
    rtti::registerClass<TgwxGridDBBandedTableView>();
    rtti::registerClass<TgwxGridCardView>();
    rtti::registerClass<TgwxGridDBCardView>();
    rtti::registerClass<TgwxGridBand>();
    rtti::registerClass<TgwxGridColumn>();
    rtti::registerClass<TgwxGridDBColumn>();
    // Registers the column kinds through their own function, after the two base column classes.
    registerColumnKinds();
    // Lookups and the controls of their pop-up.
    rtti::registerClass<TgwxSingleLookupEdit>();
    rtti::registerClass<TgwxDBSingleLookupEdit>();
    rtti::registerClass<TgwxDBLookupEdit>();
    rtti::registerClass<TgwxDBLookup>();
    // The filter edit, combo box and button each get their own entry.
    rtti::registerClass<TgwxFilterEdit>();
    rtti::registerClass<TgwxFilterComboBox>();
    rtti::registerClass<TgwxFilterButton>();
    // Tab controls and pages.
    rtti::registerClass<TgwxPageControl>();
    rtti::registerClass<TgwxTabSheet>();
    rtti::registerClass<TgwxTabControl>();
    // Registers the collection tab control together with its item class TgwxTabCollectionItem.
    rtti::registerClass<TgwxCollectionTabControl>();
    rtti::registerClass<TgwxTabCollectionItem>();
    // Registers the panel classes, from the custom base to the data panel, then the frame
    // controller and TgwxRegIniFile, which complete the list.
    rtti::registerClass<TgwxCustomPanel>();
    rtti::registerClass<TgwxPanel>();
    rtti::registerClass<TgwxDBPanel>();
    rtti::registerClass<TgwxFrameController>();
    rtti::registerClass<TgwxRegIniFile>();
}

} // namespace qz::controls
