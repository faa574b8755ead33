#include "interchange/model_file.hpp"

#include <cctype>

#include "interchange/lp_reader.hpp"
#include "interchange/mps_reader.hpp"

namespace interchange {

std::optional<ModelFormat> modelFormatOfName(std::string_view name)
{
    const auto endsWith = [&](std::string_view extension) {
        if (name.size() < extension.size()) return false;
        for (std::size_t i = 0; i < extension.size(); ++i) {
            const char c = name[name.size() - extension.size() + i];
            if (std::tolower(static_cast<unsigned char>(c)) != extension[i]) return false;
        }
        return true;
    };
    if (endsWith(".lp")) return ModelFormat::Lp;
    if (endsWith(".mps")) return ModelFormat::Mps;
    return std::nullopt;
}

std::variant<ModelLayout, LayoutRefusal> readModel(std::string_view bytes, ModelFormat format,
                                                   const LayoutOptions& options, core::Problem& problem)
{
    const ModelReading reading =
        format == ModelFormat::Lp
            ? readLp(bytes)
            : readMps(bytes, format == ModelFormat::FixedMps  ? MpsForm::Fixed
                             : format == ModelFormat::FreeMps ? MpsForm::Free
                                                              : MpsForm::Detect);
    if (const auto* refused = std::get_if<ModelRefusal>(&reading)) {
        return LayoutRefusal{refused->line, refused->reason};
    }
    return layOut(std::get<Model>(reading), options, problem);
}

}  // namespace interchange
