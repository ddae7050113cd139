// A data set may hold reflections recorded with different anodes: each keeps the wavelength
// it was recorded at, through a saved file too, so Find Cell gives the crystal's cell.
#include "experiment/ExperimentFile.h"
#include "indexing/CellIndexing.h"
#include "lab/Laboratory.h"
#include "support/RecordingLab.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using experiment::Circle;

class MixedAnodesTest : public testsupport::RecordingLab {
protected:
    // Sweeps ω over 60° from `omega` with `anode`; the wavelength it recorded at.
    double SweepWith(const char* anode, double omega) {
        EXPECT_TRUE(lab.ChooseAnode(anode)) << anode;
        RunSweep({Circle::Omega, 0, omega, 0, 60, 60, 1});
        return lab.Model().Source().wavelength;
    }

    void ExpectTrueCell(const char* what) {
        const indexing::IndexingOutcome outcome = indexing::FindCell(lab.DataSet().Observations());
        ASSERT_TRUE(outcome.result) << what << ": " << outcome.refusal;
        const crystmath::UnitCell& cell = outcome.result->cell;
        const double found[] = {cell.a, cell.b, cell.c}, truth[] = {6.1, 7.3, 8.5};
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(found[i], truth[i], 0.005 * truth[i]) << what;
        for (const double angle : {cell.alpha, cell.beta, cell.gamma})
            EXPECT_NEAR(angle, 90, 0.3) << what;
        EXPECT_GT(outcome.result->indexedFraction, 0.9) << what;
    }
};

TEST_F(MixedAnodesTest, EachReflectionKeepsItsAnodesWavelengthAndFindCellGivesTheTrueCell) {
    const double mo = SweepWith("Mo", 0);
    const std::size_t recordedWithMo = lab.DataSet().Count();
    const double ag = SweepWith("Ag", 60);
    ASSERT_NE(mo, ag);
    ASSERT_GT(recordedWithMo, 0u);
    ASSERT_GT(lab.DataSet().Count(), recordedWithMo);
    const std::vector<reflections::Observation> recorded = lab.DataSet().Observations();
    for (std::size_t i = 0; i < recorded.size(); ++i)
        ASSERT_EQ(recorded[i].wavelength, i < recordedWithMo ? mo : ag) << i;
    ExpectTrueCell("as recorded");

    // Saved with the source at Ag's wavelength, then opened: the Mo reflections are still Mo's.
    const std::string saved = experiment::FormatExperiment(lab.Capture());
    lab.NewDataSet();
    ASSERT_EQ(lab.Open(experiment::ParseExperiment(saved)), std::nullopt);
    EXPECT_EQ(lab.DataSet().Observations(), recorded);
    ExpectTrueCell("reopened");
}

} // namespace
