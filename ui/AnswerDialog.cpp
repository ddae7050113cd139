/*
 * Builds a fixed-layout dialog that collects a unit cell and an optional lattice symbol and shows
 * the verdict on them. The constructor places the controls and ties the button to CheckAnswer,
 * which gathers the selection and the six texts into an indexing::CellAnswer, hands it to the
 * controller and displays the message that comes back. Nothing is kept between checks except what
 * the controls hold.
 */
#include "ui/AnswerDialog.h"

#include "controllers/AnswerChecking.h"
#include "toolkit/NumericEditModel.h"
#include "ui/FixedLayout.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ui {
namespace {

constexpr const char* LatticeChoices[] = {"aP", "mP", "mC", "oP", "oC", "oI", "oF",
                                          "tP", "tI", "hP", "hR", "cP", "cI", "cF"};
constexpr const char* ParameterNames[] = {"a / Å", "b / Å", "c / Å", "α / °", "β / °", "γ / °"};
// Same order as ParameterNames and as the values array in CheckAnswer; one index ties the three
// together.
constexpr const char* ParameterObjects[] = {"answerA",     "answerB",    "answerC",
                                            "answerAlpha", "answerBeta", "answerGamma"};

} // namespace

AnswerDialog::AnswerDialog(controllers::AnswerChecking& checking, QWidget* parent)
    : DialogWindow(
          checking.window, [&checking] { checking.window.Hide(); }, QStringLiteral("Check My Answer"),
          QSize(420, 250), parent),
      checking_(checking) {
    setObjectName(QStringLiteral("answerDialog"));
    Place(new QLabel(QStringLiteral("Bravais lattice"), this), "answerLatticeCaption", {10, 10, 120, 24});
    lattice_ = Place(new QComboBox(this), "answerLattice", {140, 10, 150, 24});
    lattice_->addItem(QStringLiteral("(cell only)"));
    for (const char* symbol : LatticeChoices)
        lattice_->addItem(QString::fromLatin1(symbol));
    for (int i = 0; i < 6; ++i) {
        // The index runs down the columns: i = 4 gives row 1, column 1, so the β caption sits at
        // (215, 74), right of b.
        const int row = i % 3, column = i / 3;
        Place(new QLabel(QString::fromUtf8(ParameterNames[i]), this), "answerParameterCaption",
              {10 + 205 * column, 44 + 30 * row, 60, 24});
        parameters_[i] =
            Place(new QLineEdit(this), ParameterObjects[i], {75 + 205 * column, 44 + 30 * row, 120, 24});
    }
    auto* check =
        Place(new QPushButton(QStringLiteral("&Check"), this), "checkAnswerButton", {10, 136, 100, 26});
    check->setDefault(true);
    verdict_ = Place(new QLabel(this), "answerVerdict", {10, 168, 400, 76});
    verdict_->setWordWrap(true);
    connect(check, &QPushButton::clicked, this, [this] { CheckAnswer(); });
}

void AnswerDialog::CheckAnswer() {
    indexing::CellAnswer answer;
    // Index 0 is "(cell only)", for which the answer's lattice is left as constructed.
    if (lattice_->currentIndex() > 0) answer.lattice = lattice_->currentText().toStdString();
    double* values[] = {&answer.cell.a,     &answer.cell.b,    &answer.cell.c,
                        &answer.cell.alpha, &answer.cell.beta, &answer.cell.gamma};
    // The first text that does not parse ends the check, so the controller is never given a partly
    // filled answer.
    for (int i = 0; i < 6; ++i)
        if (!foundation::ParseNumber(parameters_[i]->text().toStdString(), *values[i])) {
            verdict_->setText(QStringLiteral("Enter a number for each of a, b, c, α, β and γ."));
            return;
        }
    verdict_->setText(QString::fromStdString(checking_.Check(answer).message));
}

} // namespace ui
