/*
 * Chooses the space group of a CIF data block from up to four items and notes where the others
 * contradict the choice. ReadCifSymmetry reads all the items first, then lets the most
 * authoritative one given decide; if that one names no group, it throws and does not fall back to
 * the next. Operators and Hall symbols both pass through GroupOf, which matches their operations
 * against gemmi's table, while symbols and numbers go to SpaceGroup::Find. A Disagreements object
 * collects the conflicting items for the returned note.
 */
#include "crystal/CifSymmetry.h"

#include "crystal/CifValues.h"
#include "crystal/StructureError.h"
#include "foundation/TextExcerpt.h"

#include <gemmi/cifdoc.hpp>
#include <gemmi/symmetry.hpp>

#include <algorithm>
#include <cctype>
#include <optional>
#include <stdexcept>
#include <vector>

namespace crystal {
namespace {

// The largest space group, F m -3 m, has 192 operations with its centring.
constexpr std::size_t MaxOperations = 192;

// Operators and Hall symbols are short, with numbers of a digit or two (1/2, 5/6):
// gemmi's readers sum their terms in plain ints, which longer numbers would overflow.
bool ShortWithSmallNumbers(const std::string& text) {
    if (text.size() > 100) return false;
    std::size_t digits = 0;
    for (const char c : text) {
        // Counts the current run of digits and starts again at any other character: "x+1/2" never
        // exceeds one, while "x+100" reaches three and is refused.
        digits = std::isdigit(static_cast<unsigned char>(c)) ? digits + 1 : 0;
        if (digits > 2) return false;
    }
    return true;
}

// The operators of `_space_group_symop_operation_xyz` or its older name.
std::vector<std::string> OperatorTriplets(gemmi::cif::Block& block) {
    for (const char* tag : {"_space_group_symop_operation_xyz", "_space_group_symop.operation_xyz",
                            "_symmetry_equiv_pos_as_xyz"}) {
        const gemmi::cif::Column column = block.find_values(tag);
        // The first tag with a usable value supplies the whole list; lists under different tags
        // are not merged. A column holding nothing but '?' or '.' counts as absent, so the next
        // tag is tried.
        if (column.length() == 0) continue;
        std::vector<std::string> triplets;
        for (const std::string& value : column)
            if (!gemmi::cif::is_null(value)) triplets.push_back(gemmi::cif::as_string(value));
        if (!triplets.empty()) return triplets;
    }
    return {};
}

std::optional<std::string> FirstValue(gemmi::cif::Block& block, std::initializer_list<const char*> tags) {
    // An unknown value under the first tag lets the next one answer, but a tag given several times
    // throws from CifSingleValue and ends the search.
    for (const char* tag : tags)
        if (std::optional<std::string> value = CifSingleValue(block, tag)) return value;
    return std::nullopt;
}

// The table entry whose operations, centring included, are exactly `operations`.
std::optional<SpaceGroup> GroupOf(std::vector<gemmi::Op> operations) {
    // Wrapping brings translations into one cell, so that x+3/2 and x+1/2 become the same
    // operation. Sorting then puts equal ones side by side, which std::unique needs to remove
    // them.
    for (gemmi::Op& op : operations)
        op = op.wrap();
    std::sort(operations.begin(), operations.end());
    operations.erase(std::unique(operations.begin(), operations.end()), operations.end());
    // Tested after duplicates are gone, so a file that repeats operators is judged by its distinct
    // ones.
    if (operations.size() > MaxOperations) return std::nullopt;
    const gemmi::SpaceGroup* entry =
        gemmi::find_spacegroup_by_ops(gemmi::split_centering_vectors(operations));
    if (!entry) return std::nullopt;
    return SpaceGroup(*entry);
}

SpaceGroup FromOperators(const std::vector<std::string>& triplets) {
    // Up to 768 lines are accepted before parsing, which leaves room for repeats that GroupOf
    // removes later.
    if (triplets.size() > 4 * MaxOperations)
        throw StructureError("the file lists " + std::to_string(triplets.size()) + " symmetry operators");
    std::vector<gemmi::Op> operations;
    for (const std::string& triplet : triplets) {
        try {
            // Thrown inside the try, so an operator refused here gets the same message as one
            // gemmi cannot parse.
            if (!ShortWithSmallNumbers(triplet)) throw std::invalid_argument(triplet);
            operations.push_back(gemmi::parse_triplet(triplet));
        } catch (const std::exception&) {
            throw StructureError("the symmetry operator " + foundation::QuotedExcerpt(triplet) +
                                 " cannot be read");
        }
    }
    const std::optional<SpaceGroup> group = GroupOf(operations);
    if (!group) throw StructureError("the symmetry operators form no space group in a known setting");
    return *group;
}

std::optional<SpaceGroup> FromHall(const std::string& hall) {
    // Failure gives nothing and does not throw, because the Hall symbol may be just a secondary
    // item. ReadCifSymmetry decides whether that is an error or a remark in the note.
    if (!ShortWithSmallNumbers(hall)) return std::nullopt;
    try {
        const gemmi::GroupOps ops = gemmi::symops_from_hall(hall.c_str());
        // The operations are expanded with their centring, the form in which GroupOf expects them.
        return GroupOf(ops.all_ops_sorted());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// What a less authoritative item says, when it names another group or setting.
class Disagreements {
public:
    explicit Disagreements(const SpaceGroup& chosen, std::string source)
        : chosen_(chosen), source_(std::move(source)) {}
    void Check(const std::string& item, const std::optional<SpaceGroup>& named) {
        // An item that names no group at all is also recorded as a disagreement.
        if (named && *named == chosen_) return;
        said_ += (said_.empty() ? "" : "; ") + item +
                 (named ? " names " + named->HermannMauguin() : " names no group");
    }
    std::string Note() const {
        if (said_.empty()) return {};
        return chosen_.HermannMauguin() + " from " + source_ + " (" + said_ + ")";
    }

private:
    // A reference, so the chosen group must outlive this object.
    const SpaceGroup& chosen_;
    std::string source_, said_;
};

} // namespace

CifSymmetry ReadCifSymmetry(gemmi::cif::Block& block, const crystmath::UnitCell& cell) {
    // All items are read before any is chosen, so a Hall symbol, symbol or number given several
    // times throws even when operators are present.
    const std::vector<std::string> triplets = OperatorTriplets(block);
    const std::optional<std::string> hall =
        FirstValue(block, {"_space_group_name_Hall", "_symmetry_space_group_name_Hall"});
    const std::optional<std::string> symbol =
        FirstValue(block, {"_space_group_name_H-M_alt", "_symmetry_space_group_name_H-M"});
    const std::optional<std::string> number =
        FirstValue(block, {"_space_group_IT_number", "_symmetry_Int_Tables_number"});

    const std::optional<SpaceGroup> fromHall = hall ? FromHall(*hall) : std::nullopt;
    const std::optional<SpaceGroup> fromSymbol = symbol ? SpaceGroup::Find(*symbol, &cell) : std::nullopt;
    const std::optional<SpaceGroup> fromNumber = number ? SpaceGroup::Find(*number, &cell) : std::nullopt;
    // A number names a group, never a setting: it agrees with any setting of its group.
    const auto numberCheck = [&](Disagreements& d, const SpaceGroup& chosen) {
        // Check compares settings as well, so it is called only when the number is unknown or
        // belongs to another group; otherwise a non-standard setting would be reported as a
        // conflict.
        if (number && !(fromNumber && fromNumber->Number() == chosen.Number()))
            d.Check("the number " + foundation::QuotedExcerpt(*number), fromNumber);
    };

    if (!triplets.empty()) {
        const SpaceGroup group = FromOperators(triplets);
        Disagreements d(group, "the symmetry operators");
        if (hall) d.Check("the Hall symbol " + foundation::QuotedExcerpt(*hall), fromHall);
        if (symbol) d.Check("the symbol " + foundation::QuotedExcerpt(*symbol), fromSymbol);
        numberCheck(d, group);
        return {group, d.Note()};
    }
    if (hall) {
        if (!fromHall)
            throw StructureError("the Hall symbol " + foundation::QuotedExcerpt(*hall) +
                                 " names no known space group");
        Disagreements d(*fromHall, "the Hall symbol");
        if (symbol) d.Check("the symbol " + foundation::QuotedExcerpt(*symbol), fromSymbol);
        numberCheck(d, *fromHall);
        return {*fromHall, d.Note()};
    }
    if (symbol) {
        if (!fromSymbol)
            throw StructureError("the space group " + foundation::QuotedExcerpt(*symbol) + " is unknown");
        Disagreements d(*fromSymbol, "the symbol");
        numberCheck(d, *fromSymbol);
        return {*fromSymbol, d.Note()};
    }
    if (number) {
        if (!fromNumber)
            throw StructureError("the space group number " + foundation::QuotedExcerpt(*number) +
                                 " is not one of 1 to 230");
        // The number is the last resort, so nothing is left to compare it with and the note stays
        // empty.
        return {*fromNumber, {}};
    }
    throw StructureError("the file gives no space group");
}

} // namespace crystal
