// quib_png_same A.png B.png: whether two PNG files hold the same picture, pixel for pixel (the
// same size and the same red, green, blue and alpha everywhere, whatever their colour types,
// bit depths, palettes, filters or compression). Exit 0 when they do; 1, with a line saying where
// they differ, when they do not; 2 when either cannot be read. The browser's site checks each
// recompressed picture against its source with it.
#include <cstdio>
#include <cstring>

#include <stb_image.h>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: quib_png_same A.png B.png\n");
        return 2;
    }
    int w[2], h[2], n;
    unsigned char* px[2];
    for (int i = 0; i < 2; ++i) {
        px[i] = stbi_load(argv[1 + i], &w[i], &h[i], &n, 4);
        if (!px[i]) {
            std::fprintf(stderr, "error: %s cannot be read: %s\n", argv[1 + i], stbi_failure_reason());
            if (i == 1) stbi_image_free(px[0]);
            return 2;
        }
    }
    int result = 0;
    if (w[0] != w[1] || h[0] != h[1]) {
        std::fprintf(stderr, "error: %s is %dx%d, %s is %dx%d\n", argv[1], w[0], h[0], argv[2], w[1],
                     h[1]);
        result = 1;
    } else {
        const size_t bytes = static_cast<size_t>(w[0]) * h[0] * 4;
        for (size_t i = 0; i < bytes; ++i) {
            if (px[0][i] == px[1][i]) continue;
            const size_t pixel = i / 4;
            std::fprintf(stderr, "error: %s and %s differ at pixel (%zu, %zu)\n", argv[1], argv[2],
                         pixel % w[0], pixel / w[0]);
            result = 1;
            break;
        }
    }
    stbi_image_free(px[0]);
    stbi_image_free(px[1]);
    return result;
}
