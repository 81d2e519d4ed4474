#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Node;
class Runner;

/// One script line, parsed. Blank and comment-only lines parse to Verb::None.
struct ScriptCommand {
    enum class Verb {
        None,
        Wait,
        Tap,
        Down,
        Move,
        Up,
        Drag,
        Back,
        Background,
        Foreground,
        Tree,
        Keys,
        Screenshot
    };
    Verb verb = Verb::None;
    std::vector<double> numbers; ///< in the order written; a drag without its time gets the default
    std::string file;            ///< screenshot only
};

/// Times and coordinates a script may give: enough for any play, small enough
/// that frame counts and touch positions never overflow.
inline constexpr double kMaxScriptSeconds = 1e6;
inline constexpr double kMaxScriptCoordinate = 1e6;

/// Parses one line (without its newline). Returns false with `message` set
/// ("usage: tap X Y", "not a number: x", ...) for a malformed line.
bool parseScriptLine(const std::string& line, ScriptCommand& command, std::string& message);

/// The script interpreter of the automation interface: one command a line,
/// `#` starts a comment, coordinates in design points.
///
///     wait S | tap X Y | down X Y | move X Y | up X Y | drag X1 Y1 X2 Y2 [S]
///     back | background | foreground | tree | keys | screenshot FILE
///
/// Each line runs as soon as it is read, so a script can also be fed through
/// a pipe. Event lines ("log ...", "sound ...") come from the runner's own
/// onEvent; `tree` and `keys` write to `out`.
class ScriptRunner {
public:
    ScriptRunner(Runner& runner, std::ostream& out);
    /// Which of its own lines to write: "tree" (the node lines) and "key" (the keys); unset, both.
    void setWants(std::function<bool(std::string_view kind)> wants) { m_wants = std::move(wants); }

    /// Runs every line of `in` until its end or until the game ends itself.
    /// Returns 0; 2 after writing "error: LINE: message" to `err` for a
    /// malformed line; 1 after the same line for a command that failed.
    int run(std::istream& in, std::ostream& err);

private:
    /// False with `message` set when the command failed.
    bool execute(const ScriptCommand& command, std::string& message);

    Runner& m_runner;
    std::ostream& m_out;
    std::function<bool(std::string_view kind)> m_wants;
};

/// The node and its subtree, one node a line, indented two spaces per depth:
/// `KIND [image=FILE] pos=X,Y scale=SX,SY rot=R z=Z tag=T opacity=O visible=0|1`.
std::string dumpTree(const Node& root);

} // namespace engine
