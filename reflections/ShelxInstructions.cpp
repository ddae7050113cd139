#include "reflections/ShelxInstructions.h"

#include "crystmath/CellGeometry.h"

#include <gemmi/symmetry.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <string_view>

namespace reflections {
namespace {

std::string Format(const char* format, auto... values) {
    char buffer[256];
    const int n = std::snprintf(buffer, sizeof buffer, format, values...);
    return std::string(buffer,
                       static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(sizeof buffer) - 1)));
}

// One row of an operation as SHELX writes it: the translation as a fraction
// first, then the axes ("1/2-X", "X-Y", "Z").
std::string OperationRow(const gemmi::Op& op, int row) {
    std::string text;
    const int den = gemmi::Op::DEN;
    const int t = ((op.tran[static_cast<std::size_t>(row)] % den) + den) % den;
    if (t != 0) {
        const int g = std::gcd(t, den);
        text = std::to_string(t / g) + "/" + std::to_string(den / g);
    }
    for (int axis = 0; axis < 3; ++axis) {
        const int r = op.rot[static_cast<std::size_t>(row)][static_cast<std::size_t>(axis)] / den;
        if (r == 0) continue;
        if (r < 0)
            text += '-';
        else if (!text.empty())
            text += '+';
        if (std::abs(r) != 1) text += std::to_string(std::abs(r)) + "*";
        text += "XYZ"[axis];
    }
    return text.empty() ? "0" : text;
}

std::string Operation(const gemmi::Op& op) {
    return OperationRow(op, 0) + ", " + OperationRow(op, 1) + ", " + OperationRow(op, 2);
}

// SHELX's lattice numbers, with the centring vectors it adds itself.
int LatticeNumber(char centring) {
    constexpr std::string_view Centrings = "PIRFABC";
    const auto at = Centrings.find(centring);
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

bool IsIdentity(const gemmi::Op& op) {
    return op == gemmi::Op::identity();
}

// LATT and the SYMM lines. SHELX adds the identity, the lattice's centring and,
// for a positive LATT, the inversion through the origin; the rest are listed.
std::string SymmetryLines(const gemmi::GroupOps& ops) {
    std::vector<gemmi::Op> listed;
    int lattice = LatticeNumber(ops.find_centering());
    if (lattice == 0) {
        // A centring SHELX has no number for: every operation is listed.
        lattice = 1;
        for (const gemmi::Op& op : ops)
            listed.push_back(op);
    } else {
        listed = ops.sym_ops;
    }
    const gemmi::Op* inversion =
        ops.find_by_rotation({-gemmi::Op::DEN, 0, 0, 0, -gemmi::Op::DEN, 0, 0, 0, -gemmi::Op::DEN});
    const bool inversionAtOrigin =
        inversion && listed.size() == ops.sym_ops.size() &&
        std::find(ops.cen_ops.begin(), ops.cen_ops.end(), inversion->tran) != ops.cen_ops.end();
    std::vector<gemmi::Op> kept;
    for (const gemmi::Op& op : listed) {
        if (IsIdentity(op)) continue;
        if (inversionAtOrigin) {
            // The inverted image of an operation listed already comes with the inversion.
            const gemmi::Op::Rot negated = op.negated_rot();
            const bool implied = negated == gemmi::Op::identity().rot ||
                                 std::any_of(kept.begin(), kept.end(),
                                             [&negated](const gemmi::Op& k) { return k.rot == negated; });
            if (implied) continue;
        }
        kept.push_back(op);
    }
    std::string text = Format("LATT %d\n", inversionAtOrigin ? lattice : -lattice);
    for (const gemmi::Op& op : kept)
        text += "SYMM " + Operation(op) + "\n";
    return text;
}

std::string ContentLines(const ReflectionData& data) {
    std::string sfac = "SFAC", unit = "UNIT";
    if (data.contents.empty()) {
        sfac += " C";
        unit += Format(" %.0f", std::max(1.0, std::nearbyint(crystmath::CellGeometry(data.cell).volume /
                                                             AngstromCubedPerAtom)));
    }
    for (const crystal::CrystalStructure::ElementCount& element : data.contents) {
        sfac += " " + element.symbol;
        unit += Format(" %g", std::nearbyint(element.count * 100.0) / 100.0);
    }
    return sfac + "\n" + unit + "\n";
}

} // namespace

std::string ShelxInstructionsText(const ReflectionData& data) {
    const crystmath::UnitCell& c = data.cell;
    const gemmi::GroupOps& ops = data.group.Operations();
    std::string text = "TITL " + data.title + "\n";
    for (const std::string& note : ExportNotes(data))
        text += "REM " + note + "\n";
    text += Format("CELL %.5f %.4f %.4f %.4f %.3f %.3f %.3f\n", data.wavelength, c.a, c.b, c.c, c.alpha,
                   c.beta, c.gamma);
    // The cell was set, not refined: its standard uncertainties are zero.
    text += Format("ZERR %d 0.0000 0.0000 0.0000 0.000 0.000 0.000\n", ops.order());
    text += SymmetryLines(ops);
    text += ContentLines(data);
    text += "HKLF 4\nEND\n";
    return text;
}

} // namespace reflections
