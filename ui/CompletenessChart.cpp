/*
 * Paints the completeness bars straight from the controller's tally at each repaint, keeping no
 * copy of the counts. The percentage grid is drawn first and the bars over it, then the frame, so
 * that the bars cannot cover it. Without a lattice the tally is not read.
 */
#include "ui/CompletenessChart.h"

#include "ui/ColourValue.h"

#include <QPainter>

namespace ui {
namespace {
constexpr int AxisWidth = 34, LabelHeight = 30, TopMargin = 8;
const QColor PossibleColour(210, 210, 210);
} // namespace

CompletenessChart::CompletenessChart(const controllers::Completeness& completeness, QWidget* parent)
    : QWidget(parent), completeness_(completeness) {}

void CompletenessChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const QRect plot(AxisWidth, TopMargin, width() - AxisWidth - 6, height() - TopMargin - LabelHeight);
    painter.setPen(Qt::black);
    for (int percent = 0; percent <= 100; percent += 25) {
        // Measured up from the bottom edge: in a plot 154 pixels high with its bottom at 161, the
        // 50% line falls at 161 - 77 = 84.
        const int y = plot.bottom() - plot.height() * percent / 100;
        painter.setPen(QColor(225, 225, 225));
        painter.drawLine(plot.left(), y, plot.right(), y);
        painter.setPen(Qt::black);
        painter.drawText(QRect(0, y - 8, AxisWidth - 4, 16), Qt::AlignRight | Qt::AlignVCenter,
                         QStringLiteral("%1%").arg(percent));
    }
    if (!completeness_.HasLattice()) {
        painter.drawText(plot, Qt::AlignCenter, QStringLiteral("no lattice"));
        painter.drawRect(plot.adjusted(0, 0, -1, -1));
        return;
    }
    const auto& shells = completeness_.Tally().Shells();
    if (shells.empty()) return;
    const QColor recordedColour = ToQColor(completeness_.RecordedColour());
    const double slot = static_cast<double>(plot.width()) / static_cast<double>(shells.size());
    for (std::size_t i = 0; i < shells.size(); ++i) {
        const reflections::ShellCount& shell = shells[i];
        // A bar takes the middle 70% of its slot: ten shells across 400 pixels give slots of 40,
        // with about 6 pixels free on each side.
        const int left = plot.left() + static_cast<int>(slot * static_cast<double>(i) + slot * 0.15);
        const int barWidth = std::max(1, static_cast<int>(slot * 0.7));
        painter.fillRect(QRect(left, plot.top(), barWidth, plot.height()), PossibleColour);
        // Guards the division; a shell with no possible reflections keeps its plain background
        // bar.
        if (shell.possible > 0) {
            // Multiplying first keeps the fraction in integer arithmetic: 3 of 4 in 154 pixels
            // fills 115. The + 1 below makes the fill end exactly on the plot's last row.
            const int filled = plot.height() * shell.recorded / shell.possible;
            painter.fillRect(QRect(left, plot.bottom() - filled + 1, barWidth, filled), recordedColour);
        }
        painter.drawText(QRect(left - 6, plot.bottom() + 2, barWidth + 12, LabelHeight - 2),
                         Qt::AlignHCenter | Qt::AlignTop,
                         QStringLiteral("%1\n%2").arg(shell.dMax, 0, 'f', 2).arg(shell.dMin, 0, 'f', 2));
    }
    painter.drawRect(plot.adjusted(0, 0, -1, -1));
}

} // namespace ui
