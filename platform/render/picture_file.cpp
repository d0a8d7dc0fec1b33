/*
 * Both entry points put the file through FileCheck under the same size cap before stb_image sees
 * it, and turn a refusal or a decoding failure into a sentence for the caller.
 */
#include "platform/render/picture_file.h"

#include <stb_image.h>

#include "platform/file_check.h"

namespace platform::PictureFile {
namespace {

// The verdict's reason in the words of an image log line.
std::string Reason(const FileCheck::Verdict& v) {
    if (v.absent) return "there is no such file";
    if (v.empty) return "the file is empty";
    return "the file " + v.why;
}
}  // namespace

unsigned char* Load(const std::string& file, int* width, int* height, std::string* why) {
    std::string bytes;
    const FileCheck::Verdict v = FileCheck::Read(file, FileCheck::kPictureCap, &bytes);
    // An empty file is refused even when the verdict is ok.
    if (!v.ok || v.empty) {
        *why = Reason(v);
        return nullptr;
    }
    int n = 0;
    // The final 4 forces RGBA whatever the file holds, so a 10 x 10 grey picture still yields 400
    // bytes; n receives the file's own channel count.
    unsigned char* pixels =
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                              static_cast<int>(bytes.size()), width, height, &n, 4);
    if (!pixels) *why = stbi_failure_reason() ? stbi_failure_reason() : "cannot be decoded";
    return pixels;
}

bool Info(const std::string& file, int* width, int* height, std::string* why) {
    const FileCheck::Verdict v = FileCheck::Check(file, FileCheck::kPictureCap);
    if (!v.ok || v.empty) {
        *why = Reason(v);
        return false;
    }
    int n = 0;
    // Only the header is parsed, so a picture that passes here can still fail in Load.
    if (!stbi_info(file.c_str(), width, height, &n)) {
        *why = stbi_failure_reason() ? stbi_failure_reason() : "cannot be decoded";
        return false;
    }
    return true;
}

void Free(unsigned char* pixels) {
    // The pixels come from stb's allocator and must go back through it; null is accepted.
    stbi_image_free(pixels);
}

}  // namespace platform::PictureFile
