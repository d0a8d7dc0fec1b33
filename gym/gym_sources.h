// GymSources: one look of Quib in the gym, a skeleton (pose, pictures and animations) kept in
// the assets and named by its path ("skeletons/gym/idle-lv2" or ".../idle-lv2.json").
#pragma once

#include <memory>
#include <string>

#include "platform/skeleton/skeleton_data.h"

namespace Gym {

class GymSources {
  public:
    // The skeleton data of the look at `path`, read once and shared; null when there is no
    // such skeleton, with one error line naming the path (a file that exists but cannot be
    // read is reported by the skeleton reader, which names it).
    static std::shared_ptr<const platform::SkeletonData> Load(const std::string& path);
    // The file a look path names: the path with ".json" added when it has no extension.
    static std::string FileOf(const std::string& path);
};

}  // namespace Gym
