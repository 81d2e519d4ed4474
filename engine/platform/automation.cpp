/*
 * Reads a text script line by line and plays it on a Runner as waits, touches, lifecycle changes
 * and screenshots. ScriptRunner::run() hands each line to parseScriptLine(), which checks word
 * counts, numbers and ranges and fills a ScriptCommand; execute() then indexes the command's
 * numbers without checking them again, so a command must have passed the parser first. Output is
 * flushed after each line, before the next is read, so a reader at the other end of a pipe can
 * react between commands. The scene dump is built as plain text and cleaned only when it is
 * written.
 */
#include "engine/platform/automation.h"

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/platform/runner.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/storage/key_value_store.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <ostream>
#include <sstream>
#include <vector>

namespace engine {

namespace {

constexpr double kDefaultDragSeconds = 0.5;
// Every byte that separates words, the same set for trimming and splitting:
// a line of only a form feed is blank, not a command without a name.
constexpr const char* kSpace = " \t\r\n\f\v";

std::string trim(const std::string& s) {
    const auto first = s.find_first_not_of(kSpace);
    if (first == std::string::npos)
        return {};
    // A non-space character was found above, so this search cannot fail and the length below is at
    // least 1.
    const auto last = s.find_last_not_of(kSpace);
    return s.substr(first, last - first + 1);
}

std::vector<std::string> words(const std::string& s) {
    std::vector<std::string> out;
    for (auto begin = s.find_first_not_of(kSpace); begin != std::string::npos;) {
        // For the last word this is npos; `end - begin` is then still larger than what remains,
        // and substr() stops at the end of the string. The loop ends because npos is passed on to
        // `begin`.
        const auto end = s.find_first_of(kSpace, begin);
        out.push_back(s.substr(begin, end - begin));
        begin = end == std::string::npos ? end : s.find_first_not_of(kSpace, end);
    }
    return out;
}

// The whole word must be the number: strtod stops at a NUL inside a std::string.
bool parseNumber(const std::string& text, double& value) {
    const char* begin = text.c_str();
    char* end = nullptr;
    value = std::strtod(begin, &end);
    // The first test refuses text with no number in it, the second trailing characters such as
    // "5x". strtod also reads "inf" and "nan" and turns "1e999" into infinity; isfinite() keeps
    // those out of the range checks, where a NaN would pass each comparison.
    return end != begin && end == begin + text.size() && std::isfinite(value);
}

struct VerbInfo {
    const char* name;
    ScriptCommand::Verb verb;
    // Both bounds are inclusive. The lower bound is what lets execute() index the numbers, so a
    // verb that reads more of them needs a higher `least` or a default filled in by the parser, as
    // for drag.
    std::size_t least, most; // numbers
    const char* usage;
};

// Holds the verbs that take only numbers; screenshot is absent because its argument is text and is
// parsed separately.
constexpr VerbInfo kVerbs[] = {
    {"wait", ScriptCommand::Verb::Wait, 1, 1, "wait SECONDS"},
    {"tap", ScriptCommand::Verb::Tap, 2, 2, "tap X Y"},
    {"down", ScriptCommand::Verb::Down, 2, 2, "down X Y"},
    {"move", ScriptCommand::Verb::Move, 2, 2, "move X Y"},
    {"up", ScriptCommand::Verb::Up, 2, 2, "up X Y"},
    {"drag", ScriptCommand::Verb::Drag, 4, 5, "drag X1 Y1 X2 Y2 [SECONDS]"},
    {"back", ScriptCommand::Verb::Back, 0, 0, "back"},
    {"background", ScriptCommand::Verb::Background, 0, 0, "background"},
    {"foreground", ScriptCommand::Verb::Foreground, 0, 0, "foreground"},
    {"tree", ScriptCommand::Verb::Tree, 0, 0, "tree"},
    {"keys", ScriptCommand::Verb::Keys, 0, 0, "keys"},
};

// %g keeps whole numbers short ("512") and fractions readable ("0.7").
std::string num(double v) {
    // Negative zero compares equal to 0, so this replaces it with a positive one; otherwise a
    // rotation of -0.0 would print differently from 0.0.
    if (v == 0)
        v = 0; // no "-0"
    return format("%g", v);
}

// Writes the node before its children, whatever their z order, so a line's parent is the nearest
// line above it with two spaces less. At depth 2 the line starts with four spaces.
void dumpNode(const Node& node, int depth, std::string& out) {
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += node.kindName();
    const std::string image = node.imageName();
    if (!image.empty())
        out += " image=" + image;
    const Vec2 p = node.getPosition();
    out += " pos=" + num(p.x) + "," + num(p.y);
    out += " scale=" + num(node.getScaleX()) + "," + num(node.getScaleY());
    out += " rot=" + num(node.getRotation());
    out += " z=" + std::to_string(node.getLocalZOrder());
    out += " tag=" + std::to_string(node.getTag());
    out += " opacity=" + std::to_string(node.getOpacity());
    out += std::string(" visible=") + (node.isVisible() ? "1" : "0");
    out += '\n';
    for (const Node* child : node.childrenInDrawOrder())
        dumpNode(*child, depth + 1, out);
}

} // namespace

std::string dumpTree(const Node& root) {
    std::string out;
    dumpNode(root, 0, out);
    return out;
}

bool parseScriptLine(const std::string& rawLine, ScriptCommand& command, std::string& message) {
    // Clears what an earlier line left, so a caller may reuse one command object.
    command = ScriptCommand{};
    // Without a '#', find() gives npos and the whole line is kept. The cut comes before any
    // parsing, so a screenshot's file name cannot contain '#': "screenshot a#b" names the file
    // "a".
    const std::string line = trim(rawLine.substr(0, rawLine.find('#')));
    const std::vector<std::string> w = words(line);
    if (w.empty())
        return true;
    const std::string& name = w[0];
    if (name == "screenshot") {
        // The file name is the rest of the line, so it may contain spaces.
        command.file = trim(line.substr(name.size()));
        if (command.file.empty()) {
            message = "usage: screenshot FILE";
            return false;
        }
        // A name that printable() would alter is refused, so the name used for the file is the
        // same one a message would show.
        if (printable(command.file) != command.file) {
            message = "bad file name: " + printable(command.file);
            return false;
        }
        command.verb = ScriptCommand::Verb::Screenshot;
        return true;
    }
    const VerbInfo* info = nullptr;
    for (const VerbInfo& v : kVerbs)
        if (name == v.name)
            info = &v;
    if (!info) {
        message = "unknown command: " + printable(name);
        return false;
    }
    // The command name is not counted: "drag 1 2 3" has 3 arguments, below drag's least of 4, and
    // gets the usage message.
    const std::size_t args = w.size() - 1;
    if (args < info->least || args > info->most) {
        message = std::string("usage: ") + info->usage;
        return false;
    }
    for (std::size_t i = 1; i < w.size(); ++i) {
        double v = 0;
        if (!parseNumber(w[i], v)) {
            message = "not a number: " + printable(w[i]);
            return false;
        }
        command.numbers.push_back(v);
    }
    // The one time argument: wait's only number, a drag's fifth.
    const std::size_t timeIndex = info->verb == ScriptCommand::Verb::Wait   ? 0
                                  : info->verb == ScriptCommand::Verb::Drag ? 4
                                                                            : std::size_t(-1);
    // Number i came from word i + 1, as word 0 is the command name; messages quote the word as it
    // was typed.
    for (std::size_t i = 0; i < command.numbers.size(); ++i) {
        const double v = command.numbers[i];
        const bool isTime = i == timeIndex;
        if (isTime && v < 0) {
            message = "negative time: " + w[i + 1];
            return false;
        }
        if (isTime && v > kMaxScriptSeconds) {
            message = "time out of range: " + w[i + 1] + format(" (at most %.0f)", kMaxScriptSeconds);
            return false;
        }
        if (!isTime && std::fabs(v) > kMaxScriptCoordinate) {
            message =
                "coordinate out of range: " + w[i + 1] + format(" (at most %.0f)", kMaxScriptCoordinate);
            return false;
        }
    }
    // Resizing fills only the new fifth place: "drag 0 0 10 20" becomes 0, 0, 10, 20, 0.5, and
    // execute() can read the time unconditionally.
    if (info->verb == ScriptCommand::Verb::Drag && command.numbers.size() == 4)
        command.numbers.resize(5, kDefaultDragSeconds);
    // Set last, so a line that fails leaves Verb::None even if some numbers were already stored.
    command.verb = info->verb;
    return true;
}

ScriptRunner::ScriptRunner(Runner& runner, std::ostream& out) : m_runner(runner), m_out(out) {}

int ScriptRunner::run(std::istream& in, std::ostream& err) {
    std::string line;
    // The end of the game is tested before reading, so no further line is taken from the input
    // once it has ended. Blank and comment lines count towards the line number.
    for (int number = 1; !m_runner.ended() && std::getline(in, line); ++number) {
        ScriptCommand command;
        std::string message;
        int status = 0;
        if (!parseScriptLine(line, command, message))
            status = 2;
        else if (!execute(command, message))
            status = 1;
        // Checked before the command's own status, so a failed write returns 1 even when the line
        // was malformed and would have returned 2.
        if (!m_out.flush()) {
            // Events nobody receives are a failed run, not a quiet success.
            err << "error: " << number << ": cannot write the output (" << std::strerror(errno) << ")\n";
            return 1;
        }
        if (status != 0) {
            err << "error: " << number << ": " << printable(message, kQuotedMost) << '\n';
            err.flush();
            return status;
        }
    }
    return 0;
}

bool ScriptRunner::execute(const ScriptCommand& command, std::string& message) {
    const std::vector<double>& n = command.numbers;
    // Takes the pair starting at index i: a drag's start is numbers 0 and 1, its end 2 and 3, and
    // its time 4.
    auto point = [&](std::size_t i) { return Vec2{float(n[i]), float(n[i + 1])}; };
    using Verb = ScriptCommand::Verb;
    switch (command.verb) {
    case Verb::None:
        break;
    case Verb::Wait:
        m_runner.advance(n[0]);
        break;
    case Verb::Tap:
        m_runner.tap(point(0));
        break;
    case Verb::Down:
        m_runner.touchDown(point(0));
        break;
    case Verb::Move:
        m_runner.touchMove(point(0));
        break;
    case Verb::Up:
        m_runner.touchUp(point(0));
        break;
    case Verb::Drag:
        m_runner.drag(point(0), point(2), n[4]);
        break;
    case Verb::Back:
        m_runner.backKey();
        break;
    case Verb::Background:
        m_runner.enterBackground();
        break;
    case Verb::Foreground:
        m_runner.enterForeground();
        break;
    case Verb::Tree:
        // Asked before the dump is built, so an unwanted tree costs no walk over the scene. With
        // no filter set, the tree is written.
        if (m_wants && !m_wants("tree"))
            break;
        // With no running scene nothing is written and the command still succeeds.
        if (const Scene* scene = m_runner.director().getRunningScene()) {
            // Split first and cleaned line by line, so the dump's own line breaks are not passed
            // to printable().
            std::istringstream lines(dumpTree(*scene));
            for (std::string line; std::getline(lines, line);)
                m_out << printable(line) << '\n';
        }
        break;
    case Verb::Keys:
        if (m_wants && !m_wants("key"))
            break;
        for (const auto& [key, value] : m_runner.store().entries())
            m_out << "key " << printable(key) << ' ' << value << '\n';
        break;
    case Verb::Screenshot:
        if (!m_runner.screenshot(command.file)) {
            message = "cannot write screenshot " + command.file;
            return false;
        }
        break;
    }
    return true;
}

} // namespace engine
