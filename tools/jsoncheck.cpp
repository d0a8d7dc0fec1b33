// Checks that a content file is well-formed JSON and copies it into the build's assets.
// A malformed or missing file fails the build with a message naming it.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: quib_jsoncheck IN OUT\n";
        return 2;
    }
    const std::filesystem::path in = argv[1], out = argv[2];
    std::ifstream file(in);
    if (!file) {
        std::cerr << "error: cannot read content file " << in << "\n";
        return 1;
    }
    if (in.extension() == ".json") {
        try {
            auto doc = nlohmann::json::parse(file);
            (void)doc;
        } catch (const std::exception& e) {
            std::cerr << "error: malformed JSON in content file " << in << ": " << e.what() << "\n";
            return 1;
        }
    }
    std::filesystem::create_directories(out.parent_path());
    std::filesystem::copy_file(in, out, std::filesystem::copy_options::overwrite_existing);
    return 0;
}
