/*
 * Picks the offered driver that stands earliest in the preference list, whatever order SDL offers
 * them in.
 */
#include "engine/render/render_driver.h"

#include <algorithm>

namespace engine {

int preferredRenderDriver(const std::vector<std::string>& offered) {
    for (const std::string& wanted : kPreferredRenderDrivers)
        if (auto it = std::find(offered.begin(), offered.end(), wanted); it != offered.end())
            return static_cast<int>(it - offered.begin());
    return -1;
}

} // namespace engine
