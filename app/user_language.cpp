#include "app/user_language.h"

#include <algorithm>
#include <cctype>
#include <glib.h>

namespace {

// A locale name's language, lower case ("pt_BR.UTF-8" -> "pt"); empty unless it is two letters
// ("C", "POSIX" and three-letter codes have no two-letter form).
std::string language_of(const char* name) {
    std::string code;
    for (const char* c = name; *c && *c != '_' && *c != '.' && *c != '@'; ++c)
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    const bool letters = code.size() == 2 && std::isalpha(static_cast<unsigned char>(code[0])) &&
                         std::isalpha(static_cast<unsigned char>(code[1]));
    return letters ? code : std::string();
}

} // namespace

std::string pick_language(const char* const* names, const std::vector<std::string>& known) {
    std::string first;
    for (const char* const* name = names; name && *name; ++name) {
        const std::string code = language_of(*name);
        if (code.empty())
            continue;
        if (std::find(known.begin(), known.end(), code) != known.end())
            return code;
        if (first.empty())
            first = code;
    }
    return first.empty() ? "en" : first;
}

std::string user_language(const std::vector<std::string>& known) {
    return pick_language(g_get_language_names(), known);
}
