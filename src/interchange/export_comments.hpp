#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "interchange/model.hpp"

// What our own export states in its opening comments that CPLEX LP and MPS
// cannot, so that reading the file back gives the problem it came from. Each
// item is one comment line (after the mark, "\" or "*", and one blank),
// written alike by both exports and read alike by both readers, and read
// only from a file whose first comment line is the first item:
//
//   ORVANTIS problem "TITLE"                the file is ours; the title
//   ORVANTIS objective limits MIN MAX       the objective row's own limits
//   ORVANTIS columns NAME NAME ...          the columns in their order (the
//                                           LP reader meets them in another);
//                                           further such lines continue it
//   ORVANTIS name column|row NAME "TEXT"    the record's name of the entry
//                                           the file names NAME
//   ORVANTIS value column|row NAME minimum|maximum V
//                                           a limit the file's own model does
//                                           not give back bit for bit
//   ORVANTIS value coefficient COLUMN ROW V a coefficient it leaves out (a
//                                           negative zero)
//   ORVANTIS stand-in column|row|objective NAME
//                                           a name the format needed for
//                                           nothing the problem holds
//
// NAME, COLUMN and ROW are names as the file writes them (none holds a
// blank); a row is also the objective's. TEXT is between double quotes with
// \", \\ and \xHH for the bytes a comment cannot hold; MIN, MAX and V are a
// float's shortest text. A line that is no such item, or names nothing the
// file holds, changes nothing.
namespace interchange {

enum class CommentEntry { Column, Row };
enum class StandInKind { Column, Row, Objective };

// A text as the items quote it.
std::string commentQuoted(std::string_view text);

std::string titleComment(std::string_view title);
std::string objectiveLimitsComment(float minimum, float maximum);
// As many lines as keep each near `width` characters (a long name alone).
std::vector<std::string> columnsComments(const std::vector<std::string>& written, std::size_t width);
std::string nameComment(CommentEntry entry, std::string_view written, std::string_view record);
std::string limitComment(CommentEntry entry, std::string_view written, bool maximum, float value);
std::string coefficientComment(std::string_view column, std::string_view row, float value);
std::string standInComment(StandInKind kind, std::string_view name);

// The items of a file's opening comments (each comment's text after its
// mark), or nothing when the first is not our title line.
struct ExportComments {
    struct Name {
        CommentEntry entry;
        std::string written;
        std::string record;
    };
    struct Limit {
        CommentEntry entry;
        std::string written;
        bool maximum;
        double value;
    };
    struct Coefficient {
        std::string column;
        std::string row;
        double value;
    };
    struct StandIn {
        StandInKind kind;
        std::string name;
    };
    std::string title;
    std::optional<Model::Limits> objectiveLimits;
    std::optional<std::vector<std::string>> columns;
    std::vector<Name> names;
    std::vector<Limit> limits;
    std::vector<Coefficient> coefficients;
    std::vector<StandIn> standIns;
};

std::optional<ExportComments> readExportComments(const std::vector<std::string_view>& comments);

// Gives `model`, read from the same file, what the items say: the stand-ins
// dropped, the columns in their order, the record's names, limits and
// coefficients, the objective row's limits and the title.
void applyExportComments(const ExportComments& comments, Model& model);

}  // namespace interchange
