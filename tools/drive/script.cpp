/*
 * Turns script text into Command values, driven by one table that gives the argument shape of each
 * verb. ParseScript cuts the text into lines and hands those that hold a command to ParseCommand,
 * which looks up the first word in the table, takes the arguments off the front one by one and
 * then checks the number, if the verb has one. A bad line ends the whole parse with a ScriptError,
 * so a caller gets every command or none.
 */
#include "tools/drive/script.h"

#include <charconv>

namespace Velkar::Drive {

namespace {

struct Grammar {
    std::string_view name;
    Verb verb;
    int words;     // arguments before the rest of the line
    bool rest;     // the last argument is the rest of the line
    // Indexes Command::arguments, so it must stay below the number of arguments the row yields.
    // For hold it is 1: "hold door 500" stores 500 in Command::number and keeps "500" as an
    // argument too.
    int numberAt;  // index of a whole-number argument, or -1
    const char* usage;
};

constexpr Grammar kGrammar[] = {
    {"wait", Verb::Wait, 1, false, -1, "wait SCENE"},
    {"tap", Verb::Tap, 1, false, -1, "tap NODE"},
    {"hold", Verb::Hold, 2, false, 1, "hold NODE MS"},
    {"drag", Verb::Drag, 2, false, -1, "drag NODE NODE"},
    {"type", Verb::Type, 1, true, -1, "type NODE TEXT"},
    {"back", Verb::Back, 0, false, -1, "back"},
    {"sleep", Verb::Sleep, 1, false, 0, "sleep MS"},
    {"expect", Verb::Expect, 1, true, -1, "expect NODE TEXT"},
    {"tree", Verb::Tree, 0, false, -1, "tree"},
    {"shot", Verb::Shot, 1, false, -1, "shot FILE"},
    {"requests", Verb::Requests, 0, false, -1, "requests"},
    {"badges", Verb::Badges, 0, false, -1, "badges"},
    {"answer", Verb::Answer, 2, true, 1, "answer PATH STATUS JSON"},
    {"push", Verb::Push, 1, true, -1, "push TYPE JSON"},
};

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

// Takes the first word off text and leaves the remainder there, so repeated calls walk the line:
// "tap door" gives "tap" and leaves " door". An empty result means no word was left.
std::string_view NextWord(std::string_view& text) {
    text = Trim(text);
    const auto end = text.find_first_of(" \t");
    const std::string_view word = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end);
    return word;
}

}  // namespace

ScriptError::ScriptError(int line, const std::string& what)
    : std::runtime_error("line " + std::to_string(line) + ": " + what), line(line) {}

Command ParseCommand(std::string_view text, int lineNumber) {
    std::string_view rest = text;
    const std::string_view name = NextWord(rest);
    const Grammar* grammar = nullptr;
    for (const Grammar& g : kGrammar) {
        if (g.name == name) grammar = &g;
    }
    if (!grammar) throw ScriptError(lineNumber, "unknown command \"" + std::string(name) + "\"");
    Command command;
    command.line = lineNumber;
    command.verb = grammar->verb;
    // Returns the error for the caller to throw. It reads grammar, so it must come after the null
    // check.
    const auto fail = [&](const std::string& why) -> ScriptError {
        return ScriptError(lineNumber, why + " (usage: " + grammar->usage + ")");
    };
    for (int i = 0; i < grammar->words; ++i) {
        const std::string_view word = NextWord(rest);
        if (word.empty()) throw fail("too few arguments");
        command.arguments.emplace_back(word);
    }
    if (grammar->rest) {
        std::string_view tail = Trim(rest);
        // The size check keeps a lone quote from counting as both ends. Trimming happens before
        // the quotes come off, so spaces inside them survive.
        if (tail.size() >= 2 && tail.front() == '"' && tail.back() == '"') {
            tail = tail.substr(1, tail.size() - 2);
        }
        command.arguments.emplace_back(tail);
    } else if (!Trim(rest).empty()) {
        throw fail("too many arguments");
    }
    if (grammar->numberAt >= 0) {
        const std::string& word = command.arguments[grammar->numberAt];
        const auto [end, error] =
            std::from_chars(word.data(), word.data() + word.size(), command.number);
        // from_chars stops at the first character that is no digit, so "5s" leaves end short of
        // the word's end and is refused. A value too large for int sets error.
        if (error != std::errc{} || end != word.data() + word.size() || command.number < 0) {
            throw fail("\"" + word + "\" is not a whole number");
        }
    }
    return command;
}

std::vector<Command> ParseScript(std::string_view text) {
    std::vector<Command> commands;
    int lineNumber = 0;
    while (!text.empty() || lineNumber == 0) {
        // Skipped lines count too, so the number in an error matches the line in the script.
        ++lineNumber;
        const auto end = text.find('\n');
        const std::string_view line = Trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!line.empty() && line.front() != '#')
            commands.push_back(ParseCommand(line, lineNumber));
        if (text.empty()) break;
    }
    return commands;
}

std::string_view VerbName(Verb verb) {
    for (const Grammar& g : kGrammar) {
        if (g.verb == verb) return g.name;
    }
    return "?";
}

}  // namespace Velkar::Drive
