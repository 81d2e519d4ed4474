#include "engine/platform/automation.h"

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/platform/runner.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/storage/key_value_store.h"

#include <cmath>
#include <cstdlib>
#include <istream>
#include <ostream>
#include <sstream>
#include <vector>

namespace engine {

namespace {

constexpr double kDefaultDragSeconds = 0.5;

std::string trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

std::vector<std::string> words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

bool parseNumber(const std::string& text, double& value) {
    const char* begin = text.c_str();
    char* end = nullptr;
    value = std::strtod(begin, &end);
    return end != begin && *end == '\0' && std::isfinite(value);
}

// %g keeps whole numbers short ("512") and fractions readable ("0.7").
std::string num(double v) {
    if (v == 0)
        v = 0; // no "-0"
    return format("%g", v);
}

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

ScriptRunner::ScriptRunner(Runner& runner, std::ostream& out) : m_runner(runner), m_out(out) {}

int ScriptRunner::run(std::istream& in, std::ostream& err) {
    std::string line;
    for (int number = 1; !m_runner.ended() && std::getline(in, line); ++number) {
        std::string message;
        const Result result = runLine(line, message);
        m_out.flush();
        if (result != Result::Ok) {
            err << "error: " << number << ": " << message << '\n';
            err.flush();
            return result == Result::Malformed ? 2 : 1;
        }
    }
    return 0;
}

ScriptRunner::Result ScriptRunner::runLine(const std::string& rawLine, std::string& message) {
    const std::string line = trim(rawLine.substr(0, rawLine.find('#')));
    if (line.empty())
        return Result::Ok;
    const std::vector<std::string> w = words(line);
    const std::string& command = w[0];
    const std::size_t args = w.size() - 1;

    auto arity = [&](std::size_t least, std::size_t most, const char* usage) {
        if (args >= least && args <= most)
            return true;
        message = std::string("usage: ") + usage;
        return false;
    };
    std::vector<double> n;
    auto numbers = [&]() {
        for (std::size_t i = 1; i < w.size(); ++i) {
            double v = 0;
            if (!parseNumber(w[i], v)) {
                message = "not a number: " + w[i];
                return false;
            }
            n.push_back(v);
        }
        return true;
    };
    auto point = [&](std::size_t i) { return Vec2{float(n[i]), float(n[i + 1])}; };

    if (command == "wait") {
        if (!arity(1, 1, "wait SECONDS") || !numbers())
            return Result::Malformed;
        if (n[0] < 0) {
            message = "negative time: " + w[1];
            return Result::Malformed;
        }
        m_runner.advance(n[0]);
    } else if (command == "tap" || command == "down" || command == "move" || command == "up") {
        const std::string usage = command + " X Y";
        if (!arity(2, 2, usage.c_str()) || !numbers())
            return Result::Malformed;
        if (command == "tap")
            m_runner.tap(point(0));
        else if (command == "down")
            m_runner.touchDown(point(0));
        else if (command == "move")
            m_runner.touchMove(point(0));
        else
            m_runner.touchUp(point(0));
    } else if (command == "drag") {
        if (!arity(4, 5, "drag X1 Y1 X2 Y2 [SECONDS]") || !numbers())
            return Result::Malformed;
        const double seconds = n.size() == 5 ? n[4] : kDefaultDragSeconds;
        if (seconds < 0) {
            message = "negative time: " + w[5];
            return Result::Malformed;
        }
        m_runner.drag(point(0), point(2), seconds);
    } else if (command == "back" || command == "background" || command == "foreground" || command == "tree" ||
               command == "keys") {
        if (!arity(0, 0, command.c_str()))
            return Result::Malformed;
        if (command == "back") {
            m_runner.backKey();
        } else if (command == "background") {
            m_runner.enterBackground();
        } else if (command == "foreground") {
            m_runner.enterForeground();
        } else if (command == "tree") {
            if (const Scene* scene = m_runner.director().getRunningScene())
                m_out << dumpTree(*scene);
        } else {
            for (const auto& [key, value] : m_runner.store().entries())
                m_out << "key " << key << ' ' << value << '\n';
        }
    } else if (command == "screenshot") {
        // The file name is the rest of the line, so it may contain spaces.
        const std::string file = trim(line.substr(command.size()));
        if (file.empty()) {
            message = "usage: screenshot FILE";
            return Result::Malformed;
        }
        if (!m_runner.screenshot(file)) {
            message = "cannot write screenshot " + file;
            return Result::Failed;
        }
    } else {
        message = "unknown command: " + command;
        return Result::Malformed;
    }
    return Result::Ok;
}

} // namespace engine
