// Reading a structure whose sites are general positions of F m -3 m (192 images
// each): the time must grow with the atoms placed, not with their square.
#include "crystal/CrystalStructure.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <string>

namespace {

// Builds the CIF text in memory. The coordinates of a site follow from its index alone, so each
// run reads the same structure.
std::string GeneralSites(int sites) {
    std::string text =
        "data_general\n_cell_length_a 50\n_cell_length_b 50\n_cell_length_c 50\n"
        "_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 90\n"
        "_symmetry_space_group_name_H-M 'F m -3 m'\nloop_\n_atom_site_label\n_atom_site_type_symbol\n"
        "_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n";
    for (int i = 0; i < sites; ++i) {
        // Counting from 1000 keeps the digits four long: site 0 lies at 0.1000, 0.01000, 0.21000
        // and site 511 at 0.1511, 0.01511, 0.21511. Index 9000 would give 10000, and 0.10000 is
        // the x of site 0 again, so the sites stay distinct only below that.
        const std::string digits = std::to_string(1000 + i);
        text.append("C").append(digits).append(" C 0.").append(digits).append(" 0.0").append(digits);
        text.append(" 0.2").append(digits).append("\n");
    }
    return text;
}

// The file is written once, before the timed loop, so the time covers reading and building the
// structure only.
void ReadGeneralSites(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("general.cif"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) state.SkipWithError("cannot write the structure file");
    file.write(QByteArray::fromStdString(GeneralSites(static_cast<int>(state.range(0)))));
    file.close();
    std::size_t atoms = 0;
    for (auto _ : state)
        atoms = crystal::CrystalStructure::Read(path.toStdString()).AtomCount();
    state.counters["atoms"] = static_cast<double>(atoms);
    // The fit runs against the atom count the structure reports, not against the number of sites
    // asked for.
    state.SetComplexityN(static_cast<benchmark::IterationCount>(atoms));
}

} // namespace

// Runs 64, 128, 256 and 512 sites and fits the times to a straight line. The library reports the
// fit and its error, but a poor fit does not fail the run.
BENCHMARK(ReadGeneralSites)
    ->Name("structure_read/general_fm3m")
    ->RangeMultiplier(2)
    ->Range(64, 512)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
