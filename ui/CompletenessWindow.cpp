/*
 * Shows the completeness counts as a summary line, a chart and a table, all read from one
 * controllers::Completeness. ShowCounts does the whole refresh and runs on construction, whenever
 * the window is shown, and on each change signalled while it is visible. The subscription made in
 * the constructor is ended in the destructor, so the controller must outlive the window.
 */
#include "ui/CompletenessWindow.h"

#include "controllers/Completeness.h"
#include "ui/CompletenessChart.h"
#include "ui/FixedLayout.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

namespace ui {
namespace {

// Gives 45 of 60 as "75.0%"; the 100.0 forces floating-point division. With nothing possible a
// dash stands in, which also avoids dividing by zero.
QString Percent(int recorded, int possible) {
    return possible > 0 ? QStringLiteral("%1%").arg(100.0 * recorded / possible, 0, 'f', 1)
                        : QStringLiteral("–");
}

} // namespace

CompletenessWindow::CompletenessWindow(controllers::Completeness& completeness, QWidget* parent)
    : DialogWindow(
          completeness.window, [&completeness] { completeness.window.Hide(); },
          QStringLiteral("Completeness"), QSize(460, 540), parent),
      completeness_(completeness) {
    setObjectName(QStringLiteral("completenessWindow"));
    // Two lines: a long space group's name still shows in full.
    overall_ = Place(new QLabel(this), "overallCompleteness", {10, 4, 440, 34});
    overall_->setWordWrap(true);
    chart_ = Place(new CompletenessChart(completeness, this), "completenessChart", {10, 42, 440, 192});
    table_ = Place(new QTableWidget(this), "completenessTable", {10, 240, 440, 292});
    table_->setColumnCount(5);
    table_->setHorizontalHeaderLabels({QStringLiteral("d max / Å"), QStringLiteral("d min / Å"),
                                       QStringLiteral("Possible"), QStringLiteral("Recorded"),
                                       QStringLiteral("Complete")});
    table_->verticalHeader()->setVisible(false);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table_->verticalHeader()->setDefaultSectionSize(22);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    changedId_ = completeness_.Changed().Connect([this] {
        // A hidden window skips the work; showEvent brings it up to date when it appears again.
        if (isVisible()) ShowCounts();
    });
    ShowCounts();
}

CompletenessWindow::~CompletenessWindow() {
    // The connected handler captures this window, so a change signalled after its destruction
    // would call into a dead object.
    completeness_.Changed().Disconnect(changedId_);
}

void CompletenessWindow::showEvent(QShowEvent* event) {
    // Makes up for changes that arrived while the window was hidden, before it comes into view.
    ShowCounts();
    DialogWindow::showEvent(event);
}

void CompletenessWindow::ShowCounts() {
    // Only schedules a repaint; the chart fetches the figures itself when it paints, so this also
    // serves the case without a lattice.
    chart_->update();
    if (!completeness_.HasLattice()) {
        overall_->setText(QStringLiteral("No lattice: define a crystal and press \"Update R.L.\""));
        // Shrinks the table to a single row, which drops the shell rows of an earlier lattice.
        // Every cell is then replaced, so no old figures remain beside the message.
        table_->setRowCount(1);
        for (int column = 0; column < 5; ++column)
            table_->setItem(0, column,
                            new QTableWidgetItem(column == 0 ? QStringLiteral("no lattice") : QString()));
        return;
    }
    const reflections::CompletenessTally& tally = completeness_.Tally();
    // Each arg call fills the lowest-numbered marker still left, so the calls must stay in the
    // order of the numbers.
    overall_->setText(QStringLiteral("Unique reflections recorded: %1 of %2 (%3); merged under %4")
                          .arg(tally.UniqueRecorded())
                          .arg(tally.UniquePossible())
                          .arg(Percent(tally.UniqueRecorded(), tally.UniquePossible()))
                          .arg(QString::fromStdString(completeness_.SymmetryName())));
    const auto& shells = tally.Shells();
    // One row more than there are shells, for the total: 10 shells take rows 0 to 9 and "Overall"
    // takes row 10.
    table_->setRowCount(static_cast<int>(shells.size()) + 1);
    const auto setRow = [this](int row, const QString& dMax, const QString& dMin, int possible,
                               int recorded) {
        const QString cells[] = {dMax, dMin, QString::number(possible), QString::number(recorded),
                                 Percent(recorded, possible)};
        for (int column = 0; column < 5; ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table takes ownership of the item and deletes the one it replaces, so repeated
            // refreshes do not pile up items.
            table_->setItem(row, column, item);
        }
    };
    for (std::size_t i = 0; i < shells.size(); ++i)
        setRow(static_cast<int>(i), QString::number(shells[i].dMax, 'f', 3),
               QString::number(shells[i].dMin, 'f', 3), shells[i].possible, shells[i].recorded);
    // The total comes from the tally's own unique counts rather than from adding up the rows; d
    // min stays blank.
    setRow(static_cast<int>(shells.size()), QStringLiteral("Overall"), {}, tally.UniquePossible(),
           tally.UniqueRecorded());
}

} // namespace ui
