// The driver's script language: one command per line.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Velkar::Drive {

enum class Verb {
    Wait,      // wait SCENE
    Tap,       // tap NODE
    Hold,      // hold NODE MS
    Drag,      // drag NODE NODE
    Type,      // type NODE TEXT
    Back,      // back
    Sleep,     // sleep MS
    Expect,    // expect NODE TEXT
    Tree,      // tree
    Shot,      // shot FILE
    Requests,  // requests
    Badges,    // badges
    Answer,    // answer PATH STATUS JSON
    Push,      // push TYPE JSON
};

struct Command {
    int line = 0;
    Verb verb = Verb::Back;
    // The words after the verb; a trailing TEXT or JSON is one argument, the rest of the line.
    std::vector<std::string> arguments;
    int number = 0;  // MS or STATUS
};

// A script line that cannot be run; the message starts with "line N: ".
class ScriptError : public std::runtime_error {
public:
    ScriptError(int line, const std::string& what);
    int Line() const { return line; }

private:
    int line;
};

// Reads a whole script. Blank lines and lines starting with "#" are skipped. A TEXT may be
// written in double quotes to keep spaces at its ends ("" is the empty text). Throws
// ScriptError naming the first bad line.
std::vector<Command> ParseScript(std::string_view text);
Command ParseCommand(std::string_view line, int lineNumber);

std::string_view VerbName(Verb verb);

}  // namespace Velkar::Drive
