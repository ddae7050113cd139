/*
 * Reads a structure file under its size limit and turns the reader's InputFileError into
 * StructureError with the same message.
 */
#include "crystal/StructureFileText.h"

#include "crystal/StructureError.h"
#include "foundation/InputFileText.h"

namespace crystal {

std::string ReadStructureFileText(const std::string& path) {
    try {
        return foundation::ReadInputFileText(path, MaxStructureFileBytes, "a structure file");
    } catch (const foundation::InputFileError& e) {
        throw StructureError(e.what());
    }
}

} // namespace crystal
