#pragma once

#include <string>
#include <string_view>

namespace core {

// A name without its last four characters (the extension), followed by
// `extension`; `fallback` when the name is too short to have one.
std::string derivedName(const std::string& name, std::string_view extension,
                        std::string_view fallback);

// The solve's scratch copy, "TMP.MAT" on the problem file's drive.
std::string scratchFileName(const std::string& problemFileName);

}  // namespace core
