/*
 * Turns the atom-site loop of a CIF data block into checked CifAtomSite records, or throws a
 * StructureError that says what is wrong. ReadCifAtomSites fetches the columns as one table and
 * wraps each row in a SiteReader, which holds the label and so can name the atom when it refuses a
 * value. The element is settled first, from the type symbol or else the label; then come the
 * coordinates, the occupancy and the displacement.
 */
#include "crystal/CifAtomSites.h"

#include "crystal/CifValues.h"
#include "crystal/StructureError.h"
#include "foundation/TextExcerpt.h"

#include <gemmi/cifdoc.hpp>
#include <gemmi/elem.hpp>
#include <gemmi/it92.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <optional>

namespace crystal {
namespace {

// The values index both Tags and the table's columns, so this order must match Tags and the tag
// list in ReadCifAtomSites. X, Y and Z must stay consecutive, because c - X indexes
// coordinateUnits.
enum Column { Label, TypeSymbol, X, Y, Z, UIso, BIso, Occupancy };
const char* const Tags[] = {
    "_atom_site_label",   "_atom_site_type_symbol",    "_atom_site_fract_x",        "_atom_site_fract_y",
    "_atom_site_fract_z", "_atom_site_U_iso_or_equiv", "_atom_site_B_iso_or_equiv", "_atom_site_occupancy"};

// Fractional coordinates lie within a few cells of the origin; this only keeps out
// numbers whose phases would lose every digit.
constexpr double MaxCoordinate = 100;
// Å²; far beyond any real displacement, where every reflection but (000) is gone.
constexpr double MaxU = 100;

bool IsLetter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

// The element of a symbol of one or two letters ("Si", "CL"), or none.
std::optional<int> ElementOf(const std::string& letters) {
    // A longer run of letters is refused here, so it cannot be taken for an element by its first
    // letters.
    if (letters.empty() || letters.size() > 2) return std::nullopt;
    const gemmi::El element = gemmi::find_element(letters.c_str());
    if (element == gemmi::El::X) return std::nullopt;
    return static_cast<int>(element);
}

// A type symbol: an element, alone or with a charge ("Cl-", "Fe3+", "Fe+3").
std::optional<int> ElementOfType(const std::string& symbol, bool& charged) {
    std::size_t letters = 0;
    while (letters < symbol.size() && IsLetter(symbol[letters]))
        ++letters;
    const std::string charge = symbol.substr(letters);
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const auto isSign = [](char c) { return c == '+' || c == '-'; };
    // Set before the charge is checked, so it means something only when an element is returned.
    charged = !charge.empty();
    const bool chargeForm = charge.empty() || (charge.size() == 1 && isSign(charge[0])) ||
                            (charge.size() == 2 && ((isDigit(charge[0]) && isSign(charge[1])) ||
                                                    (isSign(charge[0]) && isDigit(charge[1]))));
    // "Fe3+" splits into "Fe" and "3+", a digit and a sign, and gives 26. "Si4" has a digit
    // without a sign and is refused, as is a charge of two digits.
    if (!chargeForm) return std::nullopt;
    return ElementOf(symbol.substr(0, letters));
}

// A label starts with its element, of two letters or else one ("Cl1", "C12", "Ca").
std::optional<int> ElementOfLabel(const std::string& label) {
    std::size_t letters = 0;
    while (letters < label.size() && letters < 2 && IsLetter(label[letters]))
        ++letters;
    // Two letters go first, or "Cl1" would be read as carbon. In "Ow1" the pair "Ow" is no
    // element, so the single letter gives oxygen. A label that starts with a digit leaves no
    // letters, and ElementOf refuses the empty string.
    if (letters == 2)
        if (const std::optional<int> element = ElementOf(label.substr(0, 2))) return element;
    return ElementOf(label.substr(0, std::min<std::size_t>(letters, 1)));
}

// One unit of the last decimal of a CIF number ("0.1250(3)" gives 0.0001); 0 for a whole number.
double LastDecimalUnit(const std::string& text) {
    const std::size_t point = text.find('.');
    const std::size_t exponent = text.find_first_of("eE");
    int decimals = 0;
    if (point != std::string::npos) {
        // Counting stops at the first character that is no digit, so the uncertainty in
        // "0.1250(3)" adds no decimals.
        std::size_t end = point + 1;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
            ++end;
        decimals = static_cast<int>(end - point - 1);
    }
    // strtol saturates; clamped, the difference below cannot overflow.
    const long power =
        std::clamp(exponent != std::string::npos ? std::strtol(text.c_str() + exponent + 1, nullptr, 10) : 0L,
                   -1000L, 1000L);
    // A whole number such as 0 or 1 counts as exact, so it gets no allowance for rounding.
    if (point == std::string::npos && power >= 0) return 0;
    // The exponent shifts the last decimal: "1.25e-1" has two decimals and power -1, which gives
    // 0.001. The lower bound of -300 keeps the result above zero.
    return std::pow(10.0, static_cast<double>(std::clamp(power - decimals, -300L, 0L)));
}

// Reads the fields of one row and names its atom in every refusal. It keeps a reference to the
// row, so it must not outlive the row it was made from.
class SiteReader {
public:
    SiteReader(gemmi::cif::Table::Row& row, std::string label) : row_(row), label_(std::move(label)) {}

    [[noreturn]] void Refuse(const std::string& problem) const {
        throw StructureError("atom " + Name() + ": " + problem);
    }
    std::string Name() const { return foundation::QuotedExcerpt(label_); }

    // True when the table has the column and this row's value is neither '?' nor '.'.
    bool Given(Column column) const { return row_.has2(column); }
    std::string Text(Column column) const { return gemmi::cif::as_string(row_[column]); }
    // The field and its value, for a message.
    std::string Field(Column column) const {
        return std::string(Tags[column]) + " " + foundation::Excerpt(Text(column));
    }

    // Call it once Given has confirmed the column, since an optional column may be missing from
    // the table.
    double Number(Column column) const {
        const std::string text = Text(column);
        const std::optional<double> value = CifNumber(text);
        if (!value)
            Refuse(std::string(Tags[column]) + " " + foundation::QuotedExcerpt(text) +
                   " is not a finite number");
        return *value;
    }

    double Coordinate(Column column) const {
        // Coordinates have no default, unlike occupancy and displacement. The column must be known
        // to exist before its raw value is put in the second message.
        if (!row_.has(column)) Refuse("the file gives no " + std::string(Tags[column]));
        if (!Given(column)) Refuse(std::string(Tags[column]) + " is not known (" + row_[column] + ")");
        const double value = Number(column);
        if (std::fabs(value) > MaxCoordinate) Refuse(Field(column) + " lies beyond ±100 cells");
        return value;
    }

private:
    gemmi::cif::Table::Row& row_;
    std::string label_;
};

} // namespace

std::vector<CifAtomSite> ReadCifAtomSites(gemmi::cif::Block& block, std::size_t maxSites) {
    // A leading '?' marks a tag as optional for gemmi, so a block without labels fails table.ok(),
    // while other missing columns are dealt with row by row.
    gemmi::cif::Table table =
        block.find("_atom_site_", {"label", "?type_symbol", "?fract_x", "?fract_y", "?fract_z",
                                   "?U_iso_or_equiv", "?B_iso_or_equiv", "?occupancy"});
    if (!table.ok() || table.length() == 0) throw StructureError("the file gives no atom sites");
    // Checked before the reserve below, so an oversized loop is refused before memory is set aside
    // for it.
    if (table.length() > maxSites)
        throw StructureError("the file gives " + std::to_string(table.length()) + " atom sites, more than " +
                             std::to_string(maxSites));
    std::vector<CifAtomSite> sites;
    sites.reserve(table.length());
    for (gemmi::cif::Table::Row row : table) {
        CifAtomSite site;
        site.label = gemmi::cif::as_string(row[Label]);
        const SiteReader reader(row, site.label);

        std::optional<int> element;
        if (reader.Given(TypeSymbol)) {
            bool charged = false;
            const std::string symbol = reader.Text(TypeSymbol);
            element = ElementOfType(symbol, charged);
            // A type symbol that is given but unreadable is refused; the label is not tried in its
            // place.
            if (!element)
                reader.Refuse("the type symbol " + foundation::QuotedExcerpt(symbol) + " names no element");
            if (charged) site.ion = symbol;
        } else {
            element = ElementOfLabel(site.label);
            if (!element) reader.Refuse("the label names no element and no type symbol is given");
        }
        // gemmi knows more elements than the IT92 table covers. CrystalStructure::Amplitude looks
        // up form factors without a check of its own and relies on this one.
        if (!gemmi::IT92<double>::has(static_cast<gemmi::El>(*element)))
            reader.Refuse("its element has no X-ray form factors");
        site.atomicNumber = *element;

        site.x = reader.Coordinate(X);
        site.y = reader.Coordinate(Y);
        site.z = reader.Coordinate(Z);
        // Coordinate has already refused missing values and text that is no number, so
        // LastDecimalUnit sees only numbers here.
        for (const Column c : {X, Y, Z})
            site.coordinateUnits[c - X] = LastDecimalUnit(reader.Text(c));

        if (reader.Given(Occupancy)) {
            site.occupancy = reader.Number(Occupancy);
            if (site.occupancy < 0 || site.occupancy > 1)
                reader.Refuse(reader.Field(Occupancy) + " lies outside 0 to 1");
        }
        if (reader.Given(UIso) || reader.Given(BIso)) {
            // U wins when a row gives both. B stands in when U is absent, '?' or '.': a B of 1 Å²
            // becomes a U of about 0.0127 Å².
            const Column given = reader.Given(UIso) ? UIso : BIso;
            const double value = reader.Number(given);
            // B = 8π² U
            site.uIso = given == UIso ? value : value / (8 * std::numbers::pi * std::numbers::pi);
            if (value < 0) reader.Refuse(reader.Field(given) + " is negative");
            if (site.uIso > MaxU) reader.Refuse(reader.Field(given) + " is far beyond any displacement");
        }
        sites.push_back(std::move(site));
    }
    return sites;
}

} // namespace crystal
