#pragma once

#include <QString>

class QPrinter;
class QWidget;

namespace qz::controls {

class TgwxGridView;

// Prints what a grid view shows (GridPrintLayout): onto a printer, into a PDF file, or in a print
// preview from which the user prints. Wide grids are printed across the page (landscape).
class GridPrinter {
public:
    GridPrinter(TgwxGridView& view, const QString& title);

    // Paints every page onto `printer`; throws when the printer cannot be painted on.
    void print(QPrinter& printer) const;
    // Prints into the PDF file `fileName` on A4 pages, without a dialog.
    void printToPdf(const QString& fileName) const;
    // The print preview, on the module's one printer, which keeps what the user set up.
    void preview(QWidget* parent) const;

private:
    void chooseOrientation(QPrinter& printer) const;

    TgwxGridView& m_view;
    QString m_title;
};

} // namespace qz::controls
