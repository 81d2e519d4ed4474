#pragma once

#include <iosfwd>
#include <string>

namespace engine {

class Node;
class Runner;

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

    /// Runs every line of `in` until its end or until the game ends itself.
    /// Returns 0; 2 after writing "error: LINE: message" to `err` for a
    /// malformed line; 1 after the same line for a command that failed.
    int run(std::istream& in, std::ostream& err);

private:
    enum class Result { Ok, Malformed, Failed };
    Result runLine(const std::string& line, std::string& message);

    Runner& m_runner;
    std::ostream& m_out;
};

/// The node and its subtree, one node a line, indented two spaces per depth:
/// `KIND [image=FILE] pos=X,Y scale=SX,SY rot=R z=Z tag=T opacity=O visible=0|1`.
std::string dumpTree(const Node& root);

} // namespace engine
