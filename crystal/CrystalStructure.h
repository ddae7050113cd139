#pragma once

#include "crystal/SpaceGroup.h"
#include "crystal/StructureError.h"

#include <string>
#include <vector>

namespace crystal {

// A small-molecule crystal structure read from a CIF file: its cell, its space
// group and every atom of the unit cell, each counted once also on a special
// position. Scatters X-rays kinematically with the IT92 form factors and
// isotropic displacements, without an anomalous part, so |F(hkl)| = |F(−h−k−l)|.
class CrystalStructure {
public:
    // The most atoms a unit cell may hold once its symmetry is applied.
    static constexpr std::size_t MaxAtoms = 100000;

    // Reads the file once. Throws StructureError, naming the file and the
    // problem, when it cannot be read or holds no usable structure; placing the
    // atoms stops with foundation::WorkStopped when a stop is asked for.
    static CrystalStructure Read(const std::string& path);
    // The same, from the text of a CIF file read before; `path` names it in messages.
    static CrystalStructure FromText(const std::string& text, const std::string& path);

    const std::string& Path() const { return path_; }
    // The CIF text the structure was read from.
    const std::string& Text() const { return text_; }
    std::string FileName() const;
    // The data block's name, "NaCl" for "data_NaCl".
    const std::string& Name() const { return name_; }
    const crystmath::UnitCell& Cell() const { return cell_; }
    const SpaceGroup& Group() const { return group_; }
    std::size_t AtomCount() const { return atoms_.size(); }
    // Empty, or that the file's symbols name another group or setting than the
    // one taken from its more authoritative items (its operators).
    const std::string& SymmetryNote() const { return symmetryNote_; }
    // Empty, or which ions of the file scatter as their neutral atoms.
    const std::string& IonNote() const { return ionNote_; }

    // One element of the unit cell's contents: its symbol ("C") and how many of
    // its atoms the cell holds, each weighted by its site's occupancy.
    struct ElementCount {
        std::string symbol;
        double count = 0;
    };
    // The unit cell's contents, elements in the order the file first names them.
    std::vector<ElementCount> Contents() const;

    // |F(hkl)| in electrons, with s² = (sin θ / λ)² = 1 / (4 d²) in Å⁻².
    double Amplitude(int h, int k, int l, double stol2) const;

private:
    struct Atom {
        double x, y, z;        // fractional
        double occupancy;      // chemical occupancy of the site
        double uIso;           // Å²
        std::size_t scatterer; // index into scatterers_
    };
    CrystalStructure() = default;

    std::string path_, name_, text_;
    crystmath::UnitCell cell_;
    SpaceGroup group_;
    std::vector<Atom> atoms_;
    std::vector<int> scatterers_; // atomic numbers of the elements present
    std::string symmetryNote_, ionNote_;
};

} // namespace crystal
