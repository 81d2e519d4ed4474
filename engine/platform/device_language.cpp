#include "engine/platform/device_language.h"

#include <SDL.h>
#include <cctype>

namespace engine {

std::string systemLanguageCode() {
    std::string code = "en";
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales)
        return code;
    // The first locale with a real two-letter language wins ("C" and
    // three-letter codes have no ISO 639-1 form).
    for (const SDL_Locale* l = locales; l->language; ++l) {
        std::string language = l->language;
        if (language.size() == 2 && std::isalpha(static_cast<unsigned char>(language[0])) &&
            std::isalpha(static_cast<unsigned char>(language[1]))) {
            for (char& c : language)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            code = language;
            break;
        }
    }
    SDL_free(locales);
    return code;
}

} // namespace engine
