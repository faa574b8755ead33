/*
 * Lays out the cost and limit ranges of a final basis as fixed-width text. writeRanges walks the
 * entries in number order, columns before rows, and hands each range to Section, which builds its
 * down and up lines field by field and sends them to the output sink. The headings are padded with
 * the same widths as the data lines, so the two stay aligned when a width changes. No range is
 * computed here: they must already be filled, and those of a singular basis hold no costs to
 * print.
 */
#include "solver/ranges_report.hpp"

#include <string>
#include <string_view>

#include "core/blanks.hpp"
#include "core/number_text.hpp"

namespace solver {

namespace {

// The fields ahead of the limiting entry's name take 11 + 8 + 14 + 5 + 14 + 14 = 66 characters,
// which leaves 14 for that name on a line of 80.
constexpr int kNameWidth = 11;
constexpr int kWordWidth = 8;
constexpr int kNumberWidth = 14;
constexpr int kEndWidth = 5;
constexpr std::size_t kLineWidth = 80;

constexpr std::string_view kDegenerate =
    "  degenerate: the range is where this basis holds; another basis may extend it";

// Left-aligned in `width` characters; a longer text is kept whole.
std::string padded(std::string_view text, int width)
{
    std::string out(text);
    // The sizes are unsigned, so the comparison must come before the subtraction, which would wrap
    // to a huge count for a longer text.
    if (out.size() < static_cast<std::size_t>(width)) out.append(static_cast<std::size_t>(width) - out.size(), ' ');
    return out;
}

class Section {
public:
    Section(const core::Problem& problem, platform::OutputSink& out) : problem_(problem), out_(out) {}

    void line(std::string_view text)
    {
        out_.write(core::withoutTrailingBlanks(text));
        out_.lineEnd();
    }

    // The two lines of one range: the entry's name, its position and the
    // value ranged on the first, then an end a line.
    void range(int entry, Standing position, double value, const RangeEnd& down, const RangeEnd& up)
    {
        // Padding to 10 and adding a blank keeps every name apart from the next field: up to 10
        // characters give a lead of exactly 11, while a name of 12 gives 13 and is split off
        // below.
        std::string lead = padded(problem_.trimmedName(entry), kNameWidth - 1) + " ";
        if (lead.size() > static_cast<std::size_t>(kNameWidth)) {
            line(lead);  // a long name has its line to itself
            lead = std::string(kNameWidth, ' ');
        }
        lead += padded(standingName(position), kWordWidth) + padded(core::fileForm(value), kNumberWidth);
        end(lead, "down", "-INF", down);
        // The down end got its own copy of lead, so its length still serves to set the up end in
        // the same columns.
        end(std::string(lead.size(), ' '), "up", "+INF", up);
        if (down.zeroStep || up.zeroStep) line(kDegenerate);
    }

private:
    void end(std::string text, std::string_view word, std::string_view open, const RangeEnd& at)
    {
        text += padded(word, kEndWidth);
        if (!at.value) {
            line(text + std::string(open));
            return;
        }
        text += padded(core::fileForm(*at.value), kNumberWidth) + padded(core::fileForm(at.objective), kNumberWidth);
        const std::string_view name = problem_.trimmedName(at.entry);
        // After the usual 66 characters a name of 15 would reach column 81, so it moves to the
        // next line behind 65 blanks.
        if (text.size() + name.size() > kLineWidth && text.size() < kLineWidth) {
            line(text);  // the limiting entry's name on the next line, ending at column 80
            text = std::string(name.size() < kLineWidth ? kLineWidth - name.size() : 0, ' ');
        }
        line(text + std::string(name));
    }

    const core::Problem& problem_;
    platform::OutputSink& out_;
};

std::string heading(std::string_view name, std::string_view position, std::string_view value,
                    std::string_view limiting)
{
    return padded(name, kNameWidth) + padded(position, kWordWidth) + padded(value, kNumberWidth) +
           padded("END", kEndWidth) + padded(value, kNumberWidth) + padded("OBJECTIVE", kNumberWidth) +
           std::string(limiting);
}

}  // namespace

void writeRanges(const core::Problem& problem, const Ranges& ranges, platform::OutputSink& out)
{
    Section section(problem, out);
    const int n = problem.columnCount;
    const auto of = [&](int entry) -> const EntryRanges& {
        return ranges.entries[static_cast<std::size_t>(entry)];
    };
    section.line("");
    section.line(" RANGES OF THE OPTIMUM (THE FINAL BASIS IN DOUBLE PRECISION)");
    section.line("");
    section.line(" COSTS: the basis stays optimal while a column's cost is within its range;");
    section.line(" the objective at each end, and the entry that enters the basis there");
    section.line(heading("COLUMN", "AT", "COST", "ENTERING"));
    for (int j = 1; j <= n; ++j) {
        // Every column must have a cost range here; rangesOf gives it one unless the basis is
        // singular.
        const CostRange& cost = *of(j).cost;
        // rangesOf sets a limit range for every non-basic entry, so a column without one is basic.
        const Standing standing = of(j).limit ? of(j).limit->which : Standing::Basic;
        section.range(j, standing, cost.cost, cost.down, cost.up);
    }
    // A table only for entries of which some stand at a limit.
    const auto limits = [&](int first, int last, std::string_view kind) {
        bool any = false;
        for (int k = first; k <= last; ++k) any = any || of(k).limit.has_value();
        if (!any) return;
        section.line("");
        section.line(heading(kind, "LIMIT", "VALUE", "LEAVING"));
        for (int k = first; k <= last; ++k) {
            const std::optional<LimitRange>& limit = of(k).limit;
            if (!limit) continue;
            section.range(k, limit->which, limit->limit, limit->down, limit->up);
        }
    };
    section.line("");
    section.line(" LIMITS: the basis stays feasible while the limit an entry stands at is within");
    section.line(" its range (which may pass the entry's other limit); the objective at each end,");
    section.line(" and the basic entry that leaves there. A basic entry stands at no limit.");
    limits(1, n, "COLUMN");
    // Rows are numbered after the columns, and stopping one short leaves out the objective row.
    // With no constraint rows the span is empty and no table is written.
    limits(n + 1, problem.objectiveEntry() - 1, "ROW");
    section.line("");
    section.line(" The objective row " + std::string(problem.trimmedName(problem.objectiveEntry())) +
                 " has no range.");
}

}  // namespace solver
