/*
 * A modal dialog in which the user builds a search condition as rows of a SearchConditionModel,
 * saves and loads named row sets as schemes, and on OK turns the rows into a condition string. The
 * constructor builds the value lists, widgets, field menu and scheme list, and calls applyTexts.
 * It then connects the model's change signals to the read-only preview and fieldChanged to
 * default-value filling. Texts come from the form control's message dictionary, with the shipped
 * text as fallback. Without a form control, scheme actions do nothing, BuildCondition gives an
 * empty string, and warnings go to a QMessageBox.
 */
#include "controls/search/TfrmgwxSearchPanel.h"

#include "controls/search/SearchConditionDelegate.h"
#include "controls/search/SearchConditionModel.h"
#include "runtime/TgwxFormControl.h"
#include "runtime/UserMessageDefaults.h"
#include "runtime/UserMessages.h"
#include "runtime/search/SearchDefaultValue.h"
#include "runtime/search/SearchSchemes.h"
#include "runtime/search/TgwxSearchPanelItem.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace qz::controls {

using runtime::SearchConditionRow;
using runtime::TgwxSearchFieldItem;

namespace {

// With no shipped text, the key itself is returned.
QString shipped(const QString& key) {
    return runtime::shippedText(runtime::searchPanelMessages, key).value_or(key);
}

// autoDefault is turned off so that Enter in the grid presses only OK, the one default button.
QPushButton* button(QWidget* parent, const QString& name) {
    auto* pushButton = new QPushButton(parent);
    pushButton->setObjectName(name);
    pushButton->setAutoDefault(false);
    return pushButton;
}

} // namespace

TfrmgwxSearchPanel::TfrmgwxSearchPanel(runtime::TgwxSearchPanelItem& panel)
    : QDialog(nullptr)
    , m_panel(panel)
    , m_model(new SearchConditionModel(panel, this)) {
    setObjectName(QStringLiteral("frmgwxSearchPanel"));
    // Value lists must exist before the grid shows any list value's item text.
    m_model->buildValueLists();
    buildControls();
    buildFieldMenu();
    listSchemes();
    // applyTexts runs after buildFieldMenu because it renames the menu entries found through
    // m_fieldEntries.
    applyTexts();
    connect(m_model, &SearchConditionModel::fieldChanged, this,
            &TfrmgwxSearchPanel::giveDefaultValue);
    // Each kind of model change rebuilds the preview text below the grid.
    connect(m_model, &QAbstractItemModel::modelReset, this,
            &TfrmgwxSearchPanel::refreshConditionText);
    connect(m_model, &QAbstractItemModel::dataChanged, this,
            &TfrmgwxSearchPanel::refreshConditionText);
    connect(m_model, &QAbstractItemModel::rowsInserted, this,
            &TfrmgwxSearchPanel::refreshConditionText);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this,
            &TfrmgwxSearchPanel::refreshConditionText);
}

TfrmgwxSearchPanel::~TfrmgwxSearchPanel() = default;

runtime::TgwxFormControl* TfrmgwxSearchPanel::formControl() const {
    return m_panel.formControl();
}

QString TfrmgwxSearchPanel::lookup(const QString& key, const QString& defaultText) const {
    const runtime::TgwxFormControl* control = formControl();
    // With no form control, a null main form control is passed and the lookup falls back to
    // defaultText.
    return runtime::lookupUserMessage(control ? control->mainFormControl() : nullptr, key,
                                      defaultText);
}

void TfrmgwxSearchPanel::buildControls() {
    auto* schemeColumn = new QVBoxLayout;
    m_schemeLabel = new QLabel(this);
    m_schemeLabel->setObjectName(QStringLiteral("lbl1"));
    m_schemes = new QListWidget(this);
    m_schemes->setObjectName(QStringLiteral("lstStyle"));
    m_schemes->setMaximumWidth(150);
    m_schemeLabel->setBuddy(m_schemes);
    m_saveScheme = button(this, QStringLiteral("btnSaveStyle"));
    m_deleteScheme = button(this, QStringLiteral("btnDeleteStyle"));
    auto* schemeButtons = new QHBoxLayout;
    schemeButtons->addWidget(m_saveScheme);
    schemeButtons->addWidget(m_deleteScheme);
    schemeColumn->addWidget(m_schemeLabel);
    schemeColumn->addWidget(m_schemes, 1);
    schemeColumn->addLayout(schemeButtons);

    m_pages = new QTabWidget(this);
    auto* page = new QWidget(m_pages);
    page->setObjectName(QStringLiteral("shtCon"));
    m_grid = new QTableView(page);
    m_grid->setObjectName(QStringLiteral("grdMain"));
    m_grid->setModel(m_model);
    // The delegate is parented to the grid and keeps a reference to the model.
    m_grid->setItemDelegate(new SearchConditionDelegate(*m_model, m_grid));
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Single cells are selected, so the current index keeps a column for deleteFocusedRow to
    // reuse.
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                            QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    m_grid->setSortingEnabled(false);
    m_grid->verticalHeader()->hide();
    // Rows are the font height plus 10 pixels tall.
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 10);
    m_grid->horizontalHeader()->setSectionsMovable(false);
    m_grid->horizontalHeader()->setSectionsClickable(false);
    // The value column takes the spare width; the delete column is held at 28 pixels.
    m_grid->horizontalHeader()->setSectionResizeMode(SearchConditionModel::ValueColumn,
                                                     QHeaderView::Stretch);
    m_grid->setColumnWidth(SearchConditionModel::LinkColumn, 70);
    m_grid->setColumnWidth(SearchConditionModel::FieldColumn, 120);
    m_grid->setColumnWidth(SearchConditionModel::RelationColumn, 100);
    m_grid->horizontalHeader()->setSectionResizeMode(SearchConditionModel::DeleteColumn,
                                                     QHeaderView::Fixed);
    m_grid->setColumnWidth(SearchConditionModel::DeleteColumn, 28);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(2, 2, 2, 2);
    pageLayout->addWidget(m_grid);
    // The tab's title is filled in by applyTexts.
    m_pages->addTab(page, QString());

    m_conditionText = new QPlainTextEdit(this);
    m_conditionText->setObjectName(QStringLiteral("memCondition"));
    m_conditionText->setReadOnly(true);
    m_conditionText->setFocusPolicy(Qt::NoFocus);
    // The preview is limited to about three text lines plus 12 pixels.
    m_conditionText->setMaximumHeight(m_conditionText->fontMetrics().height() * 3 + 12);

    m_fieldList = button(this, QStringLiteral("btnFieldList"));
    m_deleteField = button(this, QStringLiteral("btnDeleteField"));
    m_clearFields = button(this, QStringLiteral("btnClearField"));
    m_ok = button(this, QStringLiteral("btnOk"));
    m_ok->setDefault(true);
    m_cancel = button(this, QStringLiteral("btnCancel"));
    auto* buttons = new QHBoxLayout;
    // The row buttons sit left; the stretch pushes OK and Cancel to the right.
    for (QPushButton* rowButton : {m_fieldList, m_deleteField, m_clearFields})
        buttons->addWidget(rowButton);
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto* conditionColumn = new QVBoxLayout;
    conditionColumn->addWidget(m_pages, 1);
    conditionColumn->addWidget(m_conditionText);
    auto* body = new QHBoxLayout;
    body->addLayout(schemeColumn);
    body->addLayout(conditionColumn, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    resize(640, 400);

    connect(m_deleteField, &QPushButton::clicked, this, &TfrmgwxSearchPanel::deleteFocusedRow);
    connect(m_clearFields, &QPushButton::clicked, this, &TfrmgwxSearchPanel::clearConditions);
    connect(m_ok, &QPushButton::clicked, this, &TfrmgwxSearchPanel::acceptQuery);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // A lambda, because saveScheme is called with no name, which makes it ask for one.
    connect(m_saveScheme, &QPushButton::clicked, this, [this] { saveScheme(); });
    connect(m_deleteScheme, &QPushButton::clicked, this, &TfrmgwxSearchPanel::deleteSelectedScheme);
    // Both a click and activation load a scheme, so Enter on a selected item works too.
    connect(m_schemes, &QListWidget::itemClicked, this,
            [this](const QListWidgetItem* item) { loadScheme(item->text()); });
    connect(m_schemes, &QListWidget::itemActivated, this,
            [this](const QListWidgetItem* item) { loadScheme(item->text()); });
    // The delete column is not editable, so a click there only removes that row.
    connect(m_grid, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (index.column() == SearchConditionModel::DeleteColumn)
            m_model->removeRowAt(index.row());
    });
    // WidgetShortcut makes Insert open the field menu only while the grid has focus.
    auto* insert =
        new QShortcut(QKeySequence(Qt::Key_Insert), m_grid, nullptr, nullptr, Qt::WidgetShortcut);
    connect(insert, &QShortcut::activated, m_fieldList, &QPushButton::showMenu);
}

void TfrmgwxSearchPanel::buildFieldMenu() {
    m_fieldMenu = new QMenu(m_fieldList);
    m_fieldMenu->setObjectName(QStringLiteral("pmFieldList"));
    for (const TgwxSearchFieldItem* field : m_panel.SearchFieldItems().items()) {
        // Hidden fields get no menu entry, though a loaded scheme may still hold rows for them.
        if (!field->Visible)
            continue;
        const QString fieldName = field->FieldName;
        QAction* entry = m_fieldMenu->addAction(field->Description());
        // The name is captured by value and looked up again when the entry is chosen.
        connect(entry, &QAction::triggered, this, [this, fieldName] { addCondition(fieldName); });
        // Stored under the lower-cased name so applyTexts can find the entry for each field.
        m_fieldEntries.insert(fieldName.toLower(), entry);
    }
    m_fieldList->setMenu(m_fieldMenu);
}

void TfrmgwxSearchPanel::listSchemes() {
    runtime::TgwxFormControl* control = formControl();
    if (!control)
        return;
    // Schemes are listed once here; saveScheme and deleteSelectedScheme keep the list in step
    // afterwards.
    const QIcon icon = style()->standardIcon(QStyle::SP_FileDialogDetailedView);
    for (const QString& caption :
         runtime::SearchSchemes(*control, m_panel.SearchPanelName()).List())
        new QListWidgetItem(icon, caption, m_schemes);
}

void TfrmgwxSearchPanel::applyTexts() {
    setWindowTitle(
        lookup(QStringLiteral("SearchCaption"), shipped(QStringLiteral("SearchCaption"))));
    QStringList headers;
    for (const QString& key : {QStringLiteral("Link"), QStringLiteral("Field"),
                               QStringLiteral("Relation"), QStringLiteral("FieldValue")})
        headers << lookup(key, shipped(key));
    // An empty fifth caption heads the delete column.
    m_model->setHeaders(headers << QString());
    const auto label = [this](auto* control, const QString& key) {
        control->setText(lookup(key, shipped(key)));
    };
    label(m_schemeLabel, QStringLiteral("SearchStyleCaption"));
    label(m_saveScheme, QStringLiteral("SearchBtnSaveStyle"));
    label(m_deleteScheme, QStringLiteral("SearchBtnDeleteStyle"));
    label(m_fieldList, QStringLiteral("SearchBtnFieldList"));
    label(m_deleteField, QStringLiteral("SearchBtnDeleteField"));
    label(m_clearFields, QStringLiteral("SearchBtnClearField"));
    label(m_ok, QStringLiteral("SearchBtnQuery"));
    label(m_cancel, QStringLiteral("SearchBtnCancel"));
    m_pages->setTabText(0, lookup(QStringLiteral("SearchConditionCaption"),
                                  shipped(QStringLiteral("SearchConditionCaption"))));
    // The previous texts are the defaults, so a dictionary without them changes nothing.
    const auto lookedUp = [this](const SearchChoiceList& choices) {
        QStringList texts;
        for (int i = 0; i < choices.keys.size(); ++i) {
            const QString key = runtime::relationMessageKey(choices.keys[i]);
            // A text still equal to its key falls back to the shipped text. Otherwise the earlier
            // looked-up text stays as fallback. For "=" on the first call, the default is
            // shipped(relationMessageKey("=")); on a later call, an earlier dictionary text is
            // kept if the dictionary now lacks the key.
            const QString previous =
                choices.texts[i] == choices.keys[i] ? shipped(key) : choices.texts[i];
            texts << lookup(key, previous);
        }
        return texts;
    };
    m_model->setLinkTexts(lookedUp(m_model->links()));
    m_model->setRelationTexts(lookedUp(m_model->relations()));
    // Field descriptions are reread for both the grid and the menu entries, because the dictionary
    // may give new ones.
    m_model->refreshFieldTexts();
    for (const TgwxSearchFieldItem* field : m_panel.SearchFieldItems().items())
        if (QAction* entry = m_fieldEntries.value(field->FieldName.toLower()))
            entry->setText(field->Description());
    refreshConditionText();
}

bool TfrmgwxSearchPanel::execute() {
    // Texts are applied again on every run, so dictionary changes since construction show.
    applyTexts();
    return exec() == QDialog::Accepted;
}

void TfrmgwxSearchPanel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_grid->setFocus(Qt::ActiveWindowFocusReason);
    // With no current cell, focus starts on the first row's value.
    if (!m_grid->currentIndex().isValid() && m_model->rowCount() > 0)
        focusRow(0, SearchConditionModel::ValueColumn);
}

void TfrmgwxSearchPanel::addCondition(const QString& fieldName) {
    // Unknown names are ignored, and the row stores the field's own FieldName spelling.
    const TgwxSearchFieldItem* field = m_panel.SearchFieldItems().FindItem(fieldName);
    if (!field)
        return;
    // appendRow does not emit fieldChanged, so the default value is given explicitly.
    const int row = m_model->appendRow(field->FieldName, QVariant());
    giveDefaultValue(row);
    focusRow(row, SearchConditionModel::ValueColumn);
}

void TfrmgwxSearchPanel::giveDefaultValue(int row) {
    const TgwxSearchFieldItem* field = m_model->fieldOfRow(row);
    if (!field)
        return;
    const runtime::TgwxFormControl* control = formControl();
    // The default is converted to the field's EditType; where searchValueOfKind gives nothing, the
    // raw default is stored.
    const QVariant value =
        runtime::searchDefaultValue(*field, control ? control->connection() : nullptr);
    m_model->setData(m_model->index(row, SearchConditionModel::ValueColumn),
                     runtime::searchValueOfKind(field->EditType, value).value_or(value),
                     Qt::EditRole);
}

void TfrmgwxSearchPanel::focusRow(int row, int column) {
    if (row < 0 || row >= m_model->rowCount())
        return;
    m_grid->setCurrentIndex(m_model->index(row, column));
    m_grid->setFocus();
}

void TfrmgwxSearchPanel::deleteFocusedRow() {
    const int row = m_grid->currentIndex().row();
    m_model->removeRowAt(row);
    // Focus stays on the same row number, clamped to the new last row. With three rows, deleting
    // row 2 focuses row 1. With no current row, removeRowAt and focusRow both ignore the -1.
    focusRow(std::min(row, m_model->rowCount() - 1), m_grid->currentIndex().column());
}

void TfrmgwxSearchPanel::clearConditions() {
    m_model->clearRows();
}

// Builds the preview from shown texts. Each row becomes "(field relation value ) ", and every row
// after the first is prefixed with its link text, for example "(Name = x ) AND (Age > 3 ) ". The
// first row's link is never shown.
QString TfrmgwxSearchPanel::conditionText() const {
    QString text;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (row > 0)
            text += m_model->shownText(row, SearchConditionModel::LinkColumn) + u' ';
        text += u'(';
        for (const int column :
             {SearchConditionModel::FieldColumn, SearchConditionModel::RelationColumn,
              SearchConditionModel::ValueColumn})
            text += m_model->shownText(row, column) + u' ';
        text += QStringLiteral(") ");
    }
    return text;
}

void TfrmgwxSearchPanel::refreshConditionText() {
    m_conditionText->setPlainText(conditionText());
}

QString TfrmgwxSearchPanel::BuildCondition() const {
    runtime::TgwxFormControl* control = formControl();
    if (!control)
        return {};
    // A SearchRefusal thrown while building propagates to acceptQuery; the lambda lets the builder
    // use the dictionary's texts.
    return runtime::buildSearchCondition(m_model->rows(), m_panel.SearchFieldItems(),
                                         [this](const QString& key, const QString& defaultText) {
                                             return lookup(key, defaultText);
                                         });
}

bool TfrmgwxSearchPanel::acceptQuery() {
    // An editor still open hands its value over first: leaving its cell commits it.
    const QModelIndex current = m_grid->currentIndex();
    m_grid->setCurrentIndex({});
    m_grid->setCurrentIndex(current);
    try {
        // On a refusal, focus goes to the refused row's value and the dialog stays open.
        m_acceptedCondition = BuildCondition();
    } catch (const runtime::SearchRefusal& refusal) {
        focusRow(refusal.row(), SearchConditionModel::ValueColumn);
        showRefusal(refusal.text());
        return false;
    }
    // An empty or blank condition is refused with the ConditionCantNull message, looked up in the
    // user-message info or else the shipped text.
    if (m_acceptedCondition.trimmed().isEmpty()) {
        const runtime::TgwxFormControl* control = formControl();
        showRefusal(runtime::findUserMessage(control ? control->userMessageInfo() : QStringList(),
                                             control ? control->mainFormControl() : nullptr,
                                             QStringLiteral("ConditionCantNull"))
                        .value_or(shipped(QStringLiteral("ConditionCantNull"))));
        return false;
    }
    // accept ends exec with Accepted, so execute returns true and m_acceptedCondition holds the
    // result.
    accept();
    return true;
}

void TfrmgwxSearchPanel::showRefusal(const QString& text) {
    // With a form control, warnings go through its functions; otherwise a message box titled with
    // the dialog's caption is shown.
    if (runtime::TgwxFormControl* control = formControl())
        control->functions().ShowWarning(text);
    else
        QMessageBox::warning(this, windowTitle(), text);
}

void TfrmgwxSearchPanel::saveScheme(const QString& name) {
    runtime::TgwxFormControl* control = formControl();
    if (!control)
        return;
    QString caption = name;
    // An empty name asks the user for one; cancelling the prompt gives an empty caption, and
    // nothing is saved.
    if (caption.isEmpty()) {
        caption = QInputDialog::getText(this,
                                        lookup(QStringLiteral("SearchNewStyleCaption"),
                                               shipped(QStringLiteral("SearchNewStyleCaption"))),
                                        lookup(QStringLiteral("SearchNewStyleText"),
                                               shipped(QStringLiteral("SearchNewStyleText"))));
    }
    if (caption.isEmpty())
        return;
    try {
        // If saving throws, its message is shown and the list is not touched.
        runtime::SearchSchemes(*control, m_panel.SearchPanelName()).Save(caption, m_model->rows());
    } catch (const std::exception& error) {
        showRefusal(QString::fromUtf8(error.what()));
        return;
    }
    // A caption already listed, compared without case, is not added a second time.
    for (int i = 0; i < m_schemes->count(); ++i)
        if (m_schemes->item(i)->text().compare(caption, Qt::CaseInsensitive) == 0)
            return;
    new QListWidgetItem(style()->standardIcon(QStyle::SP_FileDialogDetailedView), caption,
                        m_schemes);
}

void TfrmgwxSearchPanel::loadScheme(const QString& caption) {
    runtime::TgwxFormControl* control = formControl();
    if (!control)
        return;
    const auto rows = runtime::SearchSchemes(*control, m_panel.SearchPanelName()).Load(caption);
    if (!rows)
        return;
    QList<SearchConditionRow> loaded = *rows;
    for (SearchConditionRow& row : loaded) {
        // Empty stored values become null so the cell shows no text.
        if (row.value.toString().isEmpty())
            row.value = QVariant();
        // Values are converted to their field's EditType; rows whose field the panel lacks keep
        // their stored value.
        if (const TgwxSearchFieldItem* field =
                m_panel.SearchFieldItems().FindItem(row.field.toString()))
            row.value = runtime::searchValueOfKind(field->EditType, row.value).value_or(row.value);
    }
    // setRows resets the model, which drops any open editor and current index.
    m_model->setRows(loaded);
    refreshConditionText();
}

void TfrmgwxSearchPanel::deleteSelectedScheme() {
    runtime::TgwxFormControl* control = formControl();
    QListWidgetItem* item = m_schemes->currentItem();
    if (!control || !item)
        return;
    try {
        // If deleting throws, the message is shown and the list item is kept.
        runtime::SearchSchemes(*control, m_panel.SearchPanelName()).Delete(item->text());
    } catch (const std::exception& error) {
        showRefusal(QString::fromUtf8(error.what()));
        return;
    }
    // Deleting the item also takes it out of the list widget.
    delete item;
}

void registerSearchPanelDialog() {
    // The factory makes a new dialog for each panel it is given, owned by the returned pointer.
    runtime::TgwxSearchPanelItem::setDialogFactory([](runtime::TgwxSearchPanelItem& panel) {
        return std::make_unique<TfrmgwxSearchPanel>(panel);
    });
}

} // namespace qz::controls
