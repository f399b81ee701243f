/*
 * Implements the batch template of a grid view. select gathers candidate columns and asks the
 * replaceable field chooser which to take, or takes all of them when the view shows no dialog. For
 * each chosen field, and the fields that go with it, select records its value in the current
 * record and announces a summary through OnShowBatchModifyInfo. apply then moves to each selected
 * row and edits, writes and posts those values through the dataset, guarded against re-entry.
 */
#include "controls/grid/BatchTemplate.h"

#include "controls/grid/BatchFieldsDialog.h"
#include "controls/grid/TgwxGridDBTableView.h"
#include "data/dataset/TgwxDataSet.h"

#include <QScopeGuard>

namespace qz::controls {

namespace {

// A function-local static holds one chooser shared by all templates; it defaults to the dialog,
// and setFieldChooser swaps it.
BatchTemplate::FieldChooser& fieldChooser() {
    static BatchTemplate::FieldChooser chooser = [](const QStringList& captions,
                                                    QList<bool> ticked) {
        return BatchFieldsDialog::choose(captions, std::move(ticked));
    };
    return chooser;
}

// Null, invalid and empty-text values all count as blank.
bool isBlank(const QVariant& value) {
    return value.isNull() || !value.isValid() || value.toString().isEmpty();
}

// Names in a comma list, or in a list of texts.
QStringList namesIn(const QVariant& value) {
    // A string list is used item by item; any other value is read as text and split on commas. For
    // example, " a, ,b " gives "a" and "b".
    const QStringList texts = value.typeId() == QMetaType::QStringList
                                  ? value.toStringList()
                                  : value.toString().split(u',', Qt::SkipEmptyParts);
    QStringList names;
    for (const QString& text : texts)
        if (!text.trimmed().isEmpty())
            names << text.trimmed();
    return names;
}

} // namespace

struct BatchTemplate::Candidate {
    TgwxGridColumn* column;
    // Index into the view's column list, also used as the model column when reading the focused
    // row's text.
    int modelColumn;
};

BatchTemplate::FieldChooser BatchTemplate::setFieldChooser(FieldChooser chooser) {
    return std::exchange(fieldChooser(), std::move(chooser));
}

bool BatchTemplate::available() const {
    const data::TgwxDataSet* set = m_view.dataSet();
    // Every condition must hold; more than one selected row is needed, so a single selected row
    // gives false.
    return m_view.multiSelect() && m_view.optionsData()->Editing && set && set->active() &&
           set->InBatch() && m_view.selectedRows().size() > 1;
}

// Shown, captioned, bound to a field of the dataset, editable, and allowed by its binding.
QList<BatchTemplate::Candidate> BatchTemplate::candidates() const {
    QList<Candidate> found;
    const data::TgwxDataSet* set = m_view.dataSet();
    const QList<TgwxGridColumn*>& columns = m_view.columns();
    for (int i = 0; i < columns.size(); ++i) {
        TgwxGridColumn* column = columns[i];
        const QObject* properties = column->properties();
        const bool readOnly = properties && properties->property("ReadOnly").toBool();
        if (column->visible() && !column->caption().isEmpty() && !readOnly &&
            column->dataBinding()->AllowBatchModify && set && set->hasField(column->fieldName()))
            found.append({column, i});
    }
    return found;
}

bool BatchTemplate::select() {
    m_fields.clear();
    // An empty summary is announced first, replacing any earlier one before the new choice.
    Q_EMIT m_view.OnShowBatchModifyInfo(&m_view, QString());
    const QList<Candidate> offered = candidates();
    QStringList captions;
    for (const Candidate& candidate : offered)
        captions << candidate.column->caption();
    // Without the dialog every candidate starts and stays ticked; with it, all start unticked and
    // the chooser's answer replaces them.
    QList<bool> chosen(offered.size(), !m_view.ShowBatchModifyDialog);
    if (m_view.ShowBatchModifyDialog) {
        const std::optional<QList<bool>> answer = fieldChooser()(captions, chosen);
        // On cancel, m_fields is already cleared, so the previous template is gone as well.
        if (!answer)
            return false;
        chosen = *answer;
    }
    QString summary;
    for (qsizetype i = 0; i < offered.size(); ++i) {
        // value(i) is false past the end of an answer shorter than the offer, so those candidates
        // are skipped.
        if (!chosen.value(i))
            continue;
        summary +=
            QStringLiteral("; %1 = %2")
                .arg(offered[i].column->caption(), m_view.focusedRowText(offered[i].modelColumn));
        takeFieldsOf(offered[i]);
    }
    // Each part starts with "; ", and mid(2) drops the first one: parts A = 1 and B = 2 give "A =
    // 1; B = 2".
    Q_EMIT m_view.OnShowBatchModifyInfo(&m_view, summary.mid(2));
    return true;
}

// The column's field, the fields its binding names, and the fields its editor fills in with it.
void BatchTemplate::takeFieldsOf(const Candidate& chosen) {
    addField(chosen.column->fieldName());
    for (const QString& name : namesIn(chosen.column->dataBinding()->BatchFieldNames))
        addField(name);
    if (const QObject* properties = chosen.column->properties()) {
        addField(properties->property("NameField").toString().trimmed());
        for (const QString& name : namesIn(properties->property("AutoSetFields")))
            addField(name);
    }
}

void BatchTemplate::addField(const QString& name) {
    const data::TgwxDataSet* set = m_view.dataSet();
    // Empty names and names the dataset does not have are ignored.
    if (name.isEmpty() || !set || !set->hasField(name))
        return;
    // Names compare without case, so the first spelling taken is kept and later duplicates add
    // nothing.
    for (const auto& [taken, value] : std::as_const(m_fields))
        if (taken.compare(name, Qt::CaseInsensitive) == 0)
            return;
    // The value is read now, from the dataset's current record at the time of selection.
    m_fields.append({name, set->fieldValue(name)});
}

void BatchTemplate::apply() {
    data::TgwxDataSet* set = m_view.dataSet();
    // m_applying makes any call that arrives while apply is already running return at once.
    if (!available() || !ready() || m_applying || !set)
        return;
    m_applying = true;
    // The guard clears the flag on every exit, including an exception thrown by Post.
    const auto done = qScopeGuard([this] { m_applying = false; });
    for (const int row : m_view.selectedRows()) {
        // Rows the view cannot move to are skipped, not edited.
        if (!m_view.moveToRow(row))
            continue;
        set->Edit();
        for (const auto& [field, value] : std::as_const(m_fields))
            set->setFieldValue(field, isBlank(value) ? QVariant() : value);
        set->Post();
    }
}

} // namespace qz::controls
