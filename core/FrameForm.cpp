/*
 * Shows the used square of the frame bitmap in a fixed-size window that follows its model. The
 * link's callback carries size and visibility to the widget, painting reads the shared state
 * directly, and closing goes back through the frame image.
 */
#include "core/FrameForm.h"

#include "core/FrameImage.h"
#include "platform/CentreOnScreen.h"
#include "platform/ColourValue.h"

#include <QCloseEvent>
#include <QPainter>

namespace core {
namespace {
constexpr std::uint32_t WindowColour = 0x112CE1; // shown where no bitmap was copied
}

TForm2::TForm2(const TSimulationState& state, FrameWindowModel& model, FrameImage& frame, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), state_(state), model_(model), frame_(frame),
      link_(model, [this](bool immediate) {
          setFixedSize(model_.ClientWidth(), model_.ClientHeight());
          if (model_.Visible() != isVisible()) setVisible(model_.Visible());
          // repaint() draws before it returns, so a copied frame appears even while a long handler
          // holds up the event loop.
          if (immediate) repaint();
      }) {
    setWindowTitle(QStringLiteral("Frame Image"));
    // Qt no longer clears the background, so paintEvent must cover every pixel itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    platform::CentreOnScreen(*this);
}

void TForm2::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect used(0, 0, state_.FrameSize, state_.FrameSize);
    // Needed while the window is larger than the square, as when FrameSize has dropped but the
    // height has not followed yet.
    if (!used.contains(rect())) painter.fillRect(rect(), platform::ColourFromValue(WindowColour));
    painter.drawImage(used.topLeft(), state_.FrameBitmap.Image(), used);
}

void TForm2::closeEvent(QCloseEvent* event) {
    // The widget stays open here; unticking the check box hides it through the model.
    event->ignore();
    frame_.FormClose();
}

} // namespace core
