/*
 * Reads a crystal structure from a CIF file and computes structure factor amplitudes from it. Read
 * parses the bytes, refuses a file that lacks something needed later, and expands the listed sites
 * to the atoms of the whole cell. Amplitude then sums over those atoms, relying on the checks that
 * Read has made. Problems found by the checks leave as a StructureError through Refuse.
 */
#include "engine/CrystalStructure.h"

#include <gemmi/cif.hpp>
#include <gemmi/it92.hpp>
#include <gemmi/smcif.hpp>

#include <QFile>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace engine {
namespace {

std::string FileNameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Being noreturn, it lets callers go on as if their check had passed, with no return value of
// their own to supply.
[[noreturn]] void Refuse(const std::string& path, const std::string& problem) {
    throw StructureError(FileNameOf(path) + ": " + problem);
}

// Qt reads the file, so paths of Qt's resources work as well as plain ones.
std::string ReadBytes(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) Refuse(path, "the file cannot be read");
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// The first data block that has atom sites, or else the first block.
gemmi::SmallStructure ParseStructure(const std::string& path, const std::string& text) {
    gemmi::cif::Document document;
    try {
        document = gemmi::cif::read_memory(text.data(), text.size(), FileNameOf(path).c_str());
    } catch (const std::exception& e) {
        Refuse(path, std::string("not a CIF file (") + e.what() + ")");
    }
    // This check must precede the fallback below, which takes the front block and needs at least
    // one.
    if (document.blocks.empty()) Refuse(path, "the file holds no data block");
    const auto withSites =
        std::find_if(document.blocks.begin(), document.blocks.end(),
                     [](gemmi::cif::Block& b) { return b.find_loop("_atom_site_label").length() > 0; });
    return gemmi::make_small_structure_from_block(
        withSites != document.blocks.end() ? *withSites : document.blocks.front());
}

} // namespace

CrystalStructure CrystalStructure::Read(const std::string& path) {
    gemmi::SmallStructure small = ParseStructure(path, ReadBytes(path));
    if (!small.cell.is_crystal()) Refuse(path, "the file gives no unit cell");
    if (small.sites.empty()) Refuse(path, "the file gives no atom sites");
    if (small.spacegroup_hm.empty()) Refuse(path, "the file gives no space group");
    // Both lookups must succeed: the engine's own group is stored in the result, while gemmi's
    // supplies the symmetry images for the cell.
    const std::optional<SpaceGroup> group = SpaceGroup::Find(small.spacegroup_hm);
    const gemmi::SpaceGroup* gemmiGroup = small.find_spacegroup();
    if (!group || !gemmiGroup) Refuse(path, "the space group '" + small.spacegroup_hm + "' is unknown");
    // Amplitude fetches form factors without checking that they exist, so an element without them
    // has to be refused here.
    for (const gemmi::SmallStructure::Site& site : small.sites)
        if (!gemmi::IT92<double>::has(site.element.elem))
            Refuse(path, "atom site " + site.label + " has no element with X-ray form factors");

    CrystalStructure s;
    s.path_ = path;
    s.name_ = small.name;
    s.cell_ = {small.cell.a, small.cell.b, small.cell.c, small.cell.alpha, small.cell.beta, small.cell.gamma};
    s.group_ = *group;
    // Symmetry images closer than gemmi's special-position tolerance are one atom: an atom on a
    // special position is counted once, not once per operation that maps it onto itself.
    small.cell.set_cell_images_from_spacegroup(gemmiGroup);
    // The images must be set on the cell before this call, which uses them to expand the sites.
    for (const gemmi::SmallStructure::Site& site : small.get_all_unit_cell_sites()) {
        const int z = site.element.atomic_number();
        // Each element is listed once, in order of first appearance, and atoms refer to it by
        // index: with sodium sites before chlorine ones the list is 11, 17 and a chlorine atom
        // stores 1.
        auto known = std::find(s.scatterers_.begin(), s.scatterers_.end(), z);
        if (known == s.scatterers_.end()) known = s.scatterers_.insert(s.scatterers_.end(), z);
        s.atoms_.push_back({site.fract.x, site.fract.y, site.fract.z, site.occ, site.u_iso,
                            static_cast<std::size_t>(known - s.scatterers_.begin())});
    }
    return s;
}

std::string CrystalStructure::FileName() const {
    return FileNameOf(path_);
}

double CrystalStructure::Amplitude(int h, int k, int l, double stol2) const {
    constexpr std::size_t MaxElements = 119;
    // Form factors depend only on the element and stol2, so they are computed once per element
    // rather than per atom. Only the first scatterers_.size() entries are filled, the ones that
    // atoms index.
    double formFactor[MaxElements];
    for (std::size_t i = 0; i < scatterers_.size(); ++i)
        formFactor[i] = gemmi::IT92<double>::get(static_cast<gemmi::El>(scatterers_[i])).calculate_sf(stol2);
    // Debye–Waller: exp(−B s²) with B = 8π² U.
    const double debyeWallerExponent = -8.0 * std::numbers::pi * std::numbers::pi * stol2;
    std::complex<double> f = 0;
    for (const Atom& atom : atoms_) {
        // Coordinates are fractional, so no cell lengths enter. For hkl = 100, equal atoms at (0,
        // 0, 0) and (½, ½, ½) have phases 0 and π and cancel.
        const double phase = 2.0 * std::numbers::pi * (h * atom.x + k * atom.y + l * atom.z);
        // With d = 2 Å, stol2 is 1/16; a uIso of 0.01 Å² then gives an exponent of about −0.049
        // and scales the atom's share by about 0.95.
        const double weight =
            atom.occupancy * formFactor[atom.scatterer] * std::exp(debyeWallerExponent * atom.uIso);
        f += std::polar(weight, phase);
    }
    return std::abs(f);
}

} // namespace engine
