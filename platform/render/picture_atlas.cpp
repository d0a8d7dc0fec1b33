// PictureAtlas: shelf packing of pictures into pages with repeated edges.
#include "platform/render/picture_atlas.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/log.h"
#include "platform/render/picture_file.h"
#include "platform/render/picture_scale.h"
#include "platform/render/render_device.h"
#include "platform/resources.h"

namespace platform {

namespace {

struct Page {
    std::shared_ptr<Texture> texture;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
};

struct Atlas {
    RenderDevice* device = nullptr;
    std::vector<Page> pages;
    // Packed regions; a missing region (null) marks a picture that cannot be packed.
    std::unordered_map<std::string, std::unique_ptr<PictureAtlas::Region>> regions;
    uint64_t epoch = 1;  // bumped whenever the regions are forgotten
    int side = PictureAtlas::kPageSize;  // of every page: kPageSize at the upload scale

    void Reset() {
        regions.clear();
        pages.clear();
        device = nullptr;
        ++epoch;
    }
    // Starts afresh for `device` when the pages were made on another one (or a new one at the
    // old address, which cannot draw them).
    void Check(RenderDevice* d) {
        if (d != device || (!pages.empty() && !d->Owns(*pages.front().texture))) {
            Reset();
            device = d;
        }
    }
};

Atlas& TheAtlas() {
    static Atlas atlas;
    return atlas;
}

// Finds room for a w x h block (shelves, left to right, top to bottom), adding a page when
// the last one is full; false when the device refuses a page.
bool Allocate(Atlas& a, int w, int h, int* page, int* x, int* y) {
    if (!a.pages.empty()) {
        Page& p = a.pages.back();
        if (p.shelfX + w > a.side) {  // next shelf
            p.shelfY += p.shelfHeight;
            p.shelfX = 0;
            p.shelfHeight = 0;
        }
        if (p.shelfY + h <= a.side) {
            *page = static_cast<int>(a.pages.size()) - 1;
            *x = p.shelfX;
            *y = p.shelfY;
            p.shelfX += w;
            p.shelfHeight = std::max(p.shelfHeight, h);
            return true;
        }
    }
    const int side = a.side;
    std::vector<uint8_t> clear(static_cast<size_t>(side) * side * 4, 0);
    std::shared_ptr<Texture> tex = a.device->CreateTexture(clear.data(), side, side, true);
    if (!tex) {
        Log::Error("Could not create a picture atlas page");
        return false;
    }
    tex->name = "picture atlas #" + std::to_string(a.pages.size());
    a.pages.push_back({tex, w, 0, h});
    *page = static_cast<int>(a.pages.size()) - 1;
    *x = 0;
    *y = 0;
    return true;
}

// The picture's pixels with kBorder texels of repeated edge on every side (RGBA8).
std::vector<uint8_t> WithBorder(const uint8_t* rgba, int w, int h) {
    const int b = PictureAtlas::kBorder, bw = w + 2 * b, bh = h + 2 * b;
    std::vector<uint8_t> out(static_cast<size_t>(bw) * bh * 4);
    for (int y = 0; y < bh; ++y) {
        const int sy = std::clamp(y - b, 0, h - 1);
        for (int x = 0; x < bw; ++x) {
            const int sx = std::clamp(x - b, 0, w - 1);
            const uint8_t* s = &rgba[(static_cast<size_t>(sy) * w + sx) * 4];
            std::copy(s, s + 4, &out[(static_cast<size_t>(y) * bw + x) * 4]);
        }
    }
    return out;
}

// Reads and packs one picture at the upload scale (as its own texture would be); null when
// it cannot be packed.
std::unique_ptr<PictureAtlas::Region> Pack(Atlas& a, const std::string& file) {
    int fw = 0, fh = 0;
    std::string why;
    if (!PictureFile::Info(file, &fw, &fh, &why) || fw > PictureAtlas::kMaxPicture ||
        fh > PictureAtlas::kMaxPicture)
        return nullptr;
    unsigned char* read = PictureFile::Load(file, &fw, &fh, &why);
    if (!read) return nullptr;
    int w = fw, h = fh;
    std::vector<uint8_t> scaled;
    const uint8_t* pixels = read;
    const float scale = Resources::UploadScale();
    if (ScaledSide(fw, scale) != fw || ScaledSide(fh, scale) != fh) {
        scaled = ScalePicture(read, fw, fh, scale, &w, &h);
        pixels = scaled.data();
    }
    // Pages shrink with the pictures: the same pictures fit as at full size.
    if (a.pages.empty()) a.side = ScaledSide(PictureAtlas::kPageSize, scale);
    const int b = PictureAtlas::kBorder, side = a.side;
    std::unique_ptr<PictureAtlas::Region> region;
    int page = 0, x = 0, y = 0;
    if (w > 0 && h > 0 && w + 2 * b <= side && h + 2 * b <= side &&
        Allocate(a, w + 2 * b, h + 2 * b, &page, &x, &y)) {
        const std::vector<uint8_t> block = WithBorder(pixels, w, h);
        Texture& tex = *a.pages[static_cast<size_t>(page)].texture;
        a.device->UpdateTexture(tex, x, y, w + 2 * b, h + 2 * b, block.data());
        region = std::make_unique<PictureAtlas::Region>();
        region->page = &tex;
        const float texel = 1.f / side;
        region->uv = {(x + b) * texel, (y + b) * texel, w * texel, h * texel};
    }
    PictureFile::Free(read);
    return region;
}

}  // namespace

const PictureAtlas::Region* PictureAtlas::Find(const std::string& file) {
    RenderDevice* device = CurrentDevice();
    if (!device || file.empty()) return nullptr;
    Atlas& a = TheAtlas();
    a.Check(device);
    if (auto it = a.regions.find(file); it != a.regions.end()) return it->second.get();
    auto& slot = a.regions[file];
    slot = Pack(a, file);
    return slot.get();
}

uint64_t PictureAtlas::Stamp() {
    RenderDevice* device = CurrentDevice();
    if (!device) return 0;
    Atlas& a = TheAtlas();
    a.Check(device);
    return a.epoch;
}

int PictureAtlas::PageCount() {
    Atlas& a = TheAtlas();
    return a.device == CurrentDevice() ? static_cast<int>(a.pages.size()) : 0;
}

void PictureAtlas::Clear() {
    TheAtlas().Reset();
}

}  // namespace platform
