// gemmi's MTZ writer, and the stb_sprintf it formats with, are compiled here and nowhere
// else; stb_sprintf reads only aligned words, which keeps the alignment sanitizer quiet.
#define GEMMI_WRITE_IMPLEMENTATION
#define STB_SPRINTF_NOUNALIGNED
#include "reflections/MtzFile.h"

#include "reflections/ReflectionMerge.h"

#include <gemmi/mtz.hpp>

namespace reflections {

std::string MtzFileBytes(const ReflectionData& data) {
    const std::vector<MeasuredReflection> merged =
        MergeEquivalents(data.reflections, crystal::LaueMerge(data.group.LaueOperations()));

    gemmi::Mtz mtz(/*with_base=*/true);
    mtz.title = data.title;
    for (const std::string& note : ExportNotes(data))
        mtz.history.push_back(note);
    mtz.spacegroup = &data.group.Entry();
    mtz.spacegroup_number = mtz.spacegroup->ccp4;
    mtz.spacegroup_name = mtz.spacegroup->hm;
    mtz.set_cell_for_all(gemmi::UnitCell(data.cell.a, data.cell.b, data.cell.c, data.cell.alpha,
                                         data.cell.beta, data.cell.gamma));
    // The file's records keep names up to the first blank.
    gemmi::Mtz::Dataset& dataset = mtz.add_dataset(data.name);
    dataset.project_name = "EwaldLab";
    dataset.wavelength = data.wavelength;
    mtz.add_column("IMEAN", 'J', -1, -1, false);
    mtz.add_column("SIGIMEAN", 'Q', -1, -1, false);

    std::vector<float> values;
    values.reserve(merged.size() * 5);
    for (const MeasuredReflection& r : merged)
        for (const double v : {double(r.h), double(r.k), double(r.l), r.intensity, r.sigma})
            values.push_back(static_cast<float>(v));
    mtz.set_data(values.data(), values.size());
    mtz.ensure_asu();
    mtz.sort();

    std::string bytes;
    mtz.write_to_string(bytes);
    return bytes;
}

} // namespace reflections
