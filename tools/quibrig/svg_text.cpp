// Text helpers for the rig's SVG pieces.
#include "tools/quibrig/svg_text.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

namespace quibrig {

std::string F(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    va_list copy;
    va_copy(copy, args);
    // Given no buffer, vsnprintf only returns the length it needs. This pass runs on a copy
    // because it uses up its va_list, and the second pass must read the arguments from the start.
    const int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::string out(n > 0 ? n : 0, '\0');
    // The extra byte is the terminator, written over the string's own.
    if (n > 0) std::vsnprintf(out.data(), n + 1, fmt, args);
    va_end(args);
    return out;
}

std::string N(double v) {
    double r = std::round(v * 100) / 100;
    if (r == 0) r = 0;  // no "-0"
    // Two fixed decimals guarantee a point, so stripping zeros stops there: 100 goes through
    // "100.00" and "100." to "100".
    std::string s = F("%.2f", r);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

std::string Mirror(const std::string& path) {
    std::string out;
    int index = 0;
    size_t i = 0;
    while (i < path.size()) {
        const char c = path[i];
        if (std::isalpha(static_cast<unsigned char>(c))) {
            out += c;
            // Each command letter restarts the count, so even positions are x and odd ones y:
            // "M100,50" becomes "M 700 50".
            index = 0;
            ++i;
        } else if (c == ' ' || c == ',') {
            ++i;
        } else {
            size_t end = i;
            double v = std::stod(path.substr(i), &end);
            i += end;
            out += " " + N(index % 2 == 0 ? 800 - v : v);
            ++index;
        }
    }
    return out;
}

std::string Shaded(const std::string& uid, const std::string& path, const std::string& base,
                   const std::string& shade, const std::string& shadow) {
    // The clip reuses the outline, so the shadow path may spill past it without showing.
    return "<defs><clipPath id=\"c" + uid + "\"><path d=\"" + path + "\"/></clipPath></defs>" +
           "<path d=\"" + path + "\" fill=\"" + base + "\"/>" + "<g clip-path=\"url(#c" + uid +
           ")\"><path d=\"" + shadow + "\" fill=\"" + shade + "\"/></g>";
}

std::string SvgFile(const std::string& fragment, const Box& b) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + N(b.w) + "\" height=\"" +
           N(b.h) + "\" viewBox=\"" + N(b.x) + " " + N(b.y) + " " + N(b.w) + " " + N(b.h) +
           "\">" + fragment + "</svg>\n";
}

bool ReadViewBox(const std::string& file, Box& box) {
    std::ifstream in(file);
    if (!in) return false;
    std::string head(512, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
    const size_t at = head.find("viewBox=\"");
    if (at == std::string::npos) return false;
    // Skips the nine characters of the attribute's opening; reading the four numbers stops at the
    // closing quote. They must be separated by spaces, as SvgFile writes them.
    std::istringstream nums(head.substr(at + 9));
    nums >> box.x >> box.y >> box.w >> box.h;
    return static_cast<bool>(nums) && box.w > 0 && box.h > 0;
}

}  // namespace quibrig
