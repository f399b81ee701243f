#include "controls/grid/GridTableSite.h"

#include "controls/grid/GridDataModel.h"

#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

namespace qz::controls {

GridFooter::GridFooter(QTreeView* view, GridDataModel* model, QWidget* parent)
    : QWidget(parent)
    , m_view(view)
    , m_model(model) {
    setAutoFillBackground(true);
    connect(view->header(), &QHeaderView::sectionResized, this, qOverload<>(&QWidget::update));
    connect(view->header(), &QHeaderView::sectionMoved, this, qOverload<>(&QWidget::update));
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            qOverload<>(&QWidget::update));
    connect(model, &QAbstractItemModel::modelReset, this, qOverload<>(&QWidget::update));
    connect(model, &QAbstractItemModel::dataChanged, this, qOverload<>(&QWidget::update));
}

QSize GridFooter::sizeHint() const {
    return {100, fontMetrics().height() + 8};
}

QString GridFooter::textOf(int column) const {
    return m_model->footerText(column);
}

void GridFooter::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(0, 0, width(), 0);
    const QHeaderView* header = m_view->header();
    const int offset = m_view->viewport()->mapTo(this, QPoint(0, 0)).x();
    painter.setPen(palette().color(QPalette::ButtonText));
    for (int column = 0; column < m_model->columnCount(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        const QString text = textOf(column);
        if (text.isEmpty())
            continue;
        const QRect cell(offset + header->sectionViewportPosition(column), 1,
                         header->sectionSize(column), height() - 1);
        painter.drawText(cell.adjusted(3, 0, -3, 0), Qt::AlignRight | Qt::AlignVCenter, text);
    }
}

GridTableSite::GridTableSite(GridDataModel* model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_groupBox(new QLabel(this))
    , m_view(new QTreeView(this))
    , m_footer(new GridFooter(m_view, model, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_groupBox->setMargin(4);
    m_groupBox->setVisible(false);
    m_groupBox->setAutoFillBackground(true);
    m_groupBox->setBackgroundRole(QPalette::Mid);
    layout->addWidget(m_groupBox);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_footer);
    m_footer->setVisible(false);
    m_view->setModel(model);
    m_view->setUniformRowHeights(true);
    m_view->setRootIsDecorated(false);
    m_view->setAllColumnsShowFocus(true);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->header()->setSectionsMovable(true);
    m_view->header()->setStretchLastSection(false);
    m_view->header()->setDefaultAlignment(Qt::AlignCenter);
}

void GridTableSite::showOptions(bool groupByBox, bool footer, const QStringList& groupedCaptions) {
    m_groupBox->setText(
        groupedCaptions.isEmpty()
            ? QStringLiteral("右击列标题可按该列分组")
            : QStringLiteral("分组：%1").arg(groupedCaptions.join(QStringLiteral(" › "))));
    m_groupBox->setVisible(groupByBox);
    m_footer->setVisible(footer);
}

void GridTableSite::rowsReloaded() {
    m_view->setRootIsDecorated(m_model->isGrouped());
    if (!m_model->isGrouped())
        return;
    std::function<void(const QModelIndex&)> span = [&](const QModelIndex& parent) {
        for (int row = 0; row < m_model->rowCount(parent); ++row) {
            const QModelIndex child = m_model->index(row, 0, parent);
            if (m_model->sourceRow(child) >= 0)
                return;
            m_view->setFirstColumnSpanned(row, parent, true);
            span(child);
        }
    };
    span({});
    m_view->expandAll();
}

} // namespace qz::controls
