#pragma once

#include "engine/CompletenessTally.h"

#include <QWidget>

namespace ui {

// Bars of the recorded share of each resolution shell, low angle at the left,
// each labelled with its d range; a full bar is a complete shell.
class CompletenessChart : public QWidget {
public:
    CompletenessChart(const engine::CompletenessTally& tally, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const engine::CompletenessTally& tally_;
};

} // namespace ui
