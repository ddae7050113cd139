#pragma once

#include "indexing/AnswerCheck.h"
#include "indexing/CellIndexing.h"
#include "lab/Laboratory.h"

#include <string>

namespace cli {

// Appends the JSON report of the laboratory's present state to `out`: the
// geometry, the lattice, the beams of the last pass, the completeness of the data
// set and, when asked, every lattice point. Numbers are written in full precision; non-finite ones
// as null. A hidden crystal's cell, space group, structure and h k l are written "hidden". An indexing and a
// checked answer, when given, end the report.
struct ReportEnding {
    const indexing::IndexingOutcome* indexing = nullptr;
    const indexing::AnswerVerdict* answer = nullptr;
};
void WriteReport(const lab::Laboratory& lab, bool withPoints, std::string& out,
                 const ReportEnding& ending = {});

} // namespace cli
