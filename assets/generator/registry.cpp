#include "registry.h"

namespace gen {

// Function-local statics: registrations run during static initialisation of other files.
std::vector<ImageAsset>& images() {
    static std::vector<ImageAsset> all;
    return all;
}

std::vector<SoundAsset>& sounds() {
    static std::vector<SoundAsset> all;
    return all;
}

} // namespace gen
