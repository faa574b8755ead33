/*
 * Chooses the reader for a model's format, LP or MPS, and passes what it reads on to layOut,
 * turning a reader's refusal into the layout's kind so that callers handle one refusal type.
 */
#include "interchange/model_file.hpp"

#include "interchange/lp_reader.hpp"
#include "interchange/mps_reader.hpp"
#include "platform/ascii_case.hpp"

namespace interchange {

std::optional<ModelFormat> modelFormatOfName(std::string_view name)
{
    const auto endsWith = [&](std::string_view extension) {
        // The length test comes first because for a name shorter than the extension the
        // subtraction would wrap around.
        return name.size() >= extension.size() &&
               platform::sameIgnoringAsciiCase(name.substr(name.size() - extension.size()),
                                               extension);
    };
    if (endsWith(".lp")) return ModelFormat::Lp;
    if (endsWith(".mps")) return ModelFormat::Mps;
    return std::nullopt;
}

std::variant<ModelLayout, LayoutRefusal> readModel(std::string_view bytes, ModelFormat format,
                                                   const LayoutOptions& options, core::Problem& problem)
{
    // Plain Mps, which a .mps name gives, falls through to MpsForm::Detect.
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
