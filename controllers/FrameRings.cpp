/*
 * Works out resolution rings and the direct beam's position from the engine's current geometry and
 * the model's wavelength, and paints them over a picture of the frame. No ring is stored: each
 * paint computes them anew, and a finished pass causes a refresh only while the box is ticked.
 */
#include "controllers/FrameRings.h"

#include "toolkit/QtImage.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdio>

namespace controllers {
namespace {
const QColor RingColour(255, 255, 160);
constexpr int DirectBeamMark = 6; // half the cross's arm, pixels

// %g drops trailing zeros: 2.0 gives "2 Å" and 1.5 gives "1.5 Å".
QString RingLabel(double dSpacing) {
    char text[32];
    std::snprintf(text, sizeof text, "%g Å", dSpacing);
    return QString::fromUtf8(text);
}
} // namespace

FrameRings::FrameRings(diffraction::DiffractionEngine& engine, const diffraction::DetectorFrame& frame,
                       const experiment::ExperimentModel& model)
    : engine_(engine), frame_(frame), model_(model) {
    showRings.SetEnabled(false);
    showRings.SetHint("Draw resolution rings and the direct beam's mark over the frame");
    showRings.OnClick([this] { Refresh(); });
    engine_.Passed().Connect([this] {
        if (showRings.Checked()) Refresh();
    });
}

std::vector<diffraction::ResolutionRing> FrameRings::Rings() const {
    return diffraction::ResolutionRings(engine_.CurrentGeometry(), model_.Source().wavelength,
                                        diffraction::StandardRingSpacings);
}

std::optional<diffraction::FramePoint> FrameRings::DirectBeam() const {
    return diffraction::DirectBeamPosition(engine_.CurrentGeometry());
}

void FrameRings::Paint(QPainter& painter) const {
    const int size = frame_.Size();
    painter.save();
    // Arcs may run past the used square; the clip cuts them at its edge.
    painter.setClipRect(0, 0, size, size);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(RingColour, 1));
    painter.setBrush(Qt::NoBrush);
    const QFontMetricsF metrics(painter.font());
    for (const diffraction::ResolutionRing& ring : Rings()) {
        for (const std::vector<diffraction::FramePoint>& arc : ring.Arcs) {
            // Starting at the first point avoids a line from (0, 0), where a default path begins.
            // front() needs an arc with at least one point.
            QPainterPath path(QPointF(arc.front().Col, arc.front().Row));
            for (const diffraction::FramePoint& p : arc)
                path.lineTo(p.Col, p.Row);
            painter.drawPath(path);
        }
        const QString label = RingLabel(ring.DSpacing);
        // A ring without a place for its label goes unlabelled. drawText takes the baseline, so
        // the descent is taken off the box's bottom.
        if (const auto box =
                diffraction::RingLabelPlace(ring, size, metrics.horizontalAdvance(label), metrics.height()))
            painter.drawText(QPointF(box->Left, box->Bottom - metrics.descent()), label);
    }
    if (const std::optional<diffraction::FramePoint> beam = DirectBeam()) {
        const QPointF c(beam->Col, beam->Row);
        painter.setPen(QPen(RingColour, 2));
        painter.drawLine(c - QPointF(DirectBeamMark, 0), c + QPointF(DirectBeamMark, 0));
        painter.drawLine(c - QPointF(0, DirectBeamMark), c + QPointF(0, DirectBeamMark));
    }
    painter.restore();
}

QImage FrameRings::Picture() const {
    QImage picture = toolkit::QtImage(frame_.UsedSquare());
    if (showRings.Checked()) {
        // The inner block ends the painter before the picture it draws on is returned.
        QPainter painter(&picture);
        Paint(painter);
    }
    return picture;
}

} // namespace controllers
