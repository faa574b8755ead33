/*
 * Derives file names by cutting at fixed positions, without looking for a dot.
 */
#include "core/file_names.hpp"

namespace core {

std::string derivedName(const std::string& name, std::string_view extension,
                        std::string_view fallback)
{
    if (name.size() < 4) return std::string(fallback);
    return name.substr(0, name.size() - 4) + std::string(extension);
}

std::string scratchFileName(const std::string& problemFileName)
{
    const std::string name = problemFileName.substr(0, 2) + "TMP.MAT";
    // Index 1 exists even for an empty name, thanks to the appended text.
    return name[1] == ':' ? name : "TMP.MAT";
}

}  // namespace core
