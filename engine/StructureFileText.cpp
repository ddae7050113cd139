/*
 * Reads a structure file's text under a size limit, turning the reader's refusal into a
 * StructureError with the same message.
 */
#include "engine/StructureFileText.h"

#include "engine/StructureError.h"
#include "foundation/InputFileText.h"

namespace engine {

std::string ReadStructureFileText(const std::string& path) {
    try {
        return foundation::ReadInputFileText(path, MaxStructureFileBytes, "a structure file");
    } catch (const foundation::InputFileError& e) {
        throw StructureError(e.what());
    }
}

} // namespace engine
