/*
 * Runs the cell search on a button press and copies its results from the controller into a
 * summary, a list of lattices and a comparison text. Picking a row tells the controller which
 * lattice is meant and then reads the comparison again, as that text depends on the choice.
 */
#include "ui/FindCellWindow.h"

#include "controllers/CellFinding.h"
#include "ui/FixedLayout.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace ui {

FindCellWindow::FindCellWindow(controllers::CellFinding& finding, QWidget* parent)
    : DialogWindow(
          finding.window, [&finding] { finding.window.Hide(); }, QStringLiteral("Find Cell"), QSize(560, 470),
          parent),
      finding_(finding) {
    setObjectName(QStringLiteral("findCellWindow"));
    auto* run =
        Place(new QPushButton(QStringLiteral("&Find Cell"), this), "findCellButton", {10, 8, 110, 26});
    summary_ = Place(new QLabel(this), "indexingSummary", {10, 42, 540, 110});
    summary_->setWordWrap(true);
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Place(new QLabel(QStringLiteral("Bravais lattices that fit, highest symmetry first:"), this),
          "latticesCaption", {10, 156, 540, 20});
    lattices_ = Place(new QListWidget(this), "fittingLattices", {10, 178, 540, 150});
    comparison_ = Place(new QLabel(this), "trueCellComparison", {10, 336, 540, 126});
    comparison_->setWordWrap(true);
    comparison_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    connect(run, &QPushButton::clicked, this, [this] {
        finding_.Run();
        ShowOutcome();
    });
    connect(lattices_, &QListWidget::currentRowChanged, this, [this](int row) {
        // The row is -1 when the list has no current item, and as an unsigned index that would
        // become a huge number.
        if (row < 0) return;
        // Rows are added in the order of LatticeLines, so the row number serves as the lattice's
        // index.
        finding_.SelectLattice(static_cast<std::size_t>(row));
        comparison_->setText(QString::fromStdString(finding_.Comparison()));
    });
    ShowOutcome();
}

void FindCellWindow::ShowOutcome() {
    summary_->setText(QString::fromStdString(finding_.Summary()));
    lattices_->clear();
    for (const std::string& line : finding_.LatticeLines())
        lattices_->addItem(QString::fromStdString(line));
    // Selecting the first row runs the handler above, which passes the choice on to the
    // controller.
    if (lattices_->count() > 0) lattices_->setCurrentRow(0);
    // An empty list selects no row, so the comparison has to be set here as well.
    comparison_->setText(QString::fromStdString(finding_.Comparison()));
}

} // namespace ui
