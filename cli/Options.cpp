/*
 * Turns the arguments into a TCommandLine and builds the help text, both from OptionTable, so a
 * row added there is parsed and described at once. ParseCommandLine walks the arguments and hands
 * each option to ReadOption, where Matches finds the row and its value and the row's Set stores
 * it. Complete runs after the last argument, since options may come in any order and their
 * combinations can be judged only then. Errors travel as text in Line.Error, and the first one
 * ends the reading.
 */
#include "Options.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string_view>

namespace brenlow::cli {

namespace {

// One option of the command line. A flag (no Value) is matched whole, as
// "--name" or "-n"; an option with a value reads it as "--name VALUE",
// "--name=VALUE", and with a short name also "-n VALUE" or "-nVALUE". Set
// does what it asks for and returns a usage error's message, or "".
struct TOptionSpec {
    std::string_view Name;  // "--jobs"
    char Short;             // 'j'; '\0' for none
    std::string_view Value; // the value's placeholder in the help, "N"; "" for a flag
    std::string_view Help;  // its lines in the help, '\n' between them
    // Where the usage shows it: with solving, with --generate (its own,
    // told after the others), with both, or not at all (a request).
    enum class TUse : std::uint8_t { Solving, Making, Both, Request } Use;
    // Value is never null here: Matches gives "" for a flag and for a missing value, so a Set may
    // look at the first character without a test.
    std::string (*Set)(TCommandLine& Line, const char* Value);
};

std::string Quoted(const char* Value) { return std::string("'") + Value + "'"; }

// A whole number from Low to High, or nothing.
std::optional<long long> NumberIn(const char* Value, long long Low, long long High)
{
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an older error would
    // make a good number fail.
    errno = 0;
    const long long n = std::strtoll(Value, &end, 10);
    // The empty string needs its own test, as strtoll stops at once and *end is '\0' there too.
    // "12x" fails because end stops at the x.
    if (*Value == '\0' || *end != '\0' || errno != 0 || n < Low || n > High)
        return std::nullopt;
    return n;
}

// "a, b, c" from the names of a table.
template <class TNames> std::string NameList(const TNames& Names)
{
    std::string list;
    for (const std::string_view name : Names) {
        if (!list.empty())
            list += ", ";
        list += name;
    }
    return list;
}

// 0 is refused rather than taken as "one per processor", which is what Jobs means when the option
// is absent. The upper bound keeps the cast to int exact.
std::string SetJobs(TCommandLine& Line, const char* Value)
{
    const std::optional<long long> jobs = NumberIn(Value, 1, 1024);
    if (!jobs)
        return "the number of jobs must be 1 to 1024, not " + Quoted(Value);
    Line.Options.Jobs = static_cast<int>(*jobs);
    return {};
}

// The lower bound of 1 keeps a given count apart from -1, the mark by which Complete knows that
// files are to be solved.
std::string SetGenerate(TCommandLine& Line, const char* Value)
{
    const std::optional<long long> n = NumberIn(Value, 1, 1000000000LL);
    if (!n)
        return "the number of puzzles to generate must be 1 to 1000000000, not " + Quoted(Value);
    Line.Options.Generate = *n;
    return {};
}

// Only stores the grade; whether it needs the advanced rules is settled in Complete, once
// --generate is known too.
std::string SetGrade(TCommandLine& Line, const char* Value)
{
    Line.Options.Making.Grade = GradeNamed(Value);
    if (!Line.Options.Making.Grade)
        return "unknown grade " + Quoted(Value) + "; the grades are " + NameList(GradeNames());
    return {};
}

std::string SetSymmetry(TCommandLine& Line, const char* Value)
{
    const std::optional<TSymmetry> symmetry = SymmetryNamed(Value);
    if (!symmetry)
        return "unknown symmetry " + Quoted(Value) + "; the symmetries are " + NameList(SymmetryNames());
    Line.Options.Making.Symmetry = *symmetry;
    return {};
}

// Reads the number itself instead of through NumberIn, whose long long ends at half the range of a
// seed. Seeded is kept apart because every value, 0 included, is a valid seed and none could mean
// "not given".
std::string SetSeed(TCommandLine& Line, const char* Value)
{
    char* end = nullptr;
    errno = 0;
    const unsigned long long seed = std::strtoull(Value, &end, 10);
    // strtoull accepts "-1" and wraps it round to the largest value, so a leading minus is refused
    // by hand.
    if (*Value == '\0' || *Value == '-' || *end != '\0' || errno != 0)
        return "the seed must be a number from 0 to 18446744073709551615, not " + Quoted(Value);
    Line.Options.Making.Seed = seed;
    Line.Options.Seeded = true;
    return {};
}

// "r3c5=7": a cell and a digit.
std::string SetJustify(TCommandLine& Line, const char* Value)
{
    const std::string_view v(Value);
    const auto digit = [&](std::size_t I) { return I < v.size() && v[I] >= '1' && v[I] <= '9'; };
    // The length is tested first, so the fixed positions read after it exist. Both letters may be
    // upper or lower case.
    if (v.size() != 6 || (v[0] != 'r' && v[0] != 'R') || !digit(1) || (v[2] != 'c' && v[2] != 'C') || !digit(3) ||
        v[4] != '=' || !digit(5))
        return "--justify takes a cell and a digit as rRcC=D (r3c5=7), not " + Quoted(Value);
    // Cells count from 0, row by row: r3c5 is 9 * 2 + 4 = 22. The digit keeps its own value, 7 for
    // "=7".
    Line.Options.Report.JustifyCell = 9 * (v[1] - '1') + (v[3] - '1');
    Line.Options.Report.JustifyDigit = v[5] - '0';
    return {};
}

// A flag's Set: what it turns on.
template <auto What> std::string Turn(TCommandLine& Line, const char*)
{
    // What is either a request or a pointer to a bool member of TOptions. The choice must be made
    // at compile time, because neither assignment compiles for the other type.
    if constexpr (std::is_same_v<decltype(What), TCommandLine::TRequest>)
        Line.Request = What;
    else
        Line.Options.*What = true;
    return {};
}
// A template of its own, as its flags are members of the nested Report and not of TOptions.
template <bool TReportOptions::*Flag> std::string Report(TCommandLine& Line, const char*)
{
    Line.Options.Report.*Flag = true;
    return {};
}

// The options, in the order of the help.
using TUse = TOptionSpec::TUse;

// The order counts for more than looks: Synopsis and OptionsHelp print the rows as they stand, and
// OptionsHelp sets a blank line before a run of Making rows, so these stay together at the end. A
// '\n' parts two lines of a help text; the last line has none.
constexpr TOptionSpec OptionTable[] = {
    {"--advanced", 'a', "",
     "when the eleven rules find nothing, go on with the\n"
     "advanced rules: patterns, chains, almost-locked sets, the\n"
     "pattern overlay, forcing chains, and last a nested forcing\n"
     "chain (assumptions followed by the rules, never a guess)",
     TUse::Both, &Report<&TReportOptions::Advanced>},
    {"--trace", '\0', "",
     "before each result, one line per move: the rule, what it\n"
     "changed and the marks of its hint",
     TUse::Solving, &Report<&TReportOptions::Trace>},
    {"--explain", '\0', "",
     "before each result, one sentence per move saying why it\n"
     "is right, and a line for the switch to candidates",
     TUse::Solving, &Report<&TReportOptions::Explain>},
    {"--moves", '\0', "",
     "after each result, one line per move the rules can make on\n"
     "the position read: move K RULE GRADE CHANGES, the changes as\n"
     "--trace writes them (with --explain its sentence below it)",
     TUse::Solving, &Report<&TReportOptions::Moves>},
    {"--nudge", '\0', "",
     "after each result, where to look for the first move: the\n"
     "technique and its area (nudge 1), then the digit and the\n"
     "cells that make it, without the move (nudge 2)",
     TUse::Solving, &Report<&TReportOptions::Nudge>},
    {"--justify", '\0', "rRcC=D",
     "after each result, a line justify: saying whether one move\n"
     "of the rules on the position read places D in row R,\n"
     "column C (it never says whether D is right)",
     TUse::Solving, &SetJustify},
    {"--rate", '\0', "",
     "adds GRADE and HARDEST_RULE to each result: the hardest rule\n"
     "the solve used (- for none) and its grade (below), or\n"
     "unsolved when the puzzle was not finished",
     TUse::Both, &Report<&TReportOptions::Rate>},
    {"--stats", '\0', "", "a summary on standard error at the end", TUse::Solving, &Turn<&TOptions::Stats>},
    {"--jobs", 'j', "N",
     "solve with N threads (default: one per processor), each\n"
     "taking the next puzzle when it is free; the output is the\n"
     "same as with one",
     TUse::Both, &SetJobs},
    {"--help", '\0', "", "this text", TUse::Request, &Turn<TCommandLine::TRequest::Help>},
    {"--version", 'V', "", "the version", TUse::Request, &Turn<TCommandLine::TRequest::Version>},
    {"--generate", '\0', "N",
     "prints N new puzzles, one line of 81 cells each (. for an\n"
     "empty cell), each with exactly one solution (proven by an\n"
     "exhaustive count) and minimal: no given, or pair of givens\n"
     "the symmetry ties together, can go without losing that",
     TUse::Making, &SetGenerate},
    {"--grade", '\0', "G",
     "only puzzles of grade G (below); advanced, master, extreme\n"
     "and nested turn on the advanced rules",
     TUse::Making, &SetGrade},
    {"--symmetry", '\0', "S",
     "none, rotate180 (the default), rotate90, mirror, diagonal,\n"
     "or random (one of those for each puzzle)",
     TUse::Making, &SetSymmetry},
    {"--seed", '\0', "S",
     "the same seed (0 to 18446744073709551615) gives the same\n"
     "puzzles, also with -j; without it each run differs\n"
     "A rarely reached grade may take long: progress is told on\n"
     "standard error every 5 s, and Ctrl+C ends the run with the\n"
     "puzzles printed so far (exit status 130).",
     TUse::Making, &SetSeed},
};

// Whether Arg (argument I) is Option; its value, when it takes one, the
// next argument or "" when there is none.
bool Matches(const TOptionSpec& Option, const char* Arg, int& I, int Argc, char** Argv, const char*& Value)
{
    const std::string_view arg(Arg);
    // True for "-j" and for "-j4". A long name never passes, since its second character is '-'.
    const bool isShort = Option.Short != '\0' && arg.size() >= 2 && arg[0] == '-' && arg[1] == Option.Short;
    // A flag has to match in full, so short flags cannot be joined: "-aV" is an unknown option.
    if (Option.Value.empty()) {
        Value = "";
        return arg == Option.Name || (isShort && arg.size() == 2);
    }
    if (isShort) {
        Value = Arg[2] != '\0' ? Arg + 2 : I + 1 < Argc ? Argv[++I] : "";
        return true;
    }
    if (!arg.starts_with(Option.Name))
        return false;
    // What follows the name decides: "=4" holds the value, nothing means the next argument, and
    // other text, as in "--jobsx", is a different word and no match. The next argument is taken
    // even when it starts with '-', so "--seed -1" is told as a bad seed.
    const std::string_view rest = arg.substr(Option.Name.size());
    if (rest.starts_with('='))
        Value = Arg + Option.Name.size() + 1;
    else if (rest.empty())
        Value = I + 1 < Argc ? Argv[++I] : "";
    else
        return false;
    return true;
}

// The option Arg is; a usage error for an unknown one.
void ReadOption(TCommandLine& Line, int& I, int Argc, char** Argv)
{
    const char* arg = Argv[I];
    const char* value = nullptr;
    for (const TOptionSpec& option : OptionTable)
        if (Matches(option, arg, I, Argc, Argv, value)) {
            // An empty string from Set leaves Error empty, which lets the loop in ParseCommandLine
            // go on.
            Line.Error = option.Set(Line, value);
            return;
        }
    Line.Error = std::string("unknown option ") + Quoted(arg);
}

// The options that go together, and what follows from them.
void Complete(TCommandLine& Line)
{
    TOptions& options = Line.Options;
    // Tells the use of these options from values that differ from their defaults. --advanced,
    // --rate and --jobs are left out because they also go with solving.
    const bool making = options.Making.Grade || options.Seeded || options.Making.Symmetry != TSymmetry::Rotate180;
    if (options.Generate < 0 && making) {
        Line.Error = "--grade, --symmetry and --seed go with --generate";
        return;
    }
    if (options.Generate >= 0) {
        if (!options.Files.empty()) {
            Line.Error = "--generate reads no files";
            return;
        }
        // These options report on the solving of puzzles that are read, so they are refused here
        // instead of being silently ignored.
        if (options.Report.Trace || options.Report.Explain || options.Stats || options.Report.TellsPosition() ||
            options.Report.Nudge) {
            Line.Error = "--generate goes with --rate, --advanced and -j only";
            return;
        }
        if (options.Making.Grade && NeedsAdvancedRules(*options.Making.Grade))
            options.Report.Advanced = true;
        // Copied after the grade has had its say, or a grade that needs the advanced rules would
        // be made without them.
        options.Making.Advanced = options.Report.Advanced;
        // One draw goes to the upper 32 bits and another to the lower ones, and the clock is mixed
        // in on top.
        if (!options.Seeded)
            options.Making.Seed = (static_cast<std::uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}() ^
                                  static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }
    // Has to follow the test for files above, or the "-" added here would make every --generate
    // run an error.
    if (options.Files.empty())
        options.Files.emplace_back("-");
}

// The options' part of the help: the name and value, then the lines of the
// help in a column of their own.
// The usage's two forms, from the table: solving with the options of
// solving (a flag by its name, an option with a value by its short name),
// and --generate with its own and those of both; wrapped at 80 columns.
std::string Synopsis()
{
    constexpr std::size_t width = 80;
    // 21 is the length of "Usage: brenlow-solve" and one space, so wrapped lines start below the
    // first option. The second form pads its start to the same 20 characters.
    const std::string indent(21, ' ');
    std::string text, line;
    const auto add = [&](const std::string& Word) {
        // The 1 is the space before the word, so a line may fill exactly 80 columns. After a wrap
        // the indent already ends in that space.
        if (line.size() + 1 + Word.size() > width) {
            text += line + '\n';
            line = indent;
        } else {
            line += ' ';
        }
        line += Word;
    };
    // Gives "--trace" for a flag, "-j N" for a value with a short name and "--seed S" for one
    // without.
    const auto named = [](const TOptionSpec& Option) {
        if (Option.Value.empty())
            return std::string(Option.Name);
        return (Option.Short != '\0' ? std::string("-") + Option.Short : std::string(Option.Name)) + ' ' +
               std::string(Option.Value);
    };
    line = "Usage: brenlow-solve";
    for (const TOptionSpec& option : OptionTable)
        if (option.Use == TUse::Solving || option.Use == TUse::Both)
            add('[' + named(option) + ']');
    add("[FILE...]");
    text += line + '\n';
    line = "       brenlow-solve";
    // Two passes over the table put the options of --generate before the shared ones, whatever
    // their places in the table.
    for (const TUse use : {TUse::Making, TUse::Both})
        for (const TOptionSpec& option : OptionTable)
            if (option.Use == use)
                add(option.Name == "--generate" ? named(option) : '[' + named(option) + ']');
    // The last line is still in line and not yet in text.
    return text + line + '\n';
}

std::string OptionsHelp()
{
    // "  -j, --jobs N" has 14 characters and is padded to 15. "  -a, --advanced" has 16, so its
    // help starts at 18 while its further lines start at 15.
    constexpr std::size_t column = 15;
    std::string text;
    bool making = false;
    for (const TOptionSpec& option : OptionTable) {
        const bool ofMaking = option.Use == TUse::Making;
        if (ofMaking && !making)
            text += '\n';
        making = ofMaking;
        std::string line = "  ";
        if (option.Short != '\0')
            line += std::string("-") + option.Short + ", ";
        line += option.Name;
        if (!option.Value.empty())
            line += std::string(" ") + std::string(option.Value);
        // A name too long for the column keeps two spaces before the help.
        line.resize(line.size() < column ? column : line.size() + 2, ' ');
        std::string_view help = option.Help;
        // The last line has no '\n' after it, so end + 1 would pass the end of the text; the min
        // keeps remove_prefix within bounds. An option with an empty help would not be printed at
        // all, since its name is written only in this loop.
        for (std::size_t end = 0; !help.empty(); help.remove_prefix(std::min(help.size(), end + 1))) {
            // find gives npos on the last line, which the min turns into the length that is left.
            end = std::min(help.find('\n'), help.size());
            text += line;
            text.append(help.substr(0, end));
            text += '\n';
            // From the second line on, blanks take the place of the name.
            line.assign(column, ' ');
        }
    }
    return text;
}

// The rules from easy to hard, by grade, from the rule table.
std::string RulesHelp()
{
    std::vector<const TRuleEntry*> rules;
    // Entries with a negative Difficulty are left out of the help.
    for (const TRuleEntry& e : RuleTable)
        if (e.Difficulty >= 0)
            rules.push_back(&e);
    // A stable sort keeps rules of equal difficulty in the order of the table.
    std::stable_sort(rules.begin(), rules.end(), [](auto* A, auto* B) { return A->Difficulty < B->Difficulty; });
    constexpr std::string_view tierWords[] = {"", " (patterns)", " (chains, almost-locked sets, overlay)",
                                              " (forcing chains)", " (nested forcing chain)"};
    // tierWords is indexed by the tier's number, so a new tier must bring its words or the build
    // stops here.
    static_assert(std::size(tierWords) == RuleTierCount);
    std::string text;
    bool advancedSaid = false;
    // There is no step here: the inner loop moves i over one run of equal grades, at least one
    // rule each time. Rules of a grade have to be neighbours after the sort, or the grade would
    // get several rows.
    for (std::size_t i = 0; i < rules.size();) {
        const TGrade grade = rules[i]->Grade;
        // Said once, before the first row that opens with a rule beyond the basic tier.
        if (rules[i]->Tier != TRuleTier::Basic && !advancedSaid) {
            text += "with --advanced:\n";
            advancedSaid = true;
        }
        std::string line = "  " + std::string(GradeName(grade));
        // resize also cuts, so a grade name has to fit; up to nine letters leave a space before
        // the rules.
        line.resize(12, ' ');
        std::size_t column = line.size();
        for (bool first = true; i < rules.size() && rules[i]->Grade == grade; ++i, first = false) {
            std::string word = std::string(rules[i]->Name);
            // The last rule of a grade carries the words of its tier, the others a comma. They are
            // joined to the word before it is measured, so they wrap with it.
            const bool last = i + 1 == rules.size() || rules[i + 1]->Grade != grade;
            word += last ? std::string(tierWords[static_cast<int>(rules[i]->Tier)]) : std::string(",");
            // column counts from the latest line break, as line itself may already hold several
            // printed lines. The first rule is never wrapped, whatever its length.
            if (!first && column + 1 + word.size() > 78) {
                line += "\n            ";
                column = 12;
            } else if (!first) {
                line += ' ';
                ++column;
            }
            line += word;
            column += word.size();
        }
        text += line + "\n";
    }
    return text;
}

} // namespace

TCommandLine ParseCommandLine(int Argc, char** Argv)
{
    TCommandLine line;
    bool onlyFiles = false;
    // An error or a request ends the reading at once, so "--help --bad" shows the help and "--bad
    // --help" is an error. ReadOption may move i past a value.
    for (int i = 1; i < Argc && line.Error.empty() && line.Request == TCommandLine::TRequest::Run; ++i) {
        const char* a = Argv[i];
        // After "--" every argument is a file, even one that starts with '-' or a second "--".
        if (!onlyFiles && std::strcmp(a, "--") == 0)
            onlyFiles = true;
        else if (!onlyFiles && a[0] == '-' && a[1] != '\0')
            ReadOption(line, i, Argc, Argv);
        else
            line.Options.Files.emplace_back(a);
    }
    // Skipped for a request, so "--seed 5 --help" shows the help instead of asking for --generate.
    if (line.Error.empty() && line.Request == TCommandLine::TRequest::Run)
        Complete(line);
    return line;
}

std::string UsageText()
{
    // The prose between the generated parts is fixed, so a change of the statuses, the line
    // formats or the exit codes must be made here by hand.
    return Synopsis() +
           "Solves Sudoku puzzles by logic alone, one puzzle per line, or makes new ones.\n"
           "\n"
           "A puzzle line holds 81 cells, row by row: 1-9 a digit, 0 or . an empty cell.\n"
           "A candidate line of 729 characters (as HoDoKu writes one) is a position with\n"
           "candidates: nine for each cell, place d the digit d when the cell has it, else\n"
           "a dot. Empty lines and lines starting with # are skipped. With no FILE, or\n"
           "when FILE is -, puzzles are read from standard input.\n"
           "\n"
           "For each puzzle one line is printed: GRID STATUS MOVES, where GRID shows . for\n"
           "a cell without a value (after a candidate line: a cell of several candidates)\n"
           "and STATUS is already-solved, invalid, conflict, solved or stuck.\n"
           "\n" +
           OptionsHelp() +
           "\n"
           "The rules from easy to hard, by the grade of a puzzle whose hardest rule\n"
           "they are:\n" +
           RulesHelp() +
           "\n"
           "Exit status: 0 when every line was a puzzle, 1 when a line was rejected,\n"
           "2 for a usage error, a file that cannot be read or output that cannot be\n"
           "written, 130 when Ctrl+C (or SIGTERM) ended the run: the output so far\n"
           "ends with a whole line, and a puzzle whose solve was cut short prints nothing.\n";
}

int UsageError(const std::string& Message)
{
    // Message comes without program name, full stop or line end. Standard error keeps it out of
    // the results.
    std::fprintf(stderr, "brenlow-solve: %s\n", Message.c_str());
    std::fputs("Try 'brenlow-solve --help'.\n", stderr);
    return 2;
}

} // namespace brenlow::cli
