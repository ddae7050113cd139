#include "indexing/BravaisLattices.h"
#include "indexing/CellMatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

using crystmath::UnitCell;

std::vector<std::string> Symbols(const std::vector<indexing::BravaisFit>& fits) {
    std::vector<std::string> symbols;
    for (const indexing::BravaisFit& fit : fits)
        symbols.push_back(fit.symbol);
    return symbols;
}

std::vector<std::string> LatticesOf(const UnitCell& cell, char centring) {
    return Symbols(indexing::FittingLattices(indexing::ReducedPrimitiveBasis(cell, centring)));
}

// Every lattice a metric fits, the highest symmetry first: a cubic F lattice is also
// tetragonal I (a/√2, a/√2, a), rhombohedral (its 60° primitive cell) and so on down.
TEST(BravaisLattices, ListsEveryLatticeTheMetricFitsFromTheHighestSymmetryDown) {
    const struct {
        UnitCell cell;
        char centring;
        std::vector<std::string> lattices;
    } cases[] = {
        {{5.64, 5.64, 5.64, 90, 90, 90}, 'F', {"cF", "tI", "hR", "oI", "oF", "mC", "aP"}},
        {{4.2, 4.2, 4.2, 90, 90, 90}, 'I', {"cI", "tI", "hR", "oI", "oF", "mC", "aP"}},
        {{4.2, 4.2, 4.2, 90, 90, 90}, 'P', {"cP", "tP", "hR", "oP", "oC", "mP", "mC", "aP"}},
        {{5.7, 5.7, 7.9, 90, 90, 120}, 'P', {"hP", "oC", "mP", "mC", "aP"}},
        {{6.1, 6.1, 8.4, 90, 90, 90}, 'P', {"tP", "oP", "oC", "mP", "mC", "aP"}},
        {{5.3, 6.9, 8.2, 90, 90, 90}, 'C', {"oC", "mP", "mC", "aP"}},
        {{9.8, 6.1, 7.3, 90, 112, 90}, 'C', {"mC", "aP"}},
        {{5.1, 6.3, 7.4, 78, 85, 96}, 'P', {"aP"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LatticesOf(c.cell, c.centring), c.lattices) << c.lattices.front();
}

// The tolerance is the one stated: a tetragonal cell 0.8 % off still fits tP, 1.5 % off no longer.
TEST(BravaisLattices, OffersALatticeOnlyWithinTheTolerance) {
    const auto fitsTetragonal = [](double b) {
        const std::vector<std::string> symbols = LatticesOf({6.0, b, 8.4, 90, 90, 90}, 'P');
        return std::find(symbols.begin(), symbols.end(), "tP") != symbols.end();
    };
    EXPECT_TRUE(fitsTetragonal(6.048));
    EXPECT_FALSE(fitsTetragonal(6.09));
    const std::vector<std::string> tilted = LatticesOf({6.0, 7.0, 8.4, 90, 90.8, 90}, 'P');
    EXPECT_EQ(tilted.front(), "oP");
    EXPECT_EQ(LatticesOf({6.0, 7.0, 8.4, 90, 91.5, 90}, 'P').front(), "mP");
}

// The conventional cell of a centred lattice found from its reduced primitive cell, with the
// lattice's equalities imposed, and a monoclinic β obtuse.
TEST(BravaisLattices, GivesTheConventionalCell) {
    const struct {
        UnitCell cell;
        char centring;
    } cases[] = {
        {{8.1, 8.1, 8.1, 90, 90, 90}, 'F'},   {{5.2, 5.2, 9.7, 90, 90, 90}, 'I'},
        {{5.5, 5.5, 18.2, 90, 90, 120}, 'R'}, {{9.8, 6.1, 7.3, 90, 112, 90}, 'C'},
        {{5.9, 7.7, 9.6, 90, 90, 90}, 'F'},
    };
    for (const auto& c : cases) {
        const indexing::BravaisFit fit =
            indexing::FittingLattices(indexing::ReducedPrimitiveBasis(c.cell, c.centring)).front();
        const UnitCell& g = fit.cell;
        EXPECT_NEAR(g.a, c.cell.a, 1e-9);
        EXPECT_NEAR(g.b, c.cell.b, 1e-9);
        EXPECT_NEAR(g.c, c.cell.c, 1e-9);
        EXPECT_NEAR(g.alpha, c.cell.alpha, 1e-9);
        EXPECT_NEAR(g.beta, c.cell.beta, 1e-9);
        EXPECT_NEAR(g.gamma, c.cell.gamma, 1e-9);
        EXPECT_NEAR(fit.basis.Volume(), indexing::LatticeBasis::FromCell(c.cell).Volume(), 1e-6);
    }
}

// Any setting of the same lattice matches; a different lattice, or one just outside the
// tolerance, does not.
TEST(CellMatch, MatchesAnySettingOfTheSameLatticeWithinTheTolerance) {
    const UnitCell monoclinic{9.8, 6.1, 7.3, 90, 112, 90};
    const indexing::LatticeBasis truth = indexing::ReducedPrimitiveBasis(monoclinic, 'C');
    const indexing::IntegerMatrix settings[] = {{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
                                                {{{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}},
                                                {{{1, 1, 0}, {0, 1, 0}, {0, 0, 1}}},
                                                {{{1, 0, 1}, {0, -1, 0}, {0, 0, -1}}},
                                                {{{2, 1, 0}, {1, 1, 0}, {0, 0, 1}}}};
    for (const indexing::IntegerMatrix& m : settings)
        EXPECT_TRUE(indexing::SameLattice(truth, truth.Transformed(m)));

    const struct {
        UnitCell cell;
        char centring;
        bool same;
    } cases[] = {
        {monoclinic, 'C', true},
        {{9.84, 6.12, 7.33, 90, 112.2, 90}, 'C', true},
        {{9.8 * 1.007, 6.1, 7.3, 90, 112, 90}, 'C', false},
        {{9.8, 6.1, 7.3, 90, 112.5, 90}, 'C', false},
        {monoclinic, 'P', false},
        {truth.Cell(), 'P', true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(indexing::SameLattice(truth, indexing::ReducedPrimitiveBasis(c.cell, c.centring)), c.same)
            << c.cell.a << " " << c.cell.beta << " " << c.centring;
}

} // namespace

namespace {

// Cells of many shapes, near and far from higher symmetry: no lattice is offered in a
// setting whose edges lie within 30° of one line.
TEST(BravaisLattices, OffersNoSkewedSetting) {
    std::mt19937 random(17);
    std::uniform_real_distribution<double> length(4, 20), angle(60, 120), near(-1.5, 1.5);
    int skewed = 0, fits = 0;
    for (int i = 0; i < 400; ++i) {
        UnitCell cell{length(random), length(random), length(random),
                      angle(random),  angle(random),  angle(random)};
        if (i % 2) cell.alpha = 90 + near(random), cell.gamma = 90 + near(random);
        const char centring = "PCIF"[i % 4];
        for (const indexing::BravaisFit& fit :
             indexing::FittingLattices(indexing::ReducedPrimitiveBasis(cell, centring), {0.02, 2.0})) {
            ++fits;
            for (double a : {fit.cell.alpha, fit.cell.beta, fit.cell.gamma})
                skewed += !(30 <= a && a <= 150);
        }
    }
    EXPECT_GT(fits, 400);
    EXPECT_EQ(skewed, 0);
}

} // namespace
