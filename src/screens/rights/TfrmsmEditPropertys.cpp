/*
 * Edits a role's property rights on a menu entry and its form's controls. The constructor reads
 * the layout from XML, makes the rights grid a drop target that calls addPropertyRight, makes the
 * property grid a drag source, and hooks the value combo box so its items are refilled each time
 * it opens. It also ties the enabled state of the lists and buttons to whether a right row is
 * being edited. prepare must run before the form is shown, because it stores the role key and sets
 * the SQL and parameters of cdssmControl and cdssmRoleRight that the handlers rely on.
 */
#include "screens/rights/TfrmsmEditPropertys.h"

#include "controls/editors/TgwxComboBox.h"
#include "controls/grid/TgwxGrid.h"
#include "data/dataset/TgwxDataSet.h"
#include "platform/db/Connection.h"
#include "platform/vcl/FormReader.h"
#include "platform/vcl/ModalLoop.h"
#include "screens/common/DropArea.h"
#include "screens/rights/TFrmsmRoleRight.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>

namespace qz::screens::rights {

using namespace Qt::StringLiterals;

namespace {

// The controls of the entry's form class and the entry itself; :formClass may be empty.
QString controlsCondition(bool withFormClass) {
    // With a form class this selects the form's FormControl rows plus the entry's own row; without
    // one, only the entry's row. Both variants need :entry.
    return withFormClass ? u"(a.usmFormClassGUID= :formClass and sControlType='FormControl') "
                           "or (a.uGuid= :entry)"_s
                         : u"(a.uGuid= :entry)"_s;
}

} // namespace

TfrmsmEditPropertys::TfrmsmEditPropertys(QObject* owner)
    : forms::TMainBaseForm(owner) {
    vcl::FormReader(this).readFile(u":/screens/TfrmsmEditPropertys.xml"_s);
    // A drop anywhere on the rights grid adds a right from the current control and property; the
    // drop position is ignored.
    if (auto* rights = findChild<controls::TgwxGrid*>(u"grdRoleRight"_s))
        for (auto* view : rights->findChildren<QAbstractItemView*>())
            new DropArea(view->viewport(), [this](const QPoint&) { addPropertyRight(); });
    if (auto* properties = findChild<controls::TgwxGrid*>(u"grdProperty"_s))
        for (auto* view : properties->findChildren<QAbstractItemView*>())
            DropArea::startDragFrom(view->viewport());
    if (auto* values = findChild<controls::TgwxDBComboBox*>(u"cbPropertyValue"_s))
        values->comboBox()->installEventFilter(this);
    // The data set calls this whenever its control state changes, so the enabled states track
    // Append, Edit, Post and Cancel.
    dataSet(u"cdssmRoleRight"_s)->AfterSetControlState = [this](data::TgwxDataSet&) {
        followRightState();
    };
}

data::TgwxDataSet* TfrmsmEditPropertys::dataSet(const QString& name) const {
    return findChild<data::TgwxDataSet*>(name);
}

void TfrmsmEditPropertys::prepare(const QString& formClassKey, const QString& entryKey,
                                  const QString& roleKey) {
    m_roleKey = roleKey;
    // A blank or whitespace-only form class key drops both the form-class clause and its
    // parameter.
    const bool withFormClass = !formClassKey.trimmed().isEmpty();
    QStringList parameters{u"entry="_s + entryKey};
    if (withFormClass)
        parameters << u"formClass="_s + formClassKey;
    data::TgwxDataSet* controls = dataSet(u"cdssmControl"_s);
    controls->oSQLOptions.setSql(
        {u"select a.* from  smControl a where "_s + controlsCondition(withFormClass)});
    controls->Parameters = parameters;
    data::TgwxDataSet* rights = dataSet(u"cdssmRoleRight"_s);
    rights->oSQLOptions.setSql(
        {u"select c.*,d.sControlName,d.sControlCode,d.sControlCaption,d.sControlType from "
         "smRoleRight C left join smControl D on c.usmControlGUID = D.uGUID where usmRoleGUID= "
         ":role and c.usmControlGUID in (select a.uGUID from  smControl a where "_s +
         controlsCondition(withFormClass) + u")"_s});
    // The role parameter is appended for the rights query only, e.g. entry E, form class F and
    // role R give "entry=E", "formClass=F", "role=R".
    rights->Parameters = parameters << u"role="_s + roleKey;
}

void TfrmsmEditPropertys::ShowModal() {
    vcl::runModal(this);
}

void TfrmsmEditPropertys::addPropertyRight() {
    data::TgwxDataSet* controls = dataSet(u"cdssmControl"_s);
    data::TgwxDataSet* properties = dataSet(u"cdssmControlProperty"_s);
    data::TgwxDataSet* rights = dataSet(u"cdssmRoleRight"_s);
    // Nothing is added without a current control and property, or while a right row is still being
    // edited.
    if (controls->isEmpty() || properties->isEmpty() || rights->isEditingRow())
        return;
    const QString control = controls->fieldValue(u"uGUID"_s).toString();
    const QString property = properties->fieldValue(u"sProperty"_s).toString();
    // The count is taken from the database, so rights not among the loaded rows are found too.
    const int existing =
        formControl()
            ->connection()
            ->scalar(u"SELECT COUNT(*) FROM smRoleRight WHERE usmRoleGUID = :role AND "
                     "usmControlGUID = :control AND sProperty = :property"_s,
                     {{"role", m_roleKey}, {"control", control}, {"property", property}})
            .toInt();
    // A duplicate grant is not added again; the matching row is made current instead.
    if (existing > 0) {
        locateRow(*rights, u"usmRoleGUID;usmControlGuid;sProperty"_s,
                  {m_roleKey, control, property});
        return;
    }
    // For a non-menu control a new row with a new comb GUID is appended; it stays unsaved until
    // Save posts it.
    if (controls->fieldValue(u"sControlType"_s).toString() != u"MainMenu") {
        rights->Append();
        rights->setFieldValue(u"uGUID"_s, formControl()->functions().NewCombGUID());
        rights->setFieldValue(u"usmRoleGUID"_s, m_roleKey);
        rights->setFieldValue(u"usmControlGUID"_s, control);
        rights->setFieldValue(u"sProperty"_s, property);
        return;
    }
    // For a MainMenu control the property goes into the role's existing grant row for that
    // control; when the role has no such row, nothing happens.
    if (!locateRow(*rights, u"usmRoleGUID;usmControlGuid"_s, {m_roleKey, control}))
        return;
    rights->Edit();
    rights->setFieldValue(u"sProperty"_s, property);
}

// While a right row is edited the control lists and Edit and Delete rest; Save and Cancel work.
void TfrmsmEditPropertys::followRightState() {
    const bool editing = dataSet(u"cdssmRoleRight"_s)->isEditingRow();
    for (const char* name : {"grdControl", "grdProperty", "btnEdit", "btnDelete"})
        if (auto* control = findChild<QWidget*>(QString::fromLatin1(name)))
            control->setEnabled(!editing);
    for (const char* name : {"btnSave", "btnCancel"})
        if (auto* control = findChild<QWidget*>(QString::fromLatin1(name)))
            control->setEnabled(editing);
}

// The values offered are the value list of the current property, read each time the list opens.
void TfrmsmEditPropertys::offerPropertyValues() {
    auto* values = findChild<controls::TgwxDBComboBox*>(u"cbPropertyValue"_s);
    const data::TgwxDataSet* properties = dataSet(u"cdssmControlProperty"_s);
    // Without the combo box or a current property the offered items stay unchanged.
    if (!values || properties->isEmpty())
        return;
    values->setItems(
        properties->fieldValue(u"sPropertyValueList"_s).toString().split(u',', Qt::SkipEmptyParts));
}

bool TfrmsmEditPropertys::eventFilter(QObject* watched, QEvent* event) {
    // Mouse press, F4 and Alt+Down are the inputs that open a combo box's list.
    const bool opens = event->type() == QEvent::MouseButtonPress ||
                       (event->type() == QEvent::KeyPress &&
                        (static_cast<QKeyEvent*>(event)->key() == Qt::Key_F4 ||
                         (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down &&
                          static_cast<QKeyEvent*>(event)->modifiers() & Qt::AltModifier)));
    if (opens && qobject_cast<QComboBox*>(watched))
        offerPropertyValues();
    // The event is still forwarded to the base filter, after the items have been set.
    return forms::TMainBaseForm::eventFilter(watched, event);
}

void TfrmsmEditPropertys::btnEditClick(QObject*) {
    data::TgwxDataSet* rights = dataSet(u"cdssmRoleRight"_s);
    if (!rights->isEmpty())
        rights->Edit();
}

void TfrmsmEditPropertys::btnSaveClick(QObject*) {
    data::TgwxDataSet* rights = dataSet(u"cdssmRoleRight"_s);
    rights->Post();
    // The refresh happens only after a successful post, so a failed post keeps the edited row in
    // place.
    if (rights->postedOk())
        rights->Refresh();
}

void TfrmsmEditPropertys::btnCancelClick(QObject*) {
    dataSet(u"cdssmRoleRight"_s)->Cancel();
}

// A right of the menu entry itself stays: it is the entry's grant.
void TfrmsmEditPropertys::btnDeleteClick(QObject*) {
    data::TgwxDataSet* rights = dataSet(u"cdssmRoleRight"_s);
    if (rights->isEmpty() || rights->fieldValue(u"sControlType"_s).toString() == u"MainMenu")
        return;
    rights->Delete();
}

void TfrmsmEditPropertys::btnCloseClick(QObject*) {
    close();
}

} // namespace qz::screens::rights
