/*
 * Prints what a grid view shows through GridPrintLayout, onto one of three printers: one the
 * caller passes in, a new PDF printer, or a shared printer behind a preview dialog. Each print
 * reads the view again through a fresh GridShownRows. Orientation is chosen from the columns'
 * summed screen widths, then the pages are painted in order.
 */
#include "controls/gridexport/GridPrinter.h"

#include "controls/gridexport/GridPrintLayout.h"
#include "controls/gridexport/GridShownRows.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <stdexcept>

namespace qz::controls {

namespace {

constexpr double PrintPointSize = 9;
constexpr double ScreenDpi = 96.0;

// The module's printer: made on first use as a child of the application, so that it goes
// before the application does, and kept so that the user's page set-up holds from one preview
// to the next.
QPrinter& sharedPrinter() {
    class Holder : public QObject {
    public:
        using QObject::QObject;
        QPrinter printer{QPrinter::HighResolution};
    };
    static QPointer<Holder> holder;
    // The QPointer becomes null if the holder is destroyed along with the application, so a later
    // call makes a new holder rather than using a destroyed one.
    if (!holder)
        holder = new Holder(QCoreApplication::instance());
    return holder->printer;
}

} // namespace

GridPrinter::GridPrinter(TgwxGridView& view, const QString& title)
    : m_view(view)
    , m_title(title) {}

void GridPrinter::print(QPrinter& printer) const {
    // The rows are read at paint time, so each paint request of the preview sees the view as it is
    // then.
    const GridShownRows rows(m_view);
    QPainter painter;
    if (!painter.begin(&printer))
        throw std::runtime_error("the printer cannot print");
    QFont font = QGuiApplication::font();
    font.setPointSizeF(PrintPointSize);
    // This is the printable area in device pixels at the printer's resolution. The layout places
    // (0, 0) at its top left, where QPainter on a QPrinter puts its origin by default.
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const GridPrintLayout layout(rows, m_title, QRectF(0, 0, page.width(), page.height()), font,
                                 printer);
    for (int number = 0; number < layout.pageCount(); ++number) {
        // newPage is called only between pages, so there is no blank leading page.
        if (number > 0)
            printer.newPage();
        layout.paintPage(painter, number);
    }
}

// Columns wider than a portrait page print across it.
void GridPrinter::chooseOrientation(QPrinter& printer) const {
    const GridShownRows rows(m_view);
    double inches = 0;
    // Widths are in 96-dpi screen pixels, so dividing gives inches; e.g. columns totalling 960
    // pixels need 10 inches, more than an A4 portrait paint rect, so landscape is chosen.
    for (const ShownColumn& column : rows.columns())
        inches += column.width / ScreenDpi;
    // The width is measured on a portrait copy of the layout, so the printer's current orientation
    // does not affect the comparison.
    QPageLayout portrait = printer.pageLayout();
    portrait.setOrientation(QPageLayout::Portrait);
    printer.setPageOrientation(inches > portrait.paintRect(QPageLayout::Inch).width()
                                   ? QPageLayout::Landscape
                                   : QPageLayout::Portrait);
}

void GridPrinter::printToPdf(const QString& fileName) const {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fileName);
    // The paper size is set before chooseOrientation, which measures the portrait width of this
    // size.
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(m_title);
    chooseOrientation(printer);
    print(printer);
}

void GridPrinter::preview(QWidget* parent) const {
    QPrinter& printer = sharedPrinter();
    printer.setDocName(m_title);
    chooseOrientation(printer);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(m_title.isEmpty() ? QStringLiteral("打印预览") : m_title);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [this](QPrinter* shown) {
                         try {
                             print(*shown);
                         } catch (const std::exception&) {
                             // a preview that cannot be painted shows no pages
                         }
                     });
    dialog.exec();
}

} // namespace qz::controls
