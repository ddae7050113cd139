#include "engine/StructureFileText.h"

#include "engine/StructureError.h"
#include "toolkit/InputFileText.h"

namespace engine {

std::string ReadStructureFileText(const std::string& path) {
    try {
        return toolkit::ReadInputFileText(path, MaxStructureFileBytes, "a structure file");
    } catch (const toolkit::InputFileError& e) {
        throw StructureError(e.what());
    }
}

} // namespace engine
