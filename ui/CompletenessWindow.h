#pragma once

#include "ui/DialogWindow.h"

class QLabel;
class QTableWidget;

namespace controllers {
class Completeness;
}

namespace ui {

class CompletenessChart;

// "Completeness": the unique reflections recorded against those possible,
// overall and per resolution shell, as a bar chart and a table, kept up to date
// after every pass while it is shown.
class CompletenessWindow : public DialogWindow {
    Q_OBJECT
public:
    CompletenessWindow(controllers::Completeness& completeness, QWidget* parent);
    ~CompletenessWindow() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowCounts();

    controllers::Completeness& completeness_;
    int changedId_;
    QLabel* overall_;
    CompletenessChart* chart_;
    QTableWidget* table_;
};

} // namespace ui
