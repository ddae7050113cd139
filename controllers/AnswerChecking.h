#pragma once

#include "lab/Laboratory.h"
#include "toolkit/ControlModels.h"

namespace controllers {

// The "Check My Answer…" dialog: the laboratory checks the answers and counts the tries.
class AnswerChecking {
public:
    explicit AnswerChecking(lab::Laboratory& lab) : lab_(lab) {}
    AnswerChecking(const AnswerChecking&) = delete;
    AnswerChecking& operator=(const AnswerChecking&) = delete;

    toolkit::WindowModel window;

    indexing::AnswerVerdict Check(const indexing::CellAnswer& answer) { return lab_.CheckAnswer(answer); }

private:
    lab::Laboratory& lab_;
};

} // namespace controllers
