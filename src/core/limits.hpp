#pragma once

#include <cstddef>
#include <string>

// Every capacity and limit of the program, named once.
namespace core {

// The problem record.
inline constexpr int kEntryCapacity = 240;
inline constexpr int kCoefficientCapacity = 10000;
inline constexpr int kTextBlockRows = 6;
inline constexpr int kTextBlockColumns = 5;

// The largest problem the solve command hands to the engine.
inline constexpr int kSolveEntryLimit = 120;
inline constexpr int kSolveCoefficientLimit = 2000;

// The largest sheet a spreadsheet header may announce; a sheet within these
// must still fit the record's capacities.
inline constexpr int kSheetEntryLimit = 250;
inline constexpr int kSheetCoefficientLimit = 12000;

// The width of a name on the editing screens, which show no more of it.
inline constexpr std::size_t kNameFieldWidth = 8;

// The columns, and the rows, that the name screens hold.
inline constexpr int kNameScreenCapacity = 120;

// The range of a 16-bit count: counts in files, cell numbers of a sheet and
// the iteration limit.
inline constexpr int kSmallestCount = -32768;
inline constexpr int kLargestCount = 32767;

// The longest text a file gives: a title, a name, a string line or any other
// text item read from a matrix file or a spreadsheet file is cut to this
// many characters, so a file of one huge text takes no more room than that.
inline constexpr std::size_t kFileTextLimit = 255;

// The most CRs before an LF that make one line end with it in a file read: a
// CR LF file that went once more through a conversion to CR LF has CR CR LF,
// and each further conversion adds a CR.
inline constexpr std::size_t kMostReturnsInALineEnd = 4;

// Limits as the messages show them.
inline std::string limitText(int limit) { return std::to_string(limit); }

}  // namespace core
