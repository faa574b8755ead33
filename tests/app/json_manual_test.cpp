// `--json` is documented member by member in the manual page: every member
// a solve writes, at any depth, is named in bold in its JSON, RANGES or
// CONFLICTS section.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "app/command_line.hpp"
#include "support/shell.hpp"

namespace {

namespace fs = std::filesystem;

void collectMembers(const nlohmann::json& value, std::set<std::string>& names)
{
    if (value.is_object()) {
        for (const auto& [name, member] : value.items()) {
            names.insert(name);
            collectMembers(member, names);
        }
    } else if (value.is_array()) {
        for (const auto& item : value) collectMembers(item, names);
    }
}

// The bold lines (.B, .BR, .BI) of the manual page from its JSON section to
// the end of its CONFLICTS section.
std::string jsonSectionsBold()
{
    std::ifstream in(fs::path(ORVANTIS_TEST_DATA) / ".." / ".." / "man" / "orvantis.1.in");
    std::string line;
    std::string bold;
    bool inside = false;
    while (std::getline(in, line)) {
        if (line.rfind(".SH", 0) == 0) {
            inside = line == ".SH JSON" || line == ".SH RANGES" || line == ".SH CONFLICTS";
            continue;
        }
        if (inside && (line.rfind(".B ", 0) == 0 || line.rfind(".BR ", 0) == 0 || line.rfind(".BI ", 0) == 0)) {
            bold += line + "\n";
        }
    }
    return bold;
}

TEST(JsonManual, EveryMemberASolveWritesIsInTheManualPage)
{
    const std::string bold = jsonSectionsBold();
    ASSERT_FALSE(bold.empty()) << "no JSON section read from the manual page";
    support::Shell shell;
    std::set<std::string> members;
    const fs::path data(ORVANTIS_TEST_DATA);
    const fs::path examples = data / ".." / ".." / "examples";
    // A model's optimum with its ranges; an infeasible problem explained.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"solve", (data / "models" / "plan.lp").string(), "--json", "--ranges"},
          std::vector<std::string>{"solve", (examples / "INFEAS.MAT").string(), "--json", "--explain"}}) {
        const support::Outcome run = shell.run(arguments);
        ASSERT_TRUE(run.status == app::kExitOptimum || run.status == app::kExitInfeasible) << run.err;
        collectMembers(nlohmann::json::parse(run.out), members);
    }
    EXPECT_TRUE(members.count("model") && members.count("ranges") && members.count("conflict"));
    for (const std::string& member : members) {
        EXPECT_TRUE(std::regex_search(bold, std::regex("(^|[ \"])" + member + "($|[ \"])",
                                                       std::regex::multiline)))
            << "the manual page does not name the JSON member \"" << member << "\"";
    }
}

}  // namespace
