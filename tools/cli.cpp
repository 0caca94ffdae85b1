#include "tools/cli.h"
#include "interchange/stop_request.h"

#include "interchange/column_type.h"
#include "tools/commands.h"
#include "interchange/descriptor_output.h"
#include "tools/interruption.h"
#include "tools/log_folder.h"
#include "interchange/interchange_error.h"
#include "tools/user_stderr.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <orvane/core/version.h>

#include <algorithm>
#include <functional>

namespace OrvaneTool {

using namespace Orvane::Interchange;

namespace {

constexpr const char* kExactNumbers =
    "FLOAT and DOUBLE PRECISION values are written as the shortest text that reads back as the same value "
    "(0.3333333333333333, 1e+308, 5e-324; -0 stays -0). NaN and infinities, which a table written by another "
    "program can hold, are written as NaN, Infinity and -Infinity (in json as strings); import refuses them.";

constexpr const char* kFileHelp =
    "Database file: a path, opened by the embedded engine, or host:/path/file.fdb on a Firebird server";

std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

char DelimiterOf(const std::string& text) {
    if (text.size() != 1 || text == "\"" || text == "\n" || text == "\r") {
        throw InterchangeError(fmt::format("--delimiter \"{}\": give one character other than a quote", text),
                               InterchangeError::kUsage);
    }
    return text[0];
}

// Options shared by the commands that print a listing.
struct FormatOption {
    std::string name = "table";

    void AddTo(CLI::App* command) {
        command->add_option("--format", name, "Output format: table, csv or json")
            ->check(CLI::IsMember({"table", "csv", "json"}))
            ->capture_default_str();
    }
    OutputFormat Value() const { return ParseOutputFormat(name).value_or(OutputFormat::Table); }
};

// The status of a command that did its work: 0, unless what it printed did
// not reach standard output (a full disk, a closed pipe's reader gone).
int FinishedOutput(std::ostream& out, std::ostream& err) {
    const std::string failure = FinishOutput(out);
    if (failure.empty()) {
        return 0;
    }
    err << "orvane: cannot write to standard output: " << failure << '\n';
    return InterchangeError::kFailure;
}

// The words before the command: global options, then the command's name.
// Empty when they are fine, otherwise what is wrong with the first that is
// not.
std::string GlobalWordsProblem(CLI::App& app, int argc, char** argv) {
    bool answers = false;  // --help or --version, which need no command
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (word.size() < 2 || word[0] != '-') {
            const auto commands = app.get_subcommands([&](CLI::App* command) { return command->get_name() == word; });
            return commands.empty() ? fmt::format("unknown command \"{}\"", word) : std::string();
        }
        if (word == "--") {
            continue;
        }
        const std::string name = word.substr(0, word.find('='));
        CLI::Option* option = name.size() > 1 && name[1] == '-' && name.size() > 2
                                  ? app.get_option_no_throw(name)
                                  : app.get_option_no_throw(name.substr(0, 2));
        if (option == nullptr) {
            return fmt::format("unknown option \"{}\"", name);
        }
        answers = answers || option == app.get_help_ptr() || option == app.get_help_all_ptr() ||
                  option == app.get_version_ptr();
        if (option->get_items_expected_min() > 0 && word.find('=') == std::string::npos && name == word) {
            if (++i == argc) {  // its value
                return fmt::format("{} needs a value", name);
            }
        }
    }
    return answers ? std::string() : "a command is required";
}

// The words that no option or argument of the command took, in the order
// given.
std::string ExtraWordsProblem(CLI::App& app) {
    std::vector<std::string> extras;
    for (CLI::App* command : app.get_subcommands()) {
        const auto words = command->remaining();
        extras.insert(extras.end(), words.begin(), words.end());
    }
    const auto own = app.remaining();
    extras.insert(extras.end(), own.begin(), own.end());
    for (const std::string& word : extras) {
        if (word.size() > 1 && word[0] == '-') {
            return fmt::format("unknown option \"{}\"", word.substr(0, word.find('=')));
        }
    }
    if (extras.empty()) {
        return {};
    }
    return fmt::format("unexpected argument{}: {}", extras.size() == 1 ? "" : "s", fmt::join(extras, " "));
}

}  // namespace

int RunTool(int argc, char** argv, std::ostream& out, std::ostream& err) {
    CLI::App app{
        "orvane: create Firebird database files and work on their tables: list tables, columns and "
        "indices, show and export a table, import a table from a CSV file, drop a table.",
        "orvane"};
    app.require_subcommand(1);
    app.set_help_all_flag("--help-all", "Print the help of the tool and of every command, then exit");
    app.set_version_flag("--version", std::string("orvane ") + Orvane::LibraryVersion(),
                         "Print the library's version and exit");
    bool quiet = false;
    app.add_flag("-q,--quiet", quiet, "Print no progress (steps, progress bar); failures only");
    std::string logFolder;
    app.add_option("--log", logFolder,
                   "Folder for the database log database_fb.log (default: $XDG_STATE_HOME/orvane, that is "
                   "~/.local/state/orvane)")
        ->check(CLI::ExistingDirectory);
    app.fallthrough();  // -q also after the command's name
    app.footer(
        "Run 'orvane COMMAND --help' for the options of a command.\n"
        "A server path (host:/path/file.fdb) attaches with the user and password in the environment "
        "variables ISC_USER and ISC_PASSWORD.\n"
        "Exit status: 0 success, 1 failure, 2 bad command line, 130 or 143 cancelled by Ctrl-C (SIGINT) or "
        "SIGTERM; a second signal stops at once.");

    std::string file;
    std::string table;
    FormatOption format;
    std::function<void()> run;

    auto addFile = [&](CLI::App* command) { command->add_option("FILE", file, kFileHelp)->required(); };
    auto addTable = [&](CLI::App* command) {
        addFile(command);
        command->add_option("TABLE", table, "Table name (a plain identifier; the database keeps it upper-case)")
            ->required();
    };

    CLI::App* create = app.add_subcommand("create", "Create a new, empty database file");
    addFile(create);
    create->callback([&] { run = [&] { CreateCommand(out, file); }; });

    CLI::App* remove = app.add_subcommand("delete", "Delete a database file with all its tables");
    addFile(remove);
    remove->callback([&] { run = [&] { DeleteCommand(out, file); }; });

    CLI::App* tables = app.add_subcommand("tables", "List the tables of a database");
    addFile(tables);
    format.AddTo(tables);
    tables->callback([&] { run = [&] { TablesCommand(out, file, format.Value()); }; });

    CLI::App* columns = app.add_subcommand("columns", "List a table's columns: name, type, length, nulls");
    addTable(columns);
    format.AddTo(columns);
    columns->callback([&] { run = [&] { ColumnsCommand(out, file, table, format.Value()); }; });

    CLI::App* indices = app.add_subcommand(
        "indices",
        "List a table's indices: unique or not, columns or expression, order, active or not, and the "
        "constraint (primary key, foreign key, unique) each belongs to");
    addTable(indices);
    format.AddTo(indices);
    indices->callback([&] { run = [&] { IndicesCommand(out, file, table, format.Value()); }; });

    ShowOptions show;
    CLI::App* showCommand = app.add_subcommand("show", "Load a table and print it");
    addTable(showCommand);
    format.AddTo(showCommand);
    showCommand->add_option("--limit", show.limit, "Print only the first N rows")->check(CLI::NonNegativeNumber);
    showCommand->footer(
        "The table format is for reading: it shows FLOAT values with up to 7 and DOUBLE PRECISION "
        "values with up to 15 significant digits. csv and json write every number exactly, as "
        "export does. " +
        std::string(kExactNumbers));
    showCommand->callback([&] {
        show.file = file, show.table = table, show.format = format.Value();
        run = [&] { ShowCommand(out, show); };
    });

    ExportOptions exportOptions;
    std::string delimiter = ",";
    CLI::App* exportCommand = app.add_subcommand("export", "Write a table as CSV with a header line");
    addTable(exportCommand);
    exportCommand->add_option("-o,--output", exportOptions.output,
                              "Write to this file instead of standard output (-: standard output)");
    exportCommand->add_option("--delimiter", delimiter, "Field delimiter")->capture_default_str();
    exportCommand->footer(std::string(kExactNumbers) +
                          " An import of the file stores the same values, given --type "
                          "for each column that inference types otherwise (FLOAT, "
                          "SMALLINT, CHAR, DECIMAL, string-table columns).");
    exportCommand->callback([&] {
        exportOptions.file = file, exportOptions.table = table;
        if (exportOptions.output == "-") {
            exportOptions.output.clear();
        }
        run = [&] {
            exportOptions.delimiter = DelimiterOf(delimiter);
            ExportCommand(out, exportOptions);
        };
    });

    ImportOptions import;
    CLI::App* importCommand = app.add_subcommand(
        "import",
        "Build a table from a CSV file with a header line and save it, as a new table or in place of "
        "the table of that name (its columns, rows and indices are replaced)");
    addTable(importCommand);
    importCommand
        ->add_option("CSV", import.csv, "CSV file (UTF-8, header line with the column names); - reads standard input")
        ->required();
    importCommand
        ->add_option(
            "--type", import.types,
            "COLUMN=TYPE: the column's type instead of the inferred one; TYPE is one of " + AcceptedTypeWords())
        ->allow_extra_args(false);
    importCommand
        ->add_option("--string-table", import.stringTables,
                     "COLUMN: a string-table column (non-negative integer keys of a string table)")
        ->allow_extra_args(false);
    importCommand->add_option("--index", import.indices, "NAME=COLUMN[,COLUMN...]: an index")->allow_extra_args(false);
    importCommand->add_option("--unique", import.uniqueIndices, "NAME=COLUMN[,COLUMN...]: a unique index")
        ->allow_extra_args(false);
    importCommand->add_option("--delimiter", delimiter, "Field delimiter")->capture_default_str();
    importCommand->footer(
        "Types are inferred when not given: INTEGER for integers, DOUBLE PRECISION for other numbers (such as "
        "2.5, 2.5E-3, 1e+308) that a double keeps as written, BOOLEAN for true and false, DATE for YYYY-MM-DD, "
        "TIMESTAMP for YYYY-MM-DD HH:MM[:SS[.ffff]], otherwise "
        "VARCHAR as long as the longest value (in characters): 8-bit text when every character is one of Latin-1, "
        "Unicode text (VARCHAR CHARACTER SET UTF8, as uvarchar(N) gives it) otherwise. FLOAT and DOUBLE PRECISION take "
        "every finite number of their range "
        "(subnormal ones too) that they keep as written: every number of up to 6 (FLOAT) or 15 (DOUBLE "
        "PRECISION) significant digits above the subnormal range, and every number that export writes; a number that "
        "would be stored as another is refused, naming the value it "
        "would become. NaN and infinities are refused: a save takes finite numbers only. An unquoted empty field "
        "is NULL, \"\" the empty text. "
        "A failed import changes nothing.");
    importCommand->callback([&] {
        import.file = file, import.table = table;
        if (import.csv == "-") {
            import.csv = "/dev/stdin";
        }
        run = [&] {
            import.delimiter = DelimiterOf(delimiter);
            ImportCommand(out, import);
        };
    });

    CLI::App* drop = app.add_subcommand("drop", "Delete a table");
    addTable(drop);
    drop->callback([&] { run = [&] { DropCommand(out, file, table); }; });

    // What CLI11 would say of a word it does not take is not what a user
    // needs ("A subcommand is required" for an unknown option before the
    // command, the extra arguments in reverse): the tool says it itself.
    const auto usage = [&](const std::string& problem) {
        err << "orvane: " << problem << " (run 'orvane --help')\n";
        return InterchangeError::kUsage;
    };
    if (const std::string problem = GlobalWordsProblem(app, argc, argv); !problem.empty()) {
        return usage(problem);
    }
    app.allow_extras();
    for (CLI::App* command : app.get_subcommands({})) {
        command->allow_extras();
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
            app.exit(error, out, err);
            return FinishedOutput(out, err);
        }
        return usage(OneLine(error.what()));
    }
    if (const std::string problem = ExtraWordsProblem(app); !problem.empty()) {
        return usage(problem);
    }
    UserStderr::SetQuiet(quiet);
    if (!logFolder.empty()) {
        LogFolder::Choose(logFolder);
    }
    try {
        run();
        return FinishedOutput(out, err);
    } catch (const InterchangeError& error) {
        err << "orvane: " << OneLine(error.what()) << '\n';
        return StopRequest::Requested() ? StopRequest::ExitStatus() : error.ExitCode();
    } catch (const std::exception& error) {
        err << "orvane: " << OneLine(error.what()) << '\n';
        return StopRequest::Requested() ? StopRequest::ExitStatus() : InterchangeError::kFailure;
    }
}

}  // namespace OrvaneTool
