// SkeletonAtlas: finding an attachment picture's file for the picture atlas.
#include "platform/skeleton/skeleton_atlas.h"

#include <filesystem>
#include <unordered_map>

#include "platform/render/render_device.h"
#include "platform/resources.h"
#include "platform/skeleton/skeleton_assets.h"

namespace platform {

namespace {
// The picture's file: the path as given, or with ".png" added; empty when neither exists.
std::string PictureFile(const std::string& artPath) {
    std::error_code ec;
    const std::string file = Resources::ResolvePath("art/" + artPath);
    if (std::filesystem::is_regular_file(file, ec)) return file;
    if (std::filesystem::is_regular_file(file + ".png", ec)) return file + ".png";
    return {};
}

// Attachment path -> its file (empty when it has none), looked up once.
std::unordered_map<std::string, std::string>& Files() {
    static std::unordered_map<std::string, std::string> files;
    return files;
}
}  // namespace

const SkeletonAtlas::Region* SkeletonAtlas::Find(const std::string& artPath) {
    if (!CurrentDevice() || SkeletonAssets::HasCustomLoader()) return nullptr;
    auto& files = Files();
    auto it = files.find(artPath);
    if (it == files.end()) it = files.emplace(artPath, PictureFile(artPath)).first;
    // A missing file gives null: the picture is drawn (and reported) the usual way.
    return PictureAtlas::Find(it->second);
}

uint64_t SkeletonAtlas::Stamp() {
    if (!CurrentDevice() || SkeletonAssets::HasCustomLoader()) return 0;
    return PictureAtlas::Stamp();
}

void SkeletonAtlas::Clear() {
    Files().clear();
    PictureAtlas::Clear();
}

}  // namespace platform
