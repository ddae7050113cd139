/*
 * Checks what a search for the crystal's cell reports, from the prompt before the first run to the
 * judgement of the lattice picked. Each test builds its own crystal and hands its data set and
 * model to a CellFinding; Run does the search, and Summary, LatticeLines and Comparison then give
 * the texts. A sweep has to come before Run, since a search with too few spots ends in a refusal.
 * The model's definition supplies the truth for the comparison as well as the hidden flag that
 * silences it.
 */
#include "controllers/CellFinding.h"
#include "support/SweptCrystal.h"

#include <gtest/gtest.h>

#include <string>

namespace {

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// A face-centred cubic crystal recorded over a sweep, its definition in the model.
struct RecordedCrystal {
    explicit RecordedCrystal(bool hidden) : crystal(11) {
        const crystmath::UnitCell cell{8.1, 8.1, 8.1, 90, 90, 90};
        crystal.Define(cell, "F m -3 m", 1.0);
        // The definition is read, altered and stored back whole, so fields not assigned here keep
        // the model's values. Cell and group repeat those given to Define, so the truth compared
        // against is that of the crystal swept.
        experiment::CrystalDefinition definition = crystal.model.Definition();
        definition.cell = {cell.a, cell.b, cell.c, cell.alpha, cell.beta, cell.gamma};
        definition.spaceGroup = "F m -3 m";
        definition.hidden = hidden;
        crystal.model.SetDefinition(definition);
        crystal.TurnAtRandom();
    }
    testsupport::SweptCrystal crystal;
};

TEST(CellFinding, PromptsBeforeTheFirstSearchAndShowsNothingElse) {
    RecordedCrystal recorded(false);
    controllers::CellFinding finding(recorded.crystal.dataSet, recorded.crystal.model);
    EXPECT_TRUE(Has(finding.Summary(), "Find Cell"));
    EXPECT_TRUE(finding.LatticeLines().empty());
    EXPECT_TRUE(finding.Comparison().empty());
}

TEST(CellFinding, ShowsTheRefusalWhenTooFewSpotsWereRecorded) {
    RecordedCrystal recorded(false);
    controllers::CellFinding finding(recorded.crystal.dataSet, recorded.crystal.model);
    finding.Run();
    ASSERT_TRUE(finding.Outcome());
    // A refused run still leaves an outcome, but one without a result.
    EXPECT_FALSE(finding.Outcome()->result);
    EXPECT_EQ(finding.Summary(), finding.Outcome()->refusal);
    EXPECT_TRUE(finding.LatticeLines().empty());
    EXPECT_TRUE(finding.Comparison().empty());
}

// The primitive Niggli cell of cF is rhombohedral, a = 8.1/√2; cF leads the
// lattices and the comparison finds the true lattice in both settings.
TEST(CellFinding, ShowsTheCellTheLatticesAndHowTheyCompareWithTheTruth) {
    RecordedCrystal recorded(false);
    recorded.crystal.Sweep(-40, 90);
    controllers::CellFinding finding(recorded.crystal.dataSet, recorded.crystal.model);
    finding.Run();
    ASSERT_TRUE(finding.Outcome() && finding.Outcome()->result) << finding.Summary();
    // 8.1/√2 is 5.7276; the match stops after 5.72, which leaves the further digits free.
    EXPECT_TRUE(Has(finding.Summary(), "Niggli cell: a = 5.72"));
    EXPECT_TRUE(Has(finding.Summary(), "spots (")) << finding.Summary();
    EXPECT_TRUE(Has(finding.Summary(), "pixels")) << finding.Summary();
    const std::vector<std::string> lines = finding.LatticeLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().substr(0, 2), "cF");
    // The triclinic aP fits any lattice and stands last; the pick by index below relies on that.
    EXPECT_EQ(lines.back().substr(0, 2), "aP");
    const std::string comparison = finding.Comparison();
    EXPECT_TRUE(Has(comparison, "spans the true lattice")) << comparison;
    EXPECT_FALSE(Has(comparison, "does not")) << comparison;
    EXPECT_TRUE(Has(comparison, "found cF: a = 8.1")) << comparison;
    EXPECT_TRUE(Has(comparison, "Right: your cell describes the crystal's lattice")) << comparison;

    // The lattice picked is judged as Check My Answer judges it: its cell spans the
    // lattice, but aP is not the crystal's Bravais lattice.
    finding.SelectLattice(lines.size() - 1);
    // With aP picked, a is the primitive cell's 5.72 instead of the 8.1 of the cF cell.
    const std::string picked = finding.Comparison();
    EXPECT_TRUE(Has(picked, "found aP: a = 5.72")) << picked;
    EXPECT_TRUE(Has(picked, "Bravais lattice is not aP")) << picked;
    EXPECT_TRUE(Has(picked, "spans the true lattice")) << picked;
    // A new search picks the first again.
    finding.Run();
    EXPECT_TRUE(Has(finding.Comparison(), "found cF")) << finding.Comparison();
}

TEST(CellFinding, SaysNothingOfTheTrueCellWhileTheCrystalIsHidden) {
    RecordedCrystal recorded(true);
    recorded.crystal.Sweep(-40, 90);
    controllers::CellFinding finding(recorded.crystal.dataSet, recorded.crystal.model);
    finding.Run();
    ASSERT_TRUE(finding.Outcome() && finding.Outcome()->result) << finding.Summary();
    // The search itself works on a hidden crystal; only the comparison, which would give the true
    // cell away, stays empty.
    EXPECT_FALSE(finding.LatticeLines().empty());
    EXPECT_TRUE(finding.Comparison().empty());
}

} // namespace
