/*
 * Answers symmetry questions from an entry of gemmi's space-group table. A lookup by symbol or
 * number leads to the constructor, which expands the entry's operations once and notes whether any
 * could cause absences; copies of the object share that expansion. The absence test uses the
 * operations whole, while the Laue operations and the cell check use only their rotations. The
 * cell check carries the cell's metric tensor through each rotation and compares the resulting
 * edges and angles with the originals.
 */
#include "crystal/SpaceGroup.h"

#include "crystmath/DegreeTrig.h"

#include <gemmi/symmetry.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

namespace crystal {
namespace {

using Metric = std::array<std::array<double, 3>, 3>;

// The metric tensor holds the dot products of the cell edges: squared lengths on the diagonal,
// a·b, a·c and b·c off it.
Metric MetricOf(const crystmath::UnitCell& p) {
    using crystmath::CosDeg;
    const double ab = p.a * p.b * CosDeg(p.gamma), ac = p.a * p.c * CosDeg(p.beta),
                 bc = p.b * p.c * CosDeg(p.alpha);
    return {{{p.a * p.a, ab, ac}, {ab, p.b * p.b, bc}, {ac, bc, p.c * p.c}}};
}

// The cell whose edges are the images of a, b and c under the rotation: Rᵀ·G·R.
crystmath::UnitCell Rotated(const Metric& g, const gemmi::Op::Rot& rot) {
    // gemmi stores rotation entries as integers in units of 1/DEN, so they are divided before use.
    // Column j of R is the image of edge j.
    double r[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r[i][j] = static_cast<double>(rot[i][j]) / gemmi::Op::DEN;
    Metric m{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k)
                for (int l = 0; l < 3; ++l)
                    m[i][j] += r[k][i] * g[k][l] * r[l][j];
    const double a = std::sqrt(m[0][0]), b = std::sqrt(m[1][1]), c = std::sqrt(m[2][2]);
    return {a,
            b,
            c,
            crystmath::ArcCosDeg(m[1][2] / (b * c)),
            crystmath::ArcCosDeg(m[0][2] / (a * c)),
            crystmath::ArcCosDeg(m[0][1] / (a * b))};
}

std::optional<SpaceGroup> Found(const gemmi::SpaceGroup* entry) {
    if (!entry) return std::nullopt;
    return SpaceGroup(*entry);
}

} // namespace

SpaceGroup::SpaceGroup() : SpaceGroup(*gemmi::find_spacegroup_by_number(1)) {}

// Keeps the entry's address, not a copy, and operator== compares addresses, so the entry must
// outlive this object and come from gemmi's table.
SpaceGroup::SpaceGroup(const gemmi::SpaceGroup& group)
    : group_(&group), operations_(std::make_shared<const gemmi::GroupOps>(group.operations())) {
    // Only centring and screw or glide translations make reflections absent.
    const auto translates = [](const gemmi::Op& op) {
        return std::any_of(op.tran.begin(), op.tran.end(), [](int t) { return t != 0; });
    };
    // cen_ops includes the zero translation, so a primitive group has exactly one. The flag only
    // opens the full test: a translation that comes from the choice of origin sets it too, without
    // making anything absent.
    hasAbsences_ = operations_->cen_ops.size() > 1 ||
                   std::any_of(operations_->sym_ops.begin(), operations_->sym_ops.end(), translates);
}

std::optional<SpaceGroup> SpaceGroup::Find(const std::string& symbolOrNumber,
                                           const crystmath::UnitCell* cell) {
    const std::size_t first = symbolOrNumber.find_first_not_of(' ');
    if (first == std::string::npos) return std::nullopt;
    const double alpha = cell ? cell->alpha : 0.0, gamma = cell ? cell->gamma : 0.0;
    if (!std::isdigit(static_cast<unsigned char>(symbolOrNumber[first])))
        return Found(gemmi::find_spacegroup_by_name(symbolOrNumber, alpha, gamma));
    // gemmi also takes other programs' setting codes (1005, 3018) and wraps numbers past
    // 32 bits (4294967297 is P 1): only 1–230, as written, count as numbers.
    const std::size_t last = symbolOrNumber.find_last_not_of(' ');
    // Surrounding spaces are dropped, so " 62 " reads as 62, but "6 2" fails the digit test. At
    // most three digits reach std::stoi, which therefore cannot overflow.
    const std::string digits = symbolOrNumber.substr(first, last + 1 - first);
    if (digits.size() > 3 ||
        !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
        return std::nullopt;
    const int number = std::stoi(digits);
    if (number < 1 || number > 230) return std::nullopt;
    // The cell's angles choose between the two settings: hexagonal axes with α = 90 and γ = 120
    // keep H, since 120 is not below 101.25, while rhombohedral axes with α = γ = 60 move on to
    // the next entry, since 60 is below 67.5.
    const gemmi::SpaceGroup* standard = gemmi::find_spacegroup_by_number(number);
    // As gemmi does for symbols: the rhombohedral setting follows the hexagonal one in its table.
    if (standard && standard->ext == 'H' && cell && gamma < 1.125 * alpha) ++standard;
    return Found(standard);
}

std::vector<std::string> SpaceGroup::Symbols() {
    std::vector<std::string> symbols;
    for (const gemmi::SpaceGroup& group : gemmi::spacegroup_tables::main)
        symbols.emplace_back(group.xhm());
    return symbols;
}

std::string SpaceGroup::HermannMauguin() const {
    return group_->xhm();
}

int SpaceGroup::Number() const {
    return group_->number;
}

const char* SpaceGroup::CrystalSystem() const {
    return group_->crystal_system_str();
}

char SpaceGroup::Centring() const {
    return group_->centring_type();
}

const gemmi::GroupOps& SpaceGroup::Operations() const {
    return *operations_;
}

bool SpaceGroup::IsAbsent(int h, int k, int l) const {
    // Asked once per index triple of a generation: a group without absences answers at once.
    return hasAbsences_ && operations_->is_systematically_absent({{h, k, l}});
}

std::vector<HklOperation> SpaceGroup::LaueOperations() const {
    std::vector<HklOperation> operations;
    for (const gemmi::Op& op : operations_->sym_ops) {
        // (h k l) turns with the rotation's rows: h'_j = Σ_i h_i R_ij; over the
        // whole group this gives the same orbits as the inverse rotations do.
        HklOperation rotation{}, inverted{};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                rotation[i][j] = op.rot[i][j] / gemmi::Op::DEN;
                inverted[i][j] = -rotation[i][j];
            }
        operations.push_back(rotation);
        operations.push_back(inverted);
    }
    // Sorting brings equal matrices together, which std::unique needs. In a centrosymmetric group
    // the inverted matrices are already among the rotations: P -1 pushes four and keeps two, the
    // same two that P 1 gives.
    std::sort(operations.begin(), operations.end());
    operations.erase(std::unique(operations.begin(), operations.end()), operations.end());
    return operations;
}

bool SpaceGroup::CellFits(const crystmath::UnitCell& cell, double lengthTolerance,
                          double angleTolerance) const {
    const Metric g = MetricOf(cell);
    for (const gemmi::Op& op : operations_->sym_ops) {
        // A fourfold axis along c exchanges the lengths of a and b, so a = 5.00 and b = 5.03 pass
        // only with a length tolerance of at least about 0.03.
        const crystmath::UnitCell image = Rotated(g, op.rot);
        const bool lengthsKept = std::fabs(image.a - cell.a) <= lengthTolerance &&
                                 std::fabs(image.b - cell.b) <= lengthTolerance &&
                                 std::fabs(image.c - cell.c) <= lengthTolerance;
        const bool anglesKept = std::fabs(image.alpha - cell.alpha) <= angleTolerance &&
                                std::fabs(image.beta - cell.beta) <= angleTolerance &&
                                std::fabs(image.gamma - cell.gamma) <= angleTolerance;
        // Written as a negation so that a NaN length or angle, which fails every comparison,
        // counts as a misfit.
        if (!(lengthsKept && anglesKept)) return false;
    }
    return true;
}

} // namespace crystal
