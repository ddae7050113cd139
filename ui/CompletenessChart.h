#pragma once

#include "controllers/Completeness.h"

#include <QWidget>

namespace ui {

// Bars of the recorded share of each resolution shell, low angle at the left,
// each labelled with its d range; a full bar is a complete shell. Without a
// lattice it says so.
class CompletenessChart : public QWidget {
public:
    CompletenessChart(const controllers::Completeness& completeness, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const controllers::Completeness& completeness_;
};

} // namespace ui
