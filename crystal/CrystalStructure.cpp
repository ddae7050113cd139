/*
 * Builds the contents of a unit cell from CIF text and computes diffraction amplitudes from them.
 * FromText works in a fixed order: parse, pick a block, read the cell, read the symmetry (which
 * needs the cell), check that the two fit, read the sites, then let CellFiller expand them into
 * atoms. The helpers throw StructureErrors without the file's name, which is added once at the
 * outer level. Contents and Amplitude then work from the atoms_ and scatterers_ lists, linked by
 * the index each atom holds.
 */
#include "crystal/CrystalStructure.h"

#include "foundation/StopCheck.h"

#include "crystal/CifAtomSites.h"
#include "crystal/CifSymmetry.h"
#include "crystal/CifValues.h"
#include "crystal/StructureFileText.h"
#include "crystmath/DegreeTrig.h"
#include "foundation/TextExcerpt.h"

#include <gemmi/cif.hpp>
#include <gemmi/it92.hpp>
#include <gemmi/symmetry.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <new>
#include <numbers>

namespace crystal {
namespace {

// The cell as written must fit its group as closely as "Define Crystal" asks of
// the cell it shows: half a unit of its last decimal, ångström and degrees.
constexpr double LengthTolerance = 0.0005;
constexpr double AngleTolerance = 0.005;
// Symmetry images of a site closer than this are one atom (Å): the rounding of
// coordinates written with four or five decimals.
constexpr double CoincidenceDistance = 0.01;

std::string FileNameOf(const std::string& path) {
    // A path that ends in a slash is returned whole, since cutting it would leave an empty name.
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos || slash + 1 == path.size() ? path : path.substr(slash + 1);
}

gemmi::cif::Document ParseCif(std::string text, const std::string& fileName) {
    // A byte-order mark some editors write at the start means nothing to CIF.
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    // Erased from this function's own copy; the text kept in the structure stays as it was read.
    if (text.starts_with(ByteOrderMark)) text.erase(0, ByteOrderMark.size());
    try {
        return gemmi::cif::read_memory(text.data(), text.size(), fileName.c_str());
    } catch (const std::exception& e) {
        throw StructureError(std::string("not a CIF file (") + foundation::Excerpt(e.what(), 200) + ")");
    }
}

// The first data block that has atom sites, or else the first block.
gemmi::cif::Block& StructureBlock(gemmi::cif::Document& document) {
    if (document.blocks.empty()) throw StructureError("the file holds no data block");
    const auto withSites =
        std::find_if(document.blocks.begin(), document.blocks.end(),
                     [](gemmi::cif::Block& b) { return b.find_values("_atom_site_label").length() > 0; });
    // Falling back to the first block lets the later readers say what is missing. The result
    // refers into the document, which must outlive it.
    return withSites != document.blocks.end() ? *withSites : document.blocks.front();
}

crystmath::UnitCell ReadCell(gemmi::cif::Block& block) {
    const struct {
        const char* tag;
        double crystmath::UnitCell::*parameter;
        bool angle;
    } items[] = {
        {"_cell_length_a", &crystmath::UnitCell::a, false},
        {"_cell_length_b", &crystmath::UnitCell::b, false},
        {"_cell_length_c", &crystmath::UnitCell::c, false},
        {"_cell_angle_alpha", &crystmath::UnitCell::alpha, true},
        {"_cell_angle_beta", &crystmath::UnitCell::beta, true},
        {"_cell_angle_gamma", &crystmath::UnitCell::gamma, true},
    };
    crystmath::UnitCell cell;
    // Counted first to tell a file with no cell at all from one that lacks a single parameter,
    // which gets a message naming the tag.
    int given = 0;
    for (const auto& item : items)
        given += block.find_values(item.tag).length() > 0;
    if (given == 0) throw StructureError("the file gives no unit cell");
    for (const auto& item : items) {
        const std::optional<std::string> text = CifSingleValue(block, item.tag);
        if (!text) throw StructureError(std::string("the file gives no ") + item.tag);
        const std::optional<double> value = CifNumber(*text);
        if (!value)
            throw StructureError(std::string(item.tag) + " " + foundation::QuotedExcerpt(*text) +
                                 " is not a finite number");
        const bool possible = item.angle ? *value > 0 && *value < 180 : *value > 0;
        if (!possible)
            throw StructureError(std::string(item.tag) + " " + foundation::Excerpt(*text) +
                                 (item.angle ? " lies outside 0 to 180 degrees" : " is not positive"));
        cell.*item.parameter = *value;
    }
    const double ca = crystmath::CosDeg(cell.alpha), cb = crystmath::CosDeg(cell.beta),
                 cg = crystmath::CosDeg(cell.gamma);
    // This is the squared volume of a cell with unit edges: 1 for three right angles, and 1 - 0.75
    // - 0.25 = 0 for three angles of 120 degrees, which lie flat. Angles that cannot meet in space
    // give a negative value.
    if (!(1 - ca * ca - cb * cb - cg * cg + 2 * ca * cb * cg > 1e-9))
        throw StructureError("the cell's angles form no cell");
    return cell;
}

// Places every site's symmetry images in the unit cell.
class CellFiller {
public:
    CellFiller(const crystmath::UnitCell& cell, const gemmi::GroupOps& operations)
        : operations_(operations.all_ops_sorted()) {
        // The identity first, so each site keeps the place the file gives it.
        std::stable_partition(operations_.begin(), operations_.end(),
                              [](const gemmi::Op& op) { return op == gemmi::Op::identity(); });
        using crystmath::CosDeg;
        // Dot products of pairs of axes, the off-diagonal terms of the metric. With it, a
        // fractional difference d has the squared length d·M·d in Å², also in oblique cells.
        const double ab = cell.a * cell.b * CosDeg(cell.gamma), ac = cell.a * cell.c * CosDeg(cell.beta),
                     bc = cell.b * cell.c * CosDeg(cell.alpha);
        metric_ = {{{cell.a * cell.a, ab, ac}, {ab, cell.b * cell.b, bc}, {ac, bc, cell.c * cell.c}}};
    }

    // The site's distinct images, each in [0, 1). Work grows with the group's order
    // times the images kept, so with the atoms placed, whatever the number of sites.
    std::vector<std::array<double, 3>> Images(const CifAtomSite& site) {
        // The working list is a member reused from call to call, so one filler must not serve two
        // calls at once.
        images_.clear();
        for (const gemmi::Op& op : operations_) {
            // The pointer into operations_ stays valid because that list is not changed after
            // construction.
            Image image{op.apply_to_xyz({site.x, site.y, site.z}), &op};
            // Moves the image into the home cell: -0.25 becomes 0.75 and 1.25 becomes 0.25.
            for (double& u : image.position)
                u -= std::floor(u);
            const auto same = [&](const Image& other) {
                return Coincide(image, other, site.coordinateUnits);
            };
            // The first of several coinciding images stays, which is why the constructor puts the
            // identity in front. A site at the origin of F m -3 m keeps 4 images out of 192
            // operations.
            if (std::none_of(images_.begin(), images_.end(), same)) images_.push_back(image);
        }
        std::vector<std::array<double, 3>> positions;
        positions.reserve(images_.size());
        for (const Image& image : images_)
            positions.push_back(image.position);
        return positions;
    }

private:
    struct Image {
        std::array<double, 3> position;
        const gemmi::Op* op; // the operation that made it
    };

    // Within what rounding the written coordinates allows (each image moves a
    // coordinate by its operation's row times the coordinates' rounding), or
    // within CoincidenceDistance.
    bool Coincide(const Image& p, const Image& q, const std::array<double, 3>& units) const {
        std::array<double, 3> d;
        bool withinRounding = true;
        for (int i = 0; i < 3; ++i) {
            // Taking off the nearest whole number compares across cell borders: 0.999 and 0.001
            // differ by -0.002, not 0.998.
            d[i] = p.position[i] - q.position[i] - std::nearbyint(p.position[i] - q.position[i]);
            double allowed = 0;
            // Each coordinate may be off by half its last unit, carried through both rotations.
            // Take x = 0.3333, y = 0.6667 and the operation -y,x-y,z: the second coordinate
            // becomes 0.6666, off by 0.0001. The rows (0,1,0) and (1,-1,0) allow 3 × 0.00005 =
            // 0.00015, so the two are one atom.
            for (int j = 0; j < 3; ++j)
                allowed += (std::abs(p.op->rot[i][j]) + std::abs(q.op->rot[i][j])) * units[j] / 2;
            // gemmi stores rotations as integers in units of 1/DEN, hence the division. The factor
            // just above 1 absorbs floating-point error when a difference equals the limit.
            withinRounding = withinRounding && std::fabs(d[i]) <= allowed / gemmi::Op::DEN * (1 + 1e-9);
        }
        // Coarse coordinates can part images by more than CoincidenceDistance: with two decimals
        // and a 10 Å axis, half a unit is already 0.05 Å. The distance test below serves finely
        // written or whole-number coordinates, whose allowance is tiny or zero.
        if (withinRounding) return true;
        double squared = 0;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                squared += d[i] * metric_[i][j] * d[j];
        return squared <= CoincidenceDistance * CoincidenceDistance;
    }

    std::vector<gemmi::Op> operations_;
    std::array<std::array<double, 3>, 3> metric_; // Å²
    std::vector<Image> images_;
};

std::string IonsNote(const std::vector<CifAtomSite>& sites) {
    std::vector<std::string> ions;
    // Each ion symbol is listed once, in the order of the file.
    for (const CifAtomSite& site : sites)
        if (!site.ion.empty() && std::find(ions.begin(), ions.end(), site.ion) == ions.end())
            ions.push_back(site.ion);
    if (ions.empty()) return {};
    std::string listed;
    for (const std::string& ion : ions)
        listed += (listed.empty() ? "" : ", ") + foundation::Excerpt(ion, 8);
    return "ions scatter as neutral atoms (" + foundation::Excerpt(listed, 60) + ")";
}

// A problem with the structure file, prefixed with the file's name.
StructureError Refusal(const std::string& fileName, const std::string& problem) {
    return StructureError(
        (fileName.empty() ? std::string("the structure file") : foundation::Excerpt(fileName, 100)) + ": " +
        problem);
}

} // namespace

CrystalStructure CrystalStructure::Read(const std::string& path) {
    std::string text;
    try {
        // Only the reading is wrapped, since FromText adds the file's name to its own errors and a
        // wider try would add it twice.
        text = ReadStructureFileText(path);
    } catch (const StructureError& e) {
        throw Refusal(FileNameOf(path), e.what());
    }
    return FromText(text, path);
}

CrystalStructure CrystalStructure::FromText(const std::string& text, const std::string& path) {
    const std::string fileName = FileNameOf(path);
    const auto refuse = [&fileName](const std::string& problem) { return Refusal(fileName, problem); };
    try {
        gemmi::cif::Document document = ParseCif(text, fileName);
        gemmi::cif::Block& block = StructureBlock(document);

        CrystalStructure s;
        s.path_ = path;
        s.text_ = text;
        s.name_ = block.name;
        s.cell_ = ReadCell(block);
        CifSymmetry symmetry = ReadCifSymmetry(block, s.cell_);
        s.group_ = symmetry.group;
        // Checked before the atoms are placed, because CellFiller measures distances with this
        // cell and applies this group's operations.
        if (!s.group_.CellFits(s.cell_, LengthTolerance, AngleTolerance))
            throw StructureError("the cell does not fit the crystal system of " + s.group_.HermannMauguin());
        // MaxAtoms limits the sites here and the expanded atoms again in the loop below, as
        // symmetry can multiply a modest list.
        const std::vector<CifAtomSite> sites = ReadCifAtomSites(block, MaxAtoms);
        s.symmetryNote_ = symmetry.note;
        s.ionNote_ = IonsNote(sites);

        CellFiller filler(s.cell_, s.group_.Operations());
        for (const CifAtomSite& site : sites) {
            foundation::ThrowIfStopRequested();
            auto known = std::find(s.scatterers_.begin(), s.scatterers_.end(), site.atomicNumber);
            // Appending may move the vector's storage, so the iterator is replaced by the one
            // insert returns. Indices already stored in atoms stay valid because elements are only
            // added at the end.
            if (known == s.scatterers_.end())
                known = s.scatterers_.insert(s.scatterers_.end(), site.atomicNumber);
            const auto scatterer = static_cast<std::size_t>(known - s.scatterers_.begin());
            for (const std::array<double, 3>& image : filler.Images(site))
                s.atoms_.push_back({image[0], image[1], image[2], site.occupancy, site.uIso, scatterer});
            // Tested after each site, so the list can overshoot by no more than one site's images
            // before the refusal.
            if (s.atoms_.size() > MaxAtoms)
                throw StructureError("the unit cell holds more than " + std::to_string(MaxAtoms) + " atoms");
        }
        return s;
    } catch (const StructureError& e) {
        throw refuse(e.what());
    } catch (const std::bad_alloc&) {
        throw refuse("there is not enough memory to read the file");
    } catch (const std::exception& e) {
        // The CIF library's own refusals ("Expected one value, found 2").
        throw refuse(foundation::Excerpt(e.what(), 200));
    }
}

std::string CrystalStructure::FileName() const {
    return FileNameOf(path_);
}

std::vector<CrystalStructure::ElementCount> CrystalStructure::Contents() const {
    std::vector<ElementCount> contents;
    // Built in the order of scatterers_, so an atom's scatterer index fits both lists.
    for (const int atomicNumber : scatterers_)
        contents.push_back({gemmi::element_name(static_cast<gemmi::El>(atomicNumber)), 0.0});
    // Counts may be fractional: four images with occupancy 0.5 add up to 2 atoms.
    for (const Atom& atom : atoms_)
        contents[atom.scatterer].count += atom.occupancy;
    return contents;
}

double CrystalStructure::Amplitude(int h, int k, int l, double stol2) const {
    constexpr std::size_t MaxElements = 119;
    double formFactor[MaxElements];
    // Form factors depend on the element and stol2 alone, so they are computed once per element
    // and not once per atom. The array is indexed like scatterers_, not by atomic number.
    for (std::size_t i = 0; i < scatterers_.size(); ++i)
        formFactor[i] = gemmi::IT92<double>::get(static_cast<gemmi::El>(scatterers_[i])).calculate_sf(stol2);
    // Debye–Waller: exp(−B s²) with B = 8π² U.
    const double debyeWallerExponent = -8.0 * std::numbers::pi * std::numbers::pi * stol2;
    std::complex<double> f = 0;
    for (const Atom& atom : atoms_) {
        // With whole h, k and l, moving an atom by a full cell changes the phase by a multiple of
        // 2π, so wrapping the images in CellFiller does not alter the sum.
        const double phase = 2.0 * std::numbers::pi * (h * atom.x + k * atom.y + l * atom.z);
        // With a uIso of 0 the exponential is 1. A U of 0.01 Å² at stol2 0.25 gives exp(-0.197),
        // about 0.82.
        const double weight =
            atom.occupancy * formFactor[atom.scatterer] * std::exp(debyeWallerExponent * atom.uIso);
        // Atoms can cancel: four equal atoms at the points of a face-centred lattice give phases
        // 0, 0, π and π for (100), and their sum vanishes.
        f += std::polar(weight, phase);
    }
    return std::abs(f);
}

} // namespace crystal
