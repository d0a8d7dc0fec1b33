/*
 * Turns a look path into a file name and fetches the shared skeleton data. The empty path needs
 * its own test, because FileOf would turn it into ".json", and existence is checked before the
 * data is asked for.
 */
#include "gym/gym_sources.h"

#include "platform/log.h"
#include "platform/resources.h"
#include "platform/skeleton/skeleton_assets.h"

namespace Gym {

std::string GymSources::FileOf(const std::string& path) {
    const std::string ext = ".json";
    if (path.size() >= ext.size() && path.compare(path.size() - ext.size(), ext.size(), ext) == 0)
        return path;
    return path + ext;
}

std::shared_ptr<const platform::SkeletonData> GymSources::Load(const std::string& path) {
    const std::string file = FileOf(path);
    if (path.empty() || !platform::Resources::Exists(file)) {
        platform::Log::Error("Gym look not found: \"" + path + "\"");
        return nullptr;
    }
    return platform::SkeletonAssets::Data(file);
}

}  // namespace Gym
